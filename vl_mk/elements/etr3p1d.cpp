// The stiffness of "tetra4".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etr3p1d_(const double* node, const double* cst, const i32* opt, double* out) {
  solid_stiffness<tetra4>(node, cst, opt, out);
}

} // namespace elements
