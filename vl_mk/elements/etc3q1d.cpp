// The nodal stresses of "hexa8".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etc3q1d_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements) {
  solid_stresses<hexa8>(node, law, opt, out, displacements);
}

} // namespace elements
