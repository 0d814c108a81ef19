// The index form of "setinput": writes, accumulates, multiplies or divides a full double target
// at given 1-based rows and columns. Kernels: the caller has checked every index.
#pragma once

#include <cstdint>

namespace sp_ops {

// Operator codes of the index form, in the order their texts are compared.
enum class IndexOp : int { assign = 0, add, subtract, times, divide, scale, divide_all };

// The operator named by `text`; any text other than the six operators assigns.
IndexOp index_op(const char* text);

// A full column-major double target of `rows` rows; `imag` is null for a real target.
struct Target {
  double* real;
  double* imag;
  std::int64_t rows;
};

// Element-wise forms (assign to divide): data element (i, j) of the data_rows x data_cols data
// goes to target row I[i], column J[j]; `data_imag` (null for real data) is only assigned.
void write_elementwise(IndexOp op, const Target& target, const double* data,
                       const double* data_imag, std::int64_t data_rows, std::int64_t data_cols,
                       const std::int32_t* I, const std::int32_t* J);

// Scaling forms ("*", "/"): every target element at rows I[0..nI), columns J[0..nJ) is
// multiplied or divided by `factor`.
void scale_at(IndexOp op, const Target& target, double factor, const std::int32_t* I,
              std::int64_t nI, const std::int32_t* J, std::int64_t nJ);

} // namespace sp_ops
