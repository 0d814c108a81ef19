// The load vector of "penta15".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void ets3r2c_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out) {
  prism_load<penta15>(node, volume, faces, pressures, flags, out);
}

} // namespace elements
