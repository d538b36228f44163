// Small lists of distinct values in fixed-capacity arrays: sorted lists built
// one value at a time (insert, search, nearest, bracket) and unsorted lists of
// first occurrences (append). Kinds: _i4 int, _r4 float, _r8 double, _sn text.
//
// A list is a span whose size is its capacity plus a count n of the entries in
// use, list[0..n-1]. A sorted list is ascending without repeats (texts: ASCII
// order with blank padding, case-sensitive).
// Reals within 100 spacings of the value being added or looked up count as the
// same value; texts are the same in the sorted lists when their case-blind
// edit distance is 0, and in the append lists when identical.
//
// Positions are 0-based; pos = -1 means "none".
// Status of the adding routines: 0 the value was already present (nothing
// changed), 1 added, 2 the list was full: the value took a place and n stayed
// at the capacity (a full sorted list drops its largest entry; a full append
// list loses its last entry). A list of capacity 0 is left alone, status 2,
// pos -1.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr int ListNoNeighbourI4 = 2147483646;
inline constexpr float ListNoNeighbourR4 = 1.0e32f;
inline constexpr double ListNoNeighbourR8 = 1.0e32;

// ---------------------------------------------------------------- append lists
// pos = index of the entry equal to x (status 0), or of the place x was stored.
void list_append_i4(int x, int& n, std::span<int> list, int& pos, int& status);
void list_append_r4(float x, int& n, std::span<float> list, int& pos, int& status);
void list_append_r8(double x, int& n, std::span<double> list, int& pos, int& status);
void list_append_sn(std::string_view x, int& n, std::span<std::string> list, int& pos, int& status);

// ---------------------------------------------------------------- sorted lists
// Inserts x at its sorted place unless it is already present.
void list_insert_i4(int x, int& n, std::span<int> list, int& status);
void list_insert_r4(float x, int& n, std::span<float> list, int& status);
void list_insert_r8(double x, int& n, std::span<double> list, int& status);
void list_insert_sn(std::string_view x, int& n, std::span<std::string> list, int& status);

// pos = index of the entry equal to x, -1 when none or the list is empty.
void list_search_i4(int x, int n, std::span<const int> list, int& pos);
void list_search_r4(float x, int n, std::span<const float> list, int& pos);
void list_search_r8(double x, int n, std::span<const double> list, int& pos);
void list_search_sn(std::string_view x, int n, std::span<const std::string> list, int& pos);

// pos = index of the nearer neighbour of x (a tie goes to the lower one), dist
// its signed distance as returned by the bracket routine: negative below the
// first entry, x - list[n-1] above the last. Empty list: pos -1, dist the
// no-neighbour value.
void list_nearest_i4(int x, int n, std::span<const int> list, int& pos, int& dist);
void list_nearest_r4(float x, int n, std::span<const float> list, int& pos, float& dist);
void list_nearest_r8(double x, int n, std::span<const double> list, int& pos, double& dist);
// Any order: the first entry with the smallest edit distance to x.
void list_nearest_sn(std::string_view x, int n, std::span<const std::string> list, int& pos, int& dist);

// Brackets x: jlo (guess in, result out) with list[jlo] <= x <= list[jlo+1],
// -1 below the first entry, n-1 at or above the last; dlo, dhi the signed
// distances to the two neighbours (see the .cpp). Empty list: jlo -1,
// dlo -1, dhi 0.
void list_bracket_i4(int x, int n, std::span<const int> list, int& jlo, int& dlo, int& dhi);
void list_bracket_r4(float x, int n, std::span<const float> list, int& jlo, float& dlo, float& dhi);
void list_bracket_r8(double x, int n, std::span<const double> list, int& jlo, double& dlo, double& dhi);
void list_bracket_sn(std::string_view x, int n, std::span<const std::string> list, int& jlo, int& dlo, int& dhi);

}  // namespace kestrel
