// Small readers of the kit's metafile and plotter files, for the tests: they
// take the files apart independently of the writers.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kit_test {

// One metafile record: `params` holds just the words after the size and function words, so a
// record of size 5 gives two parameters.
struct WmfRecord {
    std::uint16_t function = 0;
    std::vector<std::int16_t> params;
};

struct Wmf {
    bool placeable = false;
    bool checksum_ok = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    int inch = 0;
    int header_words = 0;
    int version = 0;
    std::uint32_t size_words = 0;
    int objects = 0;
    std::uint32_t max_record = 0;
    std::vector<WmfRecord> records;
    std::size_t file_words = 0;

    // Adds each comparison as 0 or 1, so a function that does not occur gives 0.
    std::size_t count(std::uint16_t function) const {
        std::size_t n = 0;
        for (const auto& r : records) n += r.function == function;
        return n;
    }
};

inline Wmf read_wmf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint16_t> w;
    unsigned char b[2];
    while (in.read(reinterpret_cast<char*>(b), 2)) w.push_back(static_cast<std::uint16_t>(b[0] | b[1] << 8));
    Wmf m;
    m.file_words = w.size();
    // Eleven words of placeable header and nine of standard header must be there before any is
    // indexed. For a shorter or unreadable file only file_words is set and the rest keeps its
    // defaults.
    if (w.size() < 11 + 9) return m;
    m.placeable = w[0] == 0xCDD7 && w[1] == 0x9AC6;
    std::uint16_t sum = 0;
    // The checksum is the XOR of the first ten words and is stored in the eleventh. A mismatch is
    // only reported in checksum_ok; reading goes on.
    for (int i = 0; i < 10; ++i) sum ^= w[static_cast<std::size_t>(i)];
    m.checksum_ok = sum == w[10];
    m.left = static_cast<std::int16_t>(w[3]);
    m.top = static_cast<std::int16_t>(w[4]);
    m.right = static_cast<std::int16_t>(w[5]);
    m.bottom = static_cast<std::int16_t>(w[6]);
    m.inch = w[7];
    const std::size_t h = 11;
    m.header_words = w[h + 1];
    m.version = w[h + 2];
    // 32-bit values are stored low word first: the words 2 and 1 give 2 + 65536 = 65538.
    m.size_words = w[h + 3] | static_cast<std::uint32_t>(w[h + 4]) << 16;
    m.objects = w[h + 5];
    m.max_record = w[h + 6] | static_cast<std::uint32_t>(w[h + 7]) << 16;
    std::size_t at = h + 9;
    while (at + 3 <= w.size()) {
        const std::uint32_t size = w[at] | static_cast<std::uint32_t>(w[at + 1]) << 16;
        // A record's size counts words and includes its own three leading ones. A size below 3 is
        // malformed, and 0 would keep the loop in place forever; a size past the end of the file
        // would read outside `w`. Either ends the reading with the records found so far.
        if (size < 3 || at + size > w.size()) break;
        WmfRecord r;
        r.function = w[at + 2];
        for (std::size_t k = 3; k < size; ++k) r.params.push_back(static_cast<std::int16_t>(w[at + k]));
        m.records.push_back(r);
        at += size;
        // Function 0 marks the end of the metafile. The record is stored before the loop stops, so
        // it is included in `records`.
        if (r.function == 0) break;
    }
    return m;
}

// HP-GL: two-letter commands with their parameters; a label's text in `text`.
struct HpglCommand {
    std::string name;
    std::vector<double> params;
    std::string text;
};

inline std::vector<HpglCommand> read_hpgl(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    std::vector<HpglCommand> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!std::isalpha(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        HpglCommand c;
        c.name = s.substr(i, 2);
        i += 2;
        if (c.name == "LB") {
            // A label runs to the ETX character, so semicolons and commas inside it stay part of
            // the text. Without a terminator the rest of the file is taken.
            const std::size_t end = s.find('\x03', i);
            c.text = s.substr(i, end - i);
            i = end == std::string::npos ? s.size() : end + 1;
        } else {
            const std::size_t end = s.find(';', i);
            std::string args = s.substr(i, end - i);
            // Blanks let the stream extraction split the numbers: "PA100,200;" gives the name PA
            // and the parameters 100 and 200, and "IN;" gives none.
            for (char& ch : args)
                if (ch == ',') ch = ' ';
            std::istringstream a(args);
            double v;
            while (a >> v) c.params.push_back(v);
            i = end == std::string::npos ? s.size() : end + 1;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace kit_test
