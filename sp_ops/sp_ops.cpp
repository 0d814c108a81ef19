// Entry point of sp_ops: the version query, the command table and the commands that take a few
// lines (queries, revision texts and the two settings kept between calls).
#include "host/mex_host.hpp"
#include "sp_ops/commands.hpp"

#include <string>

namespace {

constexpr double version = 1.0002;
constexpr const char* unknown_command = "Unknown command.";

// Kept while the host keeps the plug-in loaded; read and set only by "epsl" and "diag".
double EPSL = 1e-6;
double VelmoraDIAG = 0;

void ismex(int, mxArray* plhs[], int, const mxArray*[]) {
  plhs[0] = host::scalar(1.0);
}

void mw_index(int nlhs, mxArray* plhs[], int, const mxArray*[]) {
  if (nlhs == 1) {
    plhs[0] = host::scalar(static_cast<double>(sizeof(mwIndex)));
  } else if (nlhs == 0) {
    mexPrintf("SINCE73 : NO\n");
  }
}

void cvs(int, mxArray* plhs[], int, const mxArray*[]) {
  plhs[0] = host::string("$Revision: 1.92 $  $Date: 2014/05/19 06:52:30 $");
}

void subscvs(int, mxArray* plhs[], int, const mxArray*[]) {
  plhs[0] = host::string("$Revision: 1.15 $  $Date: 2007/03/29 15:30:38 $");
}

// Without a value the setting is returned; with one it takes the value's first element.
void setting(double& value, const char* not_double, mxArray* plhs[], int nargs,
             const mxArray* args[]) {
  if (nargs == 0) {
    plhs[0] = host::scalar(value);
  } else if (nargs == 1) {
    value = host::first_double(args[0], not_double);
  }
}

void epsl(int, mxArray* plhs[], int nargs, const mxArray* args[]) {
  setting(EPSL, "epsl value must be double", plhs, nargs, args);
}

void diag(int, mxArray* plhs[], int nargs, const mxArray* args[]) {
  setting(VelmoraDIAG, "diag value must be double", plhs, nargs, args);
}

void iskrv(int, mxArray* plhs[], int, const mxArray*[]) {
  plhs[0] = host::scalar(0.0);
}

// Compared in this order; the first exact match runs.
const host::Command commands[] = {
    {"ismex", ismex},
    {"setinput", sp_ops::setinput},
    {"mwIndex", mw_index},
    {"profile", sp_ops::profile},
    {"spind", sp_ops::spind},
    {"xkx", sp_ops::xkx},
    {"mind", sp_ops::mind},
    {"mindsym", sp_ops::mindsym},
    {"sp2st", sp_ops::sp2st},
    {"insertinkie", sp_ops::insertinkie},
    {"basis", sp_ops::basis},
    {"basiselt", sp_ops::basiselt},
    {"cvs", cvs},
    {"subscvs", subscvs},
    {"epsl", epsl},
    {"diag", diag},
    {"iskrv", iskrv},
    {"addcol", sp_ops::addcol},
};

} // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 0) {
    plhs[0] = host::scalar(version);
    return;
  }
  // A word that is not text matches no command.
  const std::string word = host::command_word(prhs[0], std::string::npos, unknown_command);
  // Commands take the inputs after the word.
  if (host::run_command(commands, word, nlhs, plhs, nrhs - 1, prhs + 1)) return;
  host::fail(unknown_command);
}
