// Thin layer over the host's MEX interface shared by every plug-in: ending a call with a fixed
// text, reading a command word, typed views of input data and creation of outputs.
#pragma once

#include <mex.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// Ends the call through the host's error function; never returns.
[[noreturn]] void fail(const char* text);

// Ends the call with `text` unless `ok` holds.
inline void require(bool ok, const char* text) {
  if (!ok) fail(text);
}

// The text of a character array cut to its first `max_chars` characters, as a fixed buffer of
// max_chars + 1 bytes would hold it (this host's mxGetString refuses long texts instead of
// cutting them). Ends the call with `not_text` when the array is not a character array.
std::string command_word(const mxArray* a, std::size_t max_chars, const char* not_text);

// Number of elements of an array, as a signed 64-bit value so size arithmetic cannot wrap.
inline std::int64_t count(const mxArray* a) {
  return static_cast<std::int64_t>(mxGetNumberOfElements(a));
}

// A double array in full storage (real or complex).
inline bool full_double(const mxArray* a) {
  return mxIsDouble(a) && !mxIsSparse(a);
}

// Data of an int32 array; ends the call with `not_int32` for any other class.
std::int32_t* int32_data(const mxArray* a, const char* not_int32);

// Data of a real (or complex, real part) double array; ends the call with `not_double` for any
// other class and for sparse arrays.
double* double_data(const mxArray* a, const char* not_double);

// trunc(value) when it lies in [lo, hi]; ends the call with `out_of_range` otherwise (NaN too).
std::int64_t truncated(double value, std::int64_t lo, std::int64_t hi, const char* out_of_range);

// Field `name` of the first element of a structure; null when `a` is not a non-empty structure
// or has no such field.
mxArray* field(const mxArray* a, const char* name);

// First element of a numeric array truncated toward zero; ends the call with `out_of_range`
// when it is not a number that a 32-bit integer holds.
std::int32_t truncated_int(const mxArray* a, const char* out_of_range);

// First element of a full double array; ends the call with `text` for any other class, for
// sparse arrays and for an empty array.
double first_double(const mxArray* a, const char* text);

// New outputs.
mxArray* real_column(std::int64_t rows);
mxArray* matrix(std::int64_t rows, std::int64_t cols, bool complex);
mxArray* scalar(double value);
mxArray* string(const char* text);

// Block of `count` indices from mxCalloc (at least one: the host reads as many row indices as a
// matrix's nzmax, never 0), for a sparse output to take over.
mwIndex* index_block(std::int64_t count);

// A real order x order pattern matrix (nzmax values 1.0) that takes over the column starts and
// row indices.
mxArray* pattern_matrix(std::int64_t order, mwIndex nzmax, mwIndex* jc, mwIndex* ir);

// A command word and the function that serves it, with the host's entry signature.
using Handler = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
struct Command {
  const char* word;
  Handler run;
};

// Runs the first command of `table` whose word equals `word` exactly; false when none does.
template <std::size_t N>
bool run_command(const Command (&table)[N], const std::string& word, int nlhs, mxArray* plhs[],
                 int nrhs, const mxArray* prhs[]) {
  for (const Command& c : table) {
    if (word == c.word) {
      c.run(nlhs, plhs, nrhs, prhs);
      return true;
    }
  }
  return false;
}

} // namespace host
