// The nodal stresses of "penta15".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etc3r2c_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements) {
  solid_stresses<penta15>(node, law, opt, out, displacements);
}

} // namespace elements
