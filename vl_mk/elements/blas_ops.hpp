// Zero fill and dot product through the BLAS, in the forms the element kernels use.
#pragma once

#include "host/blas.hpp"

namespace elements {

// Sets `count` entries of `a` to 0: dcopy_ from a single zero with source increment 0.
inline void zero_fill(double* a, blas_int count) {
  static const double zero = 0.0;
  const blas_int none = 0;
  const blas_int one = 1;
  dcopy_(&count, &zero, &none, a, &one);
}

// Sum over k < count of x[k * incx] y[k * incy].
inline double dot(blas_int count, const double* x, blas_int incx, const double* y, blas_int incy) {
  return ddot_(&count, x, &incx, y, &incy);
}

} // namespace elements
