// "storelaststep" and "newmarkinterp": the last step's u, v, a kept in an n x 3 matrix, and the
// outputs at saved times between two steps by the Newmark formulas.
#include "vl_time/commands.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vl_time {

namespace {

using i64 = std::int64_t;

// The order is u, v, a: storelaststep fills the columns from its inputs 2 to 4, and newmarkinterp
// reads them at offsets 0, n and 2n.
constexpr i64 uva_columns = 3;

// The u, v, a columns of an n x 3 matrix.
double* uva_data(const mxArray* uva) {
  double* data = host::double_data(uva, "uva must be double");
  host::require(mxGetN(uva) >= uva_columns, "uva must have 3 columns");
  return data;
}

// Data of an optional output of "newmarkinterp" (null when absent), checked to hold `needed`
// values in columns of `stride` with at least `rows` rows.
double* optional_output(const mxArray* a, i64 rows, i64 stride, i64 needed, const char* not_double,
                        const char* too_small) {
  // An absent output passes without a size check, and the loop in newmarkinterp skips it.
  if (a == nullptr) return nullptr;
  double* data = host::double_data(a, not_double);
  // The stride may exceed the rows written: for 2 rows, a stride of 5 and 10 saved times, 50
  // values are needed and the last 3 of each column stay untouched.
  host::require(stride >= rows && host::count(a) >= needed, too_small);
  return data;
}

// The saved time after the last one processed, as an index; -1 when cur names none.
i64 resume_index(double cur, i64 nd) {
  // The stored 1-based number of the last time done is also the 0-based index of the next, so 3
  // resumes at index 3. The range is tested on the double, before the cast, so NaN or a huge value
  // gives -1.
  const double i = std::trunc(cur);
  return i >= 0 && i < static_cast<double>(nd) ? static_cast<i64>(i) : -1;
}

} // namespace

void storelaststep(int, mxArray*[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 5, "5 inputs required.");
  const mxArray* uva = prhs[1];
  if (mxIsStruct(uva)) {
    uva = host::field(uva, "uva");
    host::require(uva != nullptr, "uva field required");
  }
  double* target = uva_data(uva);
  const i64 n = static_cast<i64>(mxGetM(uva));
  const double* columns[uva_columns];
  // All three inputs are checked before the first copy, so a rejected call leaves uva as it was.
  for (i64 c = 0; c < uva_columns; ++c) {
    columns[c] = host::double_data(prhs[2 + c], "u, v and a must be double");
    host::require(host::count(prhs[2 + c]) >= n, "u, v and a need a value per row of uva");
  }
  for (i64 c = 0; c < uva_columns; ++c)
    std::copy_n(columns[c], n, target + c * n);
}

void newmarkinterp(int, mxArray*[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 8, "8 inputs required.");
  const mxArray* out = prhs[1];
  const double beta = mxGetScalar(prhs[2]);
  const double gamma = mxGetScalar(prhs[3]);
  const double t0 = mxGetScalar(prhs[6]);
  const double t1 = mxGetScalar(prhs[7]);
  const mxArray* cur_array = host::field(out, "cur");
  host::require(cur_array != nullptr, "def.cur field required");
  const mxArray* data_array = host::field(out, "data");
  host::require(data_array != nullptr, "def.data field required");
  const mxArray* index_array = host::field(out, "OutInd");
  host::require(index_array != nullptr, "out.OutInd must be defined");
  const std::int32_t* out_ind = host::int32_data(index_array, "out.OutInd must be int32");

  double* cur = host::double_data(cur_array, "def.cur must hold 2 doubles");
  host::require(host::count(cur_array) >= 2, "def.cur must hold 2 doubles");
  const double* data = host::double_data(data_array, "def.data must be double");
  const i64 nd = host::count(data_array);
  const double* uva = uva_data(prhs[4]);
  const i64 n = static_cast<i64>(mxGetM(prhs[4]));
  const double* anew = host::double_data(prhs[5], "anew must be double");
  // The longer dimension is the length of a vector in either orientation; without the empty test a
  // 0 x 3 array would count as 3.
  const i64 nout = mxIsEmpty(index_array)
                       ? 0
                       : static_cast<i64>(std::max(mxGetM(index_array), mxGetN(index_array)));
  // Each index is applied to both uva and anew, so the shorter one sets the bound.
  const i64 rows = std::min(n, host::count(prhs[5]));
  for (i64 k = 0; k < nout; ++k) {
    host::require(out_ind[k] >= 1 && out_ind[k] <= rows, "out.OutInd out of range");
  }
  const mxArray* def_array = host::field(out, "def");
  const i64 def_rows = def_array != nullptr ? static_cast<i64>(mxGetM(def_array)) : 0;
  double* def = optional_output(def_array, nout, def_rows, def_rows * nd, "out.def must be double",
                                "out.def too small");
  double* vel = optional_output(host::field(out, "v"), nout, nout, nout * nd,
                                "out.v must be double", "out.v too small");
  double* acc = optional_output(host::field(out, "a"), nout, nout, nout * nd,
                                "out.a must be double", "out.a too small");

  const double* u0 = uva;
  const double* v0 = uva + n;
  const double* a0 = uva + 2 * n;
  i64 i = resume_index(cur[0], nd);
  // A resumed time already past t1 does not fit this step, so the scan starts over.
  if (i < 0 || data[i] > t1) i = 0;
  for (; i < nd; ++i) {
    const double t = data[i];
    // The saved times have to ascend, as the scan stops at the first one past t1.
    if (t > t1) break;
    // Written as a negation so that a NaN time is skipped too.
    if (!(t >= t0)) continue;
    // Stored in the caller's def.cur, from where the next call resumes.
    cur[0] = static_cast<double>(i + 1);
    cur[1] = t;
    const double dt = t - t0;
    const double dt2 = dt * dt;
    for (i64 k = 0; k < nout; ++k) {
      const i64 r = out_ind[k] - 1;
      if (def != nullptr) {
        // dt runs from t0 to the saved time, not over the whole step. With beta 0.25, dt 0.1, u0
        // 1, v0 2, a0 4 and anew 8 this gives 0.01 + 1.2 + 0.02 = 1.23.
        def[k + i * def_rows] =
            ((0.5 - beta) * dt2 * a0[r] + (u0[r] + dt * v0[r])) + beta * dt2 * anew[r];
      }
      if (vel != nullptr)
        vel[k + i * nout] = ((1 - gamma) * dt * a0[r] + v0[r]) + gamma * dt * anew[r];
      // The new acceleration is stored as it is for each saved time in the step, even at t0, where
      // def and vel reduce to u0 and v0.
      if (acc != nullptr) acc[k + i * nout] = anew[r];
    }
    mexPrintf("Other FNL DOF not supported in Velmora (see KRV)\n");
  }
}

} // namespace vl_time
