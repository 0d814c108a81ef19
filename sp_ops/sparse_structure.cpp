// "profile", "spind", "sp2st" and "addcol": skyline heights, symmetric renumbering and
// extraction, the compressed-column arrays as a structure and back, and pattern extension.
#include "host/mex_host.hpp"
#include "sp_ops/commands.hpp"
#include "sp_ops/sparse_from_codes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sp_ops {

namespace {

using i64 = std::int64_t;

constexpr const char* not_sparse = "Matrix must be sparse.";
constexpr const char* not_square = "Matrix must be square.";
constexpr const char* not_double = "Matrix must be double.";
constexpr const char* class_mismatch = "Pointer class mismatch";
constexpr const char* row_range = "Row indices must lie below the row count";

i64 stored(const mxArray* A) {
  return static_cast<i64>(mxGetJc(A)[mxGetN(A)]);
}

// The sort key of an entry kept at 0-based (row, col) of the result; the keys of entries that
// leave the result sort after every kept key.
double kept_key(i64 row, i64 col, i64 order) {
  const double colkey = static_cast<double>(col) * static_cast<double>(order) + 0.1;
  return colkey + static_cast<double>(row);
}

double dropped_key(i64 order) {
  return static_cast<double>(order + 1) * static_cast<double>(order);
}

// Column starts (cols + 1) and row indices of the result from the sorted keys; the walk ends at
// the first dropped key. Returns the number of entries kept.
i64 rebuild_columns(const double* key, i64 n, i64 order, i64 cols, mwIndex* jc, mwIndex* ir) {
  const double N = static_cast<double>(order);
  jc[0] = 0;
  i64 c = 0;
  i64 p = 0;
  for (; p < n; ++p) {
    const double col = std::trunc(key[p] / N);
    if (col >= N) break;
    const auto k = static_cast<i64>(col);
    for (; c < k; ++c)
      jc[c + 1] = static_cast<mwIndex>(p);
    ir[p] = static_cast<mwIndex>(std::trunc(key[p] - col * N));
  }
  for (; c < cols; ++c)
    jc[c + 1] = static_cast<mwIndex>(p);
  return p;
}

// The new 0-based index of every old index; `order` for one that is not selected. Every index
// must lie in 1..order and appear once.
std::vector<i64> index_map(const double* ind, i64 nind, i64 order) {
  const double N = static_cast<double>(order);
  for (i64 k = 0; k < nind; ++k)
    host::require(!(std::trunc(ind[k]) > N), "Index larger than sparse matrix size");
  std::vector<i64> map(static_cast<std::size_t>(order), order);
  for (i64 k = 0; k < nind; ++k) {
    const double t = std::trunc(ind[k]);
    host::require(t >= 1, "Index smaller than 1 or NaN");
    i64& slot = map[static_cast<std::size_t>(t) - 1];
    host::require(slot == order, "Repeated index");
    slot = k;
  }
  return map;
}

// One key per stored entry of A, column by column.
std::vector<double> entry_keys(const mxArray* A, const std::vector<i64>& map) {
  const i64 order = static_cast<i64>(mxGetN(A));
  const mwIndex* jc = mxGetJc(A);
  const mwIndex* ir = mxGetIr(A);
  std::vector<double> key(static_cast<std::size_t>(stored(A)));
  for (i64 j = 0; j < order; ++j) {
    const i64 col = map[static_cast<std::size_t>(j)];
    for (mwIndex p = jc[j]; p < jc[j + 1]; ++p) {
      const i64 row = map[ir[p]];
      key[p] = col == order || row == order ? dropped_key(order) : kept_key(row, col, order);
    }
  }
  return key;
}

void sort_entries(std::vector<double>& key, double* pr, double* pi) {
  const auto n = static_cast<i64>(key.size());
  if (pi != nullptr) {
    hpsortc(n, key.data(), pr, pi);
  } else {
    hpsort(n, key.data(), pr);
  }
}

// Renumbers A in place: B(k, l) = A(ind(k), ind(l)).
void permute(mxArray* A, const std::vector<i64>& map) {
  std::vector<double> key = entry_keys(A, map);
  sort_entries(key, mxGetPr(A), mxIsComplex(A) ? mxGetPi(A) : nullptr);
  const auto order = static_cast<i64>(mxGetN(A));
  rebuild_columns(key.data(), static_cast<i64>(key.size()), order, order, mxGetJc(A), mxGetIr(A));
}

// A(ind, ind) as a new matrix; A is not changed.
mxArray* extract(const mxArray* A, const std::vector<i64>& map, i64 nind) {
  const bool complex = mxIsComplex(A);
  const auto n = static_cast<std::size_t>(stored(A));
  std::vector<double> key = entry_keys(A, map);
  std::vector<double> pr(mxGetPr(A), mxGetPr(A) + n);
  std::vector<double> pi;
  if (complex) pi.assign(mxGetPi(A), mxGetPi(A) + n);
  sort_entries(key, pr.data(), complex ? pi.data() : nullptr);

  std::vector<mwIndex> jc(static_cast<std::size_t>(nind) + 1);
  std::vector<mwIndex> ir(n);
  const i64 kept = rebuild_columns(key.data(), static_cast<i64>(n), static_cast<i64>(mxGetN(A)),
                                   nind, jc.data(), ir.data());
  mxArray* B = mxCreateSparse(static_cast<mwSize>(nind), static_cast<mwSize>(nind),
                              static_cast<mwSize>(kept), complex ? mxCOMPLEX : mxREAL);
  std::copy(jc.begin(), jc.end(), mxGetJc(B));
  std::copy_n(ir.begin(), kept, mxGetIr(B));
  std::copy_n(pr.begin(), kept, mxGetPr(B));
  if (complex) std::copy_n(pi.begin(), kept, mxGetPi(B));
  return B;
}

mxArray* to_structure(const mxArray* A) {
  const auto nzmax = static_cast<i64>(mxGetNzmax(A));
  const auto cols = static_cast<i64>(mxGetN(A));
  const char* names[] = {"pr", "ir", "jc", "nzmax"};
  const mwSize one[] = {1, 1};
  mxArray* s = mxCreateStructArray(2, one, 4, names);
  mxArray* pr = host::matrix(1, nzmax, false);
  std::copy_n(mxGetPr(A), nzmax, mxGetPr(pr));
  mxArray* ir = host::matrix(1, nzmax, false);
  std::copy_n(mxGetIr(A), nzmax, mxGetPr(ir));
  mxArray* jc = host::matrix(1, cols + 1, false);
  std::copy_n(mxGetJc(A), cols + 1, mxGetPr(jc));
  mxSetField(s, 0, "pr", pr);
  mxSetField(s, 0, "ir", ir);
  mxSetField(s, 0, "jc", jc);
  mxSetField(s, 0, "nzmax", host::scalar(static_cast<double>(nzmax)));
  return s;
}

// trunc(v) as an index when it is one (a number from 0 below 2^63).
bool as_index(double v, i64& out) {
  const double t = std::trunc(v);
  if (!(t >= 0 && t < 0x1p63)) return false;
  out = static_cast<i64>(t);
  return true;
}

// The first `n` entries of a double or 8-byte index array as signed values (an 8-byte index past
// 2^63 turns negative and is no index either); false when a double entry is no index.
bool read_indices(const mxArray* a, i64 n, std::vector<i64>& out) {
  out.resize(static_cast<std::size_t>(n));
  if (!mxIsDouble(a)) {
    std::copy_n(static_cast<const i64*>(mxGetData(a)), n, out.begin());
    return true;
  }
  const double* v = mxGetPr(a);
  for (i64 k = 0; k < n; ++k)
    if (!as_index(v[k], out[static_cast<std::size_t>(k)])) return false;
  return true;
}

bool full_indices(const mxArray* a) {
  return !mxIsSparse(a) && (mxIsDouble(a) || mxIsInt64(a) || mxIsUint64(a));
}

// sp2st(sz, ir, jc, pr): a matrix from its arrays, every one checked against sz = [m n nzmax]
// before anything is copied.
mxArray* from_arrays(const mxArray* sz, const mxArray* ir, const mxArray* jc, const mxArray* pr) {
  host::require(host::full_double(sz), "Size must be given as double");
  constexpr const char* size_shape = "Size must be [m n nzmax]";
  host::require(host::count(sz) >= 3, size_shape);
  i64 size[3];
  for (int k = 0; k < 3; ++k)
    host::require(as_index(mxGetPr(sz)[k], size[k]), size_shape);
  const auto [m, n, nzmax] = size;
  host::require(full_indices(ir), class_mismatch);
  host::require(mxGetClassID(jc) == mxGetClassID(ir) && !mxIsSparse(jc), class_mismatch);
  host::require(host::full_double(pr), "Values must be given as double");

  constexpr const char* not_rising = "jc must rise from 0 to at most nzmax";
  host::require(host::count(jc) == n + 1, "jc must have n+1 entries");
  std::vector<i64> starts;
  host::require(read_indices(jc, n + 1, starts), not_rising);
  host::require(starts[0] == 0 && starts[n] <= nzmax, not_rising);
  for (i64 j = 0; j < n; ++j)
    host::require(starts[j] <= starts[j + 1], not_rising);
  const i64 used = starts[n];
  // The double form reads nzmax row indices, the 8-byte form copies all it is given.
  const i64 rows = mxIsDouble(ir) ? nzmax : host::count(ir);
  const bool fits = mxIsDouble(ir) ? host::count(ir) == nzmax : rows >= used && rows <= nzmax;
  host::require(fits, "ir length does not match nzmax");
  host::require(host::count(pr) <= nzmax, "pr length exceeds nzmax");
  std::vector<i64> row_index;
  host::require(read_indices(ir, rows, row_index), row_range);
  for (i64 p = 0; p < used; ++p)
    host::require(row_index[p] >= 0 && row_index[p] < m, row_range);

  const bool complex = mxIsComplex(pr);
  mxArray* A = mxCreateSparse(static_cast<mwSize>(m), static_cast<mwSize>(n),
                              static_cast<mwSize>(nzmax), complex ? mxCOMPLEX : mxREAL);
  std::copy(starts.begin(), starts.end(), mxGetJc(A));
  std::copy(row_index.begin(), row_index.end(), mxGetIr(A));
  std::copy_n(mxGetPr(pr), host::count(pr), mxGetPr(A));
  if (complex) std::copy_n(mxGetPi(pr), host::count(pr), mxGetPi(A));
  return A;
}

} // namespace

void profile(int, mxArray* plhs[], int nargs, const mxArray* args[]) {
  host::require(nargs == 1, "Two inputs required.");
  const mxArray* A = args[0];
  host::require(mxIsSparse(A), not_sparse);
  const auto cols = static_cast<i64>(mxGetN(A));
  const mwIndex* jc = mxGetJc(A);
  const mwIndex* ir = mxGetIr(A);
  plhs[0] = host::real_column(cols);
  double* h = mxGetPr(plhs[0]);
  // An empty column, or one whose first entry lies below the diagonal, has height 0.
  for (i64 j = 0; j < cols; ++j)
    if (jc[j] < jc[j + 1] && static_cast<i64>(ir[jc[j]]) <= j)
      h[j] = static_cast<double>(j - static_cast<i64>(ir[jc[j]]) + 1);
}

void spind(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]) {
  constexpr const char* three_inputs = "three inputs are required.";
  host::require(nargs >= 1, three_inputs);
  const mxArray* A = args[0];
  host::require(mxIsSparse(A), not_sparse);
  host::require(nargs == 2, three_inputs);
  host::require(nlhs == 1, "one output is required.");
  host::require(mxGetM(A) == mxGetN(A), not_square);
  host::require(mxIsDouble(A), not_double);
  const double* ind = host::double_data(args[1], "ind must be a full double array");

  const auto order = static_cast<i64>(mxGetN(A));
  const i64 nind = host::count(args[1]);
  const std::vector<i64> map = index_map(ind, nind, order);
  if (nind == order) {
    // A full permutation renumbers the caller's matrix itself.
    mxArray* B = const_cast<mxArray*>(A);
    permute(B, map);
    plhs[0] = B;
  } else {
    plhs[0] = extract(A, map, nind);
  }
}

void sp2st(int, mxArray* plhs[], int nargs, const mxArray* args[]) {
  if (nargs == 1) {
    host::require(mxIsSparse(args[0]), not_sparse);
    host::require(mxIsDouble(args[0]), not_double);
    plhs[0] = to_structure(args[0]);
  } else if (nargs >= 4) {
    plhs[0] = from_arrays(args[0], args[1], args[2], args[3]);
  }
}

void addcol(int, mxArray* plhs[], int nargs, const mxArray* args[]) {
  host::require(nargs >= 2, "Three inputs required.");
  const mxArray* A = args[0];
  host::require(mxIsSparse(A), not_sparse);
  host::require(mxGetM(A) == mxGetN(A), not_square);
  constexpr const char* bad_count = "n must be a non-negative count";
  host::require(!mxIsEmpty(args[1]), bad_count);
  const i64 n = host::truncated(mxGetScalar(args[1]), 0, INT32_MAX, bad_count);

  const auto m = static_cast<i64>(mxGetM(A));
  const mwIndex* jc = mxGetJc(A);
  const mwIndex* ir = mxGetIr(A);
  const i64 size = m + n;
  mwIndex* newjc = host::index_block(size + 1);
  for (i64 j = 0; j <= m; ++j)
    newjc[j] = jc[j] + static_cast<mwIndex>(n * j);
  for (i64 c = 0; c < n; ++c)
    newjc[m + c + 1] = newjc[m + c] + static_cast<mwIndex>(size);
  const i64 nnz = static_cast<i64>(jc[m]) + n * (2 * m + n);

  mwIndex* newir = host::index_block(nnz);
  mwIndex* next = newir;
  for (i64 j = 0; j < m; ++j) {
    next = std::copy(ir + jc[j], ir + jc[j + 1], next);
    for (i64 r = m; r < size; ++r)
      *next++ = static_cast<mwIndex>(r);
  }
  for (i64 c = 0; c < n; ++c)
    for (i64 r = 0; r < size; ++r)
      *next++ = static_cast<mwIndex>(r);
  plhs[0] = host::pattern_matrix(size, static_cast<mwIndex>(nnz), newjc, newir);
}

} // namespace sp_ops
