// The hunting phase shared by the table and list searches, written 1-based.
#pragma once

namespace kestrel {

// From a guess jlo, doubles the step until jlo and jhi bracket the place where
// the test goes from true to false: at_or_above(j) holds for the entries
// before that place and fails from it on. jlo ends in 0..n and jhi in 1..n+1,
// 0 and n+1 standing for beyond the ends; a guess outside 1..n gives the whole
// table (0, n+1) for the bisection to narrow.
template <class AtOrAbove>
void widen_bracket(int n, AtOrAbove at_or_above, int& jlo, int& jhi) {
    if (jlo < 1 || jlo > n) {
        jlo = 0;
        jhi = n + 1;
        return;
    }
    int inc = 1;
    if (at_or_above(jlo)) {
        for (;;) {
            jhi = jlo + inc;
            if (jhi > n) {
                jhi = n + 1;
                break;
            }
            if (!at_or_above(jhi)) break;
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
            if (at_or_above(jlo)) break;
            jhi = jlo;
            inc += inc;
        }
    }
}

}  // namespace kestrel
