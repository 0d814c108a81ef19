// Pieces shared by the 3D solid kernels: packed positions, the isotropic law and the two parts
// of a load vector (volume forces, one loaded face).
#pragma once

#include "vl_mk/elements/blas_ops.hpp"
#include "vl_mk/elements/solid3d.hpp"

#include <cstdint>

namespace elements {

// Dimensions, fobase_ modes and load kinds, handed over by address.
inline constexpr i32 volume_dim = 3; // also the space dimension
inline constexpr i32 face_dim = 2;
inline constexpr i32 geometry_only = 0;
inline constexpr i32 with_gradients = 1;
inline constexpr i32 with_loads = 3;
inline constexpr i32 tractions_only = 1;
inline constexpr i32 no_load = 0;

// 0-based entry of the packed upper triangle holding the term of the 1-based DOF positions a, b.
inline std::int64_t packed_index(i32 a, i32 b) {
  const std::int64_t lo = a < b ? a : b;
  const std::int64_t hi = a < b ? b : a;
  return hi * (hi - 1) / 2 + lo - 1;
}

// elas = [d11, d12, d22, d13, d23, d33, G12, G23, G13] of the isotropic law of E and nu.
inline void isotropic_law(double E, double nu, double* elas) {
  const double mu = E / (2.0 * (1.0 + nu));
  const double lambda = nu * E / ((1.0 + nu) * (1.0 - 2.0 * nu));
  const double normal = lambda + 2.0 * mu;
  const double law[9] = {normal, lambda, normal, lambda, lambda, normal, mu, mu, mu};
  for (int k = 0; k < 9; ++k)
    elas[k] = law[k];
}

// Sets the 3n entries of out to the load of the nodal volume forces V (3 x n).
inline void volume_load(const i32* n, const i32* ng, const i32* np, const double* poids,
                        const double* N, const double* Ng, const double* dN, const double* dNg,
                        const double* x, const double* y, const double* z, const double* V,
                        double* out, double* delta) {
  static double density[3 * max_volume_points];
  static double df[9];
  static double dfinv[9];
  zero_fill(density, 3 * *np);
  fobase_(&volume_dim, &volume_dim, n, ng, np, N, Ng, dN, dNg, x, y, z, nullptr, nullptr, nullptr,
          nullptr, delta, dfinv, df, &with_loads, density, V, nullptr, &tractions_only);
  zero_fill(out, 3 * *n);
  for (i32 j = 0; j < *n; ++j) {
    for (int c = 0; c < 3; ++c) {
      for (i32 l = 0; l < *np; ++l) {
        out[3 * j + c] += N[j + *n * l] * poids[l] * delta[l] * density[c + 3 * l];
      }
    }
  }
}

// The rule and tables of one kind of face: m nodes (mg of them for the geometry), q points.
struct FaceRule {
  const i32* m;
  const i32* mg;
  const i32* q;
  const double* w;
  const double* dN;
  const double* N;
  const double* Ng;
};

// Adds into out the load of face f (0-based) of F: tractions when its traction flag is
// non-zero, the pressure when its pressure flag is, provided one of the two is positive. The
// face's blocks of T and p start after f blocks of `stride` nodes.
inline void face_load(i32 f, const i32* F, const i32* flags, const FaceRule& face, i32 stride,
                      const i32* nloc, const double* x, const double* y, const double* z,
                      const double* T, const double* p, double* out, double* delta) {
  const i32 a = flags[f];
  const i32 b = flags[*F + f];
  i32 kind = 0;
  if (a > 0) {
    kind = b == 0 ? 1 : 3;
  } else if (b > 0) {
    kind = a == 0 ? 2 : 3;
  } else {
    return;
  }

  static double density[3 * max_face_points];
  static double xf[max_face_nodes];
  static double yf[max_face_nodes];
  static double zf[max_face_nodes];
  static double df[9];
  const i32 m = *face.m;
  const i32* nodes = nloc + stride * f;
  for (i32 j = 0; j < m; ++j) {
    xf[j] = x[nodes[j] - 1];
    yf[j] = y[nodes[j] - 1];
    zf[j] = z[nodes[j] - 1];
  }
  zero_fill(density, 3 * *face.q);
  fobase_(&volume_dim, &face_dim, face.m, face.mg, face.q, face.N, face.Ng, face.dN, face.dN, xf,
          yf, zf, nullptr, nullptr, nullptr, nullptr, delta, nullptr, df, &with_loads, density,
          T + 3 * stride * f, p + stride * f, &kind);
  for (i32 j = 0; j < m; ++j) {
    double* node_out = out + 3 * (nodes[j] - 1);
    for (int c = 0; c < 3; ++c) {
      for (i32 l = 0; l < *face.q; ++l) {
        node_out[c] += face.N[j + m * l] * delta[l] * face.w[l] * density[c + 3 * l];
      }
    }
  }
}

} // namespace elements
