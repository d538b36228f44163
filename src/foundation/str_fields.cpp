#include "foundation/str_fields.h"

#include <algorithm>

#include "foundation/log_file.h"
#include "foundation/str_helpers.h"

namespace kestrel {
namespace {

void reset(int max_fields, int& nfld, std::vector<std::string>& fld) {
    nfld = 0;
    if (max_fields > 0 && fld.size() < static_cast<std::size_t>(max_fields))
        fld.resize(static_cast<std::size_t>(max_fields));
    for (auto& f : fld) f.clear();
}

// Cuts the field at the element width, then turns quotes (and, for the
// delimiter splitter, TABs) into blanks and left-adjusts it. The quote that
// opens a field is not part of its text: a quoted text keeps as many
// characters as the same text unquoted.
std::string finish_field(std::string_view text, std::size_t width, bool tabs) {
    auto blank = [tabs](char c) { return c == ' ' || c == '"' || (tabs && c == '\t'); };
    const std::size_t lead = text.find_first_not_of(tabs ? " \t" : " ");
    if (lead != std::string_view::npos && text[lead] == '"') text.remove_prefix(lead + 1);
    const std::string_view cut = text.substr(0, width);
    std::size_t first = 0, last = cut.size();
    while (first < last && blank(cut[first])) ++first;
    while (last > first && blank(cut[last - 1])) --last;
    std::string s(cut.substr(first, last - first));
    for (char& c : s)
        if (c == '"' || (tabs && c == '\t')) c = ' ';
    return s;
}

// The splitter of str_to_fld; add(field) takes each field in turn.
template <class Add>
void split_at_delimiters(std::string_view line, std::string_view delimiters, int max_fields, std::size_t width,
                         Add add) {
    const std::string_view text = str_rtrim(line);
    const std::size_t n = text.size();
    std::size_t start = 0;
    int count = 0;
    bool in_quotes = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') in_quotes = !in_quotes;
        const bool delimiter =
            !in_quotes && std::any_of(delimiters.begin(), delimiters.end(), [c](char d) { return c == d; });
        // The end of the text ends a field even inside an unclosed quote.
        if (!delimiter && i + 1 != n) continue;
        const std::size_t to = delimiter ? i : i + 1;
        if (count >= max_fields) {
            MessageLines()[0] = "WARNING: more than " + std::to_string(max_fields) + " columns in csv file.";
            MessageLines()[1] = "Extra columns will be dropped.";
            logerr(2, MessageLines());
            break;
        }
        add(finish_field(text.substr(start, to - start), width, true));
        ++count;
        start = i + 1;
    }
}

}  // namespace

void str_parse_fld(std::string_view line, int max_fields, int& nfld, std::vector<std::string>& fld, std::size_t width) {
    reset(max_fields, nfld, fld);
    if (str_blank(line)) return;

    std::string work(str_ladjust(line));
    work += ' ';
    for (char& c : work)
        if (c == '\t') c = ' ';
    // Blanks before a comma move behind it: "A   ,B" becomes "A,   B".
    for (std::size_t i = 1; i < work.size(); ++i) {
        if (work[i] != ',' || work[i - 1] != ' ') continue;
        std::size_t j = i;
        while (j > 0 && work[j - 1] == ' ') --j;
        work[j] = ',';
        for (std::size_t k = j + 1; k <= i; ++k) work[k] = ' ';
    }

    const std::size_t last = work.find_last_not_of(' ');  // the line is not blank
    const std::size_t end = last + 1;                     // the blank after it
    std::size_t start = 0;
    bool after_separator = true;
    bool in_quotes = false;
    auto add = [&](std::size_t from, std::size_t to) {  // [from, to)
        fld[static_cast<std::size_t>(nfld++)] =
            finish_field(std::string_view(work).substr(from, to - from), width, false);
    };
    bool stopped = false;
    for (std::size_t i = 0; i <= end && !stopped; ++i) {
        const char c = work[i];
        if (c == '"') {
            if (in_quotes) {
                in_quotes = false;
            } else {
                in_quotes = true;
                after_separator = false;
            }
        } else if (in_quotes) {
            continue;
        } else if (c == ',') {
            if (nfld >= max_fields) {
                stopped = true;
                break;
            }
            add(start, i);
            start = i + 1;
            after_separator = true;
        } else if (c == ' ') {
            if (!after_separator) {
                if (nfld >= max_fields) {
                    stopped = true;
                    break;
                }
                add(start, i);
                after_separator = true;
            }
            start = i + 1;
        } else {
            after_separator = false;
        }
    }
    // A quote without its partner runs to the end of the line; the field it
    // opened is kept rather than lost.
    if (!stopped && in_quotes && nfld < max_fields && start < end) add(start, end);
}

void str_to_fld(std::string_view line, std::string_view delimiters, int max_fields, int& nfld,
                std::vector<std::string>& fld, std::size_t width) {
    reset(max_fields, nfld, fld);
    split_at_delimiters(line, delimiters, max_fields, width,
                        [&](std::string f) { fld[static_cast<std::size_t>(nfld++)] = std::move(f); });
}

void str_split_fld(std::string_view line, std::string_view delimiters, int max_fields, std::vector<std::string>& fld,
                   std::size_t width) {
    fld.clear();
    fld.reserve(8);
    split_at_delimiters(line, delimiters, max_fields, width, [&](std::string f) { fld.push_back(std::move(f)); });
}

void csv_to_fld(std::string_view line, int max_fields, int& nfld, std::vector<std::string>& fld, std::size_t width) {
    str_to_fld(line, ",", max_fields, nfld, fld, width);
}

}  // namespace kestrel
