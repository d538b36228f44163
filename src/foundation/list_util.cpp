/*
 * Maintains lists in storage owned by the caller, with a separate count n that must not exceed the
 * span's size. Append lists keep the order of arrival and are scanned from the front; sorted lists
 * must already be ascending, since insert, search and the numeric nearest lookup all rest on one
 * bracket search. Each algorithm is written once as a template over an element kind, and the
 * public functions only choose the kind. Positions are 0-based outside and 1-based inside the
 * bracket search.
 */
#include "foundation/list_util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/enum_match.h"
#include "foundation/sort_util.h"
#include "foundation/widen_bracket.h"

namespace kestrel {

namespace {

// ---------------------------------------------------------------- element kinds
// Each kind supplies its order, its signed distances and its "same value" test.

int saturate(std::int64_t v) {
    // Differences are formed in 64 bits and cut to the int range: 2000000000 minus -2000000000
    // gives 2147483647 and does not wrap to a negative value.
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct IntKind {
    using Value = int;
    using Dist = int;
    static bool less(int a, int b) { return a < b; }
    static int diff(int a, int b) { return saturate(std::int64_t{a} - b); }  // a - b
    static int twice(int d) { return saturate(2 * std::int64_t{d}); }
    static bool zero(int d, int) { return d == 0; }
    static bool same(int a, int b) { return a == b; }
    // Returned in 64 bits because the magnitude of the smallest int does not fit an int.
    static std::int64_t magnitude(int d) { return d < 0 ? -std::int64_t{d} : d; }
};

template <class T>
struct RealKind {
    using Value = T;
    using Dist = T;
    static bool less(T a, T b) { return a < b; }
    static T diff(T a, T b) { return a - b; }
    static T twice(T d) { return T(2) * d; }
    // Reals within 100 spacings of the value x count as the same value.
    static bool zero(T d, T x) { return std::fabs(d) < T(100) * float_spacing(x); }
    // The tolerance is scaled by the second argument, so callers pass the value sought as x and
    // the list entry as a.
    static bool same(T a, T x) { return zero(a - x, x); }
    static T magnitude(T d) { return std::fabs(d); }
};

// Texts: ASCII order with blank padding; distances are case-blind edit
// distances, 0 for identical texts.
struct TextKind {
    using Value = std::string_view;
    using Dist = int;
    static bool less(std::string_view a, std::string_view b) { return compare_cn(a, b) < 0; }
    // The edit distance ignores case, so "Ex" and "EX" are at distance 0 here, although the test
    // in same still tells them apart.
    static int distance(std::string_view a, std::string_view b) {
        return compare_cn(a, b) == 0 ? 0 : istr_fuzzy_match(a, b);
    }
    // Carries no sign, unlike the numeric kinds, so the bracket search has to mark a text before
    // the first entry itself.
    static int diff(std::string_view a, std::string_view b) { return distance(a, b); }
    static int twice(int d) { return saturate(2 * std::int64_t{d}); }
    static bool zero(int d, std::string_view) { return d == 0; }
    static bool same(std::string_view a, std::string_view b) { return compare_cn(a, b) == 0; }
};

template <class K, class List>
typename K::Value entry(const List& list, int j1) {  // 1-based access
    // For texts this yields a view into the list entry, valid only while that entry stays
    // unchanged.
    return typename K::Value(list[j1 - 1]);
}

// The bracket search and distances, written 1-based (jlo in 0..n).
template <class K, class List>
void bracket(typename K::Value x, int n, const List& list, int& jlo0, typename K::Dist& dlo, typename K::Dist& dhi) {
    using Dist = typename K::Dist;
    // The 0 in dhi is not a match, so insert, search and nearest deal with an empty list before
    // they read the distances.
    if (n < 1) {
        jlo0 = -1;
        dlo = Dist(-1);
        dhi = Dist(0);
        return;
    }
    auto at = [&](int j) { return entry<K>(list, j); };
    auto ge = [&](int j) { return !K::less(x, at(j)); };  // x >= list(j)
    // The incoming position is the starting guess for the widening; -1 stands for before the first
    // entry.
    int jlo = jlo0 + 1;
    if (n == 1) {
        jlo = ge(1) ? 1 : 0;
    } else {
        int jhi = 0;
        widen_bracket(n, ge, jlo, jhi);
        // Halves until jlo and jhi are neighbours. An entry equal to x moves jhi, not jlo: in {10,
        // 20, 30, 40} with x = 20, a bracket of 0 and 4 shrinks to 1 and 2, so the match is above
        // with dhi 0. Equality can therefore turn up on either side, and callers have to test both
        // distances.
        while (jhi - jlo > 1) {
            const int jm = (jlo + jhi) / 2;
            if (K::less(at(jm), x))
                jlo = jm;
            else
                jhi = jm;
        }
    }
    if (jlo >= 1 && jlo < n) {
        dlo = K::diff(x, at(jlo));
        dhi = K::diff(at(jlo + 1), x);
    } else if (jlo >= n) {
        dlo = K::diff(x, at(n));
        // There is no upper neighbour, so its distance is made larger than the real one. For {10,
        // 20}, x = 23 gives dlo 3 and dhi 6, and x = 20 gives 0 and 1, so the missing side is
        // neither nearer nor a match.
        dhi = std::max(K::twice(dlo), Dist(1));
    } else {
        if constexpr (std::is_same_v<K, TextKind>) {
            // Negated by hand, so that a text before the first entry gets negative distances as
            // numbers do.
            dhi = -K::diff(x, at(1));
            dlo = n == 1 ? K::twice(dhi) : std::min(K::twice(dhi), Dist(-1));
        } else {
            // Before the first entry both distances are negative and the missing lower side is the
            // larger: for {10, 20}, x = 4 gives dhi -6 and dlo -12.
            dhi = K::diff(x, at(1));
            dlo = std::min(K::twice(dhi), Dist(-1));
        }
    }
    jlo0 = jlo - 1;
}

// Room for one more entry: the count grows while the list has room (status 1);
// in a full list the last entry gives way (status 2).
void make_room(int& n, int capacity, int& status) {
    // Only the count and status change here; the caller overwrites the last slot, which is how the
    // old entry is lost from a full list.
    if (n < capacity) {
        ++n;
        status = 1;
    } else {
        status = 2;
    }
}

// Puts x in its sorted place unless a neighbour already counts as the same value; then status
// stays 0 and the list is untouched.
template <class K, class T>
void insert(typename K::Value x, int& n, std::span<T> list, int& status) {
    status = 0;
    const int capacity = static_cast<int>(list.size());
    if (capacity < 1) {
        status = 2;
        return;
    }
    if (n < 1) {
        n = 1;
        list[0] = T(x);
        status = 1;
        return;
    }
    int jlo = -1;
    typename K::Dist dlo{}, dhi{};
    bracket<K>(x, n, list, jlo, dlo, dhi);
    if (K::zero(dlo, x) || K::zero(dhi, x)) return;
    make_room(n, capacity, status);
    // jlo is 0-based here: x goes right after entry jlo, the last place at most.
    const int m = std::min(n - 1, jlo + 1);
    // Moves from the back because source and target overlap. With a full {10, 20, 30, 40} and x =
    // 25, n stays 4 and m is 2, so 30 moves over 40 and the result is {10, 20, 25, 30}.
    std::move_backward(list.begin() + m, list.begin() + (n - 1), list.begin() + n);
    list[m] = T(x);
}

// Reports a position only when a neighbour of x counts as equal, otherwise -1. The max and min
// below keep that position inside the list when x lies outside its range.
template <class K, class T>
void search(typename K::Value x, int n, std::span<const T> list, int& pos) {
    pos = -1;
    if (n < 1) return;
    int jlo = -1;
    typename K::Dist dlo{}, dhi{};
    bracket<K>(x, n, list, jlo, dlo, dhi);
    if (K::zero(dlo, x))
        pos = std::max(jlo, 0);
    else if (K::zero(dhi, x))
        pos = std::min(jlo + 1, n - 1);
}

template <class K>
void nearest(typename K::Value x, int n, std::span<const typename K::Value> list, int& pos, typename K::Dist& dist,
             typename K::Dist no_neighbour) {
    pos = -1;
    dist = no_neighbour;
    if (n < 1) return;
    int jlo = -1;
    typename K::Dist dlo{}, dhi{};
    bracket<K>(x, n, list, jlo, dlo, dhi);
    // Distances can be negative before the first entry, so sides are compared by size while dist
    // keeps its sign: in {10, 20}, x = 4 gives position 0 and -6. A tie goes to the lower entry,
    // so x = 15 gives position 0 and 5.
    const auto mlo = K::magnitude(dlo);
    const auto mhi = K::magnitude(dhi);
    if (mhi < mlo || !(mhi >= mlo)) {  // the second test catches unordered reals
        pos = std::min(jlo + 1, n - 1);
        dist = dhi;
    } else {
        pos = std::max(jlo, 0);
        dist = dlo;
    }
}

// Looks through the entries in order and returns the first one equal to x with status 0; otherwise
// x goes at the end.
template <class K, class T>
void append(typename K::Value x, int& n, std::span<T> list, int& pos, int& status) {
    status = 0;
    pos = -1;
    const int capacity = static_cast<int>(list.size());
    if (capacity < 1) {
        status = 2;
        return;
    }
    if (n < 1) {
        n = 1;
        list[0] = T(x);
        pos = 0;
        status = 1;
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (K::same(typename K::Value(list[i]), x)) {
            pos = i;
            return;
        }
    }
    // In a full list x replaces the last entry: {5, 7, 9} with room for 3 becomes {5, 7, 8} after
    // appending 8, with position 2 and status 2. A list without any room also gives status 2, but
    // position -1.
    make_room(n, capacity, status);
    pos = n - 1;
    list[pos] = T(x);
}

}  // namespace

// ---------------------------------------------------------------- append lists

void list_append_i4(int x, int& n, std::span<int> list, int& pos, int& status) {
    append<IntKind>(x, n, list, pos, status);
}
void list_append_r4(float x, int& n, std::span<float> list, int& pos, int& status) {
    append<RealKind<float>>(x, n, list, pos, status);
}
void list_append_r8(double x, int& n, std::span<double> list, int& pos, int& status) {
    append<RealKind<double>>(x, n, list, pos, status);
}
void list_append_sn(std::string_view x, int& n, std::span<std::string> list, int& pos, int& status) {
    append<TextKind>(x, n, list, pos, status);
}

// ---------------------------------------------------------------- sorted lists

void list_insert_i4(int x, int& n, std::span<int> list, int& status) { insert<IntKind>(x, n, list, status); }
void list_insert_r4(float x, int& n, std::span<float> list, int& status) {
    insert<RealKind<float>>(x, n, list, status);
}
void list_insert_r8(double x, int& n, std::span<double> list, int& status) {
    insert<RealKind<double>>(x, n, list, status);
}
void list_insert_sn(std::string_view x, int& n, std::span<std::string> list, int& status) {
    insert<TextKind>(x, n, list, status);
}

void list_search_i4(int x, int n, std::span<const int> list, int& pos) { search<IntKind>(x, n, list, pos); }
void list_search_r4(float x, int n, std::span<const float> list, int& pos) { search<RealKind<float>>(x, n, list, pos); }
void list_search_r8(double x, int n, std::span<const double> list, int& pos) {
    search<RealKind<double>>(x, n, list, pos);
}
void list_search_sn(std::string_view x, int n, std::span<const std::string> list, int& pos) {
    search<TextKind>(x, n, list, pos);
}

void list_nearest_i4(int x, int n, std::span<const int> list, int& pos, int& dist) {
    nearest<IntKind>(x, n, list, pos, dist, ListNoNeighbourI4);
}
void list_nearest_r4(float x, int n, std::span<const float> list, int& pos, float& dist) {
    nearest<RealKind<float>>(x, n, list, pos, dist, ListNoNeighbourR4);
}
void list_nearest_r8(double x, int n, std::span<const double> list, int& pos, double& dist) {
    nearest<RealKind<double>>(x, n, list, pos, dist, ListNoNeighbourR8);
}

// Scans the whole list and needs no sorted order, because the nearest text by edit distance need
// not be a neighbour in ASCII order. The strict comparison keeps the first of several equally near
// entries.
void list_nearest_sn(std::string_view x, int n, std::span<const std::string> list, int& pos, int& dist) {
    pos = -1;
    dist = ListNoNeighbourI4;
    if (n < 1) return;
    pos = 0;
    dist = TextKind::distance(x, list[0]);
    for (int i = 1; i < n; ++i) {
        const int d = TextKind::distance(x, list[i]);
        if (d < dist) {
            dist = d;
            pos = i;
        }
    }
}

// jlo is read as well as written: with two or more entries its incoming value starts the search,
// so it must be set before the call.
void list_bracket_i4(int x, int n, std::span<const int> list, int& jlo, int& dlo, int& dhi) {
    bracket<IntKind>(x, n, list, jlo, dlo, dhi);
}
void list_bracket_r4(float x, int n, std::span<const float> list, int& jlo, float& dlo, float& dhi) {
    bracket<RealKind<float>>(x, n, list, jlo, dlo, dhi);
}
void list_bracket_r8(double x, int n, std::span<const double> list, int& jlo, double& dlo, double& dhi) {
    bracket<RealKind<double>>(x, n, list, jlo, dlo, dhi);
}
void list_bracket_sn(std::string_view x, int n, std::span<const std::string> list, int& jlo, int& dlo, int& dhi) {
    bracket<TextKind>(x, n, list, jlo, dlo, dhi);
}

}  // namespace kestrel
