/*
 * Computes stresses at the nodes: for each node it builds in sigmae the 6 x dofs matrix that takes
 * displacements to stresses, then multiplies it by u into out.
 */
#include "vl_mk/elements/solid3d_parts.hpp"

namespace elements {

void ec3c2c_(const i32* n, const i32* ng, const double* x, const double* y, const double* z,
             const i32* ijt, const double* dN, const double* dNg, const i32* opt, const double* E,
             const double* nu, double* elas, double* sigmae, double* out, const double* u,
             double* delta, double* G) {
  static double df[9];
  static double dfinv[9];
  const i32 nn = *n;
  const blas_int dofs = 3 * nn;

  // The points are the nodes themselves.
  fobase_(&volume_dim, &volume_dim, n, ng, n, nullptr, nullptr, dN, dNg, x, y, z, G, nullptr,
          nullptr, nullptr, delta, dfinv, df, &with_gradients, nullptr, nullptr, nullptr, &no_load);
  // With any other option elas must arrive filled.
  if (*opt == 2) isotropic_law(*E, *nu, elas);
  const double* e = elas;

  for (i32 l = 0; l < nn; ++l) {
    double* s = sigmae + 6 * dofs * l;
    const double D = delta[l];
    for (i32 j = 0; j < nn; ++j) {
      const double* g = G + 3 * (j + nn * l);
      // Stress rows run xx, yy, zz, xy, yz, xz. G holds gradients times delta, hence the division
      // by D below.
      const double column[3][6] = {
          {e[0] * g[0], e[1] * g[0], e[3] * g[0], e[6] * g[1], 0.0, e[8] * g[2]},
          {e[1] * g[1], e[2] * g[1], e[4] * g[1], e[6] * g[0], e[7] * g[2], 0.0},
          {e[3] * g[2], e[4] * g[2], e[5] * g[2], 0.0, e[7] * g[1], e[8] * g[0]}};
      for (int c = 0; c < 3; ++c) {
        // ijt counts degrees of freedom from 1.
        double* d = s + 6 * (ijt[c * nn + j] - 1);
        for (int k = 0; k < 6; ++k)
          d[k] = column[c][k] / D;
      }
    }
    // Stride 6 walks along row k of the matrix.
    for (int k = 0; k < 6; ++k)
      out[k + 6 * l] = dot(dofs, s + k, 6, u, 1);
  }
}

} // namespace elements
