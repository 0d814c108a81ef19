// The load vector of "penta6".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void ets3r1d_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out) {
  prism_load<penta6>(node, volume, faces, pressures, flags, out);
}

} // namespace elements
