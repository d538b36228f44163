// Singular value decomposition X = U S V' of a real n x p matrix, after
// LINPACK's DSVDC/SSVDC: Householder bidiagonalisation, implicitly shifted QR
// sweeps and ordering, with the plane-rotation helpers it is built on.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

namespace kestrel {

// A column-major matrix that carries its shape: `rows` is also the leading
// dimension. Entries are addressed 0-based.
template <class T>
struct MatrixRef {
    T* data = nullptr;
    int rows = 0;
    int cols = 0;

    T& operator()(int i, int j) const { return data[i + static_cast<std::ptrdiff_t>(j) * rows]; }
    // A matrix without rows may have no storage: its columns are all empty.
    T* col(int j) const { return data ? data + static_cast<std::ptrdiff_t>(j) * rows : data; }

    // A read-only view of the same matrix.
    template <class U>
    requires(std::is_same_v<U, const T> && !std::is_const_v<T>) operator MatrixRef<U>() const {
        return {data, rows, cols};
    }
};

// Decomposes the first n rows and p columns of x (destroyed). job: tens digit
// 0 no U, 1 all n columns of U, 2 or more the first min(n, p); units digit
// non-zero computes V. s needs min(n + 1, p) entries (p + 1 when n > p), e
// needs p. Returns info: 0 when every singular value converged, otherwise the
// order of the part of the bidiagonal matrix left undiagonalised after 30 QR
// steps without convergence. Input that is not finite returns
// min(n + 1, p) at once with s and e set to NaN; input so large or so small
// that its squares would overflow or underflow is scaled by a power of two
// first, which leaves every other result unchanged.
int svdr8(MatrixRef<double> x, int n, int p, std::span<double> s, std::span<double> e, MatrixRef<double> u,
          MatrixRef<double> v, int job);
int svdr4(MatrixRef<float> x, int n, int p, std::span<float> s, std::span<float> e, MatrixRef<float> u,
          MatrixRef<float> v, int job);

// Builds the rotation (c, s) that turns (a, b) into (r, 0); a becomes r and b
// the value from which c and s can be recovered (first BLAS formulation).
void dgivenstransform1(double& a, double& b, double& c, double& s);
void sgivenstransform1(float& a, float& b, float& c, float& s);

// x(i) = c x(i) + s y(i), y(i) = c y(i) - s x(i) over n contiguous entries.
void dvectorrotate1(int n, double* x, double* y, double c, double s);
void svectorrotate1(int n, float* x, float* y, float c, float s);

// Exchanges n contiguous entries of x and y.
void dvectorswap1(int n, double* x, double* y);
void svectorswap1(int n, float* x, float* y);

}  // namespace kestrel
