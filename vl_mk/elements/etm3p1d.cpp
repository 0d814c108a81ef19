// The mass of "tetra4".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etm3p1d_(const double* node, const double* cst, const i32* opt, double* out) {
  solid_mass<tetra4>(node, cst, opt, out);
}

} // namespace elements
