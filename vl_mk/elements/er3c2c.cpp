/*
 * Integrates the stiffness matrix of a solid element into a packed triangle. fobase_ supplies
 * gradients and delta at the integration points, then one pass adds the blocks that couple a
 * direction with itself and a second pass those that couple two directions.
 */
#include "vl_mk/elements/solid3d_parts.hpp"

namespace elements {

void er3c2c_(const i32* n, const i32* ng, const double* x, const double* y, const double* z,
             const i32* np, const i32* ijt, const double* poids, const double* N, const double* dN,
             const double* dNg, const i32* opt, const double* E, const double* nu, double* elas,
             double* out, double* delta, double* xp, double* yp, double* zp, double* G) {
  static double df[9];
  static double dfinv[9];
  // One factor per integration point, so *np may not exceed max_volume_points.
  static double scale[max_volume_points];
  const i32 nn = *n;
  const i32 P = *np;
  const i32 step = 3 * nn; // from one point to the next in G

  zero_fill(out, 3 * nn * (3 * nn + 1) / 2);
  fobase_(&volume_dim, &volume_dim, n, ng, np, N, N, dN, dNg, x, y, z, G, xp, yp, zp, delta, dfinv,
          df, &with_gradients, nullptr, nullptr, nullptr, &no_load);
  // For other options the caller's elas is used as it is.
  if (*opt == 2) isotropic_law(*E, *nu, elas);
  const double* e = elas;
  // G carries the factor delta: w / delta times two of them is w delta times true gradients.
  for (i32 l = 0; l < P; ++l)
    scale[l] = poids[l] / delta[l];

  // Within one direction the terms are symmetric in i and j, so i <= j covers them: with 4 nodes,
  // 3 * 10 = 30 entries.
  for (i32 j = 0; j < nn; ++j) {
    for (i32 i = 0; i <= j; ++i) {
      double* kxx = out + packed_index(ijt[i], ijt[j]);
      double* kyy = out + packed_index(ijt[nn + i], ijt[nn + j]);
      double* kzz = out + packed_index(ijt[2 * nn + i], ijt[2 * nn + j]);
      const double* gi = G + 3 * i;
      const double* gj = G + 3 * j;
      for (i32 l = 0; l < P; ++l, gi += step, gj += step) {
        const double f = scale[l];
        const double xx = gi[0] * gj[0];
        const double yy = gi[1] * gj[1];
        const double zz = gi[2] * gj[2];
        *kxx += f * (e[0] * xx + e[6] * yy + e[8] * zz);
        *kyy += f * (e[6] * xx + e[2] * yy + e[7] * zz);
        *kzz += f * (e[8] * xx + e[7] * yy + e[5] * zz);
      }
    }
  }

  // Across directions (i, j) and (j, i) are different entries, so both indices run over all nodes:
  // with 4 nodes, 3 * 16 = 48, which with the 30 above makes up the 78 of the triangle.
  for (i32 j = 0; j < nn; ++j) {
    for (i32 i = 0; i < nn; ++i) {
      double* kxy = out + packed_index(ijt[i], ijt[nn + j]);
      double* kxz = out + packed_index(ijt[i], ijt[2 * nn + j]);
      double* kyz = out + packed_index(ijt[nn + i], ijt[2 * nn + j]);
      const double* gi = G + 3 * i;
      const double* gj = G + 3 * j;
      for (i32 l = 0; l < P; ++l, gi += step, gj += step) {
        const double f = scale[l];
        *kxy += f * (e[6] * gi[1] * gj[0] + e[1] * gi[0] * gj[1]);
        *kxz += f * (e[8] * gi[2] * gj[0] + e[3] * gi[0] * gj[2]);
        *kyz += f * (e[7] * gi[2] * gj[1] + e[4] * gi[1] * gj[2]);
      }
    }
  }
}

} // namespace elements
