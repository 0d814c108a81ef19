// Entry point of vl_mk: version and revision queries, the classical element path for names of
// at most 7 characters, and the table of named commands.
#include "host/mex_host.hpp"
#include "vl_mk/elements/vl_mk_subs.hpp"
#include "vl_mk/generic_driver.hpp"
#include "vl_mk/ndn_tables.hpp"
#include "vl_mk/sparse_assembly.hpp"
#include "vl_mk/sparse_graphs.hpp"

#include <cstdint>
#include <string>

namespace {

using i32 = std::int32_t;
using i64 = std::int64_t;

constexpr double version = 5.0003;
constexpr std::size_t word_chars = 14; // a word is read into a 15-byte buffer
constexpr i64 max_element_name = 7;    // longer words are commands
constexpr i64 classical_inputs = 5;    // element name, point, integ, constit, nodeE
constexpr const char* too_few_inputs = "5 input arguments needed";
constexpr i64 point_entries_read = 7; // sizes, MatDes and the two column offsets

// Named commands, tested in this order after the element-name test.
const host::Command commands[] = {
    {"buildndn", generic::buildndn},
    {"matrixintegrat", generic::matrixintegrat},
    {"asmsparse", sparse_assembly::asmsparse},
    {"initmissing", sparse_assembly::initmissing},
    {"getmissing", sparse_assembly::getmissing},
    {"meshGraph", sparse_graphs::meshGraph},
    {"dofGraph", sparse_graphs::dofGraph},
};

mxArray* pre_cvs2() {
  return host::string("$Revision: 1.94 $  $Date: 2013/12/19 09:04:09 $");
}

mxArray* revision_table() {
  const mwSize dims[2] = {3, 2};
  mxArray* table = mxCreateCellArray(2, dims);
  mxSetCell(table, 0, host::string("vl_mk"));
  mxSetCell(table, 1, host::string("vl_mk_subs"));
  mxSetCell(table, 2, host::string("vl_mk_pre"));
  mxSetCell(table, 3, host::string("$Revision: 1.212 $  $Date: 2014/06/13 11:06:36 $"));
  mxSetCell(table, 4, host::string(elements::pre_cvs()));
  mxSetCell(table, 5, pre_cvs2());
  return table;
}

// Whether a routine may read the array is left to the driver, which knows what it reads.
elements::Values double_input(const mxArray* a) {
  return {static_cast<double*>(mxGetData(a)), host::count(a), host::full_double(a)};
}

// Output sizes the gateway derives from the element DOF count n when point[0] is 0 (output 2
// only for MatDes 0); false for a MatDes code it cannot size.
bool derived_sizes(i32 matdes, i64 n, i64& size1, i64& size2) {
  const i64 packed = n * (n + 1) / 2;
  switch (matdes) {
  case 0:
    size1 = size2 = packed;
    return true;
  case 1:
  case 2:
  case 3:
    size1 = packed;
    return true;
  case 100:
    size1 = n;
    return true;
  default:
    return false;
  }
}

void classical_element(const std::string& name, int nlhs, mxArray* plhs[], int nrhs,
                       const mxArray* prhs[]) {
  // The class checks of integ and point come first once those inputs exist.
  host::require(nrhs > 2, too_few_inputs);
  i32* integ = host::int32_data(prhs[2], "integ must be int32");
  i32* point = host::int32_data(prhs[1], "point must be int32");
  host::require(nrhs >= classical_inputs, too_few_inputs);

  elements::ElementCall call{};
  call.name = name.c_str();
  call.point = point;
  call.point_count = host::count(prhs[1]);
  call.integ = integ;
  call.integ_count = host::count(prhs[2]);
  call.constit = double_input(prhs[3]);
  call.node = double_input(prhs[4]);
  for (int k = 0; k < 4; ++k)
    call.extra[k] = nrhs > 5 + k ? double_input(prhs[5 + k]) : call.node;

  host::require(call.point_count >= point_entries_read, "point must have at least 7 entries");
  // ElemInteg[2] and ElemInteg[4] are read and written here.
  host::require(point[5] >= 0 && i64{point[5]} + 5 <= call.integ_count,
                "integ offset out of range");
  i32* elem_integ = integ + point[5];
  const i32 matdes = point[4];

  i64 size1 = point[0];
  i64 size2 = point[1];
  const bool sizing = point[0] == 0;
  if (sizing) {
    if (!derived_sizes(matdes, elem_integ[2], size1, size2)) {
      elem_integ[4] = matdes;
      host::fail("Assembly option not supported");
    }
    host::require(elem_integ[2] >= 0 && size1 <= INT32_MAX, "element DOF count out of range");
  }
  const bool two_outputs = nlhs > 1;
  // point[1] sizes output 2 only when the caller asks for it.
  host::require(size1 >= 0 && (!two_outputs || size2 >= 0),
                "output sizes in point must not be negative");
  elements::check_element_call(call, matdes, size1, two_outputs ? size2 : size1);

  elem_integ[4] = matdes;
  if (sizing) {
    point[0] = static_cast<i32>(size1);
    if (matdes == 0) point[1] = static_cast<i32>(size2);
  }
  plhs[0] = host::real_column(point[0]);
  double* out1 = mxGetPr(plhs[0]);
  double* out2 = out1;
  if (two_outputs) {
    plhs[1] = host::real_column(point[1]);
    out2 = mxGetPr(plhs[1]);
  }
  elements::io_switch(call.name, point, integ, call.constit.data, call.node.data,
                      call.extra[0].data, call.extra[1].data, call.extra[2].data, out1, out2,
                      call.extra[3].data);
}

} // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 0) {
    plhs[0] = host::scalar(version);
    return;
  }
  const i64 name_length = static_cast<i32>(mxGetNumberOfElements(prhs[0]));
  const std::string word =
      host::command_word(prhs[0], word_chars, "First argument must be a string");

  if (nrhs == 1) {
    if (word == "cvs") {
      plhs[0] = revision_table();
      return;
    }
    if (word == "mwIndex" && nlhs == 1) {
      plhs[0] = host::scalar(static_cast<double>(sizeof(mwIndex)));
      return;
    }
    if (word == "mwIndex" && nlhs == 0) {
      mexPrintf("NO SINCE73 : YES\n");
      return;
    }
  }

  if (name_length <= max_element_name) {
    classical_element(word, nlhs, plhs, nrhs, prhs);
    return;
  }

  if (host::run_command(commands, word, nlhs, plhs, nrhs, prhs)) return;
  mexPrintf("%s\n", word.c_str());
  host::fail("Not a valid vl_mk call");
}
