/*
 * Integrates the mass matrix of a solid element into a packed triangle, with the geometry taken
 * from fobase_.
 */
#include "vl_mk/elements/solid3d_parts.hpp"

namespace elements {

void em3c2c_(const i32* n, const i32* ng, const double* x, const double* y, const double* z,
             const i32* np, const i32* ijt, const double* poids, const double* N, const double* dN,
             const double* rho, double* out, double* delta) {
  static double df[9];
  static double dfinv[9];
  const i32 nn = *n;

  // The loop below only adds, and entries that couple different directions are not touched there,
  // so they get their zeros here. With 4 nodes the triangle has 12 * 13 / 2 = 78 entries.
  zero_fill(out, 3 * nn * (3 * nn + 1) / 2);
  fobase_(&volume_dim, &volume_dim, n, ng, np, N, N, dN, dN, x, y, z, nullptr, nullptr, nullptr,
          nullptr, delta, dfinv, df, &geometry_only, nullptr, nullptr, nullptr, &no_load);

  for (i32 j = 0; j < nn; ++j) {
    for (i32 i = 0; i <= j; ++i) {
      double* mxx = out + packed_index(ijt[i], ijt[j]);
      double* myy = out + packed_index(ijt[nn + i], ijt[nn + j]);
      double* mzz = out + packed_index(ijt[2 * nn + i], ijt[2 * nn + j]);
      for (i32 l = 0; l < *np; ++l) {
        const double v = N[j + nn * l] * N[i + nn * l] * poids[l] * delta[l] * *rho;
        *mxx += v;
        *myy += v;
        *mzz += v;
      }
    }
  }
}

} // namespace elements
