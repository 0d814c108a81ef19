// Element recognition by problem kind and NOP2 counts, the references of points and nodes, the
// nodes a file gives only by count, and the four matrices of mesh_import. Node, point and
// reference numbers from the file are checked before they are used as indices.
#include "mesh_import/mesh_matrices.hpp"

#include "host/mex_host.hpp"

#include <algorithm>
#include <cstring>

namespace mesh_import {

// The order must match enum Problem, because positions in this table are compared with its
// constants.
const char* const problemname[problem_count] = {
    "2D", "3D", "AXI", "FOURIER", "INCOMPRESSIBLE", "PLAQUE", "COQUE"};

// The order must match enum Fem. The names are also data: each is written character by character
// into Elt and its length counts in the width of that matrix.
const char* const femname[fem_count] = {"t3p",    "t6p",     "q4p",   "q8p",    "tetra4", "tetra10",
                                        "penta6", "penta15", "hexa8", "hexa20", "t3a",    "t6a",
                                        "q4a",    "q8a",     "q9a",   "q5p",    "tria3",  "mitc4"};

namespace {

enum Problem { p2D, p3D, pAXI, pFOURIER, pINCOMPRESSIBLE, pPLAQUE, pCOQUE };

enum Fem {
  t3p,
  t6p,
  q4p,
  q8p,
  tetra4,
  tetra10,
  penta6,
  penta15,
  hexa8,
  hexa20,
  t3a,
  t6a,
  q4a,
  q8a,
  q9a,
  q5p,
  tria3,
  mitc4
};

// Zero columns after the sub-domain column and the 0 that follows it, per type.
const int femotherinfo[fem_count] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Vertex numbers from 1, as the element's local vertices.
struct Shape {
  // The number of vertices alone; nodes inside edges and faces are not counted.
  i64 vertices;
  std::vector<std::vector<int>> edges;
  std::vector<std::vector<int>> faces;
};

// Topology by shape code; codes outside 1 ... 7 have none.
const Shape& shape(i32 ncge) {
  // With no vertices, edges or faces, an unknown code makes the loops over the topology do
  // nothing.
  static const Shape none{0, {}, {}};
  // Point, segment, triangle, quadrilateral, tetrahedron, wedge and hexahedron, for codes 1 to 7.
  // The order of edges and faces is the order in which `ref` and the nodes after the vertices are
  // read, so changing it would attach references to the wrong edge or face.
  static const Shape shapes[7] = {
      {1, {}, {}},
      {2, {{1, 2}}, {}},
      {3, {{1, 2}, {2, 3}, {3, 1}}, {{1, 2, 3}}},
      {4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {{1, 2, 3, 4}}},
      {4,
       {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}},
       {{1, 3, 2}, {1, 4, 3}, {1, 2, 4}, {2, 3, 4}}},
      {6,
       {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}, {6, 4}},
       {{1, 3, 2}, {1, 4, 6, 3}, {1, 2, 5, 4}, {4, 5, 6}, {2, 3, 6, 5}}},
      {8,
       {{1, 2},
        {2, 3},
        {3, 4},
        {4, 1},
        {1, 5},
        {2, 6},
        {3, 7},
        {4, 8},
        {5, 6},
        {6, 7},
        {7, 8},
        {8, 5}},
       {{1, 4, 3, 2}, {1, 5, 8, 4}, {1, 2, 6, 5}, {5, 6, 7, 8}, {2, 3, 7, 6}, {3, 4, 8, 7}}}};
  return ncge >= 1 && ncge <= 7 ? shapes[ncge - 1] : none;
}

i64 edge_count(const Shape& s) {
  return static_cast<i64>(s.edges.size());
}
i64 face_count(const Shape& s) {
  return static_cast<i64>(s.faces.size());
}

// Where the references of the vertices and of the edges start in `ref`, by `ining`.
i64 vertex_offset(i32 ining, const Shape& s) {
  // `ref` runs faces, edges, vertices, and `ining` tells where it begins: 1 at the faces, 2 at the
  // edges, 3 at the vertices. For a hexahedron with 6 faces and 12 edges the vertices start at 18,
  // 12 or 0.
  return ining == 1 ? edge_count(s) + face_count(s) : ining == 3 ? 0 : edge_count(s);
}
i64 edge_offset(i32 ining, const Shape& s) {
  return ining == 1 ? face_count(s) : 0;
}

// In a file whose nodes are points, the node inside each edge takes the edge's reference.
bool edge_nodes_referenced(const NopoCounts& c, const ElementRecord& e, const Shape& s) {
  return c.n1 != 0 && e.ining <= 2 && edge_count(s) > 0;
}

// Length of `ref` that the element's use of it reads: EdgeRef and FaceRef by `ining`, the point
// references of a file whose nodes are points, the vertex references of generated nodes.
i64 references_read(const NopoCounts& c, const ElementRecord& e, const Shape& s) {
  // For a hexahedron with ining 1 this is 6 + 12 = 18; when its nodes are points and nmae is above
  // 1, the vertices raise it to 18 + 8 = 26.
  i64 read = e.ining == 1 ? face_count(s) + edge_count(s) : e.ining == 2 ? edge_count(s) : 0;
  if (e.nmae > 1) {
    if (c.ncopnp != 0)
      read = std::max(read, vertex_offset(e.ining, s) + s.vertices);
    else if (e.ining != 0)
      read = std::max(read, static_cast<i64>(e.nopo.size()));
  }
  return read;
}

i64 size(const std::vector<i32>& list) {
  return static_cast<i64>(list.size());
}

void copy_point(const float* from, float* to, i32 ndim) {
  std::copy(from, from + ndim, to);
}

} // namespace

void guess_FEM(ElementRecord& element, int problem, i32 n1, i32 iset, i32 iseq, i32 isete,
               i32 isepe, i32 isehe) {
  // One node per edge selects the quadratic type; two or more match no type.
  const auto by_n1 = [n1](int linear, int quadratic) {
    return n1 == 0 ? linear : n1 == 1 ? quadratic : -1;
  };
  const i32 ncge = element.ncge;
  // -1 stays when the problem, the shape and the internal node counts fit no type. The type later
  // serves as an index into femotherinfo, so an element with -1 must not reach matrix_sizes.
  int type = -1;
  switch (problem) {
  case p2D:
    if (ncge == 3 && iset == 0) type = by_n1(t3p, t6p);
    if (ncge == 4 && iseq == 0) type = by_n1(q4p, q8p);
    break;
  case p3D:
    if (ncge == 5 && iset == 0 && isete == 0) type = by_n1(tetra4, tetra10);
    if (ncge == 6 && iset == 0 && iseq == 0 && isepe == 0) type = by_n1(penta6, penta15);
    if (ncge == 7 && iseq == 0 && isehe == 0) type = by_n1(hexa8, hexa20);
    break;
  case pAXI:
    if (ncge == 3 && iset == 0) type = by_n1(t3a, t6a);
    if (ncge == 4 && iseq == 0) type = by_n1(q4a, q8a);
    break;
  case pFOURIER:
    // The nine nodes are 4 vertices, 4 edge nodes and 1 node inside the quadrilateral.
    if (ncge == 4 && iseq == 1 && n1 == 1) type = q9a;
    break;
  case pINCOMPRESSIBLE:
    // Four vertices and one inner node, with none on the edges.
    if (ncge == 4 && iseq == 1 && n1 == 0) type = q5p;
    break;
  case pPLAQUE:
    if (ncge == 3 && iset == 0 && n1 == 0) type = tria3;
    break;
  case pCOQUE:
    if (ncge == 4 && iseq == 0 && n1 == 0) type = mitc4;
    break;
  default:
    break;
  }
  element.type = type;
}

// Must run for each element before generate_nodes and export_matrices, which use the node and
// point numbers and the reference list without checking them again. mesh.pointref must already
// have a slot for each node number.
void set_references(Mesh& mesh, const ElementRecord& e, i64 index) {
  const NopoCounts& c = mesh.counts;
  const int number = static_cast<int>(index + 1);
  for (const i32 node : e.nono)
    if (node < 1 || node > c.noe) fail_formatted("Node number out of range in element %d", number);
  for (const i32 point : e.nopo)
    if (point < 1 || point > c.np)
      fail_formatted("Point number out of range in element %d", number);
  const Shape& s = shape(e.ncge);
  if (size(e.ref) < references_read(c, e, s))
    fail_formatted("Reference list too short in element %d", number);
  // The checks above apply to every element; the copying below needs a file whose nodes are points
  // and an element that has references.
  if (c.ncopnp == 0 || e.nmae <= 1) return;

  const bool edge_nodes = edge_nodes_referenced(c, e, s);
  if (size(e.nono) < s.vertices + (edge_nodes ? edge_count(s) : 0))
    fail_formatted("Too few nodes in element %d", number);
  const i64 o = vertex_offset(e.ining, s);
  // The assignment is unconditional, so a vertex shared by several elements keeps the reference of
  // the last one handled.
  for (i64 i = 0; i < s.vertices; ++i)
    mesh.pointref[e.nono[i] - 1] = e.ref[o + i];
  if (!edge_nodes) return;
  const i64 e0 = edge_offset(e.ining, s);
  // The edge nodes follow the vertices in nono, in the order of the shape's edges: for a triangle,
  // nono[3] lies in edge {1, 2}.
  for (i64 k = 0; k < edge_count(s); ++k)
    mesh.pointref[e.nono[s.vertices + k] - 1] = e.ref[e0 + k];
}

// Points are stored one after the other, ndim coordinates each: v of them in `vertex`, c in
// `target`. One node goes to the mean of the vertices, which is the middle of an edge or the
// centre of a face. Several nodes divide an edge evenly: from 0 to 3 with c = 2 the step is 1 and
// the nodes lie at 1 and 2. Several nodes in a face end the call.
void interpol(i32 ndim, i32 v, const float* vertex, float* target, i32 c) {
  for (i32 d = 0; d < ndim; ++d) {
    if (c == 1) {
      float sum = 0.0f;
      for (i32 i = 0; i < v; ++i)
        sum += vertex[i * ndim + d];
      target[d] = sum / static_cast<float>(v);
    } else if (v == 2) {
      const float a = vertex[d];
      const float step = (vertex[ndim + d] - a) / static_cast<float>(c + 1);
      for (i32 i = 1; i <= c; ++i)
        target[(i - 1) * ndim + d] = static_cast<float>(i) * step + a;
    } else {
      host::fail("Computing more than one internal point in face not implemented...");
    }
  }
}

namespace {

// Places the nodes of one element of a file whose nodes are not its points: its vertices at
// their points, then `n1` nodes inside each edge and the nodes inside each face. Volume nodes
// never arise: every type guess_FEM accepts has isete, isepe or isehe 0 for its shape.
void generate_element_nodes(const Mesh& mesh, const ElementRecord& e, int number,
                            GeneratedNodes& nodes) {
  const NopoCounts& c = mesh.counts;
  const i32 ndim = c.ndim;
  const Shape& s = shape(e.ncge);
  const i64 nno = size(e.nono);
  const i64 npo = size(e.nopo);
  // The index is widened to 64 bits before the multiplication, so the offset is not computed in 32
  // bits.
  const auto point = [&](i64 j) { return mesh.coords.data() + i64{e.nopo[j] - 1} * ndim; };
  const auto node = [&](i64 j) { return nodes.coords.data() + i64{e.nono[j] - 1} * ndim; };
  const auto node_ref = [&](i64 j) -> i32& { return nodes.ref[e.nono[j] - 1]; };

  if (nno < npo) fail_formatted("Too few nodes in element %d", number);
  for (i64 j = 0; j < npo; ++j) {
    copy_point(point(j), node(j), ndim);
    // The vertex references are the last npo of nmae - 1 entries. A triangle with ining 2 has 3
    // edge and 3 vertex references, so nmae is 7 and the vertices start at 7 - 1 - 3 = 3.
    if (e.nmae > 1 && e.ining != 0) node_ref(j) = e.ref[e.nmae - 1 - npo + j];
  }

  // Position in nono of the next node to place. Edges must be handled before faces, since the
  // nodes are taken in that order after the vertices.
  i64 cursor = npo;
  std::vector<float> corners;
  std::vector<float> target;
  // The `count` nodes at the cursor, from the points of the local vertices `vertex`; they take
  // `*ref` unless it is null.
  const auto generate = [&](const std::vector<int>& vertex, i32 count, const i32* ref) {
    // `vertex` holds numbers up to s.vertices that index nopo, and the cursor indexes nono, so
    // both lists are measured before use.
    if (npo < s.vertices) fail_formatted("Too few points in element %d", number);
    if (cursor + count > nno) fail_formatted("Too few nodes in element %d", number);
    const i32 v = static_cast<i32>(vertex.size());
    corners.resize(static_cast<std::size_t>(v * ndim));
    target.resize(static_cast<std::size_t>(i64{count} * ndim));
    for (i32 i = 0; i < v; ++i)
      copy_point(point(vertex[i] - 1), corners.data() + i * ndim, ndim);
    interpol(ndim, v, corners.data(), target.data(), count);
    for (i32 k = 0; k < count; ++k) {
      copy_point(target.data() + k * ndim, node(cursor + k), ndim);
      if (ref) node_ref(cursor + k) = *ref;
    }
    cursor += count;
  };

  if (c.n1 != 0) {
    const bool referenced = e.ining == 1 || e.ining == 2;
    const i64 e0 = edge_offset(e.ining, s);
    // All n1 nodes inside an edge share that edge's reference. For hexa20 the 12 edges fill
    // positions 8 to 19 of nono.
    for (i64 k = 0; k < edge_count(s); ++k)
      generate(s.edges[k], c.n1, referenced ? &e.ref[e0 + k] : nullptr);
  }
  for (i64 f = 0; f < face_count(s); ++f) {
    const std::vector<int>& face = s.faces[f];
    // Triangular faces take iset nodes and quadrilateral ones iseq. Among the accepted types this
    // is nonzero just for q9a and q5p, which get one node at the centre.
    const i32 count = face.size() == 3 && c.iset != 0   ? c.iset
                      : face.size() == 4 && c.iseq != 0 ? c.iseq
                                                        : 0;
    if (count != 0) generate(face, count, e.ining == 1 ? &e.ref[f] : nullptr);
  }
}

} // namespace

GeneratedNodes generate_nodes(const Mesh& mesh) {
  GeneratedNodes nodes;
  const NopoCounts& c = mesh.counts;
  // When the nodes are the file's points the result stays empty, and export_matrices reads the
  // mesh's own coordinates and references.
  if (c.ncopnp != 0) return nodes;
  // A node that no element lists stays at the origin with reference 0.
  nodes.coords.assign(static_cast<std::size_t>(c.noe) * static_cast<std::size_t>(c.ndim), 0.0f);
  nodes.ref.assign(static_cast<std::size_t>(c.noe), 0);
  for (std::size_t l = 0; l < mesh.elements.size(); ++l)
    generate_element_nodes(mesh, mesh.elements[l], static_cast<int>(l + 1), nodes);
  if (mesh.verbose) {
    for (i32 k = 0; k < c.noe; ++k) {
      mexPrintf("Noeud %d : ", k + 1);
      for (i32 d = 0; d < c.ndim; ++d)
        mexPrintf("%f ", nodes.coords[i64{k} * c.ndim + d]);
      mexPrintf("\n");
    }
  }
  return nodes;
}

MatrixSizes matrix_sizes(const Mesh& mesh) {
  MatrixSizes sizes{mesh.counts.noe, 0, 0, 0, 0};
  for (int t = 0; t < fem_count; ++t) {
    if (mesh.type_count[t] == 0) continue;
    // Each type present takes a header row and one row per element: 10 hexa8 and 5 penta6 give 11
    // + 6 = 17 rows.
    sizes.rows += mesh.type_count[t] + 1;
    // The header row needs the leading -1, the name and at least two zeros after it: 9 columns for
    // hexa20.
    sizes.elt_width = std::max(sizes.elt_width, static_cast<i64>(std::strlen(femname[t])) + 3);
  }
  for (const ElementRecord& e : mesh.elements) {
    const Shape& s = shape(e.ncge);
    // Nodes, sub-domain, a 0 and the extra zero columns: 20 + 2 + 1 = 23 for hexa20.
    sizes.elt_width = std::max(sizes.elt_width, size(e.nono) + 2 + femotherinfo[e.type]);
    sizes.edge_width = std::max(sizes.edge_width, edge_count(s));
    sizes.face_width = std::max(sizes.face_width, face_count(s));
  }
  return sizes;
}

namespace {

// `title` is a printf format that takes the row number as its one integer. The matrix is stored by
// columns, so entry (r, j) is at r + rows * j.
void print_rows(const char* title, const double* m, i64 rows, i64 columns) {
  for (i64 r = 0; r < rows; ++r) {
    mexPrintf(title, static_cast<int>(r + 1));
    for (i64 j = 0; j < columns; ++j)
      mexPrintf("%lf ", m[r + rows * j]);
    mexPrintf("\n");
  }
}

} // namespace

// The four matrices must be zero on entry and have the dimensions in `sizes`, because header rows,
// padding and absent references are left unwritten.
void export_matrices(const Mesh& mesh, const GeneratedNodes& nodes, const MatrixSizes& sizes,
                     double* node, double* elt, double* edgeref, double* faceref) {
  const NopoCounts& c = mesh.counts;
  const bool points = c.ncopnp != 0; // node k is point k
  const float* coords = points ? mesh.coords.data() : nodes.coords.data();
  const i32* refs = points ? mesh.pointref.data() : nodes.ref.data();
  const i64 n = sizes.nodes;
  for (i64 k = 0; k < n; ++k) {
    const float* x = coords + k * c.ndim;
    // Node number, two zeros, the reference, then x, y, z, with z = 0 in two dimensions.
    const double row[7] = {double(k + 1),           0, 0, double(refs[k]), x[0], x[1],
                           c.ndim == 3 ? x[2] : 0.0};
    for (int j = 0; j < 7; ++j)
      node[k + n * j] = row[j];
  }
  if (mesh.verbose) print_rows("Node %d : ", node, n, 7);

  const i64 rows = sizes.rows;
  i64 row = 0;
  // Elements are grouped by type and keep their file order within a group. One row counter serves
  // Elt, EdgeRef and FaceRef, so a row describes the same element in all three. type_count must
  // agree with the elements' types, or the rows would not match sizes.rows.
  for (int t = 0; t < fem_count; ++t) {
    if (mesh.type_count[t] == 0) continue;
    elt[row] = -1;
    // The name is stored as character codes: q4p gives -1, 113, 52, 112.
    for (i64 j = 0; femname[t][j] != '\0'; ++j)
      elt[row + rows * (j + 1)] = femname[t][j];
    ++row;
    for (const ElementRecord& e : mesh.elements) {
      if (e.type != t) continue;
      const Shape& s = shape(e.ncge);
      const i64 nno = size(e.nono);
      for (i64 i = 0; i < nno; ++i)
        elt[row + rows * i] = e.nono[i];
      elt[row + rows * nno] = e.ndsde;
      // With ining 3 the list starts at the vertices, so there are no edge references and the row
      // stays zero.
      if (e.ining == 1 || e.ining == 2) {
        const i64 e0 = edge_offset(e.ining, s);
        for (i64 k = 0; k < edge_count(s); ++k)
          edgeref[row + rows * k] = e.ref[e0 + k];
      }
      if (e.ining == 1)
        for (i64 f = 0; f < face_count(s); ++f)
          faceref[row + rows * f] = e.ref[f];
      ++row;
    }
  }
  if (mesh.verbose) {
    print_rows("Elm %d : ", elt, rows, sizes.elt_width);
    mexPrintf("Exporting finished.\n");
  }
}

} // namespace mesh_import
