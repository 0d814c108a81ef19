// The few BLAS routines the kernels call, through the standard interface with every argument by
// address. The integer width is one build setting (VL_BLAS_INT64) used for every call: it must
// match the BLAS that the host loads (32-bit for Debian's).
#pragma once

#include <cstdint>

#ifdef VL_BLAS_INT64
using blas_int = std::int64_t;
#else
using blas_int = std::int32_t;
#endif

extern "C" {
void daxpy_(const blas_int* n, const double* alpha, const double* x, const blas_int* incx,
            double* y, const blas_int* incy);
void dger_(const blas_int* m, const blas_int* n, const double* alpha, const double* x,
           const blas_int* incx, const double* y, const blas_int* incy, double* a,
           const blas_int* lda);
double ddot_(const blas_int* n, const double* x, const blas_int* incx, const double* y,
             const blas_int* incy);
void dcopy_(const blas_int* n, const double* x, const blas_int* incx, double* y,
            const blas_int* incy);
}
