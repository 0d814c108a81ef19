#include "vl_mk/law_rotation.hpp"

namespace frames {

void TransformLambda(const double* L, const double* Q, double* R) {
  // a(i, k): global component i of the local axis e(k).
  const double a11 = Q[0], a21 = Q[1], a31 = Q[2];
  const double a12 = Q[3], a22 = Q[4], a32 = Q[5];
  const double a13 = Q[6], a23 = Q[7], a33 = Q[8];
  // Column-major: column K of T is the local pair 11, 22, 33, 23, 13, 12; within a column, the
  // global pairs 11, 22, 33 on the first line, 23, 13, 12 on the second.
  // clang-format off
  const double T[36] = {
      a11 * a11,       a21 * a21,       a31 * a31,
      a21 * a31,       a11 * a31,       a11 * a21,
      a12 * a12,       a22 * a22,       a32 * a32,
      a22 * a32,       a12 * a32,       a12 * a22,
      a13 * a13,       a23 * a23,       a33 * a33,
      a23 * a33,       a13 * a33,       a13 * a23,
      2.0 * a12 * a13, 2.0 * a22 * a23, 2.0 * a32 * a33,
      a22 * a33 + a23 * a32, a12 * a33 + a13 * a32, a12 * a23 + a13 * a22,
      2.0 * a11 * a13, 2.0 * a21 * a23, 2.0 * a31 * a33,
      a21 * a33 + a23 * a31, a11 * a33 + a13 * a31, a11 * a23 + a13 * a21,
      2.0 * a11 * a12, 2.0 * a21 * a22, 2.0 * a31 * a32,
      a21 * a32 + a22 * a31, a11 * a32 + a12 * a31, a11 * a22 + a12 * a21};
  // clang-format on

  // Fixed-size products the compiler unrolls; nothing is allocated.
  // P = L T', then R = T P.
  double P[36];
  for (int J = 0; J < 6; ++J)
    for (int K = 0; K < 6; ++K) {
      double s = 0.0;
      for (int M = 0; M < 6; ++M)
        s += L[K + 6 * M] * T[J + 6 * M];
      P[K + 6 * J] = s;
    }
  for (int J = 0; J < 6; ++J)
    for (int I = 0; I < 6; ++I) {
      double s = 0.0;
      for (int K = 0; K < 6; ++K)
        s += T[I + 6 * K] * P[K + 6 * J];
      R[I + 6 * J] = s;
    }
}

} // namespace frames
