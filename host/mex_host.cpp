#include "host/mex_host.hpp"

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
  require(mxIsDouble(a) && !mxIsSparse(a), not_double);
  return mxGetPr(a);
}

double first_double(const mxArray* a, const char* text) {
  require(mxIsDouble(a) && !mxIsSparse(a) && !mxIsEmpty(a), text);
  return *mxGetPr(a);
}

mxArray* real_column(std::int64_t rows) {
  return mxCreateDoubleMatrix(static_cast<mwSize>(rows), 1, mxREAL);
}

mxArray* scalar(double value) { return mxCreateDoubleScalar(value); }

mxArray* string(const char* text) { return mxCreateString(text); }

} // namespace host
