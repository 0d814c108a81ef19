// The mass of "tetra10".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etm3p2c_(const double* node, const double* cst, const i32* opt, double* out) {
  solid_mass<tetra10>(node, cst, opt, out);
}

} // namespace elements
