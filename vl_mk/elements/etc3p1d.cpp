// The nodal stresses of "tetra4".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void etc3p1d_(const double* node, const double* law, const i32* opt, double* out,
              const double* displacements) {
  solid_stresses<tetra4>(node, law, opt, out, displacements);
}

} // namespace elements
