/*
 * Builds orthonormal local frames and applies them to matrices. basis relies on dot, cross and
 * basis_clean, and a basis of its form can serve as the X of x_k_x. That routine works in two
 * stages, columns into a work matrix and then rows into the result, and applies the offset of each
 * node after its triplets are rotated.
 */
#include "vl_mk/frames.hpp"

#include "host/mex_host.hpp"

#include <cmath>
#include <vector>

namespace frames {

namespace {

using i64 = std::int64_t;

constexpr double short_vector = 1e-16; // squared lengths below this give no direction
constexpr double noise = 1e-13;        // basis_clean threshold

// v -= (e . v) e
void remove_component(const double* e, double* v) {
  const double p = dot(e, v);
  for (int k = 0; k < 3; ++k)
    v[k] -= p * e[k];
}

// dst[k step] = src[0] X(0, k) + src[step] X(1, k) + src[2 step] X(2, k): one line of a triplet
// combined with X.
void rotate_triplet(const double* X, const double* src, i64 src_step, double* dst, i64 dst_step) {
  // Each result is the dot product of the triplet with column k of X, that is, its component along
  // the local axis e(k+1).
  const double u0 = src[0], u1 = src[src_step], u2 = src[2 * src_step];
  for (int k = 0; k < 3; ++k)
    dst[k * dst_step] = u0 * X[3 * k] + u1 * X[1 + 3 * k] + u2 * X[2 + 3 * k];
}

// r += d x u on one line: u the translation triplet, r the rotation triplet, entries `step` apart.
void add_offset(const double* d, const double* u, double* r, i64 step) {
  // For d = (0, 0, 2) and u = (1, 0, 0) only the second rotation entry changes, by 2.
  r[0] = r[0] - d[2] * u[step] + d[1] * u[2 * step];
  r[step] = r[step] + d[2] * u[0] - d[0] * u[2 * step];
  r[2 * step] = r[2 * step] - d[1] * u[0] + d[0] * u[step];
}

} // namespace

void basis(const double* x, const double* y, double* out) {
  double e1[3], e2[3], e3[3];
  double s = dot(x, x);
  // Written as a negated comparison so that a NaN length is divided through and shows in the
  // result, where a plain test would replace it by the default axis.
  if (!(s < short_vector)) {
    const double length = std::sqrt(s);
    for (int k = 0; k < 3; ++k)
      e1[k] = x[k] / length;
  } else {
    e1[0] = 1.0;
    e1[1] = e1[2] = 0.0;
    // The threshold for y below scales with s; resetting s to 1 keeps it meaningful when x was too
    // short.
    s = 1.0;
  }

  for (int k = 0; k < 3; ++k)
    e2[k] = y[k];
  remove_component(e1, e2);
  // The limit is relative to x: with |x| = 10 it is 1e-14, so a part of y shorter than 1e-7 gives
  // no direction.
  if (dot(e2, e2) < short_vector * s) {
    // The smallest component of a unit vector is at most 1/sqrt(3), so at least 2/3 of the squared
    // length survives the projection and the division below is well defined. Ties keep the lower
    // axis: e1 = (0, 0, 1) gives e2 = (1, 0, 0).
    int axis = 0;
    for (int a = 1; a < 3; ++a)
      if (std::fabs(e1[a]) < std::fabs(e1[axis])) axis = a;
    for (int k = 0; k < 3; ++k)
      e2[k] = k == axis ? 1.0 : 0.0;
    remove_component(e1, e2);
  }
  const double length = std::sqrt(dot(e2, e2));
  for (int k = 0; k < 3; ++k)
    e2[k] /= length;
  cross(e1, e2, e3);

  // The output is written last, so it may share storage with x or y.
  for (int k = 0; k < 3; ++k) {
    out[k] = e1[k];
    out[3 + k] = e2[k];
    out[6 + k] = e3[k];
  }
  basis_clean(out);
}

void basis_clean(double* b) {
  for (int k = 0; k < 9; ++k)
    if (std::fabs(b[k]) < noise) b[k] = 0.0;
}

double dot(const double* a, const double* b) {
  double s = 0.0;
  s += a[0] * b[0];
  s += a[1] * b[1];
  s += a[2] * b[2];
  return s;
}

void cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

void Inv3(const double* A, double* B) {
  B[0] = A[4] * A[8] - A[5] * A[7];
  B[3] = A[5] * A[6] - A[3] * A[8];
  B[6] = A[3] * A[7] - A[4] * A[6];
  B[1] = A[7] * A[2] - A[8] * A[1];
  B[4] = A[8] * A[0] - A[6] * A[2];
  B[7] = A[6] * A[1] - A[7] * A[0];
  B[2] = A[1] * A[5] - A[2] * A[4];
  B[5] = A[2] * A[3] - A[0] * A[5];
  B[8] = A[0] * A[4] - A[1] * A[3];
  // The determinant reuses the cofactors already in B. A zero determinant makes the inverse
  // infinite, which ends the call.
  const double inverse = 1.0 / (A[0] * B[0] + A[1] * B[3] + A[2] * B[6]);
  host::require(std::isfinite(inverse), "Singular matrix");
  for (int k = 0; k < 9; ++k)
    B[k] *= inverse;
}

void x_k_x(const double* X, const double* K, double* Z, const double* offset, std::int32_t type,
           i64 M, i64 N) {
  // Zero filling matters for columns past the last whole triplet, which the loop below never
  // writes.
  std::vector<double> W(static_cast<std::size_t>(M * N), 0.0);

  if (type != 2) {
    const double* d = offset;
    for (i64 t = 0; 3 * t + 2 < N; ++t) {
      for (i64 i = 0; i < M; ++i)
        rotate_triplet(X, K + i + 3 * t * M, M, &W[i + 3 * t * M], M);
      // Odd triplets are the second half of a 6-DOF node. They use the already rotated triplet
      // before them, and d moves on once per node.
      if (t % 2 == 1 && offset != nullptr) {
        for (i64 i = 0; i < M; ++i)
          add_offset(d, &W[i + 3 * (t - 1) * M], &W[i + 3 * t * M], M);
        d += 3;
      }
    }
  }
  if (type == 1) {
    for (i64 k = 0; k < M * N; ++k)
      Z[k] = W[k];
    return;
  }
  // The row stage reads W, so type 2, which has no column stage, passes K through unchanged.
  if (type == 2)
    for (i64 k = 0; k < M * N; ++k)
      W[k] = K[k];

  // The rows run over the same nodes again, so the offsets restart at the first triple.
  const double* d = offset;
  for (i64 t = 0; 3 * t + 2 < M; ++t) {
    for (i64 j = 0; j < N; ++j)
      rotate_triplet(X, &W[3 * t + j * M], 1, Z + 3 * t + j * M, 1);
    if (t % 2 == 1 && offset != nullptr) {
      for (i64 j = 0; j < N; ++j)
        add_offset(d, Z + 3 * (t - 1) + j * M, Z + 3 * t + j * M, 1);
      d += 3;
    }
  }
}

} // namespace frames
