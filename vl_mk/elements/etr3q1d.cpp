// The stiffness of "hexa8".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etr3q1d_(const double* node, const double* cst, const i32* opt, double* out) {
  solid_stiffness<hexa8>(node, cst, opt, out);
}

} // namespace elements
