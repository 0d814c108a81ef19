// Entry point of mesh_import: the revision text, the call form and its checks, then the reading
// of basename.nopo and the export of Node, Elt, EdgeRef and FaceRef.
#include "host/mex_host.hpp"
#include "mesh_import/mesh_matrices.hpp"
#include "mesh_import/nopo_reader.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace mesh_import;

constexpr int max_outputs = 4;
constexpr int node_columns = 7;

// A character row as mxGetString copies it into a buffer of its length + 6.
std::string row_text(const mxArray* a, const char* not_text, const char* not_row) {
  host::require(mxIsChar(a), not_text);
  host::require(mxGetM(a) == 1, not_row);
  // mxGetString needs room for the text and its terminator and reports a failure when the buffer
  // is too small.
  std::vector<char> buffer(static_cast<std::size_t>(host::count(a)) + 6);
  host::require(mxGetString(a, buffer.data(), buffer.size()) == 0, "Not enough space.");
  return buffer.data();
}

// The result is a position in problemname, which guess_FEM reads as a Problem value. The match is
// exact, case included; any other word ends the call with the list of accepted names.
int problem_kind(const std::string& word) {
  for (int k = 0; k < problem_count; ++k)
    if (word == problemname[k]) return k;
  std::string list = "Second argument <problem> should be in {";
  for (int k = 0; k + 1 < problem_count; ++k)
    list += std::string(problemname[k]) + ", ";
  list += std::string(" ") + problemname[problem_count - 1] + "}.";
  host::fail(list.c_str());
}

} // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // A single argument of any kind asks for the revision text, so this comes before all checks.
  if (nrhs == 1) {
    plhs[0] = host::string("$Revision: 1.10 $  $Date: 2005/07/04 08:29:18 $");
    return;
  }
  host::require(nrhs == 2 || nrhs == 3, "There should be at least 2 input arguments.");
  const std::string path = row_text(prhs[0], "First argument <nopofile basename> must be a string.",
                                    "First argument <nopofile basename> must be a row vector.") +
                           ".nopo";
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) fail_formatted("%s: No such file.", path.c_str());

  Mesh mesh;
  mesh.problem = problem_kind(row_text(prhs[1], "Second argument <problem> must be a string.",
                                       "Second argument <problem> must be a row vector."));
  // Only the first character counts. For an empty row, [0] reads the terminator, which leaves the
  // output quiet.
  if (nrhs == 3)
    mesh.verbose = row_text(prhs[2], "Optional third argument should be a string.",
                            "Optional third argument should be a row vector.")[0] == 'v';
  // Checked before the file is read, and it also keeps the loop over plhs below within
  // max_outputs.
  host::require(nlhs <= max_outputs, "Too many output arguments.");

  read_nopo(file.get(), path.c_str(), mesh);
  // The mesh is complete in memory, so the file is closed before the conversion, which can still
  // end the call.
  file.reset();
  if (mesh.verbose) mexPrintf("Exporting Node and Model Description matrices...\n");
  const GeneratedNodes nodes = generate_nodes(mesh);
  const MatrixSizes sizes = matrix_sizes(mesh);
  // All four are created whatever nlhs is, because export_matrices writes to each of them. They
  // start at zero, which it relies on.
  mxArray* out[max_outputs] = {host::matrix(sizes.nodes, node_columns, false),
                               host::matrix(sizes.rows, sizes.elt_width, false),
                               host::matrix(sizes.rows, sizes.edge_width, false),
                               host::matrix(sizes.rows, sizes.face_width, false)};
  export_matrices(mesh, nodes, sizes, mxGetPr(out[0]), mxGetPr(out[1]), mxGetPr(out[2]),
                  mxGetPr(out[3]));
  for (int k = 0; k < max_outputs; ++k) {
    // The first output is set even when nlhs is 0, since the host then shows it as ans. With nlhs
    // = 2, Node and Elt are returned and the other two destroyed.
    if (k < std::max(nlhs, 1))
      plhs[k] = out[k];
    else
      mxDestroyArray(out[k]);
  }
}
