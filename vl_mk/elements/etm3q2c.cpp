// The mass of "hexa20".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etm3q2c_(const double* node, const double* cst, const i32* opt, double* out) {
  solid_mass<hexa20>(node, cst, opt, out);
}

} // namespace elements
