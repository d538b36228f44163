// The memos of the sounding-file passes: converted field texts kept per
// column, so that a value repeated down a column (a station, a current, a
// frequency) is converted once. Compared and hashed by a few word loads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "avgfile/avg_format.h"

namespace kestrel {

namespace avg_text {

template <typename T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Two texts of the same length n <= 16 are equal: a few loads that stay
// inside both texts and together cover every character.
inline bool same(const char* a, const char* b, std::size_t n) {
    if (n >= 8)
        return load<std::uint64_t>(a) == load<std::uint64_t>(b) &&
               load<std::uint64_t>(a + n - 8) == load<std::uint64_t>(b + n - 8);
    if (n >= 4)
        return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
               load<std::uint32_t>(a + n - 4) == load<std::uint32_t>(b + n - 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// A word that depends on every character of a text of n <= 16 characters,
// taken with the same loads.
inline std::uint64_t digest(const char* p, std::size_t n) {
    if (n >= 8) return load<std::uint64_t>(p) ^ std::rotl(load<std::uint64_t>(p + n - 8), 31);
    if (n >= 4) return load<std::uint32_t>(p) | (std::uint64_t{load<std::uint32_t>(p + n - 4)} << 32);
    if (n == 0) return 0;
    return static_cast<unsigned char>(p[0]) | (static_cast<unsigned>(static_cast<unsigned char>(p[n / 2])) << 8) |
           (static_cast<unsigned>(static_cast<unsigned char>(p[n - 1])) << 16);
}

}  // namespace avg_text

// The last text of one column that converted without a report, with what the
// converter gave for it. The rows of a section repeat most of their texts
// (station, component, current, error and weight columns), so a column's
// text is converted once per run of equal texts. A text that was reported is
// never kept: its report must come again on every row that holds it.
template <typename T>
class AvgFieldMemo {
public:
    // True, with the converter's status and value (`def` when the field is
    // missing), when `fld` is the text kept.
    bool recall(std::string_view fld, T def, T& value, int& status) const {
        // len_ is past the field width while nothing is kept.
        if (fld.size() != len_ || len_ > AvgFieldWidth || !avg_text::same(fld.data(), text_.data(), len_)) return false;
        status = status_;
        value = status_ == 0 ? value_ : def;
        return true;
    }
    void keep(std::string_view fld, T value, int status) {
        if (status > 0 || fld.size() > text_.size()) return;
        len_ = fld.size();
        std::copy_n(fld.data(), len_, text_.data());
        value_ = value;
        status_ = status;
    }

private:
    std::array<char, AvgFieldWidth> text_{};
    std::size_t len_ = AvgFieldWidth + 1;
    T value_{};
    int status_ = 0;
};

// The same for a column whose texts come back in a cycle rather than in runs:
// the frequencies, which every curve of a file lists anew. It keeps the
// distinct texts of the last curves (up to Capacity / 2, then it starts
// over) in an open-addressing table.
template <typename T>
class AvgFieldTable {
public:
    bool recall(std::string_view fld, T def, T& value, int& status) const {
        if (slots_.empty() || fld.size() > AvgFieldWidth) return false;
        for (std::size_t i = hash(fld);; i = (i + 1) & (Capacity - 1)) {
            const Slot& s = slots_[i];
            if (!s.used) return false;
            if (s.len == fld.size() && avg_text::same(s.text.data(), fld.data(), s.len)) {
                status = s.status;
                value = s.status == 0 ? s.value : def;
                return true;
            }
        }
    }
    // Keeps a text that recall() did not find.
    void keep(std::string_view fld, T value, int status) {
        if (status > 0 || fld.size() > AvgFieldWidth) return;
        if (slots_.empty() || used_ == Capacity / 2) {
            slots_.assign(Capacity, Slot{});
            used_ = 0;
        }
        std::size_t i = hash(fld);
        while (slots_[i].used) i = (i + 1) & (Capacity - 1);
        Slot& s = slots_[i];
        std::copy_n(fld.data(), fld.size(), s.text.data());
        s.len = static_cast<unsigned char>(fld.size());
        s.used = true;
        s.status = status;
        s.value = value;
        ++used_;
    }

private:
    static constexpr std::size_t Capacity = 1024;
    static constexpr int CapacityBits = 10;
    static_assert(Capacity == std::size_t{1} << CapacityBits);
    struct Slot {
        std::array<char, AvgFieldWidth> text{};
        unsigned char len = 0;
        bool used = false;
        int status = 0;
        T value{};
    };
    // Multiplicative hash of the text's digest and length, top bits kept.
    static std::size_t hash(std::string_view fld) {
        const std::uint64_t h = (avg_text::digest(fld.data(), fld.size()) ^ fld.size()) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> (64 - CapacityBits));
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace kestrel
