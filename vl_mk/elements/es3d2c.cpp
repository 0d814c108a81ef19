/*
 * Assembles the load vector of an element with both triangular and quadrilateral faces: volume
 * forces first, then each face with the rule of its shape, all into the same out.
 */
#include "vl_mk/elements/solid3d_parts.hpp"

namespace elements {

void es3d2c_(const i32* n, const i32* ng, const i32* F, const i32* mg_q, const i32* m_q,
             const i32* mg_t, const i32* m_t, const i32* flags, const i32* np, const double* poids,
             const i32* q_q, const i32* q_t, const double* w_q, const double* w_t, const i32* nloc,
             const double* x, const double* y, const double* z, const double* V, const double* T,
             const double* p, const double* N, const double* Ng, const double* dN,
             const double* dNg, const double* dN_q, const double* dN_t, const double* N_q,
             const double* Ng_q, const double* N_t, const double* Ng_t, double* delta_face,
             double* delta, double* out) {
  volume_load(n, ng, np, poids, N, Ng, dN, dNg, x, y, z, V, out, delta);
  const FaceRule quadrilateral{m_q, mg_q, q_q, w_q, dN_q, N_q, Ng_q};
  const FaceRule triangle{m_t, mg_t, q_t, w_t, dN_t, N_t, Ng_t};
  for (i32 f = 0; f < *F; ++f) {
    const bool triangular = f == 0 || f == 3; // faces 1 and 4
    // *m_q goes in beside nloc for triangles too, while the triangle rule brings its own node
    // count m_t.
    face_load(f, F, flags, triangular ? triangle : quadrilateral, *m_q, nloc, x, y, z, T, p, out,
              delta_face);
  }
}

} // namespace elements
