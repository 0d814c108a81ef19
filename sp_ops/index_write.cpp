/*
 * Turns an operator text into a code and applies that code to a full column-major target at lists
 * of 1-based rows and columns. index_op picks the code, then write_elementwise combines data entry
 * by entry or scale_at applies one factor; both locate an entry through position. No index is
 * tested here, so callers must check both lists first.
 */
#include "sp_ops/index_write.hpp"

#include <cstring>

namespace sp_ops {

namespace {

// Linear position of 1-based (row, col), in 64 bits so large targets cannot wrap.
std::int64_t position(std::int64_t rows, std::int32_t row, std::int32_t col) {
  // With 10 rows, row 3 of column 2 gives (2 - 1) * 10 + 3 - 1 = 12.
  return (static_cast<std::int64_t>(col) - 1) * rows + row - 1;
}

} // namespace

IndexOp index_op(const char* text) {
  static const char* const words[] = {"+", "-", ".*", "./", "*", "/"};
  // The word order must match the enum: ".*" at k = 2 gives 3, IndexOp::times.
  for (int k = 0; k < 6; ++k) {
    if (std::strcmp(text, words[k]) == 0) return static_cast<IndexOp>(k + 1);
  }
  return IndexOp::assign;
}

void write_elementwise(IndexOp op, const Target& target, const double* data,
                       const double* data_imag, std::int64_t data_rows, std::int64_t data_cols,
                       const std::int32_t* I, const std::int32_t* J) {
  for (std::int64_t j = 0; j < data_cols; ++j) {
    for (std::int64_t i = 0; i < data_rows; ++i) {
      const std::int64_t d = j * data_rows + i;
      const std::int64_t p = position(target.rows, I[i], J[j]);
      double& t = target.real[p];
      switch (op) {
      case IndexOp::assign:
        t = data[d];
        // Complex data needs a target that already has an imaginary part.
        if (data_imag != nullptr) target.imag[p] = data_imag[d];
        break;
      case IndexOp::add:
        t += data[d];
        break;
      case IndexOp::subtract:
        t -= data[d];
        break;
      case IndexOp::times:
        t *= data[d];
        break;
      default:
        t /= data[d];
        break;
      }
    }
  }
}

void scale_at(IndexOp op, const Target& target, double factor, const std::int32_t* I,
              std::int64_t nI, const std::int32_t* J, std::int64_t nJ) {
  for (std::int64_t j = 0; j < nJ; ++j) {
    for (std::int64_t i = 0; i < nI; ++i) {
      double& t = target.real[position(target.rows, I[i], J[j])];
      if (op == IndexOp::scale) {
        t *= factor;
      } else {
        t /= factor;
      }
    }
  }
}

} // namespace sp_ops
