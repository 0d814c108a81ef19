/*
 * Puts checks around the MEX interface, so that input of the wrong kind ends the call with the
 * caller's text instead of reaching the numeric code. Pointers to input data point into the host's
 * array and stay owned by it, while a command word is copied and the host's string freed. New
 * arrays belong to the caller, who returns or destroys them. A sparse output is built in two
 * steps: index blocks are allocated and filled first, then handed to the matrix.
 */
#include "host/mex_host.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {

void fail(const char* text) {
  mexErrMsgTxt(text);
  // mexErrMsgTxt does not return; this keeps the compiler's view of [[noreturn]] honest.
  std::abort();
}

std::string command_word(const mxArray* a, std::size_t max_chars, const char* not_text) {
  require(mxIsChar(a), not_text);
  char* text = mxArrayToString(a);
  require(text != nullptr, not_text);
  std::string word(text);
  mxFree(text);
  if (word.size() > max_chars) word.resize(max_chars);
  return word;
}

std::int32_t* int32_data(const mxArray* a, const char* not_int32) {
  require(mxIsInt32(a), not_int32);
  return static_cast<std::int32_t*>(mxGetData(a));
}

double* double_data(const mxArray* a, const char* not_double) {
  require(full_double(a), not_double);
  return mxGetPr(a);
}

std::int64_t truncated(double value, std::int64_t lo, std::int64_t hi, const char* out_of_range) {
  // Truncation comes before the range test, so -0.5 passes with lo = 0 and gives 0, while -1.0 is
  // refused.
  const double t = std::trunc(value);
  // hi = INT64_MAX rounds up to 2^63 as a double, which no 64-bit integer holds.
  require(t >= static_cast<double>(lo) && t <= static_cast<double>(hi) && t < 0x1p63, out_of_range);
  return static_cast<std::int64_t>(t);
}

mxArray* field(const mxArray* a, const char* name) {
  if (!mxIsStruct(a) || mxIsEmpty(a)) return nullptr;
  return mxGetField(a, 0, name);
}

std::int32_t truncated_int(const mxArray* a, const char* out_of_range) {
  return static_cast<std::int32_t>(truncated(mxGetScalar(a), INT32_MIN, INT32_MAX, out_of_range));
}

double first_double(const mxArray* a, const char* text) {
  require(full_double(a) && !mxIsEmpty(a), text);
  return *mxGetPr(a);
}

mxArray* real_column(std::int64_t rows) {
  return mxCreateDoubleMatrix(static_cast<mwSize>(rows), 1, mxREAL);
}

mxArray* matrix(std::int64_t rows, std::int64_t cols, bool complex) {
  return mxCreateDoubleMatrix(static_cast<mwSize>(rows), static_cast<mwSize>(cols),
                              complex ? mxCOMPLEX : mxREAL);
}

mxArray* scalar(double value) {
  return mxCreateDoubleScalar(value);
}

mxArray* string(const char* text) {
  return mxCreateString(text);
}

mwIndex* index_block(std::int64_t count) {
  return static_cast<mwIndex*>(
      mxCalloc(static_cast<std::size_t>(std::max<std::int64_t>(count, 1)), sizeof(mwIndex)));
}

// jc must hold order + 1 starts and ir nzmax indices, both from the host's allocator, because the
// host frees them with the matrix.
mxArray* pattern_matrix(std::int64_t order, mwIndex nzmax, mwIndex* jc, mwIndex* ir) {
  mxArray* s =
      mxCreateSparse(static_cast<mwSize>(order), static_cast<mwSize>(order), nzmax, mxREAL);
  std::fill_n(mxGetPr(s), nzmax, 1.0);
  // The new matrix already has index blocks of its own, which must be freed before the setters
  // replace the pointers.
  if (mxGetIr(s) != nullptr) mxFree(mxGetIr(s));
  if (mxGetJc(s) != nullptr) mxFree(mxGetJc(s));
  mxSetIr(s, ir);
  mxSetJc(s, jc);
  return s;
}

} // namespace host
