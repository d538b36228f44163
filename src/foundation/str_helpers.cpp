/*
 * Trims, recases, cleans and remaps short texts, and tidies written numbers. The trimming
 * functions return views into the caller's characters, so the text must outlive the result; the
 * others build a new string or change their argument in place. Blank here means the space
 * character alone, so a TAB counts as text unless a function tests for it. The number tidying
 * works on a blank-padded buffer, and its string form prepares that buffer first.
 */
#include "foundation/str_helpers.h"

#include <algorithm>
#include <span>

#include "base/utf8_text.h"

namespace kestrel {

std::string str_cut(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

std::string_view str_rtrim(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view str_ladjust(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view str_trim(std::string_view text) { return str_rtrim(str_ladjust(text)); }

std::string str_trimmed(std::string_view text) { return std::string(str_trim(text)); }

bool str_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::size_t str_trim0_in_place(std::span<char> s, std::size_t used) {
    const std::size_t width = s.size();
    auto trimmed = [&s](std::size_t end) {
        while (end > 0 && s[end - 1] == ' ') --end;
        return end;
    };
    bool exponent = false, point = false;
    for (std::size_t i = 0; i < used; ++i) {
        exponent = exponent || s[i] == 'e' || s[i] == 'E';
        point = point || s[i] == '.';
    }
    std::size_t end = trimmed(used);
    // Without this return "100" would shrink to "1", and "1.5E+10" would lose a digit of its
    // exponent.
    if (exponent || !point) return end;
    // Trailing zeros go one at a time, each time the first zero followed by
    // a blank; a zero at the text's last character has no blank after it
    // and stays. Blanking one makes the character before it the next
    // candidate, so the search goes on from there.
    auto zero_blank = [&s, used, width](std::size_t from) {
        for (std::size_t i = from; i < used && i + 1 < width; ++i)
            if (s[i] == '0' && s[i + 1] == ' ') return i;
        return width;
    };
    // Each pass blanks one zero, so the text's length is enough passes.
    const std::size_t tries = end;
    std::size_t at = zero_blank(0);
    for (std::size_t i = 0; i < tries && at < width; ++i) {
        s[at] = ' ';
        // "12.500" in 16 characters: positions 5 and 4 are blanked, the 5 before them ends the
        // run, and "12.5" is left. In "10.00" the point shields the zero of "10".
        at = at > 0 && s[at - 1] == '0' ? at - 1 : zero_blank(at + 1);
    }
    end = trimmed(end);
    // A point is present and never blanked, so a single remaining character is that point.
    if (end <= 1) {
        s[0] = '0';
        end = trimmed(width);
    } else if (end == 2 && s[0] == '-' && s[1] == '.') {
        s[0] = '0';
        // The old point stays in s[1]; only the returned length excludes it.
        end = 1;
    } else if (s[end - 1] == '.') {
        end = trimmed(end - 1);
    }
    return end;
}

std::string str_trim0(std::string_view text) {
    std::string s(str_ladjust(text));
    const std::size_t used = s.size();
    // Restores the full width after the shift, since the width decides which zeros go: "  1.50"
    // becomes "1.5", but "1.50" fills its field and stays.
    s.resize(text.size(), ' ');
    s.resize(str_trim0_in_place(s, used));
    return s;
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

std::string str_printable(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >= 0x20 && b < 0x7F) || b == '\t') {
            out += text[i++];
            continue;
        }
        if (b >= 0x80) {
            // UTF-8 as it is; a byte that is not shows as U+FFFD.
            const std::size_t n = utf8_length(text.substr(i));
            out.append(n > 0 ? text.substr(i, n) : std::string_view("\xEF\xBF\xBD"));
            // Steps over at least one byte, or a malformed one would hold the loop forever.
            i += std::max<std::size_t>(n, 1);
            continue;
        }
        out += "\\x";
        out += Hex[b >> 4];
        out += Hex[b & 0x0F];
        ++i;
    }
    return out;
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
    // Trailing blanks are padding and stay unmapped even when `from` holds a blank: mapping blank
    // to "_" turns "a b  " into "a_b  ".
    const std::size_t len = str_rtrim(text).size();
    for (std::size_t i = 0; i < len; ++i) {
        const std::size_t at = from.substr(0, n).find(s[i]);
        if (at != std::string_view::npos) s[i] = to[at];
    }
    return s;
}

void str_strip_quotes(std::string& text) {
    // Replacing comes before trimming so that blanks just inside the outer quotes go too.
    for (char& c : text)
        if (c == '\t' || c == '"') c = ' ';
    text = std::string(str_trim(text));
}

void str_trim_null_bytes(std::string& text) {
    // The unsigned cast matters where char is signed, as bytes above 127 would compare as
    // negative.
    const auto at = std::find_if(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == 0 || u > 127;
    });
    text.erase(at, text.end());
}

}  // namespace kestrel
