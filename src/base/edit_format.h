// The Fortran edit-descriptor engine: what a formatted WRITE of gfortran puts
// into one record, digit for digit. Every text the program writes with an
// edit descriptor goes through it: the value writers, the files and the
// fields of the dialogs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrel {

// One item of a formatted write's output list. A float item is formatted from
// its exact binary value, as REAL(4).
class FormatItem {
public:
    enum class Kind { Integer, Real4, Real8, Text };
    FormatItem(int v) : kind_(Kind::Integer), i_(v) {}
    FormatItem(long v) : kind_(Kind::Integer), i_(v) {}
    FormatItem(long long v) : kind_(Kind::Integer), i_(v) {}
    FormatItem(float v) : kind_(Kind::Real4), r_(v) {}
    FormatItem(double v) : kind_(Kind::Real8), r_(v) {}
    FormatItem(std::string_view v) : kind_(Kind::Text), s_(v) {}
    FormatItem(const char* v) : kind_(Kind::Text), s_(v) {}
    FormatItem(const std::string& v) : kind_(Kind::Text), s_(v) {}

    Kind kind() const { return kind_; }
    std::int64_t integer() const { return i_; }
    double real() const { return r_; }
    std::string_view text() const { return s_; }

private:
    Kind kind_;
    std::int64_t i_ = 0;
    double r_ = 0.0;
    std::string_view s_;
};

// Writes the items into one record with a Fortran format text such as
// "(1P,G14.6)" or "(I0,2(A,I2.2))": I, F, E, ES, EN, G (with .d, .m and Ee),
// kP, A/Aw, nX, quoted literals, repeat counts and parenthesised groups. A
// field that cannot hold its value is filled with asterisks. Nothing for an
// invalid format or an item that does not fit its descriptor's kind.
std::optional<std::string> fortran_write(std::string_view format, std::span<const FormatItem> items);
std::optional<std::string> fortran_write(std::string_view format, std::initializer_list<FormatItem> items);
// The same write into the caller's buffer, for writers that format many
// values: the record's length, or nothing when the format is invalid, an item
// does not fit its descriptor's kind, or the record is longer than the buffer.
std::optional<std::size_t> fortran_write_to(std::span<char> buffer, std::string_view format,
                                            std::span<const FormatItem> items);
// One value with one format; "" for an invalid format.
std::string fortran_format(std::string_view format, double value);
std::string fortran_format(std::string_view format, float value);
std::string fortran_format(std::string_view format, std::int64_t value);
std::string fortran_format(std::string_view format, int value);

// The first data descriptor of a format (I, F, E, ES, EN or G) and its width:
// what a dialog field of that format accepts. Kind 0 when there is none.
struct EditField {
    char kind = 0;  // 'I', 'F', 'E' (also ES and EN) or 'G'
    int width = 0;  // 0 when not given
};
EditField edit_field(std::string_view format);

}  // namespace kestrel
