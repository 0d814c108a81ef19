// Entry point of vl_time: the version query, the numeric store form and the table of named
// commands. A word that names no command is a request without effect.
#include "host/mex_host.hpp"
#include "vl_time/commands.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using i64 = std::int64_t;

constexpr double version = 5.0001;
constexpr const char* revision = "$Revision: 1.43 $  $Date: 2014/02/13 08:05:08 $";

void iskrv(int, mxArray* plhs[], int, const mxArray*[]) {
  plhs[0] = host::scalar(0.0);
}

void cvs(int, mxArray* plhs[], int, const mxArray*[]) {
  plhs[0] = host::string(revision);
}

// Compared exactly, case and length, in this order.
const host::Command commands[] = {{"lininterp", vl_time::lininterp},
                                  {"storelaststep", vl_time::storelaststep},
                                  {"newmarkinterp", vl_time::newmarkinterp},
                                  {"cinterp", vl_time::cinterp},
                                  {"iskrv", iskrv},
                                  {"cvs", cvs}};

// next = vl_time(pos, target, data): copies data into target from the offset pos(2) (0 when pos
// has one column) and answers the offset of the next block.
void store(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  const mxArray* pos = prhs[0];
  host::require(mxIsNumeric(pos) && !mxIsEmpty(pos) && mxGetScalar(pos) == -1,
                "Not a valid command");
  host::require(nrhs >= 3, "3 inputs required.");
  const double offset =
      mxGetN(pos) > 1 ? std::trunc(host::double_data(pos, "Not a valid command")[1]) : 0;
  const i64 n = host::count(prhs[2]);
  const i64 room = host::count(prhs[1]);
  host::require(!(offset + static_cast<double>(n) > static_cast<double>(room)), "overflow");
  const i64 first = host::truncated(offset, 0, room - n, "offset out of range");
  double* target = host::double_data(prhs[1], "target must be double");
  const double* data = host::double_data(prhs[2], "data must be double");
  std::copy_n(data, n, target + first);
  if (nlhs > 0) plhs[0] = host::scalar(static_cast<double>(first + n));
}

} // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 0) {
    plhs[0] = host::scalar(version);
    return;
  }
  // A lone non-text input has no word to compare either: the store form rejects it.
  if (!mxIsChar(prhs[0])) {
    store(nlhs, plhs, nrhs, prhs);
    return;
  }
  const std::string word = host::command_word(prhs[0], std::string::npos, "Not a valid command");
  host::run_command(commands, word, nlhs, plhs, nrhs, prhs);
}
