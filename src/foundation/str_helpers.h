// Small text helpers shared by the readers and writers: case mapping, blank
// removal, quote stripping and the tidying of written numbers.
//
// Texts are std::string without the blank padding of fixed-length texts;
// where a rule depends on a text's full length (str_trim0) the caller passes
// the padded text.
#pragma once

#include <cstddef>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kestrel {

// The text without its trailing blanks.
std::string_view str_rtrim(std::string_view text);
// The first n characters of the text (all of it when shorter).
std::string str_cut(std::string_view text, std::size_t n);
// The text without its leading and trailing blanks.
std::string_view str_trim(std::string_view text);
// str_trim as a text of its own.
std::string str_trimmed(std::string_view text);
// The text shifted left over its leading blanks (trailing blanks kept).
std::string_view str_ladjust(std::string_view text);
// True when the text is empty or holds only blanks.
bool str_blank(std::string_view text);

// Tidies a written number: left-adjusted; without an exponent, trailing zeros
// after the point are dropped one by one (a number filling the text to its last
// character keeps them), a bare "." or "-." becomes "0" and a trailing "."
// goes. The text's length is the field's width; the result has no trailing
// blanks.
std::string str_trim0(std::string_view text);
// str_trim0's rules applied in place to a blank-padded work text whose
// characters past `used` are blanks; returns the tidied length.
std::size_t str_trim0_in_place(std::span<char> s, std::size_t used);
// Copies with "a".."z" turned into "A".."Z" (str_upcase) or back
// (str_downcase); every other byte unchanged.
std::string str_upcase(std::string_view text);
std::string str_downcase(std::string_view text);
// The characters of the text other than blank and TAB, in order.
std::string str_squish(std::string_view text);
// The text as a person can read it: control bytes other than TAB and DEL
// become "\xNN", bytes that are not part of a well-formed UTF-8 character
// the replacement character U+FFFD.
std::string str_printable(std::string_view text);
// Each character found in the first n characters of `from` becomes the `to`
// character at the same position, n being the shorter set's length.
std::string str_map(std::string_view from, std::string_view to, std::string_view text);
// Every TAB and double quote becomes a blank, then the text is shifted left
// over its leading blanks (and loses its trailing ones).
void str_strip_quotes(std::string& text);
// Cuts the text at its first byte of code 0 or above 127.
void str_trim_null_bytes(std::string& text);

// A read-only view of a list of texts, so that tables held as std::string,
// std::string_view or C strings can be passed alike (vectors, arrays, spans).
class TextList {
public:
    TextList() = default;
    template <std::ranges::contiguous_range R>
    requires std::is_convertible_v<std::ranges::range_reference_t<const R&>, std::string_view> TextList(
        const R& list)  // NOLINT: implicit by design
        : data_(std::ranges::data(list)),
          size_(std::ranges::size(list)),
          get_([](const void* d, std::size_t i) -> std::string_view {
              return std::string_view(static_cast<const std::ranges::range_value_t<R>*>(d)[i]);
          }) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view operator[](std::size_t i) const { return get_(data_, i); }

private:
    const void* data_ = nullptr;
    std::size_t size_ = 0;
    std::string_view (*get_)(const void*, std::size_t) = nullptr;
};

}  // namespace kestrel
