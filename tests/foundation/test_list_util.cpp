/*
 * Checks lists kept in vectors of fixed size with a separate count of used entries, for integers,
 * reals and text. Inserting keeps a list sorted and free of duplicates, while appending keeps the
 * order of arrival. Both report 1 for a new entry, 0 for one already present and 2 for a full
 * list. Searching, nearest and bracketing use zero-based positions, with -1 for none. Real values
 * match within a tolerance counted in floating-point spacings, so tests build near-equal values
 * from float_spacing.
 */
#include "foundation/list_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/sort_util.h"

namespace kestrel {
namespace {

using V4 = std::vector<float>;
using VI = std::vector<int>;

// Entries past n are spare room and must not be compared. n may not exceed the vector's size.
V4 used(const V4& list, int n) { return V4(list.begin(), list.begin() + n); }

TEST(ListInsert, BuildsASortedListOfDistinctValues) {
    V4 list(8);
    int n = 0;
    int status = -1;
    // 20.000001f is stored one float spacing above 20, so it counts as the same value: status 0
    // and no new entry.
    const std::pair<float, int> steps[] = {{10, 1}, {30, 1}, {20, 1}, {20.000001f, 0}, {5, 1}, {40, 1}};
    for (auto [x, expect] : steps) {
        list_insert_r4(x, n, list, status);
        EXPECT_EQ(status, expect) << x;
    }
    EXPECT_EQ(used(list, n), (V4{5, 10, 20, 30, 40}));
}

TEST(ListInsert, FullListDropsItsLargestEntry) {
    struct Case {
        float x;
        V4 result;
        int status;
    };
    // The largest entry already in the list makes room, even for a larger newcomer: inserting 40
    // drops 30 and gives 10, 20, 40. A duplicate changes nothing, full or not.
    const Case cases[] = {{15, {10, 15, 20}, 2}, {40, {10, 20, 40}, 2}, {5, {5, 10, 20}, 2}, {20, {10, 20, 30}, 0}};
    for (const Case& c : cases) {
        V4 list{10, 20, 30};
        int n = 3;
        int status = -1;
        list_insert_r4(c.x, n, list, status);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(list, c.result) << c.x;
        EXPECT_EQ(status, c.status) << c.x;
    }
    // With no room at all the value is refused as for a full list, and n stays 0.
    V4 none;
    int n = 0, status = 0;
    list_insert_r4(1.0f, n, none, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(n, 0);
}

TEST(ListInsert, MatchesSortUniqueOnRandomIntegers) {
    std::mt19937 gen(143);
    std::uniform_int_distribution<int> pick(-50, 50);
    // At most 101 different values can be drawn, so 200 places never fill up and status 2 cannot
    // occur.
    VI list(200);
    int n = 0;
    VI all;
    for (int i = 0; i < 300; ++i) {
        const int x = pick(gen);
        int status = 0;
        list_insert_i4(x, n, list, status);
        // The plain search runs before x is recorded, so it tells whether x was there before this
        // insert.
        const bool seen = std::find(all.begin(), all.end(), x) != all.end();
        EXPECT_EQ(status, seen ? 0 : 1);
        all.push_back(x);
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(VI(list.begin(), list.begin() + n), all);
}

TEST(ListSearch, ExactAndWithinOneHundredSpacings) {
    const std::vector<double> list{1.0, 2.0, 4.0};
    int pos = 9;
    list_search_r8(3.0, 3, list, pos);
    EXPECT_EQ(pos, -1);
    list_search_r8(2.0 + 50 * float_spacing(2.0), 3, list, pos);
    EXPECT_EQ(pos, 1);
    // 40 spacings taken at 2.0 are 80 of the finer ones below it, still inside the limit of 100.
    list_search_r8(2.0 - 40 * float_spacing(2.0), 3, list, pos);  // spacing below 2 is half
    EXPECT_EQ(pos, 1);
    list_search_r8(4.0, 3, list, pos);
    EXPECT_EQ(pos, 2);
    list_search_r8(1.0, 3, list, pos);
    EXPECT_EQ(pos, 0);
    // The count decides, not the vector's size: with 0 entries in use, 1.0 is not found.
    list_search_r8(1.0, 0, list, pos);
    EXPECT_EQ(pos, -1);
    list_search_r4(0.5f, 1, V4{0.5f}, pos);
    EXPECT_EQ(pos, 0);
    list_search_i4(7, 3, VI{3, 5, 7}, pos);
    EXPECT_EQ(pos, 2);
}

TEST(ListNearest, NeighboursAndSignedDistances) {
    const V4 list{10, 20};
    struct Case {
        float x;
        int pos;
        float dist;
    };
    // Between entries the distance is positive on either side: 14 is 4 from 10, and 16 is 4 from
    // 20. The tie at 15 goes to the lower entry. Only a value below the first entry gives a
    // negative distance.
    const Case cases[] = {{14, 0, 4}, {16, 1, 4}, {15, 0, 5}, {5, 0, -5}, {25, 1, 5}, {20, 1, 0}};
    for (const Case& c : cases) {
        int pos = 9;
        float dist = 0;
        list_nearest_r4(c.x, 2, list, pos, dist);
        EXPECT_EQ(pos, c.pos) << c.x;
        EXPECT_FLOAT_EQ(dist, c.dist) << c.x;
    }
    int pos = 0;
    float dist = 0;
    list_nearest_r4(1.0f, 0, list, pos, dist);
    EXPECT_EQ(pos, -1);
    // An empty list gives a huge distance, so any real neighbour compares as closer.
    EXPECT_EQ(dist, 1.0e32f);
    int idist = 0;
    list_nearest_i4(1, 0, VI{}, pos, idist);
    EXPECT_EQ(idist, 2147483646);
    double ddist = 0;
    list_nearest_r8(12.0, 2, std::vector<double>{10, 20}, pos, ddist);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(ddist, 2.0);
}

TEST(ListBracket, IntegerCases) {
    const VI list{3, 5};
    struct Case {
        int x;
        int guess;
        int jlo, dlo, dhi;
    };
    // The position passed in is a starting guess and must not affect the result. Inside the list
    // dlo and dhi are the distances to the entries below and above. Past an end the missing side
    // is twice the known one: 9 is 4 above 5, so dhi is 8, and 1 gives -2 and -4.
    const Case cases[] = {{7, -1, 1, 2, 4}, {1, -1, -1, -4, -2}, {4, 0, 0, 1, 1}, {4, 1, 0, 1, 1}, {9, 1, 1, 4, 8}};
    for (const Case& c : cases) {
        int jlo = c.guess, dlo = 0, dhi = 0;
        list_bracket_i4(c.x, 2, list, jlo, dlo, dhi);
        EXPECT_EQ(jlo, c.jlo) << c.x;
        EXPECT_EQ(dlo, c.dlo) << c.x;
        EXPECT_EQ(dhi, c.dhi) << c.x;
    }
    // x on an entry: on it with dlo = 0, or just below it with dhi = 0.
    for (int guess : {-1, 0, 1, 2}) {
        int jlo = guess, dlo = 9, dhi = 9;
        list_bracket_i4(5, 2, list, jlo, dlo, dhi);
        EXPECT_TRUE((jlo == 1 && dlo == 0) || (jlo == 0 && dhi == 0)) << guess;
    }
    int jlo = 0, dlo = 0, dhi = 0;
    list_bracket_i4(5, 0, list, jlo, dlo, dhi);
    EXPECT_EQ(jlo, -1);
    EXPECT_EQ(dlo, -1);
    EXPECT_EQ(dhi, 0);
    list_bracket_i4(3, 1, VI{3}, jlo, dlo, dhi);
    EXPECT_EQ(jlo, 0);
    EXPECT_EQ(dlo, 0);
    EXPECT_EQ(dhi, 1);
}

TEST(ListAppend, FirstOccurrencesAndFullLists) {
    std::vector<std::string> list(3);
    int n = 0, pos = 9, status = 9;
    const std::tuple<std::string, int, int> steps[] = {
        {"RHO", 0, 1}, {"PHZ", 1, 1}, {"RHO", 0, 0}, {"rho", 2, 1}, {"ERR", 2, 2}};
    for (const auto& [x, p, s] : steps) {
        list_append_sn(x, n, list, pos, status);
        EXPECT_EQ(pos, p) << x;
        EXPECT_EQ(status, s) << x;
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(list, (std::vector<std::string>{"RHO", "PHZ", "ERR"}));

    V4 r(4);
    n = 0;
    list_append_r4(3.0f, n, r, pos, status);
    list_append_r4(1.0f, n, r, pos, status);
    // Fifty spacings above 3 still match the first entry, so its position 0 comes back and n stays
    // 2.
    list_append_r4(3.0f + 50 * float_spacing(3.0f), n, r, pos, status);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(n, 2);
    std::vector<double> d(2);
    n = 0;
    list_append_r8(2.0, n, d, pos, status);
    EXPECT_EQ(status, 1);
    VI i(2);
    n = 0;
    list_append_i4(5, n, i, pos, status);
    list_append_i4(5, n, i, pos, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(n, 1);
}

TEST(TextLists, CaseBlindInSortedListsCaseSensitiveOrder) {
    std::vector<std::string> list(4);
    int n = 0, status = 0;
    for (const char* s : {"XYZ", "ABC", "MNO"}) list_insert_sn(s, n, list, status);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + n),
              (std::vector<std::string>{"ABC", "MNO", "XYZ"}));
    // Duplicates are noticed only next to the place of insertion.
    list_insert_sn("abc", n, list, status);  // ASCII order puts it last: not beside "ABC"
    EXPECT_EQ(status, 1);
    EXPECT_EQ(list[3], "abc");

    int pos = 9;
    // "Zxy" sorts after "ZXY": they are neighbours, so the case-blind search finds it.
    list_search_sn("ZXY", 1, std::vector<std::string>{"Zxy"}, pos);
    EXPECT_EQ(pos, 0);
    // With "ZY" between them in ASCII order, "ZXY" is bracketed away from "Zxy".
    list_search_sn("ZXY", 2, std::vector<std::string>{"ZY", "Zxy"}, pos);
    EXPECT_EQ(pos, -1);

    int dist = 0;
    // The distance is an edit distance: the extra blank costs 1. The entry that differs only in
    // case comes later and does not replace the first.
    list_nearest_sn("WGS 84", 3, std::vector<std::string>{"NAD27", "WGS84", "wgs84"}, pos, dist);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(dist, 1);
    list_nearest_sn("x", 0, list, pos, dist);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(dist, 2147483646);
}

}  // namespace
}  // namespace kestrel
