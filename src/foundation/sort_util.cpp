#include "foundation/sort_util.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "foundation/widen_bracket.h"

namespace kestrel {

// The spacing is a power of two read off the exponent field: ulp(x) for
// exponents above the mantissa width, a subnormal power of two below it.
float float_spacing(float x) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x) & 0x7FFFFFFFu;
    const std::uint32_t e = bits >> 23;
    if (e == 0xFFu) return std::bit_cast<float>(bits);
    if (e == 0) return FLT_MIN;
    return std::bit_cast<float>(e > 23 ? (e - 23) << 23 : 1u << (e - 1));
}

double float_spacing(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFull;
    const std::uint64_t e = bits >> 52;
    if (e == 0x7FFu) return std::bit_cast<double>(bits);
    if (e == 0) return DBL_MIN;
    return std::bit_cast<double>(e > 52 ? (e - 52) << 52 : 1ull << (e - 1));
}

int compare_cn(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

namespace {

// The real keys of the multi-key routines, order checks and duplicate removal
// are equal within 10 spacings of z.
template <class T>
bool nearly_equal(T x, T y, T z) {
    return std::fabs(x - y) < T(10) * float_spacing(z);
}

bool key_equal(int x, int y, int) { return x == y; }
bool key_equal(float x, float y, float z) { return nearly_equal(x, y, z); }
bool key_equal(double x, double y, double z) { return nearly_equal(x, y, z); }
bool key_equal(const std::string& x, const std::string& y, const std::string&) { return compare_cn(x, y) == 0; }

bool key_greater(int x, int y) { return x > y; }
bool key_greater(float x, float y) { return x > y; }
bool key_greater(double x, double y) { return x > y; }
bool key_greater(const std::string& x, const std::string& y) { return compare_cn(x, y) > 0; }

struct PlainLess {
    template <class T>
    bool operator()(const T& x, const T& y) const {
        return x < y;
    }
    bool operator()(const std::string& x, const std::string& y) const { return compare_cn(x, y) < 0; }
};

// Index variant of heap sort. less(u, v) compares elements u and v. The steps
// are written 1-based (I(k) is idx[k-1]) so that the tie order is that of the
// textbook routine.
template <class Less>
void heap_index(int n, std::span<int> idx, Less less) {
    if (n < 1) return;
    for (int j = 0; j < n; ++j) idx[j] = j;
    if (n < 2) return;
    auto I = [&](int k) -> int& { return idx[k - 1]; };
    int l = n / 2 + 1;
    int ir = n;
    for (;;) {
        int t;
        if (l > 1) {
            --l;
            t = I(l);
        } else {
            t = I(ir);
            I(ir) = I(1);
            if (--ir == 1) {
                I(1) = t;
                return;
            }
        }
        int i = l;
        int j = l + l;
        while (j <= ir) {
            if (j < ir && less(I(j), I(j + 1))) ++j;
            if (less(t, I(j))) {
                I(i) = I(j);
                i = j;
                j += j;
            } else {
                j = ir + 1;
            }
        }
        I(i) = t;
    }
}

template <class T, class Less>
void heap_inplace(int n, std::span<T> a, Less less) {
    if (n < 2) return;
    auto A = [&](int k) -> T& { return a[k - 1]; };
    int l = n / 2 + 1;
    int ir = n;
    for (;;) {
        T t;
        if (l > 1) {
            --l;
            t = std::move(A(l));
        } else {
            t = std::move(A(ir));
            A(ir) = std::move(A(1));
            if (--ir == 1) {
                A(1) = std::move(t);
                return;
            }
        }
        int i = l;
        int j = l + l;
        while (j <= ir) {
            if (j < ir && less(A(j), A(j + 1))) ++j;
            if (less(t, A(j))) {
                A(i) = std::move(A(j));
                i = j;
                j += j;
            } else {
                j = ir + 1;
            }
        }
        A(i) = std::move(t);
    }
}

// "a > v" of the insertion sort, written as "not a <= v" so that a real that
// compares unordered with v is moved up too.
template <class T>
bool moves_up(const T& a, const T& v) {
    return !(a <= v);
}
bool moves_up(const std::string& a, const std::string& v) { return compare_cn(a, v) > 0; }

template <class T>
void insertion_index(int n, std::span<const T> a, std::span<int> idx) {
    if (n < 1) return;
    idx[0] = 0;
    for (int j = 1; j < n; ++j) {
        const T& v = a[j];
        int i = j - 1;
        while (i >= 0 && moves_up(a[idx[i]], v)) {
            idx[i + 1] = idx[i];
            --i;
        }
        idx[i + 1] = j;
    }
}

template <class T>
void heap_sort_index(int n, std::span<const T> a, std::span<int> idx) {
    heap_index(n, idx, [&](int u, int v) { return PlainLess{}(a[u], a[v]); });
}

// less() of the multi-key sort: the first key that is not (nearly) equal decides.
template <class T>
bool mkey_less(int nkey, const T* x, const T* y) {
    for (int i = 0; i < nkey; ++i) {
        if (key_equal(x[i], y[i], x[i])) continue;
        return x[i] < y[i];
    }
    return false;
}

// A table's keys and position moved together, so that the heap steps read
// one row where the index sort reads an index and then its keys.
template <class T, int NK>
struct KeyRow {
    T key[NK];
    int position;
};

template <class T>
bool finite_key(T x) {
    return std::isfinite(x);
}
bool finite_key(int) { return true; }

// Ranks of the rows, sorted by exact lexicographic order, for the case where
// mkey_less orders them as that order does: each neighbour is equal at every
// key or first differs at a key whose values lie 10 or more spacings apart,
// seen from either value. Any two rows then differ at their first differing
// key by at least as much as the neighbours between them, so mkey_less(a, b)
// holds exactly when a's rank is below b's. rank[position] is the row's rank;
// `ties` tells whether rows share one. False (ranks incomplete) when some
// neighbours are equal within rounding only.
template <class T, int NK>
bool rank_beyond_rounding(std::span<const KeyRow<T, NK>> sorted, std::vector<int>& rank, bool& ties) {
    rank.assign(sorted.size(), 0);
    ties = false;
    int r = 0;
    for (std::size_t s = 1; s < sorted.size(); ++s) {
        const T* a = sorted[s - 1].key;
        const T* b = sorted[s].key;
        int c = 0;
        while (c < NK && a[c] == b[c]) ++c;
        if (c == NK)
            ties = true;
        else if (key_equal(a[c], b[c], a[c]) || key_equal(b[c], a[c], b[c]))
            return false;
        else
            ++r;
        rank[static_cast<std::size_t>(sorted[s].position)] = r;
    }
    return true;
}

struct RankRow {
    int rank;
    int position;
};

// The multi-key sort on rows of NK keys. Where the rows rank as above and no
// two tie, the order is unique and a quick sort finds it; where whole rows
// tie, the heap steps run on the ranks, which compare as the rows do, so the
// order of the ties is that of the index sort; otherwise the heap steps run
// on the rows themselves, with the comparisons of the index sort.
template <int NK, class T>
void mkey_sort_rows(int n, const T* k, std::span<int> idx) {
    std::vector<KeyRow<T, NK>> rows(static_cast<std::size_t>(n));
    auto load = [&] {
        for (int j = 0; j < n; ++j) {
            std::copy_n(k + static_cast<std::ptrdiff_t>(j) * NK, NK, rows[j].key);
            rows[j].position = j;
        }
    };
    load();
    const bool finite = std::all_of(k, k + static_cast<std::ptrdiff_t>(n) * NK, [](T x) { return finite_key(x); });
    if (finite) {
        std::sort(rows.begin(), rows.end(), [](const KeyRow<T, NK>& a, const KeyRow<T, NK>& b) {
            return std::lexicographical_compare(a.key, a.key + NK, b.key, b.key + NK);
        });
        std::vector<int> rank;
        bool ties = false;
        if (rank_beyond_rounding<T, NK>(rows, rank, ties)) {
            if (!ties) {
                for (int j = 0; j < n; ++j) idx[j] = rows[j].position;
                return;
            }
            std::vector<RankRow> ranked(static_cast<std::size_t>(n));
            for (int j = 0; j < n; ++j) ranked[j] = {rank[j], j};
            heap_inplace(n, std::span(ranked), [](const RankRow& a, const RankRow& b) { return a.rank < b.rank; });
            for (int j = 0; j < n; ++j) idx[j] = ranked[j].position;
            return;
        }
        load();
    }
    heap_inplace(n, std::span(rows),
                 [](const KeyRow<T, NK>& a, const KeyRow<T, NK>& b) { return mkey_less(NK, a.key, b.key); });
    for (int j = 0; j < n; ++j) idx[j] = rows[j].position;
}

template <class T>
void mkey_sort(int nkey, int n, std::span<const T> keys, std::span<int> idx) {
    const T* k = keys.data();
    if (n >= 2) {
        switch (nkey) {
            case 1: return mkey_sort_rows<1>(n, k, idx);
            case 2: return mkey_sort_rows<2>(n, k, idx);
            case 3: return mkey_sort_rows<3>(n, k, idx);
            case 4: return mkey_sort_rows<4>(n, k, idx);
            default: break;
        }
    }
    heap_index(n, idx, [&](int u, int v) {
        return mkey_less(nkey, k + static_cast<std::ptrdiff_t>(u) * nkey, k + static_cast<std::ptrdiff_t>(v) * nkey);
    });
}

template <class T>
int key_order(int nkey, const T* x, const T* y) {
    for (int i = 0; i < nkey; ++i) {
        if (key_equal(x[i], y[i], x[i])) continue;
        return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

// Hunt on a three-way comparison; cmp(j) compares x with element j (1-based).
template <class Cmp>
void mkey_hunt(int n, Cmp cmp, int& jlo0, int& order) {
    int jlo = jlo0 + 1;
    int jhi = 0;
    auto done = [&](int j) { jlo0 = j - 1; };
    if (n <= 1) {
        order = 0;
        jlo = n;
        if (n == 1) {
            order = cmp(1);
            if (order < 0) jlo = 0;
        }
        return done(jlo);
    }
    if (jlo < 1 || jlo > n) {
        jlo = 0;
        jhi = n + 1;
    } else {
        int inc = 1;
        order = cmp(jlo);
        if (order == 0) return done(jlo);
        if (order > 0) {
            for (;;) {
                jhi = jlo + inc;
                if (jhi > n) {
                    jhi = n + 1;
                    break;
                }
                order = cmp(jhi);
                if (order == 0) return done(jhi);
                if (order < 0) break;
                jlo = jhi;
                inc += inc;
            }
        } else {
            jhi = jlo;
            for (;;) {
                jlo = jhi - inc;
                if (jlo < 1) {
                    jlo = 0;
                    break;
                }
                order = cmp(jlo);
                if (order == 0) return done(jlo);
                if (order > 0) break;
                jhi = jlo;
                inc += inc;
            }
        }
    }
    while (jhi - jlo >= 2) {
        const int jm = (jlo + jhi) / 2;
        order = cmp(jm);
        if (order == 0) return done(jm);
        if (order < 0)
            jhi = jm;
        else
            jlo = jm;
    }
    done(jlo);
}

template <class T>
void mkey_hunt_keys(int nkey, int n, std::span<const T> keys, std::span<const T> x, int& jlo, int& order) {
    const T* k = keys.data();
    mkey_hunt(
        n, [&](int j) { return key_order(nkey, x.data(), k + static_cast<std::ptrdiff_t>(j - 1) * nkey); }, jlo, order);
}

template <class T>
void gather(int n, std::span<const int> idx, std::span<T> a) {
    if (n < 1) return;
    std::vector<T> work(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) work[i] = a[idx[i]];
    for (int i = 0; i < n; ++i) a[i] = work[i];
}

template <class T>
void order_check(int n, std::span<const T> a, int& code) {
    code = 0;
    for (int i = 1; i < n; ++i) {
        if (key_equal(a[i - 1], a[i], a[i])) {
            code = -i;
        } else if (key_greater(a[i - 1], a[i])) {
            code = i;
            return;
        }
    }
}

template <class T>
void drop_dups(int& n, std::span<T> a) {
    if (n < 1) return;
    heap_inplace(n, a, PlainLess{});
    int m = 0;
    for (int i = 1; i < n; ++i) {
        if (!key_equal(a[m], a[i], a[m])) {
            ++m;
            if (m != i) a[m] = a[i];
        }
    }
    n = m + 1;
}

// Quickselect with a median-of-three pivot, written 1-based (A(k) is a[k-1]).
template <class T>
void select_k(int k0, int n, std::span<T> a, int& status) {
    if (n < 1 || k0 < 0 || k0 >= n) {
        status = 1;
        return;
    }
    status = 0;
    const int k = k0 + 1;
    auto A = [&](int j) -> T& { return a[j - 1]; };
    int l = 1;
    int ir = n;
    while (ir - l > 1) {
        const int mid = (l + ir) / 2;
        std::swap(A(mid), A(l + 1));
        if (A(l + 1) > A(ir)) std::swap(A(l + 1), A(ir));
        if (A(l) > A(ir)) std::swap(A(l), A(ir));
        if (A(l + 1) > A(l)) std::swap(A(l + 1), A(l));
        int i = l + 1;
        int j = ir;
        const T p = A(l);
        for (;;) {
            do ++i;
            while (A(i) < p);
            do --j;
            while (A(j) > p);
            if (j < i) break;
            std::swap(A(i), A(j));
        }
        A(l) = A(j);
        A(j) = p;
        if (j >= k) ir = j - 1;
        if (j <= k) l = i;
    }
    if (ir - l == 1 && A(ir) < A(l)) std::swap(A(ir), A(l));
}

// Table hunt, written 1-based; entry(j) is the table's j-th entry and
// above(x, e) tells whether x lies at or beyond entry value e.
template <class Entry, class Above>
void table_hunt(int n, Entry entry, Above above, int& jlo0) {
    if (n <= 1) {
        jlo0 = n - 1;
        return;
    }
    int jlo = jlo0 + 1;
    int jhi = 0;
    widen_bracket(
        n, [&](int j) { return above(entry(j)); }, jlo, jhi);
    while (jhi - jlo >= 2) {
        const int jm = (jlo + jhi) / 2;
        if (above(entry(jm)))
            jlo = jm;
        else
            jhi = jm;
    }
    jlo0 = jlo - 1;
}

template <class T>
void hunt_table(int n, std::span<const T> xx, T x, int& jlo) {
    const bool ascending = n >= 2 && xx[n - 1] > xx[0];
    table_hunt(
        n, [&](int j) { return xx[j - 1]; }, [&](T e) { return ascending ? x >= e : x < e; }, jlo);
}

}  // namespace

// ---------------------------------------------------------------- index sorts

void insertsort_i4(int n, std::span<const int> a, std::span<int> idx) { insertion_index(n, a, idx); }
void insertsort_r4(int n, std::span<const float> a, std::span<int> idx) { insertion_index(n, a, idx); }
void insertsort_r8(int n, std::span<const double> a, std::span<int> idx) { insertion_index(n, a, idx); }
void insertsort_cn(int n, std::span<const std::string> a, std::span<int> idx) { insertion_index(n, a, idx); }

void heapsort_i4(int n, std::span<const int> a, std::span<int> idx) { heap_sort_index(n, a, idx); }
void heapsort_r4(int n, std::span<const float> a, std::span<int> idx) { heap_sort_index(n, a, idx); }
void heapsort_r8(int n, std::span<const double> a, std::span<int> idx) { heap_sort_index(n, a, idx); }
void heapsort_cn(int n, std::span<const std::string> a, std::span<int> idx) { heap_sort_index(n, a, idx); }

void sort_inplace_i4(int n, std::span<int> a) { heap_inplace(n, a, PlainLess{}); }
void sort_inplace_r4(int n, std::span<float> a) { heap_inplace(n, a, PlainLess{}); }
void sort_inplace_r8(int n, std::span<double> a) { heap_inplace(n, a, PlainLess{}); }
void sort_inplace_cn(int n, std::span<std::string> a) { heap_inplace(n, a, PlainLess{}); }

void sort_mkey_i4(int nkey, int n, std::span<const int> keys, std::span<int> idx) { mkey_sort(nkey, n, keys, idx); }
void sort_mkey_r4(int nkey, int n, std::span<const float> keys, std::span<int> idx) { mkey_sort(nkey, n, keys, idx); }
void sort_mkey_r8(int nkey, int n, std::span<const double> keys, std::span<int> idx) { mkey_sort(nkey, n, keys, idx); }

void sortkey_orderi4(int nkey, std::span<const int> x, std::span<const int> y, int& order) {
    order = key_order(nkey, x.data(), y.data());
}
void sortkey_orderr4(int nkey, std::span<const float> x, std::span<const float> y, int& order) {
    order = key_order(nkey, x.data(), y.data());
}
void sortkey_orderr8(int nkey, std::span<const double> x, std::span<const double> y, int& order) {
    order = key_order(nkey, x.data(), y.data());
}

void hunt_bracket_mkeyi4(int nkey, int n, std::span<const int> keys, std::span<const int> x, int& jlo, int& order) {
    mkey_hunt_keys(nkey, n, keys, x, jlo, order);
}
void hunt_bracket_mkeyr4(int nkey, int n, std::span<const float> keys, std::span<const float> x, int& jlo, int& order) {
    mkey_hunt_keys(nkey, n, keys, x, jlo, order);
}
void hunt_bracket_mkeyr8(int nkey, int n, std::span<const double> keys, std::span<const double> x, int& jlo,
                         int& order) {
    mkey_hunt_keys(nkey, n, keys, x, jlo, order);
}

// ---------------------------------------------------------------- gather and swap

void reorder_i4(int n, std::span<const int> idx, std::span<int> a) { gather(n, idx, a); }
void reorder_r4(int n, std::span<const int> idx, std::span<float> a) { gather(n, idx, a); }
void reorder_r8(int n, std::span<const int> idx, std::span<double> a) { gather(n, idx, a); }
void reorder_z4(int n, std::span<const int> idx, std::span<std::complex<float>> a) { gather(n, idx, a); }

void reorder_l4(int n, std::span<const int> idx, std::vector<bool>& a) {
    if (n < 1) return;
    std::vector<bool> work(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) work[i] = a[idx[i]];
    for (int i = 0; i < n; ++i) a[i] = work[i];
}

// Follows the permutation's cycles with swaps, so no text is copied.
void reorder_cn(int n, std::span<const int> idx, std::span<std::string> a) {
    bool ascending = true;
    for (int i = 1; i < n && ascending; ++i) ascending = idx[i] >= idx[i - 1];
    if (ascending) return;
    std::vector<int> cur(idx.begin(), idx.begin() + n);
    std::vector<int> inv(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) inv[idx[i]] = i;
    for (int i = 0; i < n - 1; ++i) {
        const int k = cur[i];
        if (k == i) continue;
        std::swap(a[i], a[k]);
        cur[inv[i]] = k;
        inv[k] = inv[i];
    }
}

void swap_i4(int& x, int& y) { std::swap(x, y); }
void swap_l4(bool& x, bool& y) { std::swap(x, y); }
void swap_r4(float& x, float& y) { std::swap(x, y); }
void swap_r8(double& x, double& y) { std::swap(x, y); }
void swap_z4(std::complex<float>& x, std::complex<float>& y) { std::swap(x, y); }
void swap_cn(std::string& x, std::string& y) { std::swap(x, y); }

// ---------------------------------------------------------------- order checks

void check_order_i4(int n, std::span<const int> a, int& code) { order_check(n, a, code); }
void check_order_r4(int n, std::span<const float> a, int& code) { order_check(n, a, code); }
void check_order_r8(int n, std::span<const double> a, int& code) { order_check(n, a, code); }
void check_order_cn(int n, std::span<const std::string> a, int& code) { order_check(n, a, code); }

void drop_duplicates_i4(int& n, std::span<int> a) { drop_dups(n, a); }
void drop_duplicates_r4(int& n, std::span<float> a) { drop_dups(n, a); }
void drop_duplicates_r8(int& n, std::span<double> a) { drop_dups(n, a); }
void drop_duplicates_cn(int& n, std::span<std::string> a) { drop_dups(n, a); }

// ---------------------------------------------------------------- selection

void selectk_i4(int k, int n, std::span<int> a, int& status) { select_k(k, n, a, status); }
void selectk_r4(int k, int n, std::span<float> a, int& status) { select_k(k, n, a, status); }
void selectk_r8(int k, int n, std::span<double> a, int& status) { select_k(k, n, a, status); }

// ---------------------------------------------------------------- table hunts

void hunt_bracket_r4(int n, std::span<const float> xx, float x, int& jlo) { hunt_table(n, xx, x, jlo); }
void hunt_bracket_r8(int n, std::span<const double> xx, double x, int& jlo) { hunt_table(n, xx, x, jlo); }

void hunt_bracket_jsortr4(int n, std::span<const float> a, std::span<const int> jsort, float x, int& jlo) {
    table_hunt(
        n, [&](int j) { return a[jsort[j - 1]]; }, [&](float e) { return x >= e; }, jlo);
}

}  // namespace kestrel
