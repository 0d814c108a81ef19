// Element recognition, references, generated nodes and the four matrices of mesh_import.
#pragma once

#include "mesh_import/nopo_reader.hpp"

namespace mesh_import {

constexpr int problem_count = 7;
extern const char* const problemname[problem_count];
extern const char* const femname[fem_count];

// Sets the record's type index from the problem kind and the NOP2 counts (-1 when none fits).
void guess_FEM(ElementRecord& element, int problem, i32 n1, i32 iset, i32 iseq, i32 isete,
               i32 isepe, i32 isehe);

// Checks the node and point numbers and the reference list of element `index` (0-based) of a
// recognised type against what the element's use of them needs, then sets the point references
// its reference list gives.
void set_references(Mesh& mesh, const ElementRecord& element, i64 index);

// Writes the coordinates of c nodes generated from v vertices (ndim per point, point by point):
// the centroid when c is 1, equally spaced points between two vertices otherwise.
void interpol(i32 ndim, i32 v, const float* vertex, float* target, i32 c);

// The nodes of a file whose nodes are not its points: coordinates (ndim x noe) and references.
struct GeneratedNodes {
  std::vector<float> coords;
  std::vector<i32> ref;
};
GeneratedNodes generate_nodes(const Mesh& mesh);

struct MatrixSizes {
  i64 nodes; // rows of Node (7 columns)
  i64 rows;  // rows of Elt, EdgeRef and FaceRef
  i64 elt_width;
  i64 edge_width;
  i64 face_width;
};
MatrixSizes matrix_sizes(const Mesh& mesh);

// Fills Node, Elt, EdgeRef and FaceRef (column-major, zero-filled, of the sizes above).
void export_matrices(const Mesh& mesh, const GeneratedNodes& nodes, const MatrixSizes& sizes,
                     double* node, double* elt, double* edgeref, double* faceref);

} // namespace mesh_import
