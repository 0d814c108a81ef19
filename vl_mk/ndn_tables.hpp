// Shape-derivative tables of generic elements: NDNSwitch for every NDN method, the checks that
// let it trust its arguments, and the vl_mk command "buildndn".
#pragma once

#include "vl_mk/elt_const.hpp"

#include <mex.h>

#include <cstdint>

namespace generic {

// The reference tables of an integration rule, each Nw x nShape column-major, entry (j, i)
// belonging to shape function i at point j. Ns and Nt have no data for a rule without that
// direction.
struct ShapeTables {
  DoubleArray N, Nr, Ns, Nt;
  std::int64_t Nw = 0;
  std::int64_t nShape = 0;
};

// Ends the call when NDNSwitch cannot run `method` on these arguments: first the conditions of
// the NDN methods themselves, with their messages and in their order ("Error use rule 23 for
// local basis support", "3D integration rules called for 2D element", "Quadratic rule only
// implemented for beam1", "Error EC.w is needed", "Not a supported NDN method"), then that the
// tables the method reads are there and hold Nw x nShape doubles, and that the node block (one
// row per node) has the rows and columns the method reads. Call it before every NDNSwitch.
void check_NDNSwitch(std::int32_t method, const ShapeTables& tables, const DoubleArray& node,
                     const EC& ec);

// Ends the call when an output NDNSwitch writes for `method` is too small or not double: jdet
// (Nw entries), NDN (the rows written: nShape, nNode for method 32; the method's blocks of Nw
// columns), and bas and J when they have data (4 or 9 rows for methods 12 and 23, 4 for J; Nw
// columns).
void check_NDN_outputs(std::int32_t method, const ShapeTables& tables, std::int64_t nNode,
                       const DoubleArray& jdet, const DoubleArray& NDN, const DoubleArray& bas,
                       const DoubleArray& J);

// Fills jdet (Nw), NDN and, when not null, bas and J for the element whose node block `node`
// has nNode rows (columns x, y, z, then nodal fields; EC word 0 names the orientation columns,
// word 8 the weight column of w). Method 0 computes nothing. Checks nothing: see
// check_NDNSwitch and check_NDN_outputs.
void NDNSwitch(std::int32_t method, const double* N, const double* Nr, const double* Ns,
               const double* Nt, const double* node, double* jdet, double* NDN, std::int64_t Nw,
               std::int64_t nNode, std::int64_t nShape, double* bas, double* J, EC ec);

// vl_mk("buildndn", method, EltConst, nodes [, codes]): NDNSwitch on the caller's arrays,
// writing EltConst.jdet, NDN, bas and J in place.
void buildndn(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

} // namespace generic
