// Rotation of 6 x 6 constitutive laws in Voigt form (order 11, 22, 33, 23, 13, 12, engineering
// shear strains) from a local frame to global axes.
#pragma once

namespace frames {

// R = T L T', T the stress transformation built from the LocalBasis Q (column k the local axis
// e(k+1) in global coordinates): a law L given in the frame of Q becomes R in global axes. L and
// R are 6 x 6 column-major; R must not alias L.
void TransformLambda(const double* L, const double* Q, double* R);

} // namespace frames
