// The load vector of "hexa8".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void ets3q1d_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out) {
  solid_load<hexa8>(node, volume, faces, pressures, flags, out);
}

} // namespace elements
