// The four element routines of a 3D solid, written once over the element's reference tables
// (solid3d_tables.hpp). Each instance keeps its own static work arrays and law array; the
// routine does no arithmetic of its own beyond choosing the law.
#pragma once

#include "vl_mk/elements/solid3d.hpp"
#include "vl_mk/elements/solid3d_tables.hpp"

namespace elements {

// The law handed to the kernel: the routine's own array, which the kernel fills from E and nu
// under option 2, or else the nine given coefficients, which the kernel only reads.
inline double* law_array(const i32* opt, double* own, const double* given) {
  return *opt == 2 ? own : const_cast<double*>(given);
}

template <class E>
void solid_stiffness(const double* node, const double* cst, const i32* opt, double* out) {
  static double elas[9];
  static double delta[E::P];
  static double xp[E::P];
  static double yp[E::P];
  static double zp[E::P];
  static double grad[3 * E::n * E::P];
  er3c2c_(&E::n, &E::n, node, node + E::n, node + 2 * E::n, &E::P, E::ijt, E::poids, E::N, E::dN,
          E::dN, opt, cst, cst + 1, law_array(opt, elas, cst), out, delta, xp, yp, zp, grad);
}

// The option is not read: the mass needs the density alone.
template <class E> void solid_mass(const double* node, const double* cst, const i32*, double* out) {
  static double delta[E::P];
  em3c2c_(&E::n, &E::n, node, node + E::n, node + 2 * E::n, &E::P, E::ijt, E::poids, E::N, E::dN,
          cst, out, delta);
}

template <class E>
void solid_load(const double* node, const double* volume, const double* faces,
                const double* pressures, const i32* flags, double* out) {
  static double face_delta[E::q];
  static double delta[E::P];
  es3c2c_(&E::n, &E::n, &E::F, &E::m, &E::m, flags, &E::P, E::poids, &E::q, E::face_poids, E::nloc,
          node, node + E::n, node + 2 * E::n, volume, faces, pressures, E::N, E::N, E::dN, E::dN,
          E::face_dN, E::face_N, E::face_N, out, face_delta, delta);
}

template <class E>
void prism_load(const double* node, const double* volume, const double* faces,
                const double* pressures, const i32* flags, double* out) {
  static double face_delta[E::q > E::q_t ? E::q : E::q_t];
  static double delta[E::P];
  es3d2c_(&E::n, &E::n, &E::F, &E::m, &E::m, &E::m_t, &E::m_t, flags, &E::P, E::load_poids, &E::q,
          &E::q_t, E::quad_poids, E::tri_poids, E::nloc, node, node + E::n, node + 2 * E::n, volume,
          faces, pressures, E::N, E::N, E::dN, E::dN, E::quad_dN, E::tri_dN, E::quad_N, E::quad_N,
          E::tri_N, E::tri_N, face_delta, delta, out);
}

template <class E>
void solid_stresses(const double* node, const double* cst, const i32* opt, double* out,
                    const double* displacements) {
  static double elas[9];
  static double delta[E::n];
  static double grad[3 * E::n * E::n];
  static double sigmae[6 * 3 * E::n * E::n];
  ec3c2c_(&E::n, &E::n, node, node + E::n, node + 2 * E::n, E::ijt, E::dN_nodes, E::dN_nodes, opt,
          cst, cst + 1, law_array(opt, elas, cst), sigmae, out, displacements, delta, grad);
}

} // namespace elements
