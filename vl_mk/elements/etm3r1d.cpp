// The mass of "penta6".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etm3r1d_(const double* node, const double* cst, const i32* opt, double* out) {
  solid_mass<penta6>(node, cst, opt, out);
}

} // namespace elements
