// "setinput": writes into arrays the caller holds: a block at a linear offset with a counter
// advanced in place, appends that grow the target, a strided read back, writes at given rows
// and columns, and the replacement of one cell.
#include "host/mex_host.hpp"
#include "sp_ops/commands.hpp"
#include "sp_ops/index_write.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace sp_ops {

namespace {

using i64 = std::int64_t;

constexpr const char* overflow = "Setinput overflow";
constexpr const char* get_overflow = "GetInput overflow";
constexpr const char* sparse_case = "Setinput not implemented for sparse";
constexpr const char* cell_range = "Cell index out of range";
constexpr i64 growth_margin = 1000;

// x truncated toward zero, when it is finite and small enough for the position arithmetic.
bool whole(double x, i64& out) {
  if (!(std::fabs(x) < 0x1p62)) return false; // also refuses NaN
  out = static_cast<i64>(x);
  return true;
}

// The elements a linear position reaches: for a sparse array its allocated values, in storage
// order.
i64 linear_size(const mxArray* a) {
  return mxIsSparse(a) ? static_cast<i64>(mxGetNzmax(a)) : host::count(a);
}

// A new real rows x cols double matrix holding the real values of `old` at its start, in
// storage order.
mxArray* GrowCopy(const mxArray* old, i64 rows, i64 cols) {
  mxArray* grown = host::matrix(rows, cols, false);
  std::copy_n(mxGetPr(old), host::count(old), mxGetPr(grown));
  return grown;
}

// The target of an append of n elements that must hold `need`: the caller's own array when it
// does, else one copy grown by as many steps of n + 1000 rows (or columns) as growing step by
// step would take.
mxArray* append_target(mxArray* target, i64 need, i64 n, bool by_rows) {
  if (linear_size(target) >= need) return target;
  const i64 size = host::count(target);
  host::require(host::full_double(target) && !mxIsComplex(target),
                "Only a full real double target can grow");
  i64 rows = static_cast<i64>(mxGetM(target));
  i64 cols = static_cast<i64>(mxGetN(target));
  const i64 across = by_rows ? cols : rows;
  host::require(across > 0, by_rows ? "Cannot grow a target with no columns"
                                    : "Cannot grow a target with no rows");
  const i64 step = (n + growth_margin) * across;
  const i64 steps = (need - size + step - 1) / step;
  (by_rows ? rows : cols) += steps * (n + growth_margin);
  return GrowCopy(target, rows, cols);
}

// data(i) = target(offset + i stride), into the caller's data.
void get_form(const mxArray* target, mxArray* data, const double* pos, i64 pos_count) {
  host::require(pos_count >= 3, "GetInput requires an offset and a stride");
  host::require(mxIsDouble(target) && host::full_double(data),
                "GetInput requires full double arrays");
  const i64 n = host::count(data);
  const i64 size = linear_size(target);
  i64 offset = 0;
  i64 stride = 0;
  host::require(whole(pos[1], offset) && whole(pos[2], stride) && stride >= INT32_MIN &&
                    stride <= INT32_MAX,
                get_overflow);
  host::require(
      !(static_cast<double>(n) * static_cast<double>(stride) + static_cast<double>(offset) - 1 >
        static_cast<double>(size)),
      get_overflow);
  if (n == 0) return;
  const i64 last = offset + (n - 1) * stride;
  host::require(offset >= 0 && offset < size && last >= 0 && last < size, get_overflow);
  const double* from = mxGetPr(target);
  double* to = mxGetPr(data);
  for (i64 i = 0; i < n; ++i)
    to[i] = from[offset + i * stride];
}

// Copies the n elements of data to target positions offset.., which the caller has checked.
void copy_block(mxArray* target, const mxArray* data, i64 offset) {
  const i64 n = host::count(data);
  if (mxIsInt32(data)) {
    host::require(mxIsInt32(target), "Type Mismatch");
    const auto* from = static_cast<const std::int32_t*>(mxGetData(data));
    std::copy_n(from, n, static_cast<std::int32_t*>(mxGetData(target)) + offset);
  } else if (mxIsDouble(data)) {
    host::require(mxIsDouble(target), "Type Mismatch");
    // A sparse target takes the values at its stored positions; sparse data holds fewer values
    // than its element count.
    host::require(!mxIsSparse(data), sparse_case);
    // Checked before any write, so a refused call leaves the target as it was.
    host::require(!mxIsComplex(data) || mxIsComplex(target), "data must be complex");
    std::copy_n(mxGetPr(data), n, mxGetPr(target) + offset);
    if (mxIsComplex(data)) std::copy_n(mxGetPi(data), n, mxGetPi(target) + offset);
  } else if (mxIsChar(data) && mxIsChar(target)) {
    std::copy_n(mxGetChars(data), n, mxGetChars(target) + offset);
  } else if (!(mxIsCell(data) && mxIsCell(target))) { // cells into cells copy nothing
    mexPrintf("a=%s b=%s", mxGetClassName(target), mxGetClassName(data));
    host::fail("Not a supported type of input");
  }
}

void linear_form(int nlhs, mxArray* plhs[], const mxArray* args[]) {
  mxArray* target = const_cast<mxArray*>(args[0]);
  const mxArray* data = args[1];
  const double e0 = std::trunc(host::first_double(args[2], "position must be double"));
  double* pos = mxGetPr(args[2]);
  const i64 pos_count = host::count(args[2]);
  const bool two_columns = mxGetN(args[2]) == 2;
  const bool one_column = mxGetN(args[2]) == 1;
  const i64 n = host::count(data);

  i64 offset = 0;
  if (e0 == -1 || e0 == -2) {
    if (nlhs == 0) host::fail("Realloc requires output");
    if (one_column) return;
    host::require(whole(pos[1], offset) && offset >= 0, overflow);
    target = append_target(target, offset + n, n, e0 == -1);
    plhs[0] = target;
  } else if (e0 == -3) {
    if (one_column) return;
    get_form(target, const_cast<mxArray*>(data), pos, pos_count);
    return;
  } else {
    host::require(whole(e0, offset) && offset >= 0 && offset + n <= linear_size(target), overflow);
  }
  copy_block(target, data, offset);
  pos[two_columns ? 1 : 0] += static_cast<double>(n);
}

// Every one of the first `used` entries of an int32 index array lies in 1..extent.
bool indices_within(const mxArray* index, i64 used, i64 extent) {
  if (host::count(index) < used) return false;
  const auto* k = static_cast<const std::int32_t*>(mxGetData(index));
  return std::all_of(k, k + used, [extent](std::int32_t v) { return v >= 1 && v <= extent; });
}

void index_form(int nargs, const mxArray* args[]) {
  const IndexOp op =
      nargs >= 5
          ? index_op(
                host::command_word(args[4], std::string::npos, "Operator must be text").c_str())
          : IndexOp::assign;
  mxArray* target = const_cast<mxArray*>(args[0]);
  const mxArray* data = args[1];

  if (mxIsDouble(target) && mxIsDouble(data)) {
    host::require(!mxIsComplex(data) || mxIsComplex(target), "data must be complex");
    host::require(mxIsInt32(args[2]) && mxIsInt32(args[3]), "Indices must be int32");
    const bool elementwise = op < IndexOp::scale;
    const i64 nI = static_cast<i64>(elementwise ? mxGetM(data) : mxGetN(args[2]));
    const i64 nJ = static_cast<i64>(elementwise ? mxGetN(data) : mxGetN(args[3]));
    host::require(indices_within(args[2], nI, static_cast<i64>(mxGetM(target))) &&
                      indices_within(args[3], nJ, static_cast<i64>(mxGetN(target))),
                  "Wrong indices");
    host::require(!mxIsSparse(data) && !mxIsSparse(target), sparse_case);

    const Target t{mxGetPr(target), mxIsComplex(target) ? mxGetPi(target) : nullptr,
                   static_cast<i64>(mxGetM(target))};
    const auto* I = static_cast<const std::int32_t*>(mxGetData(args[2]));
    const auto* J = static_cast<const std::int32_t*>(mxGetData(args[3]));
    if (elementwise) {
      write_elementwise(op, t, mxGetPr(data), mxIsComplex(data) ? mxGetPi(data) : nullptr, nI, nJ,
                        I, J);
    } else if (nI > 0 && nJ > 0) {
      host::require(!mxIsEmpty(data), "data must not be empty");
      scale_at(op, t, *mxGetPr(data), I, nI, J, nJ);
    }
    return;
  }

  if (mxIsCell(target)) {
    i64 k = 0;
    host::require(whole(host::first_double(args[2], cell_range), k) && k >= 1 &&
                      k <= host::count(target),
                  cell_range);
    mxDestroyArray(mxGetCell(target, static_cast<mwIndex>(k - 1)));
    mxSetCell(target, static_cast<mwIndex>(k - 1), mxDuplicateArray(data));
    return;
  }
  host::fail("Not a supported setinput case");
}

} // namespace

void setinput(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]) {
  host::require(nargs >= 3, "Bad number of input arguments");
  if (nargs == 3) {
    linear_form(nlhs, plhs, args);
  } else {
    index_form(nargs, args);
  }
}

} // namespace sp_ops
