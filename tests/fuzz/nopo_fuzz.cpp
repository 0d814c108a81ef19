// libFuzzer target of the NOPO reader: any bytes as a file, read for every problem kind with the
// trace on, then the generated nodes and the four matrices, as mesh_import builds them.
#include "mesh_import/mesh_matrices.hpp"
#include "mesh_import/nopo_reader.hpp"
#include "tests/unit/host_stub.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using namespace mesh_import;

std::vector<double> zeros(i64 rows, i64 columns) {
  return std::vector<double>(static_cast<std::size_t>(rows * columns), 0.0);
}

void import(const std::uint8_t* data, std::size_t size, int problem) {
  File file(fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
  if (!file) return;
  Mesh mesh;
  mesh.problem = problem;
  mesh.verbose = true;
  try {
    read_nopo(file.get(), "fuzz.nopo", mesh);
    file.reset();
    const GeneratedNodes nodes = generate_nodes(mesh);
    const MatrixSizes sizes = matrix_sizes(mesh);
    std::vector<double> node = zeros(sizes.nodes, 7);
    std::vector<double> elt = zeros(sizes.rows, sizes.elt_width);
    std::vector<double> edgeref = zeros(sizes.rows, sizes.edge_width);
    std::vector<double> faceref = zeros(sizes.rows, sizes.face_width);
    export_matrices(mesh, nodes, sizes, node.data(), elt.data(), edgeref.data(), faceref.data());
  } catch (const HostError&) {
    // A rejected file: what the plug-in reports as an error.
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int problem = 0; problem < problem_count; ++problem)
    import(data, size, problem);
  return 0;
}
