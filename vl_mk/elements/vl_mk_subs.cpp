#include "vl_mk/elements/vl_mk_subs.hpp"

#include "host/mex_host.hpp"
#include "vl_mk/elements/element_routines.hpp"
#include "vl_mk/elements/solid3d.hpp"
#include "vl_mk/elements/solid3d_tables.hpp"

#include <algorithm>
#include <cstring>

namespace elements {
namespace {

using i64 = std::int64_t;

// Addresses of one element call as the routines receive them; I is ElemInteg, cst ElemConstit.
struct Args {
  const i32* point;
  const i32* I;
  const double* cst;
  const double* node;
  const double* in5;
  const double* in6;
  const double* in7;
  const double* in8;
};

// Entries a routine reads from each array (counted from ElemInteg[0], ElemConstit[0] and the
// start of the others) and the values it writes into its output.
struct Extent {
  i64 constit = 0;
  i64 node = 0;
  i64 in5 = 0;
  i64 in6 = 0;
  i64 in7 = 0;
  i64 in8 = 0;
  i64 out = 0;
};

using Call = void (*)(const Args&, double* out);

// An element routine bound to its argument form. `integ` and `point` are the entries it reads
// of ElemInteg and point; once they are known to exist, `needs` gives the rest of its extent
// from them (a law option may change how many constants it reads, the load flags which blocks
// of input 5).
struct Routine {
  Call call = nullptr;
  i64 integ = 0;
  i64 point = 0;
  Extent (*needs)(const i32* I, const i32* point) = nullptr;
};

void nothing(const Args&, double*) {}
constexpr Routine computes_nothing{nothing, 0, 0, [](const i32*, const i32*) { return Extent{}; }};

// Argument forms: which addresses of the call each kind of routine receives.
template <RoutineK R> void form_K(const Args& a, double* out) {
  R(a.node, a.cst + 2, a.I + 7, out);
}
template <RoutineK R> void form_M7(const Args& a, double* out) {
  R(a.node, a.cst, a.I + 7, out);
}
template <RoutineK R> void form_M8(const Args& a, double* out) {
  R(a.node, a.cst, a.I + 8, out);
}
template <RoutineKmit R> void form_Kmit(const Args& a, double* out) {
  R(a.node, a.cst + 2, a.I + 7, a.in7, a.in8, out);
}
template <RoutineKq9 R> void form_Kq9(const Args& a, double* out) {
  R(a.I + 7, a.node, a.node + 9, a.cst + 2, a.cst + 3, out);
}
template <RoutineMq9 R> void form_Mq9(const Args& a, double* out) {
  R(a.I + 7, a.node, a.node + 9, a.cst, out);
}
// Also the form of the simple plane loads, whose pressures start at `t` as well.
template <RoutineL3 R, int t> void form_L3(const Args& a, double* out) {
  R(a.node, a.in6, a.in5, a.in5 + t, a.point + 8, out);
}
template <RoutineL2 R, int p, int T> void form_L2(const Args& a, double* out) {
  R(a.node, a.in6, a.in5, a.in5 + p, a.point + 8, a.cst + 8, a.in5 + T, a.cst + 2, a.I + 7, out);
}
template <RoutineLdk R> void form_Ldk(const Args& a, double* out) {
  R(a.node, a.in6, out);
}
template <RoutineLmit R> void form_Lmit(const Args& a, double* out) {
  R(a.node, a.in6, a.I + 7, a.in7, a.in8, out);
}
template <RoutineS3 R> void form_S3(const Args& a, double* out) {
  R(a.node, a.cst + 2, a.I + 7, out, a.in6);
}
// Plate moments and the simple plane stresses.
template <RoutineSs R> void form_Ss(const Args& a, double* out) {
  R(a.node, a.cst + 2, a.I + 7, a.in6, out);
}
template <RoutineS2 R> void form_S2(const Args& a, double* out) {
  R(a.node, a.cst + 2, a.I + 7, a.in6, a.in5, a.in5 + 3, out);
}

// Which values of the 2D formulation ElemInteg[6] a row applies to.
enum class When { Always, Plane, Axi, NotAxi };

bool applies(When when, const i32* I) {
  switch (when) {
  case When::Always:
    return true;
  case When::Plane:
    return I[6] == 1 || I[6] == 2;
  case When::Axi:
    return I[6] == 3;
  case When::NotAxi:
    return I[6] != 3;
  }
  return false;
}

// 3D solids of n nodes: nodeE holds 3n coordinates; stiffness and stresses read the law option
// ElemInteg[7] and then E and nu (option 2) or the nine coefficients from ElemConstit[2]. Their
// loads read F face flags of each kind from point[8], and input 5 holds F traction blocks of 3m
// values and then, from 3mF, F pressure blocks of m values (m the face stride).
constexpr i64 solid_law_end(const i32* I) {
  return I[7] == 2 ? 4 : 11;
}
template <i64 n> Extent solid_matrix(const i32* I, const i32*) {
  return {solid_law_end(I), 3 * n, 0, 0, 0, 0, 3 * n * (3 * n + 1) / 2};
}
template <i64 n> Extent solid_mass(const i32*, const i32*) {
  return {1, 3 * n, 0, 0, 0, 0, 3 * n * (3 * n + 1) / 2};
}
// Nodes of face f (0-based) of a solid: a prism's triangles leave the last slots of their
// column of the face list 0.
template <class E> i64 face_nodes(i64 f) {
  i64 k = 0;
  while (k < E::m && E::nloc[E::m * f + k] != 0)
    ++k;
  return k;
}
// A loaded face (one of its flags positive) reads its traction block when its traction flag is
// non-zero and its pressure block when its pressure flag is, up to its own node count.
template <class E> Extent solid_load(const i32*, const i32* point) {
  constexpr i64 F = E::F;
  constexpr i64 m = E::m;
  const i32* flags = point + 8;
  i64 in5 = 0;
  for (i64 f = 0; f < F; ++f) {
    const i32 traction = flags[f];
    const i32 pressure = flags[F + f];
    if (traction <= 0 && pressure <= 0) continue;
    if (traction != 0) in5 = std::max(in5, 3 * m * f + 3 * face_nodes<E>(f));
    if (pressure != 0) in5 = std::max(in5, 3 * m * F + m * f + face_nodes<E>(f));
  }
  return {0, 3 * E::n, in5, 3 * E::n, 0, 0, 3 * E::n};
}
template <i64 n> Extent solid_stress(const i32* I, const i32*) {
  return {solid_law_end(I), 3 * n, 0, 3 * n, 0, 0, 6 * n};
}
template <RoutineK R, i64 n> constexpr Routine solid_K{form_K<R>, 8, 0, solid_matrix<n>};
template <RoutineK R, i64 n> constexpr Routine solid_M{form_M7<R>, 0, 0, solid_mass<n>};
template <RoutineL3 R, class E>
constexpr Routine solid_L{form_L3<R, 3 * E::m * E::F>, 0, 8 + 2 * E::F, solid_load<E>};
template <RoutineS3 R, i64 n> constexpr Routine solid_S{form_S3<R>, 8, 0, solid_stress<n>};

// A routine that is not yet part of this build has no `call`: the driver then reports the
// operation as not implemented, as it does for an unknown name.
struct MatrixRow {
  const char* name;
  When when;
  Routine stiffness;
  Routine mass;
  bool lumped_mass; // the mass routine returns a diagonal to spread over the packed triangle
};

const MatrixRow matrix_rows[] = {
    {"tetra4", When::Always, solid_K<etr3p1d_, 4>, solid_M<etm3p1d_, 4>, false},
    {"hexa8", When::Always, solid_K<etr3q1d_, 8>, solid_M<etm3q1d_, 8>, false},
    {"penta6", When::Always, solid_K<etr3r1d_, 6>, solid_M<etm3r1d_, 6>, false},
    {"tetra10", When::Always, solid_K<etr3p2c_, 10>, solid_M<etm3p2c_, 10>, false},
    {"hexa20", When::Always, solid_K<etr3q2c_, 20>, solid_M<etm3q2c_, 20>, false},
    {"penta15", When::Always, solid_K<etr3r2c_, 15>, solid_M<etm3r2c_, 15>, false},
    {"dktp", When::Always, {}, {}, false},
    {"mitc4", When::Always, {}, computes_nothing, false},
    {"q4p", When::Plane, {}, {}, true},
    {"q4p", When::Axi, {}, {}, false},
    {"q8p", When::Plane, {}, {}, false},
    {"q8p", When::Axi, {}, {}, false},
    {"q9a", When::Axi, {}, {}, false},
    {"t3p", When::Plane, {}, {}, false},
    {"t3p", When::Axi, {}, {}, false},
    {"t6p", When::Plane, {}, {}, false},
    {"t6p", When::Axi, {}, {}, false},
    {"q5p", When::Always, {}, {}, false},
};

struct LoadRow {
  const char* name;
  When when;
  Routine load;
  const char* refusal; // the row always fails with this text
};

const LoadRow load_rows[] = {
    {"tetra4", When::Always, solid_L<ets3p1d_, tetra4>, nullptr},
    {"hexa8", When::Always, solid_L<ets3q1d_, hexa8>, nullptr},
    {"penta6", When::Always, solid_L<ets3r1d_, penta6>, nullptr},
    {"tetra10", When::Always, solid_L<ets3p2c_, tetra10>, nullptr},
    {"hexa20", When::Always, solid_L<ets3q2c_, hexa20>, nullptr},
    {"penta15", When::Always, solid_L<ets3r2c_, penta15>, nullptr},
    {"dktp", When::Always, {}, nullptr},
    {"mitc4", When::Always, {}, nullptr},
    {"q4p", When::Axi, {}, nullptr},
    {"t3p", When::Axi, {}, nullptr},
    {"t6p", When::Axi, {}, nullptr},
    {"q8p", When::Axi, {}, nullptr},
    {"q5p", When::Axi, {}, "Error computing RHS : q5a not implemented"},
    {"q4p", When::NotAxi, {}, nullptr},
    {"t3p", When::NotAxi, {}, nullptr},
    {"t6p", When::NotAxi, {}, nullptr},
    {"q8p", When::NotAxi, {}, nullptr},
    {"q5p", When::NotAxi, {}, nullptr},
    {"q9a", When::Always, {}, "Error computing RHS : q9a not implemented"},
};

struct StressRow {
  const char* name;
  When when;
  Routine stress;
};

// Names without a row compute nothing in axisymmetric formulation and fail otherwise.
const StressRow stress_rows[] = {
    {"tetra4", When::Always, solid_S<etc3p1d_, 4>},
    {"hexa8", When::Always, solid_S<etc3q1d_, 8>},
    {"penta6", When::Always, solid_S<etc3r1d_, 6>},
    {"tetra10", When::Always, solid_S<etc3p2c_, 10>},
    {"hexa20", When::Always, solid_S<etc3q2c_, 20>},
    {"penta15", When::Always, solid_S<etc3r2c_, 15>},
    {"dktp", When::Always, {}},
    {"t3p", When::Axi, {}},
    {"q4p", When::Axi, {}},
    {"t6p", When::Axi, {}},
    {"q8p", When::Axi, {}},
    {"t3p", When::NotAxi, {}},
    {"q4p", When::NotAxi, {}},
    {"t6p", When::NotAxi, {}},
    {"q8p", When::NotAxi, {}},
    {"q5p", When::NotAxi, {}},
};

constexpr const char* matrix_not_implemented = "Error computing matrix : not implemented";
constexpr const char* load_not_implemented = "Error computing RHS : not implemented";
constexpr const char* stress_not_implemented = "Error computing stresses : not implemented";

// ElemInteg entries read before a routine is chosen: the formulation test reads ElemInteg[6].
constexpr i64 formulation_entries = 7;

bool same(const char* a, const char* b) {
  return std::strcmp(a, b) == 0;
}

// The first row for `name` whose formulation applies; `known` tells whether any row has the
// name (a known name whose formulation has no row computes nothing).
template <typename Row, std::size_t N>
const Row* find_row(const Row (&rows)[N], const char* name, const i32* I, bool& known) {
  known = false;
  for (const Row& row : rows) {
    if (!same(row.name, name)) continue;
    known = true;
    if (applies(row.when, I)) return &row;
  }
  return nullptr;
}

void not_implemented(const char* name, const char* text, bool print_name) {
  if (print_name) mexPrintf("'%s'\n", name);
  host::fail(text);
}

// --- checks -----------------------------------------------------------------------------------

struct Available {
  i64 integ; // entries from ElemInteg[0]
  const ElementCall& call;
};

// Ends the call unless `a` is a double array of at least `needed` entries from `offset`; asks
// nothing of an array that is not read.
void require_values(const Values& a, i64 offset, i64 needed, const char* not_double,
                    const char* too_short) {
  if (needed == 0) return;
  host::require(a.is_double, not_double);
  host::require(needed <= a.count - offset, too_short);
}

// ElemConstit: the column from offset point[6].
void require_constit(const ElementCall& call, i64 needed) {
  if (needed == 0) return;
  const i64 offset = call.point[6];
  host::require(offset >= 0 && offset <= call.constit.count, "constit offset out of range");
  require_values(call.constit, offset, needed, "constit must be double",
                 "constit column too short for this element");
}

void check_routine(const Routine& r, const i32* I, const Available& have, i64 out) {
  if (r.call == nullptr) return; // reported as not implemented when dispatched
  const ElementCall& call = have.call;
  host::require(r.integ <= have.integ, "integ column too short for this element");
  host::require(r.point <= call.point_count, "point too short for this element");
  const Extent e = r.needs(I, call.point);
  require_constit(call, e.constit);
  require_values(call.node, 0, e.node, "nodeE must be double", "nodeE too short for this element");
  const i64 extra[4] = {e.in5, e.in6, e.in7, e.in8};
  static const char* const not_double[4] = {"input 5 must be double", "input 6 must be double",
                                            "input 7 must be double", "input 8 must be double"};
  static const char* const too_short[4] = {
      "input 5 too short for this element", "input 6 too short for this element",
      "input 7 too short for this element", "input 8 too short for this element"};
  for (int k = 0; k < 4; ++k)
    require_values(call.extra[k], 0, extra[k], not_double[k], too_short[k]);
  host::require(e.out <= out, "output size in point too small for this element");
}

// The name lookups of a row table need ElemInteg[6] for names with formulation rows.
template <typename Row, std::size_t N>
const Row* checked_row(const Row (&rows)[N], const char* name, const i32* I,
                       const Available& have) {
  for (const Row& row : rows) {
    if (same(row.name, name) && row.when != When::Always)
      host::require(have.integ >= formulation_entries, "integ column too short for this element");
  }
  bool known = false;
  return find_row(rows, name, I, known);
}

} // namespace

void check_element_call(const ElementCall& call, i32 matdes, i64 out1, i64 out2) {
  const i32* I = call.integ + call.point[5];
  const Available have{call.integ_count - call.point[5], call};
  const char* name = call.name;

  switch (matdes) {
  case 0:
  case 1:
  case 2:
  case 4:
    if (const MatrixRow* row = checked_row(matrix_rows, name, I, have)) {
      if (matdes != 2) check_routine(row->stiffness, I, have, out1);
      if (matdes == 0) check_routine(row->mass, I, have, out2);
      if (matdes == 2) check_routine(row->mass, I, have, out1);
    }
    if (matdes == 4) require_constit(call, 2); // the scale ElemConstit[1]
    break;
  case 100:
    if (const LoadRow* row = checked_row(load_rows, name, I, have)) {
      check_routine(row->load, I, have, out1);
    }
    break;
  case 200:
    if (const StressRow* row = checked_row(stress_rows, name, I, have)) {
      check_routine(row->stress, I, have, out1);
    } else {
      // A name without a stress row is then judged by its formulation.
      host::require(have.integ >= formulation_entries, "integ column too short for this element");
    }
    break;
  default:
    break; // nothing is computed
  }
}

namespace {

void run(const Routine& r, const Args& a, double* out, const char* name, const char* missing,
         bool print_name) {
  if (r.call == nullptr) not_implemented(name, missing, print_name);
  r.call(a, out);
}

// Moves the eight lumped values m0 ... m7 from entries 0 to 7 onto the diagonal of the packed
// 8 x 8 triangle, from the last down so that none is overwritten before it moves.
void spread_lumped_mass(double* out) {
  for (int k = 7; k >= 1; --k) {
    out[k * (k + 3) / 2] = out[k];
    out[k] = 0.0;
  }
}

// ElemInteg[4] holds 1 (stiffness) or 2 (mass).
void compute_matrix(const char* name, const Args& a, double* out) {
  bool known = false;
  const MatrixRow* row = find_row(matrix_rows, name, a.I, known);
  if (!known) not_implemented(name, matrix_not_implemented, true);
  if (row == nullptr) return;
  if (a.I[4] == 1) {
    run(row->stiffness, a, out, name, matrix_not_implemented, true);
  } else if (a.I[4] == 2) {
    run(row->mass, a, out, name, matrix_not_implemented, true);
    if (row->lumped_mass) spread_lumped_mass(out);
  }
}

void compute_b(const char* name, const Args& a, double* out) {
  bool known = false;
  const LoadRow* row = find_row(load_rows, name, a.I, known);
  if (row == nullptr) host::fail(load_not_implemented);
  if (row->refusal != nullptr) host::fail(row->refusal);
  run(row->load, a, out, name, load_not_implemented, false);
}

void compute_stress(const char* name, const Args& a, double* out) {
  bool known = false;
  const StressRow* row = find_row(stress_rows, name, a.I, known);
  if (row != nullptr) {
    run(row->stress, a, out, name, stress_not_implemented, false);
  } else if (a.I[6] != 3) {
    host::fail(stress_not_implemented);
  }
}

} // namespace

int io_switch(const char* name, i32* point, i32* integ, double* constit, double* node, double* in5,
              double* in6, double* in7, double* out1, double* out2, double* in8) {
  i32* I = integ + point[5];
  const double* cst = constit + point[6];
  const Args a{point, I, cst, node, in5, in6, in7, in8};

  switch (I[4]) {
  case 0:
    I[4] = 1;
    compute_matrix(name, a, out1);
    I[4] = 2;
    compute_matrix(name, a, out2);
    I[4] = 0;
    break;
  case 1:
  case 2:
    compute_matrix(name, a, out1);
    break;
  case 4:
    I[4] = 1;
    compute_matrix(name, a, out1);
    for (i32 k = 0; k < point[0]; ++k)
      out1[k] *= cst[1];
    I[4] = 4;
    break;
  case 100:
    compute_b(name, a, out1);
    break;
  case 200:
    compute_stress(name, a, out1);
    break;
  default:
    break;
  }
  return 0;
}

const char* pre_cvs() {
  return "$Revision: 1.13 $  $Date: 2006/09/05 14:09:17 $";
}

void idof_(const char* name, const i32* counts, const double* node, double* out) {
  static const char* const solid_like[] = {"tetra4", "hexa8",   "penta6", "tetra10",
                                           "hexa20", "penta15", "q9a"};
  static const char* const planar[] = {"q4p", "q8p", "t3p", "t6p", "q5p"};
  int per_node = 0;
  float offset = 0.0f;
  for (const char* n : solid_like)
    if (same(n, name)) per_node = 3;
  for (const char* n : planar)
    if (same(n, name)) per_node = 2;
  if (same(name, "mitc4")) per_node = 5;
  if (same(name, "dktp")) {
    per_node = 3;
    offset = 0.02f;
  }
  if (per_node == 0) host::fail("Error computing DOFs : not implemented");

  const i32 nodes = counts[1];
  double* code = out;
  for (i32 i = 0; i < nodes; ++i) {
    const double number = node[3 * nodes + i];
    for (int k = 1; k <= per_node; ++k) {
      *code++ = number + static_cast<double>(offset) + static_cast<double>(k * 0.01f);
    }
  }
}

} // namespace elements
