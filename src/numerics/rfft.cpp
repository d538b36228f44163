/*
 * Transforms a real float sequence to its Fourier coefficients and back, in place. A call first
 * brings the caller's RfftState up to date, factoring n and building a cosine and sine table in
 * that factor order. A driver then runs one pass per factor between the caller's array and the
 * scratch half of the state, with a flag that tells which of them holds the data, and copies back
 * at the end if needed. The forward driver walks the factor list from its end, the backward driver
 * from its start. Factor order, table layout and passes must change together.
 */
#include "numerics/rfft.h"

#include <cmath>
#include <cstdlib>

namespace kestrel {

namespace {

// 2 pi as the table is built with: one unit in the last place below the float
// nearest to 2 pi.
constexpr float TwoPi = 6.283185f;

// Views of the published three-index arrays with their 1-based subscripts:
// A(i, j, k) of dimensions (d1, d2, *).
class Array3 {
public:
    Array3(float* p, int d1, int d2) : p_(p), d1_(d1), d2_(d2) {}
    // The first subscript runs fastest: with d1 = 4 and d2 = 5, A(2, 1, 3) is p_[1 + 4 * (0 + 5 *
    // 2)] = p_[41]. Subscripts are not checked, and a const view still gives writable elements
    // because it only holds the pointer.
    float& operator()(int i, int j, int k) const { return p_[(i - 1) + d1_ * ((j - 1) + d2_ * (k - 1))]; }

private:
    float* p_;
    int d1_, d2_;
};

// Two-index view laid over the storage of an Array3 (ido, l1, *): with d1 = ido * l1, element (ik,
// j) is element (i, k, j) for ik = i + ido * (k - 1). The general passes use it to run over i and
// k in one loop.
class Array2 {
public:
    Array2(float* p, int d1) : p_(p), d1_(d1) {}
    float& operator()(int i, int j) const { return p_[(i - 1) + d1_ * (j - 1)]; }

private:
    float* p_;
    int d1_;
};

// 1-based view of a table segment.
struct Table {
    const float* p;
    float operator()(int i) const { return p[i - 1]; }
};

// The sums of both general odd-factor passes, for l = 2 .. (ip + 1) / 2: row l
// of `out` is row 1 of `in` plus its rows j weighted by cos(2 pi (l-1)(j-1) / ip),
// row ip + 2 - l the sum of its rows ip + 2 - j weighted by the sines.
void odd_factor_sums(int ip, int idl1, const Array2& in, const Array2& out) {
    // Only this cosine and sine come from the library; the other multiples are built by repeated
    // rotation. `in` and `out` must be different arrays, because rows of `in` are still read after
    // rows of `out` are written. Row 1 of `out` is left alone. For ip = 7 the rows l = 2, 3, 4
    // pair with lc = 7, 6, 5.
    const float arg = TwoPi / static_cast<float>(ip);
    const float dcp = std::cos(arg);
    const float dsp = std::sin(arg);
    const int ipph = (ip + 1) / 2;
    const int ipp2 = ip + 2;
    float ar1 = 1.0f;
    float ai1 = 0.0f;
    for (int l = 2; l <= ipph; ++l) {
        const int lc = ipp2 - l;
        // Turns (ar1, ai1) on to the cosine and sine of (l - 1) * arg. The new cosine waits in
        // ar1h because the sine still needs the old one.
        const float ar1h = dcp * ar1 - dsp * ai1;
        ai1 = dcp * ai1 + dsp * ar1;
        ar1 = ar1h;
        for (int ik = 1; ik <= idl1; ++ik) {
            out(ik, l) = in(ik, 1) + ar1 * in(ik, 2);
            out(ik, lc) = ai1 * in(ik, ip);
        }
        // Starts at the angle for j = 2 and turns by (l - 1) * arg for each further j. For ip = 7
        // and l = 3 the step is 2 * arg, so j = 3 uses 4 * arg and j = 4 uses 6 * arg.
        const float dc2 = ar1;
        const float ds2 = ai1;
        float ar2 = ar1;
        float ai2 = ai1;
        for (int j = 3; j <= ipph; ++j) {
            const int jc = ipp2 - j;
            const float ar2h = dc2 * ar2 - ds2 * ai2;
            ai2 = dc2 * ai2 + ds2 * ar2;
            ar2 = ar2h;
            for (int ik = 1; ik <= idl1; ++ik) {
                out(ik, l) = out(ik, l) + ar2 * in(ik, j);
                out(ik, lc) = out(ik, lc) + ai2 * in(ik, jc);
            }
        }
    }
}

// ------------------------------------------------------------ forward passes

void radf2(int ido, int l1, float* ccp, float* chp, Table wa1) {
    // Reads (ido, l1, 2) and writes (ido, 2, l1), so the two arrays must not overlap. Within a
    // column, row 1 is real and rows i - 1 and i, for odd i, are a real and an imaginary part. For
    // n = 2 the input 3, 1 becomes 4, 2.
    const Array3 cc(ccp, ido, l1), ch(chp, ido, 2);
    for (int k = 1; k <= l1; ++k) {
        ch(1, 1, k) = cc(1, k, 1) + cc(1, k, 2);
        ch(ido, 2, k) = cc(1, k, 1) - cc(1, k, 2);
    }
    // With ido = 1 there are no complex pairs. With ido = 2 the pair loop is skipped and only the
    // closing loop for row ido runs.
    if (ido < 2) return;
    if (ido > 2) {
        const int idp2 = ido + 2;
        for (int k = 1; k <= l1; ++k) {
            for (int i = 3; i <= ido; i += 2) {
                // Column 2 is filled from its far end with the conjugate term. With ido = 5, i = 3
                // gives ic = 4 and i = 5 gives ic = 2; together they write rows 1 to 4 of column
                // 2, while row 5 was written above.
                const int ic = idp2 - i;
                // Multiplies the pair by the conjugate twiddle: (c - i s)(re + i im) has the real
                // part c re + s im and the imaginary part c im - s re. The other forward passes
                // also rotate before they combine.
                const float tr2 = wa1(i - 2) * cc(i - 1, k, 2) + wa1(i - 1) * cc(i, k, 2);
                const float ti2 = wa1(i - 2) * cc(i, k, 2) - wa1(i - 1) * cc(i - 1, k, 2);
                ch(i, 1, k) = cc(i, k, 1) + ti2;
                ch(ic, 2, k) = ti2 - cc(i, k, 1);
                ch(i - 1, 1, k) = cc(i - 1, k, 1) + tr2;
                ch(ic - 1, 2, k) = cc(i - 1, k, 1) - tr2;
            }
        }
        if (ido % 2 == 1) return;
    }
    for (int k = 1; k <= l1; ++k) {
        // For even ido the twiddle of row ido is a quarter turn, exactly -i, so the real input
        // becomes a negated imaginary part and the table is not needed.
        ch(1, 2, k) = -cc(ido, k, 2);
        ch(ido, 1, k) = cc(ido, k, 1);
    }
}

// taur and taui are the cosine and sine of 2 pi / 3. With ido = 1 the input 1, 2, 3 gives cr2 = 5
// and the output 6, 1 - 2.5 = -1.5, 0.866. There is no closing loop for an even ido: i4_factor
// lists the odd factors behind the 2 and the 4s, so ido, the product of the factors listed later,
// is odd here.
void radf3(int ido, int l1, float* ccp, float* chp, Table wa1, Table wa2) {
    constexpr float taur = -0.5f;
    constexpr float taui = 0.866025403784439f;
    const Array3 cc(ccp, ido, l1), ch(chp, ido, 3);
    for (int k = 1; k <= l1; ++k) {
        const float cr2 = cc(1, k, 2) + cc(1, k, 3);
        ch(1, 1, k) = cc(1, k, 1) + cr2;
        ch(1, 3, k) = taui * (cc(1, k, 3) - cc(1, k, 2));
        ch(ido, 2, k) = cc(1, k, 1) + taur * cr2;
    }
    if (ido == 1) return;
    const int idp2 = ido + 2;
    for (int k = 1; k <= l1; ++k) {
        for (int i = 3; i <= ido; i += 2) {
            const int ic = idp2 - i;
            const float dr2 = wa1(i - 2) * cc(i - 1, k, 2) + wa1(i - 1) * cc(i, k, 2);
            const float di2 = wa1(i - 2) * cc(i, k, 2) - wa1(i - 1) * cc(i - 1, k, 2);
            const float dr3 = wa2(i - 2) * cc(i - 1, k, 3) + wa2(i - 1) * cc(i, k, 3);
            const float di3 = wa2(i - 2) * cc(i, k, 3) - wa2(i - 1) * cc(i - 1, k, 3);
            const float cr2 = dr2 + dr3;
            const float ci2 = di2 + di3;
            ch(i - 1, 1, k) = cc(i - 1, k, 1) + cr2;
            ch(i, 1, k) = cc(i, k, 1) + ci2;
            // tr2 and ti2 are the cosine part, tr3 and ti3 the sine part. Their sum goes to column
            // 3; their difference goes to column 2, mirrored and with the imaginary sign turned.
            const float tr2 = cc(i - 1, k, 1) + taur * cr2;
            const float ti2 = cc(i, k, 1) + taur * ci2;
            const float tr3 = taui * (di2 - di3);
            const float ti3 = taui * (dr3 - dr2);
            ch(i - 1, 3, k) = tr2 + tr3;
            ch(ic - 1, 2, k) = tr2 - tr3;
            ch(i, 3, k) = ti2 + ti3;
            ch(ic, 2, k) = ti3 - ti2;
        }
    }
}

// With ido = 1 the input 1, 2, 3, 4 gives tr1 = 6, tr2 = 4 and the output 10, -2, 2, -2. Unlike
// the odd passes this one can meet an even ido, as for n = 16 = 4 * 4, where the first listed
// factor has ido = 4; hence the closing loop.
void radf4(int ido, int l1, float* ccp, float* chp, Table wa1, Table wa2, Table wa3) {
    constexpr float hsqt2 = 0.7071067811865475f;
    const Array3 cc(ccp, ido, l1), ch(chp, ido, 4);
    for (int k = 1; k <= l1; ++k) {
        const float tr1 = cc(1, k, 2) + cc(1, k, 4);
        const float tr2 = cc(1, k, 1) + cc(1, k, 3);
        ch(1, 1, k) = tr1 + tr2;
        ch(ido, 4, k) = tr2 - tr1;
        ch(ido, 2, k) = cc(1, k, 1) - cc(1, k, 3);
        ch(1, 3, k) = cc(1, k, 4) - cc(1, k, 2);
    }
    if (ido < 2) return;
    if (ido > 2) {
        const int idp2 = ido + 2;
        for (int k = 1; k <= l1; ++k) {
            for (int i = 3; i <= ido; i += 2) {
                const int ic = idp2 - i;
                const float cr2 = wa1(i - 2) * cc(i - 1, k, 2) + wa1(i - 1) * cc(i, k, 2);
                const float ci2 = wa1(i - 2) * cc(i, k, 2) - wa1(i - 1) * cc(i - 1, k, 2);
                const float cr3 = wa2(i - 2) * cc(i - 1, k, 3) + wa2(i - 1) * cc(i, k, 3);
                const float ci3 = wa2(i - 2) * cc(i, k, 3) - wa2(i - 1) * cc(i - 1, k, 3);
                const float cr4 = wa3(i - 2) * cc(i - 1, k, 4) + wa3(i - 1) * cc(i, k, 4);
                const float ci4 = wa3(i - 2) * cc(i, k, 4) - wa3(i - 1) * cc(i - 1, k, 4);
                // tr4 is input 4 minus input 2 but ti4 is input 2 minus input 4: the signs already
                // contain the multiplication by -i, so ti4 can be added to a real part and tr4 to
                // an imaginary one.
                const float tr1 = cr2 + cr4;
                const float tr4 = cr4 - cr2;
                const float ti1 = ci2 + ci4;
                const float ti4 = ci2 - ci4;
                const float ti2 = cc(i, k, 1) + ci3;
                const float ti3 = cc(i, k, 1) - ci3;
                const float tr2 = cc(i - 1, k, 1) + cr3;
                const float tr3 = cc(i - 1, k, 1) - cr3;
                ch(i - 1, 1, k) = tr1 + tr2;
                ch(ic - 1, 4, k) = tr2 - tr1;
                ch(i, 1, k) = ti1 + ti2;
                ch(ic, 4, k) = ti1 - ti2;
                ch(i - 1, 3, k) = ti4 + tr3;
                ch(ic - 1, 2, k) = tr3 - ti4;
                ch(i, 3, k) = tr4 + ti3;
                ch(ic, 2, k) = tr4 - ti3;
            }
        }
        if (ido % 2 == 1) return;
    }
    for (int k = 1; k <= l1; ++k) {
        // At row ido the twiddles of inputs 2, 3 and 4 are one, two and three eighths of a turn.
        // hsqt2 = cos(pi / 4) therefore serves inputs 2 and 4, and input 3 becomes purely
        // imaginary.
        const float ti1 = -hsqt2 * (cc(ido, k, 2) + cc(ido, k, 4));
        const float tr1 = hsqt2 * (cc(ido, k, 2) - cc(ido, k, 4));
        ch(ido, 1, k) = tr1 + cc(ido, k, 1);
        ch(ido, 3, k) = cc(ido, k, 1) - tr1;
        ch(1, 2, k) = ti1 - cc(ido, k, 3);
        ch(1, 4, k) = ti1 + cc(ido, k, 3);
    }
}

// Cosine and sine of 2 pi / 5 (tr11, ti11) and of 4 pi / 5 (tr12, ti12), shared by radf5 and
// radb5. Larger multiples fold back onto these: cos(8 pi / 5) = tr11 and sin(8 pi / 5) = -ti11,
// which gives the swapped constants and the minus signs before ti11.
constexpr float tr11 = 0.309017f;
constexpr float ti11 = 0.95105654f;
constexpr float tr12 = -0.809017f;
constexpr float ti12 = 0.58778524f;

// Pairs input 2 with 5 and 3 with 4; the sums feed the cosine parts and the differences the sine
// parts. Like radf3 it has no loop for row ido of an even ido and relies on the factor order.
void radf5(int ido, int l1, float* ccp, float* chp, Table wa1, Table wa2, Table wa3, Table wa4) {
    const Array3 cc(ccp, ido, l1), ch(chp, ido, 5);
    for (int k = 1; k <= l1; ++k) {
        const float cr2 = cc(1, k, 5) + cc(1, k, 2);
        const float ci5 = cc(1, k, 5) - cc(1, k, 2);
        const float cr3 = cc(1, k, 4) + cc(1, k, 3);
        const float ci4 = cc(1, k, 4) - cc(1, k, 3);
        ch(1, 1, k) = cc(1, k, 1) + cr2 + cr3;
        ch(ido, 2, k) = cc(1, k, 1) + tr11 * cr2 + tr12 * cr3;
        ch(1, 3, k) = ti11 * ci5 + ti12 * ci4;
        ch(ido, 4, k) = cc(1, k, 1) + tr12 * cr2 + tr11 * cr3;
        ch(1, 5, k) = ti12 * ci5 - ti11 * ci4;
    }
    if (ido == 1) return;
    const int idp2 = ido + 2;
    for (int k = 1; k <= l1; ++k) {
        for (int i = 3; i <= ido; i += 2) {
            const int ic = idp2 - i;
            const float dr2 = wa1(i - 2) * cc(i - 1, k, 2) + wa1(i - 1) * cc(i, k, 2);
            const float di2 = wa1(i - 2) * cc(i, k, 2) - wa1(i - 1) * cc(i - 1, k, 2);
            const float dr3 = wa2(i - 2) * cc(i - 1, k, 3) + wa2(i - 1) * cc(i, k, 3);
            const float di3 = wa2(i - 2) * cc(i, k, 3) - wa2(i - 1) * cc(i - 1, k, 3);
            const float dr4 = wa3(i - 2) * cc(i - 1, k, 4) + wa3(i - 1) * cc(i, k, 4);
            const float di4 = wa3(i - 2) * cc(i, k, 4) - wa3(i - 1) * cc(i - 1, k, 4);
            const float dr5 = wa4(i - 2) * cc(i - 1, k, 5) + wa4(i - 1) * cc(i, k, 5);
            const float di5 = wa4(i - 2) * cc(i, k, 5) - wa4(i - 1) * cc(i - 1, k, 5);
            const float cr2 = dr2 + dr5;
            const float ci5 = dr5 - dr2;
            const float cr5 = di2 - di5;
            const float ci2 = di2 + di5;
            const float cr3 = dr3 + dr4;
            const float ci4 = dr4 - dr3;
            const float cr4 = di3 - di4;
            const float ci3 = di3 + di4;
            ch(i - 1, 1, k) = cc(i - 1, k, 1) + cr2 + cr3;
            ch(i, 1, k) = cc(i, k, 1) + ci2 + ci3;
            const float tr2 = cc(i - 1, k, 1) + tr11 * cr2 + tr12 * cr3;
            const float ti2 = cc(i, k, 1) + tr11 * ci2 + tr12 * ci3;
            const float tr3 = cc(i - 1, k, 1) + tr12 * cr2 + tr11 * cr3;
            const float ti3 = cc(i, k, 1) + tr12 * ci2 + tr11 * ci3;
            const float tr5 = ti11 * cr5 + ti12 * cr4;
            const float ti5 = ti11 * ci5 + ti12 * ci4;
            const float tr4 = ti12 * cr5 - ti11 * cr4;
            const float ti4 = ti12 * ci5 - ti11 * ci4;
            // Columns 2 and 3 share one harmonic and columns 4 and 5 the next. The even column of
            // each pair takes the conjugate at the mirrored row ic, which is the order radb5
            // reads.
            ch(i - 1, 3, k) = tr2 + tr5;
            ch(ic - 1, 2, k) = tr2 - tr5;
            ch(i, 3, k) = ti2 + ti5;
            ch(ic, 2, k) = ti5 - ti2;
            ch(i - 1, 5, k) = tr3 + tr4;
            ch(ic - 1, 4, k) = tr3 - tr4;
            ch(i, 5, k) = ti3 + ti4;
            ch(ic, 4, k) = ti4 - ti3;
        }
    }
}

// General odd factor ip. cc, c1, c2 alias one array and ch, ch2 another.
void radfg(int ido, int ip, int l1, int idl1, float* ccp, float* chp, Table wa) {
    // The input arrives in ccp for ido > 1 but in chp for ido = 1; the result is in ccp in both
    // cases and chp is overwritten. rfftf1 chooses the argument order to match.
    const Array3 cc(ccp, ido, ip), c1(ccp, ido, l1), ch(chp, ido, l1);
    const Array2 c2(ccp, idl1), ch2(chp, idl1);
    const int ipph = (ip + 1) / 2;
    const int ipp2 = ip + 2;
    const int idp2 = ido + 2;

    if (ido == 1) {
        // odd_factor_sums reads row 1 from c2, so the input row has to be copied over from ch.
        for (int ik = 1; ik <= idl1; ++ik) c2(ik, 1) = ch2(ik, 1);
    } else {
        for (int ik = 1; ik <= idl1; ++ik) ch2(ik, 1) = c2(ik, 1);
        // Row i = 1 has the twiddle 1 and is copied as it is; only the pairs are rotated below.
        for (int j = 2; j <= ip; ++j)
            for (int k = 1; k <= l1; ++k) ch(1, k, j) = c1(1, k, j);
        // Each j has its own run of ido table entries. With ido = 5, j = 2 reads wa(1) to wa(4)
        // and j = 3 reads wa(6) to wa(9); the fifth entry of a run is not used.
        int is = -ido;
        for (int j = 2; j <= ip; ++j) {
            is += ido;
            for (int k = 1; k <= l1; ++k) {
                int idij = is;
                for (int i = 3; i <= ido; i += 2) {
                    idij += 2;
                    ch(i - 1, k, j) = wa(idij - 1) * c1(i - 1, k, j) + wa(idij) * c1(i, k, j);
                    ch(i, k, j) = wa(idij - 1) * c1(i, k, j) - wa(idij) * c1(i - 1, k, j);
                }
            }
        }
        // Folds rows j and jc into their sum (row j) and -i times their difference (row jc). The
        // factor -i swaps real and imaginary parts with one sign change, so that odd_factor_sums
        // can work with real weights alone.
        for (int j = 2; j <= ipph; ++j) {
            const int jc = ipp2 - j;
            for (int k = 1; k <= l1; ++k) {
                for (int i = 3; i <= ido; i += 2) {
                    c1(i - 1, k, j) = ch(i - 1, k, j) + ch(i - 1, k, jc);
                    c1(i - 1, k, jc) = ch(i, k, j) - ch(i, k, jc);
                    c1(i, k, j) = ch(i, k, j) + ch(i, k, jc);
                    c1(i, k, jc) = ch(i - 1, k, jc) - ch(i - 1, k, j);
                }
            }
        }
    }
    // The same fold for i = 1. Both branches above leave these values in ch, so it serves every
    // ido.
    for (int j = 2; j <= ipph; ++j) {
        const int jc = ipp2 - j;
        for (int k = 1; k <= l1; ++k) {
            c1(1, k, j) = ch(1, k, j) + ch(1, k, jc);
            c1(1, k, jc) = ch(1, k, jc) - ch(1, k, j);
        }
    }

    odd_factor_sums(ip, idl1, c2, ch2);
    // Forms harmonic 0. Row 1 of ch2 still holds the first input row, because the sums write rows
    // 2 to ip only.
    for (int j = 2; j <= ipph; ++j)
        for (int ik = 1; ik <= idl1; ++ik) ch2(ik, 1) = ch2(ik, 1) + c2(ik, j);

    // Writing cc destroys c1 and c2, which share its storage. From here on the values are read
    // from ch only.
    for (int k = 1; k <= l1; ++k)
        for (int i = 1; i <= ido; ++i) cc(i, 1, k) = ch(i, k, 1);
    for (int j = 2; j <= ipph; ++j) {
        const int jc = ipp2 - j;
        const int j2 = j + j;
        for (int k = 1; k <= l1; ++k) {
            // Harmonic j - 1 takes columns 2j - 2 and 2j - 1, so j = 3 fills columns 4 and 5.
            cc(ido, j2 - 2, k) = ch(1, k, j);
            cc(1, j2 - 1, k) = ch(1, k, jc);
        }
    }
    if (ido == 1) return;
    for (int j = 2; j <= ipph; ++j) {
        const int jc = ipp2 - j;
        const int j2 = j + j;
        for (int k = 1; k <= l1; ++k) {
            for (int i = 3; i <= ido; i += 2) {
                const int ic = idp2 - i;
                // Cosine part plus sine part goes to the odd column. Cosine minus sine belongs to
                // the mirrored frequency and goes to row ic of the even column as a conjugate,
                // hence the reversed difference in its imaginary part.
                cc(i - 1, j2 - 1, k) = ch(i - 1, k, j) + ch(i - 1, k, jc);
                cc(ic - 1, j2 - 2, k) = ch(i - 1, k, j) - ch(i - 1, k, jc);
                cc(i, j2 - 1, k) = ch(i, k, j) + ch(i, k, jc);
                cc(ic, j2 - 2, k) = ch(i, k, jc) - ch(i, k, j);
            }
        }
    }
}

// ----------------------------------------------------------- backward passes

void radb2(int ido, int l1, float* ccp, float* chp, Table wa1) {
    // Undoes radf2 without halving: 4, 2 becomes 6, 2, which is twice the 3, 1 that radf2 began
    // with. Each backward pass scales by its own factor in this way, and the product over the
    // passes is n.
    const Array3 cc(ccp, ido, 2), ch(chp, ido, l1);
    for (int k = 1; k <= l1; ++k) {
        ch(1, k, 1) = cc(1, 1, k) + cc(ido, 2, k);
        ch(1, k, 2) = cc(1, 1, k) - cc(ido, 2, k);
    }
    if (ido < 2) return;
    if (ido > 2) {
        const int idp2 = ido + 2;
        for (int k = 1; k <= l1; ++k) {
            for (int i = 3; i <= ido; i += 2) {
                const int ic = idp2 - i;
                ch(i - 1, k, 1) = cc(i - 1, 1, k) + cc(ic - 1, 2, k);
                const float tr2 = cc(i - 1, 1, k) - cc(ic - 1, 2, k);
                ch(i, k, 1) = cc(i, 1, k) - cc(ic, 2, k);
                const float ti2 = cc(i, 1, k) + cc(ic, 2, k);
                // The rotation comes after the sums and differences here, the reverse of the
                // forward order, and uses c + i s. It cancels the forward rotation by c - i s
                // because c * c + s * s = 1.
                ch(i - 1, k, 2) = wa1(i - 2) * tr2 - wa1(i - 1) * ti2;
                ch(i, k, 2) = wa1(i - 2) * ti2 + wa1(i - 1) * tr2;
            }
        }
        if (ido % 2 == 1) return;
    }
    for (int k = 1; k <= l1; ++k) {
        // A stored coefficient also stands for its conjugate, which is not stored, hence the
        // doubling. The minus sign undoes the one radf2 puts on this row.
        ch(ido, k, 1) = cc(ido, 1, k) + cc(ido, 1, k);
        ch(ido, k, 2) = -(cc(1, 2, k) + cc(1, 2, k));
    }
}

// With ido = 1 the input 6, -1.5, 0.866 gives tr2 = -3, cr2 = 7.5, ci3 = 1.5 and the output 3, 6,
// 9, three times the sequence 1, 2, 3. An odd ido is required, as in radf3.
void radb3(int ido, int l1, float* ccp, float* chp, Table wa1, Table wa2) {
    constexpr float taur = -0.5f;
    constexpr float taui = 0.866025403784439f;
    const Array3 cc(ccp, ido, 3), ch(chp, ido, l1);
    for (int k = 1; k <= l1; ++k) {
        const float tr2 = cc(ido, 2, k) + cc(ido, 2, k);
        const float cr2 = cc(1, 1, k) + taur * tr2;
        ch(1, k, 1) = cc(1, 1, k) + tr2;
        const float ci3 = taui * (cc(1, 3, k) + cc(1, 3, k));
        ch(1, k, 2) = cr2 - ci3;
        ch(1, k, 3) = cr2 + ci3;
    }
    if (ido == 1) return;
    const int idp2 = ido + 2;
    for (int k = 1; k <= l1; ++k) {
        for (int i = 3; i <= ido; i += 2) {
            const int ic = idp2 - i;
            const float tr2 = cc(i - 1, 3, k) + cc(ic - 1, 2, k);
            const float cr2 = cc(i - 1, 1, k) + taur * tr2;
            ch(i - 1, k, 1) = cc(i - 1, 1, k) + tr2;
            const float ti2 = cc(i, 3, k) - cc(ic, 2, k);
            const float ci2 = cc(i, 1, k) + taur * ti2;
            ch(i, k, 1) = cc(i, 1, k) + ti2;
            const float cr3 = taui * (cc(i - 1, 3, k) - cc(ic - 1, 2, k));
            const float ci3 = taui * (cc(i, 3, k) + cc(ic, 2, k));
            const float dr2 = cr2 - ci3;
            const float dr3 = cr2 + ci3;
            const float di2 = ci2 + cr3;
            const float di3 = ci2 - cr3;
            ch(i - 1, k, 2) = wa1(i - 2) * dr2 - wa1(i - 1) * di2;
            ch(i, k, 2) = wa1(i - 2) * di2 + wa1(i - 1) * dr2;
            ch(i - 1, k, 3) = wa2(i - 2) * dr3 - wa2(i - 1) * di3;
            ch(i, k, 3) = wa2(i - 2) * di3 + wa2(i - 1) * dr3;
        }
    }
}

// With ido = 1 the input 10, -2, 2, -2 gives tr1 = 12, tr2 = 8, tr3 = -4, tr4 = 4 and the output
// 4, 8, 12, 16, four times the sequence 1, 2, 3, 4.
void radb4(int ido, int l1, float* ccp, float* chp, Table wa1, Table wa2, Table wa3) {
    constexpr float sqrt2 = 1.414213562373095f;
    const Array3 cc(ccp, ido, 4), ch(chp, ido, l1);
    for (int k = 1; k <= l1; ++k) {
        const float tr1 = cc(1, 1, k) - cc(ido, 4, k);
        const float tr2 = cc(1, 1, k) + cc(ido, 4, k);
        const float tr3 = cc(ido, 2, k) + cc(ido, 2, k);
        const float tr4 = cc(1, 3, k) + cc(1, 3, k);
        ch(1, k, 1) = tr2 + tr3;
        ch(1, k, 2) = tr1 - tr4;
        ch(1, k, 3) = tr2 - tr3;
        ch(1, k, 4) = tr1 + tr4;
    }
    if (ido < 2) return;
    if (ido > 2) {
        const int idp2 = ido + 2;
        for (int k = 1; k <= l1; ++k) {
            for (int i = 3; i <= ido; i += 2) {
                const int ic = idp2 - i;
                const float ti1 = cc(i, 1, k) + cc(ic, 4, k);
                const float ti2 = cc(i, 1, k) - cc(ic, 4, k);
                const float ti3 = cc(i, 3, k) - cc(ic, 2, k);
                const float tr4 = cc(i, 3, k) + cc(ic, 2, k);
                const float tr1 = cc(i - 1, 1, k) - cc(ic - 1, 4, k);
                const float tr2 = cc(i - 1, 1, k) + cc(ic - 1, 4, k);
                const float ti4 = cc(i - 1, 3, k) - cc(ic - 1, 2, k);
                const float tr3 = cc(i - 1, 3, k) + cc(ic - 1, 2, k);
                ch(i - 1, k, 1) = tr2 + tr3;
                const float cr3 = tr2 - tr3;
                ch(i, k, 1) = ti2 + ti3;
                const float ci3 = ti2 - ti3;
                const float cr2 = tr1 - tr4;
                const float cr4 = tr1 + tr4;
                const float ci2 = ti1 + ti4;
                const float ci4 = ti1 - ti4;
                ch(i - 1, k, 2) = wa1(i - 2) * cr2 - wa1(i - 1) * ci2;
                ch(i, k, 2) = wa1(i - 2) * ci2 + wa1(i - 1) * cr2;
                ch(i - 1, k, 3) = wa2(i - 2) * cr3 - wa2(i - 1) * ci3;
                ch(i, k, 3) = wa2(i - 2) * ci3 + wa2(i - 1) * cr3;
                ch(i - 1, k, 4) = wa3(i - 2) * cr4 - wa3(i - 1) * ci4;
                ch(i, k, 4) = wa3(i - 2) * ci4 + wa3(i - 1) * cr4;
            }
        }
        if (ido % 2 == 1) return;
    }
    for (int k = 1; k <= l1; ++k) {
        const float ti1 = cc(1, 2, k) + cc(1, 4, k);
        const float ti2 = cc(1, 4, k) - cc(1, 2, k);
        const float tr1 = cc(ido, 1, k) - cc(ido, 3, k);
        const float tr2 = cc(ido, 1, k) + cc(ido, 3, k);
        ch(ido, k, 1) = tr2 + tr2;
        // sqrt2 is 2 * cos(pi / 4): it joins the doubling for the missing conjugate with the
        // eighth-turn twiddle of this row.
        ch(ido, k, 2) = sqrt2 * (tr1 - ti1);
        ch(ido, k, 3) = ti2 + ti2;
        ch(ido, k, 4) = -sqrt2 * (tr1 + ti1);
    }
}

// Rebuilds five values from one real term and two complex harmonics, the first in columns 2 and 3
// and the second in columns 4 and 5. It needs an odd ido, since row ido of an even one would not
// be written.
void radb5(int ido, int l1, float* ccp, float* chp, Table wa1, Table wa2, Table wa3, Table wa4) {
    const Array3 cc(ccp, ido, 5), ch(chp, ido, l1);
    for (int k = 1; k <= l1; ++k) {
        const float ti5 = cc(1, 3, k) + cc(1, 3, k);
        const float ti4 = cc(1, 5, k) + cc(1, 5, k);
        const float tr2 = cc(ido, 2, k) + cc(ido, 2, k);
        const float tr3 = cc(ido, 4, k) + cc(ido, 4, k);
        ch(1, k, 1) = cc(1, 1, k) + tr2 + tr3;
        const float cr2 = cc(1, 1, k) + tr11 * tr2 + tr12 * tr3;
        const float cr3 = cc(1, 1, k) + tr12 * tr2 + tr11 * tr3;
        const float ci5 = ti11 * ti5 + ti12 * ti4;
        const float ci4 = ti12 * ti5 - ti11 * ti4;
        ch(1, k, 2) = cr2 - ci5;
        ch(1, k, 3) = cr3 - ci4;
        ch(1, k, 4) = cr3 + ci4;
        ch(1, k, 5) = cr2 + ci5;
    }
    if (ido == 1) return;
    const int idp2 = ido + 2;
    for (int k = 1; k <= l1; ++k) {
        for (int i = 3; i <= ido; i += 2) {
            const int ic = idp2 - i;
            const float ti5 = cc(i, 3, k) + cc(ic, 2, k);
            const float ti2 = cc(i, 3, k) - cc(ic, 2, k);
            const float ti4 = cc(i, 5, k) + cc(ic, 4, k);
            const float ti3 = cc(i, 5, k) - cc(ic, 4, k);
            const float tr5 = cc(i - 1, 3, k) - cc(ic - 1, 2, k);
            const float tr2 = cc(i - 1, 3, k) + cc(ic - 1, 2, k);
            const float tr4 = cc(i - 1, 5, k) - cc(ic - 1, 4, k);
            const float tr3 = cc(i - 1, 5, k) + cc(ic - 1, 4, k);
            ch(i - 1, k, 1) = cc(i - 1, 1, k) + tr2 + tr3;
            ch(i, k, 1) = cc(i, 1, k) + ti2 + ti3;
            const float cr2 = cc(i - 1, 1, k) + tr11 * tr2 + tr12 * tr3;
            const float ci2 = cc(i, 1, k) + tr11 * ti2 + tr12 * ti3;
            const float cr3 = cc(i - 1, 1, k) + tr12 * tr2 + tr11 * tr3;
            const float ci3 = cc(i, 1, k) + tr12 * ti2 + tr11 * ti3;
            const float cr5 = ti11 * tr5 + ti12 * tr4;
            const float ci5 = ti11 * ti5 + ti12 * ti4;
            const float cr4 = ti12 * tr5 - ti11 * tr4;
            const float ci4 = ti12 * ti5 - ti11 * ti4;
            // Outputs 2 and 5 share cr2 and ci2 and differ only in the sign of the sine part;
            // outputs 3 and 4 do the same with cr3 and ci3.
            const float dr3 = cr3 - ci4;
            const float dr4 = cr3 + ci4;
            const float di3 = ci3 + cr4;
            const float di4 = ci3 - cr4;
            const float dr5 = cr2 + ci5;
            const float dr2 = cr2 - ci5;
            const float di5 = ci2 - cr5;
            const float di2 = ci2 + cr5;
            ch(i - 1, k, 2) = wa1(i - 2) * dr2 - wa1(i - 1) * di2;
            ch(i, k, 2) = wa1(i - 2) * di2 + wa1(i - 1) * dr2;
            ch(i - 1, k, 3) = wa2(i - 2) * dr3 - wa2(i - 1) * di3;
            ch(i, k, 3) = wa2(i - 2) * di3 + wa2(i - 1) * dr3;
            ch(i - 1, k, 4) = wa3(i - 2) * dr4 - wa3(i - 1) * di4;
            ch(i, k, 4) = wa3(i - 2) * di4 + wa3(i - 1) * dr4;
            ch(i - 1, k, 5) = wa4(i - 2) * dr5 - wa4(i - 1) * di5;
            ch(i, k, 5) = wa4(i - 2) * di5 + wa4(i - 1) * dr5;
        }
    }
}

// General odd factor ip. cc, c1, c2 alias one array and ch, ch2 another.
void radbg(int ido, int ip, int l1, int idl1, float* ccp, float* chp, Table wa) {
    // The input is in ccp for every ido. The result is in chp for ido = 1 and back in ccp
    // otherwise, and both arrays are overwritten. rfftb1 therefore flips its flag after this pass
    // only when ido is 1.
    const Array3 cc(ccp, ido, ip), c1(ccp, ido, l1), ch(chp, ido, l1);
    const Array2 c2(ccp, idl1), ch2(chp, idl1);
    const int idp2 = ido + 2;
    const int ipp2 = ip + 2;
    const int ipph = (ip + 1) / 2;

    for (int k = 1; k <= l1; ++k)
        for (int i = 1; i <= ido; ++i) ch(i, k, 1) = cc(i, 1, k);
    for (int j = 2; j <= ipph; ++j) {
        const int jc = ipp2 - j;
        const int j2 = j + j;
        for (int k = 1; k <= l1; ++k) {
            ch(1, k, j) = cc(ido, j2 - 2, k) + cc(ido, j2 - 2, k);
            ch(1, k, jc) = cc(1, j2 - 1, k) + cc(1, j2 - 1, k);
        }
    }
    if (ido != 1) {
        for (int j = 2; j <= ipph; ++j) {
            const int jc = ipp2 - j;
            for (int k = 1; k <= l1; ++k) {
                for (int i = 3; i <= ido; i += 2) {
                    const int ic = idp2 - i;
                    // Takes apart the pairs that radfg stored: the sum with the mirrored conjugate
                    // goes to row j for the cosine sums, the difference to row jc for the sine
                    // sums.
                    ch(i - 1, k, j) = cc(i - 1, 2 * j - 1, k) + cc(ic - 1, 2 * j - 2, k);
                    ch(i - 1, k, jc) = cc(i - 1, 2 * j - 1, k) - cc(ic - 1, 2 * j - 2, k);
                    ch(i, k, j) = cc(i, 2 * j - 1, k) - cc(ic, 2 * j - 2, k);
                    ch(i, k, jc) = cc(i, 2 * j - 1, k) + cc(ic, 2 * j - 2, k);
                }
            }
        }
    }

    // Overwrites rows 2 to ip of the array that cc also views, so cc must have been copied to ch
    // completely before this call.
    odd_factor_sums(ip, idl1, ch2, c2);
    // Has to come after the sums, which read row 1 of ch2 as it was, and before the loops below,
    // which replace the other rows.
    for (int j = 2; j <= ipph; ++j)
        for (int ik = 1; ik <= idl1; ++ik) ch2(ik, 1) = ch2(ik, 1) + ch2(ik, j);
    for (int j = 2; j <= ipph; ++j) {
        const int jc = ipp2 - j;
        for (int k = 1; k <= l1; ++k) {
            ch(1, k, j) = c1(1, k, j) - c1(1, k, jc);
            ch(1, k, jc) = c1(1, k, j) + c1(1, k, jc);
        }
    }
    if (ido == 1) return;
    for (int j = 2; j <= ipph; ++j) {
        const int jc = ipp2 - j;
        for (int k = 1; k <= l1; ++k) {
            for (int i = 3; i <= ido; i += 2) {
                ch(i - 1, k, j) = c1(i - 1, k, j) - c1(i, k, jc);
                ch(i - 1, k, jc) = c1(i - 1, k, j) + c1(i, k, jc);
                ch(i, k, j) = c1(i, k, j) + c1(i - 1, k, jc);
                ch(i, k, jc) = c1(i, k, j) - c1(i - 1, k, jc);
            }
        }
    }
    // For ido > 1 the values return to ccp, and the pairs are rotated by their twiddles on the
    // way. The table runs are those of radfg, though here the loop over i lies outside the one
    // over k.
    for (int ik = 1; ik <= idl1; ++ik) c2(ik, 1) = ch2(ik, 1);
    for (int j = 2; j <= ip; ++j)
        for (int k = 1; k <= l1; ++k) c1(1, k, j) = ch(1, k, j);
    int is = -ido;
    for (int j = 2; j <= ip; ++j) {
        is += ido;
        int idij = is;
        for (int i = 3; i <= ido; i += 2) {
            idij += 2;
            for (int k = 1; k <= l1; ++k) {
                c1(i - 1, k, j) = wa(idij - 1) * ch(i - 1, k, j) - wa(idij) * ch(i, k, j);
                c1(i, k, j) = wa(idij - 1) * ch(i, k, j) + wa(idij) * ch(i - 1, k, j);
            }
        }
    }
}

// Rebuilds the table when the length changes; reuses a large enough array.
void prepare(RfftState& state, int n) {
    // The table and the factors depend on n alone, so repeated calls with one length, in either
    // direction, rebuild nothing.
    if (n == state.n) return;
    state.n = n;
    // The array is kept if it has room for 2n floats, and the table then starts at the new n.
    // After n = 16 (32 floats), n = 10 reuses it with the table in [10, 20), while n = 20
    // allocates 40.
    if (static_cast<int>(state.work.size() / 2) < n) state.work.clear();
    if (state.work.empty()) state.work.assign(static_cast<std::size_t>(2) * n, 0.0f);
    rffti(n, state.work, state.ifac);
}

}  // namespace

// For n = 360 the trials find 4, then 2, which moves to the front, then 3, 3 and 5; the list is 2,
// 4, 3, 3, 5.
void i4_factor(int n, RfftFactors& ifac) {
    ifac.fill(0);
    ifac[0] = n;
    int nf = 0;
    // Room is ample: at most one factor is a 2 and the others are at least 3, so a positive 32-bit
    // n has no more than 19 factors, against 38 slots.
    auto append = [&](int f) { ifac[2 + nf++] = f; };
    // rffti, rfftf and rfftb return early for n <= 1, so zero, negative n and 1 only matter to
    // direct callers. For these the list gets a 0, a leading -1 or a single 1.
    if (n == 0) {
        append(0);
        ifac[1] = nf;
        return;
    }
    int nl = n;
    if (n < 0) {
        append(-1);
        nl = -n;
    }
    if (nl == 1) {
        append(1);
        ifac[1] = nf;
        return;
    }
    // Trying 4 before 2 turns pairs of twos into 4s, so that at most one 2 is left over.
    static constexpr int FirstTrials[4] = {4, 2, 3, 5};
    int j = 0;
    int ntry = 0;
    while (nl != 1) {
        // After 5 come 7, 9, 11 and so on. A composite trial such as 9 cannot divide, because its
        // primes have already been taken out. A large prime n ends as one factor, and the work of
        // its general pass grows with the square of n.
        ntry = j < 4 ? FirstTrials[j] : ntry + 2;
        ++j;
        while (nl % ntry == 0) {
            nl /= ntry;
            append(ntry);
            // The passes for odd factors depend on this move: if a 2 stood behind them, their ido
            // would be even and they would skip row ido. For n = 8 the list 4, 2 becomes 2, 4.
            if (ntry == 2 && nf > 1) {
                // A factor 2 goes first.
                for (int i = nf - 1; i >= 1; --i) ifac[2 + i] = ifac[2 + i - 1];
                ifac[2] = 2;
            }
        }
    }
    ifac[1] = nf;
}

void rffti1(int n, std::span<float> wa, RfftFactors& ifac) {
    i4_factor(n, ifac);
    const int nf = ifac[1];
    const float argh = TwoPi / static_cast<float>(n);
    int is = 0;
    int l1 = 1;
    // The last factor has ido = 1 and needs no twiddles. For n = 12 the factors are 4 and 3; the 4
    // has ido = 3 and fills wa[0..1], wa[3..4] and wa[6..7] with the angles of 1, 2 and 3 twelfths
    // of a turn.
    for (int k1 = 1; k1 <= nf - 1; ++k1) {
        const int ip = ifac[k1 + 1];
        int ld = 0;
        const int l2 = l1 * ip;
        const int ido = n / l2;
        for (int j = 1; j <= ip - 1; ++j) {
            ld += l1;
            int i = is;
            // ld is j * l1. Each angle is a product handed to cos and sin directly, not a rotation
            // of the previous entry, so errors do not build up along the table.
            const float argld = static_cast<float>(ld) * argh;
            float fi = 0.0f;
            for (int ii = 3; ii <= ido; ii += 2) {
                i += 2;
                fi += 1.0f;
                const float arg = fi * argld;
                wa[i - 2] = std::cos(arg);
                wa[i - 1] = std::sin(arg);
            }
            is += ido;
        }
        l1 = l2;
    }
}

void rffti(int n, std::span<float> wsave, RfftFactors& ifac) {
    // For n <= 1 the factor list stays as it was. Otherwise wsave must hold at least 2n values,
    // and its first n are not touched.
    if (n <= 1) return;
    rffti1(n, wsave.subspan(n, n), ifac);
}

void rfftf1(int n, std::span<float> c, std::span<float> ch, std::span<const float> wa, const RfftFactors& ifac) {
    const int nf = ifac[1];
    // During a pass 0 means that the data is read from c and 1 that it is read from ch. The flag
    // is toggled at the top of each round, so it starts at 1 to make the first pass read c; after
    // the loop 1 means the result is in c.
    int na = 1;
    int l2 = n;
    int iw = n;  // 1-based start of the current factor's table
    auto tab = [&](int at) { return Table{wa.data() + (at - 1)}; };
    for (int k1 = 1; k1 <= nf; ++k1) {
        const int kh = nf - k1;
        const int ip = ifac[kh + 2];
        const int l1 = l2 / ip;
        const int ido = n / l2;
        const int idl1 = ido * l1;
        // Steps back through the table from its end. The terms (ip - 1) * ido add up to n - 1 over
        // all factors, so iw finishes at 1; for n = 12 it goes from 12 to 10 for the factor 3 and
        // to 1 for the factor 4.
        iw -= (ip - 1) * ido;
        na = 1 - na;
        float* from = na == 0 ? c.data() : ch.data();
        float* to = na == 0 ? ch.data() : c.data();
        // These starts can lie past the table when ip is small, so they are made into pointers
        // only in the branches that use them.
        const int ix2 = iw + ido, ix3 = ix2 + ido, ix4 = ix3 + ido;
        if (ip == 4) {
            radf4(ido, l1, from, to, tab(iw), tab(ix2), tab(ix3));
        } else if (ip == 2) {
            radf2(ido, l1, from, to, tab(iw));
        } else if (ip == 3) {
            radf3(ido, l1, from, to, tab(iw), tab(ix2));
        } else if (ip == 5) {
            radf5(ido, l1, from, to, tab(iw), tab(ix2), tab(ix3), tab(ix4));
        } else {
            // The general pass works in place on its first array (with the
            // second as scratch), so the roles of c and ch swap back.
            if (ido == 1) na = 1 - na;
            // For ido = 1 radfg expects its input in the second array, hence the toggle above.
            // With n = 7 the data in c is passed second, the result lands in ch, na becomes 0 and
            // the copy at the end brings it back to c.
            if (na == 0) {
                radfg(ido, ip, l1, idl1, c.data(), ch.data(), tab(iw));
                na = 1;
            } else {
                radfg(ido, ip, l1, idl1, ch.data(), c.data(), tab(iw));
                na = 0;
            }
        }
        l2 = l1;
    }
    if (na == 1) return;
    for (int i = 0; i < n; ++i) c[i] = ch[i];
}

void rfftb1(int n, std::span<float> c, std::span<float> ch, std::span<const float> wa, const RfftFactors& ifac) {
    const int nf = ifac[1];
    // Here the flag is flipped after a pass instead of before it, so it names the array that holds
    // the data at any time between passes, and 0 at the end means c.
    int na = 0;
    int l1 = 1;
    int iw = 1;
    auto tab = [&](int at) { return Table{wa.data() + (at - 1)}; };
    for (int k1 = 1; k1 <= nf; ++k1) {
        const int ip = ifac[k1 + 1];
        const int l2 = ip * l1;
        const int ido = n / l2;
        const int idl1 = ido * l1;
        float* from = na == 0 ? c.data() : ch.data();
        float* to = na == 0 ? ch.data() : c.data();
        const int ix2 = iw + ido, ix3 = ix2 + ido, ix4 = ix3 + ido;
        if (ip == 4) {
            radb4(ido, l1, from, to, tab(iw), tab(ix2), tab(ix3));
            na = 1 - na;
        } else if (ip == 2) {
            radb2(ido, l1, from, to, tab(iw));
            na = 1 - na;
        } else if (ip == 3) {
            radb3(ido, l1, from, to, tab(iw), tab(ix2));
            na = 1 - na;
        } else if (ip == 5) {
            radb5(ido, l1, from, to, tab(iw), tab(ix2), tab(ix3), tab(ix4));
            na = 1 - na;
        } else {
            radbg(ido, ip, l1, idl1, from, to, tab(iw));
            if (ido == 1) na = 1 - na;
        }
        l1 = l2;
        // Moves past the ip - 1 runs of this factor, in the order in which rffti1 wrote them.
        iw += (ip - 1) * ido;
    }
    if (na == 0) return;
    for (int i = 0; i < n; ++i) c[i] = ch[i];
}

void rfftf(RfftState& state, int n, std::span<float> r) {
    if (n <= 1) return;
    prepare(state, n);
    // Taken after prepare, which may reallocate work. r must hold at least n values and lie
    // outside state.work. As the scratch half is written during the transform, two calls must not
    // use one state at the same time.
    const std::span<float> work(state.work);
    rfftf1(n, r, work.first(n), work.subspan(n, n), state.ifac);
}

void rfftb(RfftState& state, int n, std::span<float> r) {
    if (n <= 1) return;
    // Shares the state with rfftf, so a round trip at one length builds the table once. The caller
    // divides by n to get the original values back.
    prepare(state, n);
    const std::span<float> work(state.work);
    rfftb1(n, r, work.first(n), work.subspan(n, n), state.ifac);
}

}  // namespace kestrel
