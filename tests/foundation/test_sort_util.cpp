/*
 * Tests index sorts, in-place sorts, gathers, order checks, selection and table searches for
 * several element types. The index sorts leave the keys alone and fill a vector of 0-based
 * positions, which the reorder functions then use to bring other arrays into the same order.
 * Floating-point keys that are only a few spacings apart count as equal in the multi-key,
 * order-check and duplicate functions, so float_spacing is tested first. Where ties make several
 * orders valid, the tests fix the exact one, by small tables, by data files or by hashes of the
 * whole permutation.
 */
#include "foundation/sort_util.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel {
namespace {

using V4 = std::vector<float>;
using VI = std::vector<int>;

VI heap_r4(const V4& a) {
    // The fill value -7 is no valid position, so an entry the sort fails to write shows up. For
    // {3, 1, 2} the result is {1, 2, 0}: the smallest key is at position 1.
    VI idx(a.size(), -7);
    heapsort_r4(static_cast<int>(a.size()), a, idx);
    return idx;
}

TEST(Spacing, MatchesNextafterAwayFromZero) {
    for (float x : {1.0f, 1.5f, 3.0f, 1000.0f, -7.25f, 1.0e-20f, 3.0e30f}) {
        // The sign does not matter: the spacing is the gap from |x| to the next larger number,
        // 2^-23 for 1.0f.
        EXPECT_EQ(float_spacing(x), std::nextafter(std::fabs(x), INFINITY) - std::fabs(x)) << x;
    }
    for (double x : {1.0, 0.1, -12345.678, 1.0e200}) {
        EXPECT_EQ(float_spacing(x), std::nextafter(std::fabs(x), INFINITY) - std::fabs(x)) << x;
    }
    // Zero and subnormal inputs give the smallest normal number and not the real gap, so a
    // tolerance built from the spacing never becomes zero there.
    EXPECT_EQ(float_spacing(0.0f), FLT_MIN);
    EXPECT_EQ(float_spacing(1.0e-40f), FLT_MIN);
    EXPECT_EQ(float_spacing(0.0), DBL_MIN);
    // Normal numbers whose spacing is subnormal, and the non-finite ones.
    for (float x : {2.0e-38f, 1.0e-37f, -3.0e-36f}) {
        // 2.0e-38f has a gap of 2^-149, far below FLT_MIN. The lower limit therefore depends on
        // the input being zero or subnormal and is not a minimum applied to the result.
        EXPECT_EQ(float_spacing(x), std::nextafter(std::fabs(x), INFINITY) - std::fabs(x)) << x;
    }
    for (double x : {3.0e-308, 1.0e-300, -2.5e-290, 1.0e308}) {
        EXPECT_EQ(float_spacing(x), std::nextafter(std::fabs(x), INFINITY) - std::fabs(x)) << x;
    }
    EXPECT_EQ(float_spacing(1.0e-310), DBL_MIN);
    EXPECT_EQ(float_spacing(-INFINITY), INFINITY);
    EXPECT_EQ(float_spacing(INFINITY), INFINITY);
    // NaN is not equal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(float_spacing(NAN)));
    EXPECT_TRUE(std::isnan(float_spacing(std::numeric_limits<float>::quiet_NaN())));
}

TEST(HeapSort, SmallCasesAndTieOrder) {
    EXPECT_EQ(heap_r4({3, 1, 2}), (VI{1, 2, 0}));
    // Equal keys come out in the order of the heap steps, not in input order.
    EXPECT_EQ(heap_r4({2, 2, 2}), (VI{1, 2, 0}));
    EXPECT_EQ(heap_r4({5}), (VI{0}));
    // With n = 0 the index vector must stay as it was, even though it has room for two entries.
    VI untouched{-7, -7};
    heapsort_r4(0, V4{}, untouched);
    EXPECT_EQ(untouched, (VI{-7, -7}));
}

TEST(HeapSort, AllKindsAgreeOnTheSameKeys) {
    const V4 a{4, 1, 3, 1, 2, 4, 0, 3};
    // The float version serves as the reference, so this test shows that the types agree, ties
    // included, and leaves the correctness of the order to the fixture test.
    const VI expect = heap_r4(a);
    const int n = static_cast<int>(a.size());
    VI idx(a.size());
    heapsort_r8(n, std::vector<double>(a.begin(), a.end()), idx);
    EXPECT_EQ(idx, expect);
    heapsort_i4(n, VI(a.begin(), a.end()), idx);
    EXPECT_EQ(idx, expect);
    std::vector<std::string> texts;
    // The keys 0 to 4 become the letters "a" to "e", which sort in the same order as the numbers.
    for (float v : a) texts.push_back(std::string(1, static_cast<char>('a' + static_cast<int>(v))));
    heapsort_cn(n, texts, idx);
    EXPECT_EQ(idx, expect);
}

// One case of the data file: the keys, the expected heap order, the sorted keys, and a 0-based
// rank k with the value found there.
struct HeapCase {
    V4 a;
    VI idx;
    V4 sorted;
    int k = 0;
    float kth = 0;
};

std::vector<HeapCase> read_heap_cases() {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/sort_heap_cases.txt");
    std::vector<HeapCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "case") {
            // Each later tag fills the newest case, so a "case" line has to come before the
            // others. The line "a 3 1 2" then appends three keys to it.
            cases.emplace_back();
        } else if (tag == "a" || tag == "sorted") {
            float v;
            while (s >> v) (tag == "a" ? cases.back().a : cases.back().sorted).push_back(v);
        } else if (tag == "idx") {
            int i;
            while (s >> i) cases.back().idx.push_back(i);
        } else if (tag == "kth") {
            s >> cases.back().k >> cases.back().kth;
        }
    }
    return cases;
}

// Fixture: values with many ties; the index order from an independent
// transcription of the textbook heap sort, sorted and k-th values from numpy.
TEST(HeapSort, MatchesFixtureWithTies) {
    const auto cases = read_heap_cases();
    // A data file that cannot be opened gives no cases at all, and this check keeps the loop from
    // passing without testing anything.
    ASSERT_GE(cases.size(), 30u);
    for (const HeapCase& c : cases) {
        const int n = static_cast<int>(c.a.size());
        EXPECT_EQ(heap_r4(c.a), c.idx) << "n = " << n;

        V4 in_place = c.a;
        sort_inplace_r4(n, in_place);
        EXPECT_EQ(in_place, c.sorted);

        VI ins(c.a.size());
        // Unlike the heap sort, the insertion sort has to keep equal keys in input order, so
        // std::stable_sort gives the expected result.
        insertsort_r4(n, c.a, ins);
        VI stable(c.a.size());
        std::iota(stable.begin(), stable.end(), 0);
        std::stable_sort(stable.begin(), stable.end(), [&](int u, int v) { return c.a[u] < c.a[v]; });
        EXPECT_EQ(ins, stable);

        V4 sel = c.a;
        int status = -1;
        // Selection only splits the array: the k-th smallest value lands at index k, with nothing
        // larger before it and nothing smaller after it. Neither side needs to be sorted, so only
        // these bounds are checked.
        selectk_r4(c.k, n, sel, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(sel[c.k], c.kth);
        for (int i = 0; i < c.k; ++i) EXPECT_LE(sel[i], sel[c.k]);
        for (int i = c.k + 1; i < n; ++i) EXPECT_GE(sel[i], sel[c.k]);
    }
}

TEST(InPlaceSort, TextsUseBlankPaddedAsciiOrder) {
    // Character codes decide: "B" (66) comes before every "a" (97), and "a " comes before "ab"
    // because a blank (32) is below "b" (98).
    std::vector<std::string> t{"b", "a ", "ab", "a\x01", "B"};
    sort_inplace_cn(static_cast<int>(t.size()), t);
    // "a\x01" sorts below "a" padded with a blank (code 32).
    EXPECT_EQ(t, (std::vector<std::string>{"B", "a\x01", "a ", "ab", "b"}));
    // The shorter text is treated as if filled up with blanks, so trailing blanks make no
    // difference.
    EXPECT_EQ(compare_cn("abc", "abc   "), 0);
}

TEST(MultiKeySort, NearlyEqualFirstKeysLetTheSecondDecide) {
    const double one_up = 1.0 + float_spacing(1.0);
    // Keys are stored element by element: element 0 is (1.0, 5.0) and element 1 is (one_up, 4.0).
    // The first keys are one spacing apart and count as equal, so 4.0 < 5.0 puts element 1 first.
    const std::vector<double> keys{1.0, 5.0, one_up, 4.0};
    VI idx(2);
    sort_mkey_r8(2, 2, keys, idx);
    EXPECT_EQ(idx, (VI{1, 0}));

    // A position key last gives a stable order.
    const std::vector<float> k4{2, 0, 1, 1, 2, 2, 1, 3};
    VI i4(4);
    sort_mkey_r4(2, 4, k4, i4);
    EXPECT_EQ(i4, (VI{1, 3, 0, 2}));
    const VI ki{2, 0, 1, 1, 2, 2, 1, 3};
    sort_mkey_i4(2, 4, ki, i4);
    EXPECT_EQ(i4, (VI{1, 3, 0, 2}));
}

// Keys drawn from a seeded generator (raw outputs only, so the data are the
// same with every standard library). Mode Ties: near-ties that chain beyond
// the 10 spacings, repeated values, zeros of both signs, subnormals,
// infinities and an occasional NaN. Mode Clean: values 1/32 apart, the last
// key the position, so that no two rows compare equal. Mode Repeats: the
// clean values without the position, so that whole rows repeat.
enum class KeyMode { Ties, Clean, Repeats };

template <class T>
std::vector<T> tie_keys(int nkey, int n, unsigned seed, KeyMode mode = KeyMode::Ties) {
    std::mt19937_64 g(seed);
    const T specials[] = {T(0),
                          -T(0),
                          std::numeric_limits<T>::infinity(),
                          -std::numeric_limits<T>::infinity(),
                          std::numeric_limits<T>::denorm_min(),
                          std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::quiet_NaN()};
    // Near 32 one Ties step is 3 spacings. Neighbouring steps count as equal, but four steps make
    // 12 spacings, which is beyond the 10 allowed, so a can equal b and b equal c while a and c
    // differ. The 1/32 of the other modes is far wider than the tolerance and exact in both
    // widths.
    const T step = mode == KeyMode::Ties ? T(3) * float_spacing(T(32)) : T(1) / T(32);
    std::vector<T> keys(static_cast<std::size_t>(nkey) * n);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < nkey; ++i) {
            // One draw serves one key in every mode, with different bits for the different
            // choices. Another draw here would shift all later keys and with them the pinned
            // hashes.
            const auto r = g();
            T v = T(r % 40) + T((r >> 8) % 25) * step;
            // The last key is replaced, by the position in Clean mode and by 0 to 4 otherwise.
            // With nkey = 1 it is the only key, so a Repeats table of 3000 rows has just five
            // different values.
            if (i == nkey - 1) v = mode == KeyMode::Clean ? T(j) : T((r >> 16) % 5);
            // About one key in 50 becomes a special value, and this can hit the last key as well.
            if (mode == KeyMode::Ties && (r >> 24) % 50 == 0) v = specials[(r >> 32) % 7];
            keys[static_cast<std::size_t>(j) * nkey + i] = v;
        }
    }
    return keys;
}

std::uint64_t permutation_hash(const VI& idx) {
    std::uint64_t h = 1469598103934665603ull;
    // The multiplication after each XOR makes the result depend on the order of the indexes and
    // not just on their set. Unsigned overflow wraps, which is well defined.
    for (int k : idx) h = (h ^ static_cast<std::uint32_t>(k)) * 1099511628211ull;
    return h;
}

TEST(MultiKeySort, TieOrderOfLargeTablesStaysAsPinned) {
    struct Case {
        char kind;
        int nkey, n;
        unsigned seed;
        std::uint64_t hash;
        KeyMode mode = KeyMode::Ties;
    };
    // In Clean mode no rows tie, so any correct sort gives the same hash. In Ties and Repeats
    // modes the hash also depends on the steps of the algorithm, so a different but correct sort
    // can fail here.
    const Case cases[] = {
        {'d', 1, 4000, 1, 4946111758846354339ull},
        {'d', 2, 5000, 2, 38399816446814411ull},
        {'d', 4, 3000, 3, 18104764032532148721ull},
        {'d', 6, 2000, 4, 3575051072165578235ull},
        {'f', 1, 4000, 5, 6825271960237641665ull},
        {'f', 2, 3000, 6, 12050417462271628339ull},
        {'f', 3, 2500, 7, 15910574390156773567ull},
        {'i', 2, 3000, 8, 16265893169169053453ull},
        {'d', 2, 5000, 9, 739319300308783105ull, KeyMode::Clean},
        {'d', 4, 3000, 10, 17938364578625002635ull, KeyMode::Clean},
        {'d', 3, 3000, 11, 3497887426683207071ull, KeyMode::Repeats},
        {'f', 2, 4000, 12, 14617257401575685667ull, KeyMode::Clean},
        {'f', 1, 3000, 13, 2282805706385648389ull, KeyMode::Repeats},
        {'i', 3, 3000, 14, 16485621626109283493ull, KeyMode::Clean},
        {'i', 2, 3000, 15, 8422933393390801545ull, KeyMode::Repeats},
        {'d', 2, 5000, 16, 4006065252297923345ull, KeyMode::Repeats},
        {'d', 1, 4000, 17, 2784780231409041477ull, KeyMode::Repeats},
    };
    for (const Case& c : cases) {
        VI idx(static_cast<std::size_t>(c.n), -1);
        if (c.kind == 'd') sort_mkey_r8(c.nkey, c.n, tie_keys<double>(c.nkey, c.n, c.seed, c.mode), idx);
        if (c.kind == 'f') sort_mkey_r4(c.nkey, c.n, tie_keys<float>(c.nkey, c.n, c.seed, c.mode), idx);
        if (c.kind == 'i') {
            VI k;
            // Converting an infinity or NaN to int is undefined, so those become -1. Other keys
            // lose their fraction: 3.25 and 3.75 both become 3, which adds more ties.
            for (double v : tie_keys<double>(c.nkey, c.n, c.seed, c.mode)) k.push_back(std::isfinite(v) ? int(v) : -1);
            sort_mkey_i4(c.nkey, c.n, k, idx);
        }
        EXPECT_EQ(permutation_hash(idx), c.hash) << c.kind << c.nkey << " seed " << c.seed;
    }
}

TEST(KeyOrder, ThreeWay) {
    int order = 9;
    sortkey_orderr4(2, V4{1, 2}, V4{1, 3}, order);
    EXPECT_EQ(order, -1);
    sortkey_orderr4(2, V4{1, 3}, V4{1, 2}, order);
    EXPECT_EQ(order, 1);
    // The spacing at 2 is about 2.4e-7, so the second keys are two spacings apart and the elements
    // count as equal.
    sortkey_orderr4(2, V4{1, 2}, V4{1, 2.0000005f}, order);  // within 10 spacings
    EXPECT_EQ(order, 0);
    // With no keys there is nothing to tell the elements apart, so the order is 0.
    sortkey_orderi4(0, VI{}, VI{}, order);
    EXPECT_EQ(order, 0);
    sortkey_orderi4(1, VI{4}, VI{3}, order);
    EXPECT_EQ(order, 1);
}

TEST(MultiKeyHunt, FindsMatchesAndBrackets) {
    // Elements (1,1) (1,3) (2,0) (4,4) (5,1).
    const VI keys{1, 1, 1, 3, 2, 0, 4, 4, 5, 1};
    struct Case {
        VI x;
        int guess;
        int jlo;
        int order;
    };
    // jlo is the last element that does not sort after x: (1,2) lies between (1,1) and (1,3) and
    // gives 0, (0,9) lies before all elements and gives -1, and (9,9) gives the last index, 4. The
    // guess only sets where the search starts and must not change the result.
    const Case cases[] = {
        {{2, 0}, -1, 2, 0}, {{2, 0}, 0, 2, 0}, {{2, 0}, 4, 2, 0}, {{1, 2}, -1, 0, 0},
        {{0, 9}, 3, -1, 0}, {{9, 9}, 0, 4, 0}, {{4, 4}, 4, 3, 0}, {{1, 1}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        int jlo = c.guess;
        int order = 7;
        hunt_bracket_mkeyi4(2, 5, keys, c.x, jlo, order);
        EXPECT_EQ(jlo, c.jlo) << c.x[0] << "," << c.x[1] << " guess " << c.guess;
        // The order is checked only when the element at jlo equals x in both keys, where it has to
        // be 0.
        if (c.jlo >= 0 && keys[2 * c.jlo] == c.x[0] && keys[2 * c.jlo + 1] == c.x[1]) {
            EXPECT_EQ(order, 0);
        }
    }
    int jlo = 0, order = 0;
    // 4 lies before the only element, which gives jlo -1 and order -1. In the next call 6 lies
    // after it, which gives jlo 0 and order 1.
    hunt_bracket_mkeyr8(1, 1, std::vector<double>{5.0}, std::vector<double>{4.0}, jlo, order);
    EXPECT_EQ(jlo, -1);
    EXPECT_EQ(order, -1);
    hunt_bracket_mkeyr4(1, 1, V4{5.0f}, V4{6.0f}, jlo, order);
    EXPECT_EQ(jlo, 0);
    EXPECT_EQ(order, 1);
}

TEST(Reorder, GathersEveryKind) {
    // Entry i of the result is the old entry idx[i], so {10, 20, 30} becomes {30, 10, 20}. This is
    // the form in which the index sorts return their order.
    const VI idx{2, 0, 1};
    V4 a{10, 20, 30};
    reorder_r4(3, idx, a);
    EXPECT_EQ(a, (V4{30, 10, 20}));
    V4 same{10, 20, 30};
    reorder_r4(3, VI{0, 1, 2}, same);
    EXPECT_EQ(same, (V4{10, 20, 30}));
    std::vector<bool> l{true, false, false};
    reorder_l4(3, idx, l);
    EXPECT_EQ(l, (std::vector<bool>{false, true, false}));
    std::vector<std::complex<float>> z{{1, 1}, {2, 2}, {3, 3}};
    reorder_z4(3, idx, z);
    EXPECT_EQ(z[0], std::complex<float>(3, 3));
}

TEST(Reorder, TextsBySwapsMatchTheGather) {
    // The permutations differ in their cycles, which matters to a method that works by swaps: one
    // cycle of three, two separate pairs, one cycle through all five entries, and no move at all.
    const VI perms[] = {{2, 0, 1}, {1, 0, 3, 2}, {3, 2, 1, 0}, {4, 0, 3, 1, 2}, {0, 1, 2}};
    for (const VI& idx : perms) {
        std::vector<std::string> t;
        VI ints;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            t.push_back("t" + std::to_string(i));
            ints.push_back(static_cast<int>(i));
        }
        const int n = static_cast<int>(idx.size());
        reorder_cn(n, idx, t);
        reorder_i4(n, idx, ints);
        // ints started as 0, 1, 2 and so on, so after the gather ints[i] is the old position of
        // the text that belongs at i.
        for (int i = 0; i < n; ++i) EXPECT_EQ(t[i], "t" + std::to_string(ints[i]));
    }
}

TEST(CheckOrder, Codes) {
    struct Case {
        V4 a;
        int code;
    };
    // Codes name the 0-based position of the pair's second element.
    const Case cases[] = {{{1, 2, 2, 3}, -2}, {{1, 3, 2, 2}, 2},  {{1, 2, 3}, 0},          {{}, 0},
                          {{5}, 0},           {{1, 1, 2, 2}, -3}, {{1, 1.0000001f, 2}, -1}};
    for (const Case& c : cases) {
        int code = 99;
        check_order_r4(static_cast<int>(c.a.size()), c.a, code);
        EXPECT_EQ(code, c.code);
    }
    int code = 0;
    check_order_i4(3, VI{1, 1, 0}, code);
    EXPECT_EQ(code, 2);
    check_order_cn(3, std::vector<std::string>{"a", "b ", "b"}, code);
    EXPECT_EQ(code, -2);
}

TEST(DropDuplicates, SortsAndCompacts) {
    V4 a{3, 1, 3, 2, 1};
    int n = 5;
    drop_duplicates_r4(n, a);
    EXPECT_EQ(n, 3);
    // n drops to the number of values kept but the vector keeps its length, so only the first n
    // entries may be used.
    EXPECT_EQ((V4{a[0], a[1], a[2]}), (V4{1, 2, 3}));

    const float x = 100.0f;
    // 5 spacings are within the tolerance, so one value remains; the 20 spacings in the next case
    // are beyond it and both values stay.
    V4 near{x + 5 * float_spacing(x), x};
    n = 2;
    drop_duplicates_r4(n, near);
    EXPECT_EQ(n, 1);

    std::vector<double> far{1.0, 1.0 + 20 * float_spacing(1.0)};
    n = 2;
    drop_duplicates_r8(n, far);
    EXPECT_EQ(n, 2);

    // "b" and "b " differ only in trailing blanks and count as duplicates, which leaves one "a"
    // and one "b".
    std::vector<std::string> t{"b", "a", "b ", "a"};
    n = 4;
    drop_duplicates_cn(n, t);
    EXPECT_EQ(n, 2);
    n = 0;
    VI empty;
    drop_duplicates_i4(n, empty);
    EXPECT_EQ(n, 0);
}

TEST(SelectK, KthValueAndBadArguments) {
    V4 a{5, 1, 4, 2, 3};
    int status = -1;
    // k counts from 0, so k = 1 asks for the second smallest value, which is 2.
    selectk_r4(1, 5, a, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a[1], 2.0f);

    V4 b{5, 1, 4, 2, 3};
    // Valid ranks run from 0 to n - 1. Both values lie just outside, and the call must report
    // status 1 and leave the array as it was.
    for (int k : {5, -1}) {
        selectk_r4(k, 5, b, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(b, (V4{5, 1, 4, 2, 3}));
    }
    selectk_r4(0, 0, b, status);
    EXPECT_EQ(status, 1);

    VI c{9, 9, 1, 9, 1};
    selectk_i4(2, 5, c, status);
    EXPECT_EQ(c[2], 9);
    std::vector<double> d{2.0, 1.0};
    selectk_r8(0, 2, d, status);
    EXPECT_EQ(d[0], 1.0);
}

TEST(TableHunt, EdgesAndDescendingTables) {
    const V4 asc{1, 2, 3, 4, 5};
    struct Case {
        float x;
        int guess;
        int jlo;
    };
    // jlo is the last index whose entry is not above x, so 2.0 gives 1 and 2.5 also gives 1. Below
    // the table it is -1, and from the last entry upwards it is 4. Guesses of -1 and 5, outside
    // the table, are allowed.
    const Case cases[] = {{0.5f, 2, -1}, {0.5f, -1, -1}, {5.0f, 0, 4}, {5.0f, 5, 4}, {2.5f, 4, 1},
                          {2.0f, 0, 1},  {4.9f, 0, 3},   {9.0f, 2, 4}, {1.0f, 3, 0}};
    for (const Case& c : cases) {
        int jlo = c.guess;
        hunt_bracket_r4(5, asc, c.x, jlo);
        EXPECT_EQ(jlo, c.jlo) << c.x << " guess " << c.guess;
    }
    int jlo = -1;
    // In a falling table the bracket follows the direction of the table: 4.5 lies between 5 and 4
    // and gives 0, while 6.0 comes before the first entry and gives -1.
    hunt_bracket_r4(3, V4{5, 4, 3}, 4.5f, jlo);
    EXPECT_EQ(jlo, 0);
    jlo = 2;
    hunt_bracket_r8(3, std::vector<double>{5, 4, 3}, 6.0, jlo);
    EXPECT_EQ(jlo, -1);
    jlo = 0;
    // A table with one entry behaves like a falling one here: 1.0 is below 3 and still gives 0.
    hunt_bracket_r4(1, V4{3}, 1.0f, jlo);
    EXPECT_EQ(jlo, 0);
    hunt_bracket_r4(0, V4{}, 1.0f, jlo);
    EXPECT_EQ(jlo, -1);

    const V4 a{30, 10, 20};
    const VI jsort{1, 2, 0};
    jlo = -1;
    // Read through jsort, the table is 10, 20, 30. The result is a position in jsort and not in a:
    // jlo = 1 stands for a[jsort[1]] = 20.
    hunt_bracket_jsortr4(3, a, jsort, 25.0f, jlo);
    EXPECT_EQ(jlo, 1);
}

// Fixture: brackets from numpy.searchsorted(side="right") - 1, tried from
// every starting guess.
TEST(TableHunt, MatchesFixture) {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/sort_hunt_cases.txt");
    ASSERT_TRUE(in);
    std::string line;
    V4 xx;
    int probes = 0;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "table") {
            xx.clear();
        } else if (tag == "xx") {
            float v;
            while (s >> v) xx.push_back(v);
        } else if (tag == "x") {
            float x;
            int expect;
            s >> x >> expect;
            const int n = static_cast<int>(xx.size());
            // The guesses run from -1 to n, so both positions just outside the table are tried as
            // well.
            for (int guess = -1; guess <= n; ++guess) {
                int jlo = guess;
                hunt_bracket_r4(n, xx, x, jlo);
                ASSERT_EQ(jlo, expect) << "x " << x << " guess " << guess;
                // Every float converts to double exactly, so the same bracket is expected from the
                // double version.
                std::vector<double> xd(xx.begin(), xx.end());
                jlo = guess;
                hunt_bracket_r8(n, xd, static_cast<double>(x), jlo);
                ASSERT_EQ(jlo, expect);
            }
            ++probes;
        }
    }
    // Without this, a file with no "x" lines would pass without a single search.
    EXPECT_GT(probes, 100);
}

// The two values of each pair differ, so a swap that did nothing would fail.
TEST(Swap, EveryKind) {
    int a = 1, b = 2;
    swap_i4(a, b);
    EXPECT_EQ(a, 2);
    bool p = true, q = false;
    swap_l4(p, q);
    EXPECT_FALSE(p);
    float x = 1, y = 2;
    swap_r4(x, y);
    EXPECT_EQ(x, 2);
    double u = 1, v = 2;
    swap_r8(u, v);
    EXPECT_EQ(u, 2);
    std::complex<float> z1{1, 0}, z2{0, 1};
    swap_z4(z1, z2);
    EXPECT_EQ(z1, std::complex<float>(0, 1));
    std::string s = "a", t = "b";
    swap_cn(s, t);
    EXPECT_EQ(s, "b");
}

}  // namespace
}  // namespace kestrel
