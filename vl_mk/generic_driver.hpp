// The generic element driver: vl_mk "matrixintegrat".
#pragma once

#include <mex.h>

namespace generic {

// vl_mk("matrixintegrat", element, NodePos, Node, point, integ, constit, gstate, DofMap,
// InfoAtNode, EltConst [, def]) returns the element matrices of one generic element (1-based
// number); vl_mk("matrixintegrat", DofPos, ..., EltConst, def, K, AssemblyInfo) adds the
// element matrices of every column of DofPos into the sparse matrix K and their right-hand sides
// into column 2 of def, in place, or with AssemblyInfo(2) = -1 writes the element energies into
// K.Ener (K then a structure with cEGI and Ener).
void matrixintegrat(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

} // namespace generic
