// A strict reader of the SEG EDI layout for the tests: one >HEAD first and
// >END last, no line over 128 characters, every "//" count equal to the
// section's NFREQ and to the values that follow, frequencies increasing,
// measurement ids numeric and unique, section ids unique, and the channels
// of every data section defined.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::testing {

// Broken rules are gathered as text in errors instead of being thrown, so one read can report
// several faults; an empty list means the checks passed.
struct EdiRead {
    std::vector<std::string> errors;
    std::set<std::string> measurements;
    std::vector<std::string> sections;
    std::map<std::string, std::vector<double>> last_blocks;  // block name -> values, of the last section
    int nsections = 0;
};

inline std::string edi_value(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key + "=");
    if (at == std::string::npos) return {};
    std::size_t b = at + key.size() + 1;
    std::size_t e = line.find(' ', b);
    std::string v = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
    v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
    return v;
}

// all_of is true for an empty range, so the empty id has to be refused separately.
inline bool edi_numeric(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline EdiRead read_edi(const std::string& text) {
    EdiRead r;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const auto fail = [&](const std::string& e) { r.errors.push_back(e); };
    std::vector<std::string> nonblank;
    for (const auto& l : lines) {
        if (l.size() > 128) fail("line over 128 characters: " + l);
        if (l.find_first_not_of(' ') != std::string::npos) nonblank.push_back(l);
    }
    if (nonblank.empty() || nonblank.front() != ">HEAD") fail("the file does not start with >HEAD");
    if (nonblank.empty() || nonblank.back() != ">END") fail("the file does not end with >END");
    int nfreq = -1;
    std::set<std::string> section_ids;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind(">HMEAS", 0) == 0 || l.rfind(">EMEAS", 0) == 0) {
            const std::string id = edi_value(l, "ID");
            if (!edi_numeric(id)) fail("measurement id not numeric: " + id);
            if (!r.measurements.insert(id).second) fail("measurement id twice: " + id);
        }
        if (l == ">=MTSECT") {
            ++r.nsections;
            r.last_blocks.clear();
            // Forgetting the previous section's count makes a block that comes before its own
            // NFREQ an error, instead of letting it be checked against a stale number.
            nfreq = -1;
        }
        // For a blank line find_first_not_of gives npos, and substr would throw on that; the min
        // turns it into an empty string.
        const std::string trimmed = l.substr(std::min(l.find_first_not_of(' '), l.size()));
        if (trimmed.rfind("SECTID=", 0) == 0) {
            const std::string s = edi_value(trimmed, "SECTID");
            r.sections.push_back(s);
            if (!section_ids.insert(s).second) fail("section id twice: " + s);
        }
        if (trimmed.rfind("NFREQ=", 0) == 0) nfreq = std::stoi(trimmed.substr(6));
        // Ids are collected in this same pass, so a channel counts as defined only if its >HMEAS
        // or >EMEAS line stands earlier in the text.
        for (const char* ch : {"HX=", "HY=", "EX=", "EY="})
            if (trimmed.rfind(ch, 0) == 0 && r.measurements.count(trimmed.substr(3)) == 0)
                fail("channel not defined: " + trimmed);
        for (const char* key : {"MEAS1", "MEAS2", "EPRED"}) {
            const std::string id = edi_value(l, key);
            if (!id.empty() && r.measurements.count(id) == 0) fail(std::string(key) + " not defined: " + id);
        }
        const std::size_t slashes = l.find("//");
        if (l.rfind(">", 0) != 0 || slashes == std::string::npos) continue;
        const int n = std::stoi(l.substr(slashes + 2));
        if (nfreq < 0) fail("a block before NFREQ: " + l);
        if (n != nfreq) fail("count " + std::to_string(n) + " is not NFREQ: " + l);
        std::vector<double> values;
        std::size_t k = i + 1;
        // Values run over several lines until an empty line or the next ">" keyword. The outer
        // index is not moved on.
        for (; k < lines.size() && !lines[k].empty() && lines[k][0] != '>'; ++k) {
            std::istringstream v(lines[k]);
            // Extraction stops at the first text that is not a number, so a bad value shows up
            // below as a count that is too small.
            for (double x; v >> x;) values.push_back(x);
        }
        if (static_cast<int>(values.size()) != n) fail(std::to_string(values.size()) + " values after " + l);
        // The name ends at the first blank or slash: in ">TIPMAG //    6" that is position 7, so
        // the six characters after ">" are kept.
        std::string name = l.substr(1, l.find_first_of(" /") - 1);
        if (name == "FREQ")
            for (std::size_t j = 1; j < values.size(); ++j)
                if (!(values[j] > values[j - 1])) fail("frequencies not increasing");
        r.last_blocks[name] = values;
    }
    return r;
}

}  // namespace kestrel::testing
