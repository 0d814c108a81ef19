// Local frames and basis change. This unit is compiled into every plug-in that needs it (vl_mk
// and sp_ops) from this one source, so it depends on the host layer only.
//
// A LocalBasis is 9 doubles, a 3 x 3 matrix stored column by column: column k is the unit vector
// e(k+1) in global coordinates.
#pragma once

#include <cstdint>

namespace frames {

// Orthonormal right-handed LocalBasis into `out`: e1 along x, e2 from y made orthogonal to e1,
// e3 = e1 x e2, cleaned by basis_clean. A short x gives e1 = (1, 0, 0); a y with no part
// orthogonal to e1 is replaced by the axis along which e1 is smallest.
void basis(const double* x, const double* y, double* out);

// Sets to 0 the entries of the 9 values of `b` below 1e-13 in magnitude (rounding noise).
void basis_clean(double* b);

// out = a x b; out must not alias a or b.
void cross(const double* a, const double* b, double* out);

// a . b of two 3-vectors, summed over components 0, 1, 2 in that order.
double dot(const double* a, const double* b);

// B = inverse of the 3 x 3 matrix A (either storage order, B in the same); B must not alias A.
// Ends the call with "Singular matrix" when the determinant has no finite inverse.
void Inv3(const double* A, double* B);

// Basis change of the M x N column-major matrix K on consecutive 3-DOF triplets, with T the
// block-diagonal matrix carrying X on every 3 x 3 diagonal block: type 1 Z = K T, type 2
// Z = T' K, any other type Z = T' K T. Rows and columns past the last whole triplet are not
// combined: type 1 leaves such columns of Z 0, types other than 1 do not write such rows.
// `offset`, when not null, holds one triple (d0, d1, d2) per 6-DOF node: after the rotation the
// second triplet of every node (rotations) receives d x (first triplet), on columns and on rows,
// so it must hold 3 * (max(M, N) / 6) values. Z must not alias K.
void x_k_x(const double* X, const double* K, double* Z, const double* offset, std::int32_t type,
           std::int64_t M, std::int64_t N);

} // namespace frames
