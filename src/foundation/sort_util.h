// Sorting, ordering and selection routines, one per element kind:
// _i4 int, _l4 bool, _r4 float, _r8 double, _z4 std::complex<float>,
// _cn text (std::string; texts compare by ASCII code, the shorter padded
// with blanks).
//
// Index conventions (0-based throughout):
// - n comes first and gives the number of elements used; the spans must hold
//   at least n elements. n < 1 means an empty array everywhere.
// - An index permutation idx holds each of 0..n-1 once; "ascending by idx"
//   means a[idx[0]] <= a[idx[1]] <= ... <= a[idx[n-1]].
// - A multi-key table keys holds nkey keys per element, element j's keys in
//   keys[j*nkey .. j*nkey+nkey-1] (key index fastest); key 0 is the most
//   significant.
// - A bracket index jlo is the last entry at or below the value: -1 when the
//   value lies before the first entry, n-1 when at or after the last. A guess
//   outside 0..n-1 makes the hunt bisect the whole table.
//
// Real keys count as equal within 10 spacings (see float_spacing) in the
// multi-key sorts, key comparisons, multi-key hunts, order checks and
// duplicate removal; the other real routines compare with plain `<`.
// The heap sorts do not keep the input order of equal keys: their tie order is
// that of the heap steps and callers rely on it ("the first after sorting").
#pragma once

#include <complex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// Gap between x and the next representable value away from zero; the smallest
// normal number for 0 and for values below it.
float float_spacing(float x);
double float_spacing(double x);

// Text order: -1, 0 or +1 for a below, equal to or above b, the shorter text
// padded with blanks.
int compare_cn(std::string_view a, std::string_view b);

// ---------------------------------------------------------------- index sorts
// Insertion sort: equal elements keep their input order.
void insertsort_i4(int n, std::span<const int> a, std::span<int> idx);
void insertsort_r4(int n, std::span<const float> a, std::span<int> idx);
void insertsort_r8(int n, std::span<const double> a, std::span<int> idx);
void insertsort_cn(int n, std::span<const std::string> a, std::span<int> idx);

// Index heap sort; a is not changed. n = 0 leaves idx untouched.
void heapsort_i4(int n, std::span<const int> a, std::span<int> idx);
void heapsort_r4(int n, std::span<const float> a, std::span<int> idx);
void heapsort_r8(int n, std::span<const double> a, std::span<int> idx);
void heapsort_cn(int n, std::span<const std::string> a, std::span<int> idx);

// In-place heap sort of the values.
void sort_inplace_i4(int n, std::span<int> a);
void sort_inplace_r4(int n, std::span<float> a);
void sort_inplace_r8(int n, std::span<double> a);
void sort_inplace_cn(int n, std::span<std::string> a);

// Multi-key index heap sort (keys as described above; size nkey*n).
void sort_mkey_i4(int nkey, int n, std::span<const int> keys, std::span<int> idx);
void sort_mkey_r4(int nkey, int n, std::span<const float> keys, std::span<int> idx);
void sort_mkey_r8(int nkey, int n, std::span<const double> keys, std::span<int> idx);

// Key-vector comparison: order = -1, 0 or +1 for x below, equal to or above y.
void sortkey_orderi4(int nkey, std::span<const int> x, std::span<const int> y, int& order);
void sortkey_orderr4(int nkey, std::span<const float> x, std::span<const float> y, int& order);
void sortkey_orderr8(int nkey, std::span<const double> x, std::span<const double> y, int& order);

// Multi-key hunt in an ascending key table: jlo (guess in, result out) is the
// matching element (order = 0) or the last element below x; order holds the
// last comparison of x against an element.
void hunt_bracket_mkeyi4(int nkey, int n, std::span<const int> keys, std::span<const int> x, int& jlo, int& order);
void hunt_bracket_mkeyr4(int nkey, int n, std::span<const float> keys, std::span<const float> x, int& jlo, int& order);
void hunt_bracket_mkeyr8(int nkey, int n, std::span<const double> keys, std::span<const double> x, int& jlo,
                         int& order);

// ---------------------------------------------------------------- gather and swap
// a[i] becomes the old a[idx[i]] for i = 0..n-1.
void reorder_i4(int n, std::span<const int> idx, std::span<int> a);
void reorder_l4(int n, std::span<const int> idx, std::vector<bool>& a);
void reorder_r4(int n, std::span<const int> idx, std::span<float> a);
void reorder_r8(int n, std::span<const int> idx, std::span<double> a);
void reorder_z4(int n, std::span<const int> idx, std::span<std::complex<float>> a);
void reorder_cn(int n, std::span<const int> idx, std::span<std::string> a);

void swap_i4(int& x, int& y);
void swap_l4(bool& x, bool& y);
void swap_r4(float& x, float& y);
void swap_r8(double& x, double& y);
void swap_z4(std::complex<float>& x, std::complex<float>& y);
void swap_cn(std::string& x, std::string& y);

// ---------------------------------------------------------------- order checks
// code = 0 when a is strictly ascending; p > 0 when a[p-1] > a[p] is the first
// fall; -p when no fall occurs and a[p-1], a[p] is the last equal pair.
// (Codes name the 0-based position p of the second element of the pair, so
// they are never 0 for a real place: p >= 1.)
void check_order_i4(int n, std::span<const int> a, int& code);
void check_order_r4(int n, std::span<const float> a, int& code);
void check_order_r8(int n, std::span<const double> a, int& code);
void check_order_cn(int n, std::span<const std::string> a, int& code);

// Sorts a in place and compacts it to distinct values; n becomes the number
// kept (elements after them keep stale values).
void drop_duplicates_i4(int& n, std::span<int> a);
void drop_duplicates_r4(int& n, std::span<float> a);
void drop_duplicates_r8(int& n, std::span<double> a);
void drop_duplicates_cn(int& n, std::span<std::string> a);

// ---------------------------------------------------------------- selection
// Quickselect: a[k] (k 0-based) becomes the (k+1)-th smallest value, with
// a[0..k-1] <= a[k] <= a[k+1..n-1]. status 0, or 1 when n < 1, k < 0 or
// k >= n (a untouched).
void selectk_i4(int k, int n, std::span<int> a, int& status);
void selectk_r4(int k, int n, std::span<float> a, int& status);
void selectk_r8(int k, int n, std::span<double> a, int& status);

// ---------------------------------------------------------------- table hunts
// jlo (guess in, bracket out) with xx[jlo] <= x < xx[jlo+1] in an ascending
// table (the mirror in a descending one; a table counts as ascending when
// xx[n-1] > xx[0]); -1 before the first entry, n-1 at or after the last.
// n <= 1 gives jlo = n - 1.
void hunt_bracket_r4(int n, std::span<const float> xx, float x, int& jlo);
void hunt_bracket_r8(int n, std::span<const double> xx, double x, int& jlo);
// The same on the ascending sequence a[jsort[0..n-1]].
void hunt_bracket_jsortr4(int n, std::span<const float> a, std::span<const int> jsort, float x, int& jlo);

}  // namespace kestrel
