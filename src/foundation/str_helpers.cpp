#include "foundation/str_helpers.h"

#include <algorithm>

namespace kestrel {

std::string_view str_rtrim(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view str_ladjust(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view str_trim(std::string_view text) { return str_rtrim(str_ladjust(text)); }

bool str_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string str_trim0(std::string_view text) {
    const std::size_t width = text.size();
    std::string s(str_ladjust(text));
    s.resize(width, ' ');
    if (s.find_first_of("eE") != std::string::npos || s.find('.') == std::string::npos) return std::string(str_rtrim(s));
    // Trailing zeros go one at a time; a zero at the text's last character
    // has no blank after it and stays.
    const std::size_t tries = str_rtrim(s).size();
    for (std::size_t i = 0; i < tries; ++i) {
        const std::size_t at = s.find("0 ");
        if (at == std::string::npos) break;
        s[at] = ' ';
    }
    const std::size_t n = str_rtrim(s).size();
    if (n <= 1) {
        s[0] = '0';
    } else if (n == 2 && s.compare(0, 2, "-.") == 0) {
        s = "0";
    } else if (s[n - 1] == '.') {
        s[n - 1] = ' ';
    }
    return std::string(str_rtrim(s));
}

std::string str_upcase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string str_downcase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string str_squish(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t') s += c;
    return s;
}

std::string str_map(std::string_view from, std::string_view to, std::string_view text) {
    const std::size_t n = std::min(from.size(), to.size());
    std::string s(text);
    const std::size_t len = str_rtrim(text).size();
    for (std::size_t i = 0; i < len; ++i) {
        const std::size_t at = from.substr(0, n).find(s[i]);
        if (at != std::string_view::npos) s[i] = to[at];
    }
    return s;
}

void str_strip_quotes(std::string& text) {
    for (char& c : text)
        if (c == '\t' || c == '"') c = ' ';
    text = std::string(str_trim(text));
}

void str_trim_null_bytes(std::string& text) {
    const auto at = std::find_if(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == 0 || u > 127;
    });
    text.erase(at, text.end());
}

}  // namespace kestrel
