// The stiffness of "penta15".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etr3r2c_(const double* node, const double* cst, const i32* opt, double* out) {
  solid_stiffness<penta15>(node, cst, opt, out);
}

} // namespace elements
