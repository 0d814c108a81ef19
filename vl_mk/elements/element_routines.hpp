// Argument forms of the classical element routines. Every argument is an address; integers are
// 32-bit; each routine writes its result into its output column. The driver binds a routine to
// the addresses of one element call through the form templates of vl_mk_subs.cpp.
#pragma once

#include <cstdint>

namespace elements {

using i32 = std::int32_t;

// Stiffness and mass: (nodeE, law or constit column, option, out).
using RoutineK = void (*)(const double* node, const double* cst, const i32* opt, double* out);
// MITC4 stiffness: (nodeE, law, options, mitcinit table, nodal normals, out).
using RoutineKmit = void (*)(const double* node, const double* cst, const i32* opt,
                             const double* table, const double* normals, double* out);
// Fourier element stiffness: (harmonic, nodeE, &nodeE[9], &Cst[2], &Cst[3], out).
using RoutineKq9 = void (*)(const i32* opt, const double* node, const double* node_y,
                            const double* law, const double* nu, double* out);
// Fourier element mass: (harmonic, nodeE, &nodeE[9], constit, out).
using RoutineMq9 = void (*)(const i32* opt, const double* node, const double* node_y,
                            const double* cst, double* out);
// 3D and simple 2D loads: (nodeE, volume forces, face loads, pressures, load flags, out).
using RoutineL3 = void (*)(const double* node, const double* volume, const double* faces,
                           const double* pressures, const i32* flags, double* out);
// Plane and axisymmetric loads with temperatures.
using RoutineL2 = void (*)(const double* node, const double* volume, const double* faces,
                           const double* pressures, const i32* flags, const double* expansion,
                           const double* temperatures, const double* law, const i32* opt,
                           double* out);
// Plate pressure load: (nodeE, nodal pressures, out).
using RoutineLdk = void (*)(const double* node, const double* pressures, double* out);
// MITC4 load: (nodeE, nodal forces, options, mitcinit table, nodal normals, out).
using RoutineLmit = void (*)(const double* node, const double* forces, const i32* opt,
                             const double* table, const double* normals, double* out);
// 3D stresses: (nodeE, law, option, out, displacements).
using RoutineS3 = void (*)(const double* node, const double* law, const i32* opt, double* out,
                           const double* displacements);
// Plate and simple 2D stresses: (nodeE, law, option, displacements, out).
using RoutineSs = void (*)(const double* node, const double* law, const i32* opt,
                           const double* displacements, double* out);
// 2D stresses with temperatures: (nodeE, law, option, displacements, expansion, temperatures,
// out).
using RoutineS2 = void (*)(const double* node, const double* law, const i32* opt,
                           const double* displacements, const double* expansion,
                           const double* temperatures, double* out);

} // namespace elements
