/*
 * Assembles a load vector: the volume forces first, then face after face, all into the same out.
 */
#include "vl_mk/elements/solid3d_parts.hpp"

namespace elements {

void es3c2c_(const i32* n, const i32* ng, const i32* F, const i32* mg, const i32* m,
             const i32* flags, const i32* np, const double* poids, const i32* q, const double* wf,
             const i32* nloc, const double* x, const double* y, const double* z, const double* V,
             const double* T, const double* p, const double* N, const double* Ng, const double* dN,
             const double* dNg, const double* dNf, const double* Nf, const double* Nfg, double* out,
             double* delta_face, double* delta) {
  volume_load(n, ng, np, poids, N, Ng, dN, dNg, x, y, z, V, out, delta);
  // One rule serves all faces, so they must share the same node count, shape functions and
  // integration points.
  const FaceRule face{m, mg, q, wf, dNf, Nf, Nfg};
  for (i32 f = 0; f < *F; ++f) {
    face_load(f, F, flags, face, *m, nloc, x, y, z, T, p, out, delta_face);
  }
}

} // namespace elements
