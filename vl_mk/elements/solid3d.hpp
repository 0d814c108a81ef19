// Kernels of the 3D solids and the element routines of "tetra4", "hexa8", "penta6", "tetra10",
// "hexa20" and "penta15". Every argument is an address; counts, options and flags are 32-bit.
// Arrays are column-major; DOF positions (ijt) and face node numbers (nloc) are 1-based. The
// kernels know no element: the routines hand them the element's reference tables.
#pragma once

#include "vl_mk/elements/element_routines.hpp"

namespace elements {

// Work capacities of the kernels: volume points of a load call, points and nodes of a face.
constexpr i32 max_volume_points = 27;
constexpr i32 max_face_points = 9;
constexpr i32 max_face_nodes = 9;

// Geometry at the np points of a volume (rdim 3) or of a face (rdim 2): df (rows the reference
// directions, columns x, y, z), its adjugate dfinv (volume), delta (signed det on a volume, the
// surface measure on a face). indice 1 or 2: gradients scaled by delta into G (3 x n x np);
// 2: point coordinates; 3 or more: adds into L (3 x np) the interpolated tractions T (3 x n,
// kind 1 or 3) and the pressures p (n, kind 2 or 3) along the unit normal t1 x t2.
void fobase_(const i32* ndim, const i32* rdim, const i32* n, const i32* ng, const i32* np,
             const double* N, const double* Ng, const double* dN, const double* dNg,
             const double* x, const double* y, const double* z, double* G, double* xp, double* yp,
             double* zp, double* delta, double* dfinv, double* df, const i32* indice, double* L,
             const double* T, const double* p, const i32* kind);

// Packed upper triangle of the 3n x 3n stiffness. Option 2 fills elas from E and nu; any other
// option reads the nine given coefficients from elas.
void er3c2c_(const i32* n, const i32* ng, const double* x, const double* y, const double* z,
             const i32* np, const i32* ijt, const double* poids, const double* N, const double* dN,
             const double* dNg, const i32* opt, const double* E, const double* nu, double* elas,
             double* out, double* delta, double* xp, double* yp, double* zp, double* G);

// Packed upper triangle of the consistent 3n x 3n mass of density rho.
void em3c2c_(const i32* n, const i32* ng, const double* x, const double* y, const double* z,
             const i32* np, const i32* ijt, const double* poids, const double* N, const double* dN,
             const double* rho, double* out, double* delta);

// Stresses (sxx, syy, szz, sxy, syz, sxz) at the n nodes from the displacements u, with dN the
// derivatives at the nodes; the law as for er3c2c_.
void ec3c2c_(const i32* n, const i32* ng, const double* x, const double* y, const double* z,
             const i32* ijt, const double* dN, const double* dNg, const i32* opt, const double* E,
             const double* nu, double* elas, double* sigmae, double* out, const double* u,
             double* delta, double* G);

// Load vector (3n) from the nodal volume forces V (3 x n) and, on the F faces of m nodes that
// the flags select, the tractions T (3 x m x F) and pressures p (m x F).
void es3c2c_(const i32* n, const i32* ng, const i32* F, const i32* mg, const i32* m,
             const i32* flags, const i32* np, const double* poids, const i32* q, const double* wf,
             const i32* nloc, const double* x, const double* y, const double* z, const double* V,
             const double* T, const double* p, const double* N, const double* Ng, const double* dN,
             const double* dNg, const double* dNf, const double* Nf, const double* Nfg, double* out,
             double* delta_face, double* delta);

// Load vector of a prism: as es3c2c_, faces 1 and 4 triangles of m_t nodes, the others
// quadrilaterals of m_q nodes; every face block has the stride of m_q nodes.
void es3d2c_(const i32* n, const i32* ng, const i32* F, const i32* mg_q, const i32* m_q,
             const i32* mg_t, const i32* m_t, const i32* flags, const i32* np, const double* poids,
             const i32* q_q, const i32* q_t, const double* w_q, const double* w_t, const i32* nloc,
             const double* x, const double* y, const double* z, const double* V, const double* T,
             const double* p, const double* N, const double* Ng, const double* dN,
             const double* dNg, const double* dN_q, const double* dN_t, const double* N_q,
             const double* Ng_q, const double* N_t, const double* Ng_t, double* delta_face,
             double* delta, double* out);

// Element routines: stiffness (nodeE, &ElemConstit[2], &ElemInteg[7], out), mass (nodeE,
// ElemConstit, option, out), load vector (nodeE, volume forces, face tractions, face pressures,
// face flags, out) and nodal stresses (nodeE, &ElemConstit[2], &ElemInteg[7], out,
// displacements). nodeE holds the n x, then the n y, then the n z coordinates.
void etr3p1d_(const double* node, const double* cst, const i32* opt, double* out);
void etr3q1d_(const double* node, const double* cst, const i32* opt, double* out);
void etr3r1d_(const double* node, const double* cst, const i32* opt, double* out);
void etr3p2c_(const double* node, const double* cst, const i32* opt, double* out);
void etr3q2c_(const double* node, const double* cst, const i32* opt, double* out);
void etr3r2c_(const double* node, const double* cst, const i32* opt, double* out);

void etm3p1d_(const double* node, const double* cst, const i32* opt, double* out);
void etm3q1d_(const double* node, const double* cst, const i32* opt, double* out);
void etm3r1d_(const double* node, const double* cst, const i32* opt, double* out);
void etm3p2c_(const double* node, const double* cst, const i32* opt, double* out);
void etm3q2c_(const double* node, const double* cst, const i32* opt, double* out);
void etm3r2c_(const double* node, const double* cst, const i32* opt, double* out);

void ets3p1d_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out);
void ets3q1d_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out);
void ets3r1d_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out);
void ets3p2c_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out);
void ets3q2c_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out);
void ets3r2c_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out);

void etc3p1d_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements);
void etc3q1d_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements);
void etc3r1d_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements);
void etc3p2c_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements);
void etc3q2c_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements);
void etc3r2c_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements);

} // namespace elements
