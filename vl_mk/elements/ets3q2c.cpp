// The load vector of "hexa20".
#include "vl_mk/elements/solid3d_routines.hpp"

namespace elements {

void ets3q2c_(const double* node, const double* volume, const double* faces,
              const double* pressures, const i32* flags, double* out) {
  solid_load<hexa20>(node, volume, faces, pressures, flags, out);
}

} // namespace elements
