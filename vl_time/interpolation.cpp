// "lininterp" and "cinterp": table interpolation with the search state kept in the caller's
// arrays.
#include "vl_mk/lin_interp.hpp"
#include "vl_time/commands.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vl_time {

namespace {

using i64 = std::int64_t;

constexpr i64 state_size = 3;
constexpr i64 record_size = 7; // LinInterpEntry: state, table offset, rows, source, target
constexpr i64 max_rows = std::numeric_limits<int>::max();

// A "cinterp" record with its words checked against the arrays they index.
struct Record {
  double* state;
  i64 table;  // offset of the table in desc, in doubles
  i64 rows;   // negative: no table
  i64 source; // 0-based column of H
  i64 target; // 0-based position in y
};

Record read_record(double* desc, i64 desc_count, i64 e, i64 h_cols, i64 y_count) {
  double* r = desc + 1 + record_size * e;
  Record rec{};
  rec.state = r;
  rec.rows = host::truncated(r[4], -max_rows, max_rows, "table out of range");
  if (rec.rows >= 0)
    rec.table = host::truncated(r[3], 0, desc_count - 2 * rec.rows, "table out of range");
  rec.source = host::truncated(r[5], 1, h_cols, "source out of range") - 1;
  rec.target = host::truncated(r[6], 1, y_count, "target out of range") - 1;
  return rec;
}

} // namespace

void lininterp(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs == 4, "4 inputs required.");
  const mxArray* table = prhs[1];
  const mxArray* x = prhs[2];
  if (mxGetM(x) == 0 || mxGetN(x) == 0) {
    plhs[0] = host::matrix(0, 0, false);
    return;
  }
  const double* t = host::double_data(table, "table must be double");
  host::require(mxGetN(table) >= 1, "table must have at least one column");
  const double* query = host::double_data(x, "x must be double");
  double* state = host::double_data(prhs[3], "state must hold 3 doubles");
  host::require(host::count(prhs[3]) >= state_size, "state must hold 3 doubles");

  const int npts = static_cast<int>(mxGetM(table));
  const int ncol = static_cast<int>(mxGetN(table)) - 1;
  const int nq = static_cast<int>(std::max(mxGetM(x), mxGetN(x)));
  if (nlhs == 0) {
    vl_time_LinInterp(t, query, state, nullptr, npts, ncol, nq, 0, nullptr, nullptr);
    return;
  }
  const bool complex = mxIsComplex(table);
  plhs[0] = host::matrix(nq, std::max(ncol, 1), complex);
  vl_time_LinInterp(t, query, state, mxGetPr(plhs[0]), npts, ncol, nq, nlhs,
                    complex ? mxGetPi(table) : nullptr, complex ? mxGetPi(plhs[0]) : nullptr);
}

void cinterp(int, mxArray*[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 6, "6 inputs required.");
  const mxArray* h_array = prhs[1];
  const double* h = host::double_data(h_array, "H must be double");
  const double* x_all = host::double_data(prhs[2], "X must be double");
  double* y = host::double_data(prhs[3], "y must be double");
  double* desc = host::double_data(prhs[4], "desc must be double");
  const i64 m = static_cast<i64>(mxGetM(h_array));
  const i64 h_cols = static_cast<i64>(mxGetN(h_array));
  const i64 y_count = host::count(prhs[3]);
  const i64 desc_count = host::count(prhs[4]);

  // x is column k + 1 of X, read as the m entries from k m on.
  const i64 k_max = m > 0 ? host::count(prhs[2]) / m - 1 : max_rows;
  const i64 k = host::truncated(mxGetScalar(prhs[5]), 0, k_max, "k out of range");
  const double* x = x_all + k * m;
  host::require(desc_count >= 1, "desc count out of range");
  const i64 count = host::truncated(desc[0], std::numeric_limits<i64>::min(),
                                    (desc_count - 1) / record_size, "desc count out of range");

  // Every record is checked before anything is written.
  for (i64 e = 0; e < count; ++e)
    read_record(desc, desc_count, e, h_cols, y_count);
  for (i64 e = 0; e < count; ++e) {
    const Record rec = read_record(desc, desc_count, e, h_cols, y_count);
    const double* column = h + rec.source * m;
    double s = 0;
    for (i64 j = 0; j < m; ++j)
      s += column[j] * x[j];
    if (rec.rows < 0) {
      y[rec.target] = s;
    } else {
      vl_time_LinInterp(desc + rec.table, &s, rec.state, y + rec.target, static_cast<int>(rec.rows),
                        1, 1, 1, nullptr, nullptr);
    }
  }
}

} // namespace vl_time
