/*
 * Computes the geometry at the points of one volume or face and, depending on the mode, gradients,
 * point coordinates or load densities. At each point df is built first, and delta, the gradients
 * and the pressure normal derive from it. df and dfinv hold one point only and are overwritten by
 * the next, while delta, G, xp, yp, zp and L keep an entry per point.
 */
#include "vl_mk/elements/blas_ops.hpp"
#include "vl_mk/elements/solid3d.hpp"

#include <cmath>

namespace elements {
namespace {

// Entry (i, j), 1-based, of a 3 x 3 column-major array.
constexpr int at(int i, int j) {
  return (i - 1) + 3 * (j - 1);
}

// dfinv = adjugate of df (transposed cofactors, not divided by the determinant); returns det.
double adjugate(const double* df, double* dfinv) {
  auto d = [df](int i, int j) { return df[at(i, j)]; };
  dfinv[at(1, 1)] = d(2, 2) * d(3, 3) - d(2, 3) * d(3, 2);
  dfinv[at(2, 1)] = d(2, 3) * d(3, 1) - d(2, 1) * d(3, 3);
  dfinv[at(3, 1)] = d(2, 1) * d(3, 2) - d(2, 2) * d(3, 1);
  dfinv[at(1, 2)] = d(1, 3) * d(3, 2) - d(1, 2) * d(3, 3);
  dfinv[at(2, 2)] = d(1, 1) * d(3, 3) - d(3, 1) * d(1, 3);
  dfinv[at(3, 2)] = d(3, 1) * d(1, 2) - d(3, 2) * d(1, 1);
  dfinv[at(1, 3)] = d(1, 2) * d(2, 3) - d(1, 3) * d(2, 2);
  dfinv[at(2, 3)] = d(2, 1) * d(1, 3) - d(2, 3) * d(1, 1);
  dfinv[at(3, 3)] = d(1, 1) * d(2, 2) - d(2, 1) * d(1, 2);
  // Expansion down the first column of df, reusing the cofactors just stored. The sign is kept, so
  // a mirrored element gives a negative value.
  return d(1, 1) * dfinv[at(1, 1)] + d(2, 1) * dfinv[at(1, 2)] + d(3, 1) * dfinv[at(1, 3)];
}

// t1 x t2 of the first two rows of df; returns its length.
double face_normal(const double* df, double* nrm) {
  auto d = [df](int i, int j) { return df[at(i, j)]; };
  nrm[0] = d(1, 2) * d(2, 3) - d(1, 3) * d(2, 2);
  nrm[1] = d(1, 3) * d(2, 1) - d(1, 1) * d(2, 3);
  nrm[2] = d(1, 1) * d(2, 2) - d(1, 2) * d(2, 1);
  // Tangents (2,0,0) and (0,3,0) give the normal (0,0,6) and the length 6, the area scale of the
  // point.
  return std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
}

} // namespace

// Arrays of an unselected mode or load kind are not touched: volume_load passes null for G, xp,
// yp, zp and p.
void fobase_(const i32* ndim, const i32* rdim, const i32* n, const i32* ng, const i32* np,
             const double* N, const double* Ng, const double* dN, const double* dNg,
             const double* x, const double* y, const double* z, double* G, double* xp, double* yp,
             double* zp, double* delta, double* dfinv, double* df, const i32* indice, double* L,
             const double* T, const double* p, const i32* kind) {
  const blas_int nodes = *n;
  const blas_int geo_nodes = *ng;
  const blas_int r = *rdim;
  const i32 d = *ndim;
  const i32 mode = *indice;
  const bool tractions = *kind == 1 || *kind == 3;
  const bool pressure = *kind == 2 || *kind == 3;

  for (i32 l = 0; l < *np; ++l) {
    const double* dg = dNg + r * geo_nodes * l;
    for (blas_int i = 0; i < r; ++i) {
      df[i] = dot(geo_nodes, dg + i, r, x, 1);
      df[i + 3] = dot(geo_nodes, dg + i, r, y, 1);
      df[i + 6] = dot(geo_nodes, dg + i, r, z, 1);
    }
    double nrm[3];
    delta[l] = r == 3 ? adjugate(df, dfinv) : face_normal(df, nrm);

    if (mode == 1 || mode == 2) {
      for (i32 i = 0; i < *n; ++i) {
        const double* dn = dN + d * (i + *n * l);
        double* g = G + d * (i + *n * l);
        // With df = diag(2,3,4), dfinv is diag(12,8,6) and delta 24, so dn = (1,0,0) gives 12,
        // which is 24 times the true gradient 1/2. Needs rdim 3, since a face leaves dfinv unset.
        for (int k = 0; k < 3; ++k) {
          g[k] = dfinv[k] * dn[0] + dfinv[k + 3] * dn[1] + dfinv[k + 6] * dn[2];
        }
      }
    }
    if (mode >= 3) {
      const double* shape = N + nodes * l;
      double* load = L + 3 * l;
      // Loads accumulate, so the caller must zero L first.
      if (tractions) {
        for (int c = 0; c < 3; ++c)
          load[c] += dot(nodes, shape, 1, T + c, 3);
      }
      if (pressure) {
        const double pl = dot(nodes, shape, 1, p, 1);
        const double length = face_normal(df, nrm);
        // The normal is reduced to unit length because face_load multiplies by delta afterwards;
        // otherwise the area would count twice.
        for (int c = 0; c < 3; ++c)
          load[c] += nrm[c] / length * pl;
      }
    }
    if (mode == 2) {
      const double* shape = Ng + geo_nodes * l;
      xp[l] = dot(geo_nodes, shape, 1, x, 1);
      yp[l] = dot(geo_nodes, shape, 1, y, 1);
      zp[l] = dot(geo_nodes, shape, 1, z, 1);
    }
  }
}

} // namespace elements
