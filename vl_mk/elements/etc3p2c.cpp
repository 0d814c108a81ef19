// The nodal stresses of "tetra10".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etc3p2c_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements) {
  solid_stresses<tetra10>(node, law, opt, out, displacements);
}

} // namespace elements
