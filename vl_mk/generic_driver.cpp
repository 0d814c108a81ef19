/*
 * Runs the generic element loop: it returns the matrices of one element, assembles many elements
 * into a sparse matrix and right-hand side, or reduces each matrix to energies. matrixintegrat
 * gathers the inputs into one Call and then makes one pass, or a mass pass followed by a stiffness
 * pass for MatDes 0. For each pass, set_up_pass picks the strategy and data, check_pass proves the
 * index limits, and element does the work for one element at a time. That order must hold, because
 * element follows the caller's indices largely without testing them again. Results and
 * intermediate data go straight into the caller's arrays where these exist, including point,
 * GSize, nodeE and the global matrix.
 */
#include "vl_mk/generic_driver.hpp"

#include "host/blas.hpp"
#include "host/mex_host.hpp"
#include "vl_mk/elt_const.hpp"
#include "vl_mk/ndn_tables.hpp"
#include "vl_mk/rule_integration.hpp"
#include "vl_mk/sparse_assembly.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace generic {

namespace {

using i32 = std::int32_t;
using i64 = std::int64_t;

// Calls with 11 or 12 inputs take the single-element path, 14 or more the assembly or energy path;
// 13 is refused at entry.
constexpr int single_inputs = 11;                // the command word and inputs 1 to 10
constexpr int assembly_inputs = 14;              // up to AssemblyInfo, input 13
constexpr std::size_t material_chars = 14;       // the word is read into a 15-byte buffer
constexpr i32 energy_flag = -1;                  // AssemblyInfo[1] of energy mode
constexpr i64 point_rows = 7;                    // entries 3 to 6 of an element's column are read
constexpr std::size_t callback_ec_bytes = 5 * 8; // EC words 0 to 4, published for the callback

// Strategies of the element matrix, by their codes; the nonlinear, hyperelastic and follower
// pressure strategies are not available in this build.
enum Strategy : int { no_strategy = 0, rule_table = 1, callback = 5 };

// Pass state jMat.
constexpr i32 no_pass = 0, mass_pass = 2, stiffness_pass = 3, single_pass = 4;

// Arrays held this way are destroyed when their scope ends unless release() has handed them over,
// as is done for the outputs.
struct ArrayDeleter {
  void operator()(mxArray* a) const { mxDestroyArray(a); }
};
using OwnedArray = std::unique_ptr<mxArray, ArrayDeleter>;

// An int32 array of the caller; `data` is null when it is absent or empty.
struct Int32Array {
  i32* data = nullptr;
  i64 rows = 0;
  i64 cols = 0;

  i64 count() const { return rows * cols; }
  // Indices are 0-based and untested; callers must have compared i with rows and e with cols.
  i32 at(i64 i, i64 e) const { return data[i + e * rows]; }
};

Int32Array int32_array(const mxArray* a, const char* not_int32) {
  Int32Array v;
  if (a == nullptr) return v;
  // The class is checked even for an empty array, so an empty double is rejected here. Callers
  // that mean "empty is absent" test for emptiness before calling.
  host::require(mxIsInt32(a), not_int32);
  v.rows = static_cast<i64>(mxGetM(a));
  v.cols = static_cast<i64>(mxGetN(a));
  if (!mxIsEmpty(a)) v.data = static_cast<i32*>(mxGetData(a));
  return v;
}

const void* data_or_null(const mxArray* a) {
  return a == nullptr || mxIsEmpty(a) ? nullptr : mxGetData(a);
}

// Process-heap blocks of one call, released on every exit.
struct WorkSlots {
  std::vector<double> nodeE;       // slot 0: nodeE when EltConst has none
  std::vector<double> rhs;         // slot 2: the element right-hand side
  std::vector<i32> nodeEt;         // slot 5: nodeEt when EltConst has none
  std::vector<double> callback_ke; // the callback's element matrix, condensed here
  std::vector<double> u;           // a field of one element in energy mode
};

// The condensation data of EltConst: Ncondense, CondenseMat (Mc x Mc, the work matrix) and
// CondenseInd (the element-matrix rows and columns gathered into it).
struct Condensation {
  i64 count = 0;
  DoubleArray mat;
  Int32Array ind;
};

// Nodal fields of InfoAtNode: a structure (data nField x columns, NodePos the 1-based column of
// data of each element node, labels) or a plain matrix with one row per element node.
struct NodalFields {
  bool is_struct = false;
  DoubleArray data;
  Int32Array NodePos;
  i64 nField = 0;
};

// The callback's eleven feval inputs.
struct CallbackInputs {
  std::array<mxArray*, 11> inputs{};
  OwnedArray indices; // [jElt jMat]
  OwnedArray empty_def;
};

// Everything the passes read, gathered once per call.
struct Call {
  bool single = false;
  bool energy = false;
  // 0-based and half-open: a single call for element 5 has first = 4 and end = 5.
  i64 first = 0; // element range
  i64 end = 0;
  i64 nNode = 0;

  // Takes the size entries when EltConst has no GSize, so the rest of the code can write through
  // GSize without testing it.
  std::array<i32, 7> own_GSize{};
  i32* GSize = nullptr;
  void* pEC = nullptr;
  // Shared by all passes of the call. Each element works on its own copy, so per-element addresses
  // never leak back into it.
  EC ec; // the pass's record

  Int32Array NodePos, point, integ, VectMap, RhsDefinition;
  DoubleArray Node, constit, nodeE;
  NodalFields fields;
  Condensation cond;
  ShapeTables tables;
  DoubleArray NDN, jdet, bas, J;

  // Assembly and energy modes.
  Int32Array DofPos, DofMap, cEGI;
  DoubleArray def, Ener, defe;
  // Null for a real def; only the energy sums read it.
  const double* def_imag = nullptr;
  double* global_rhs = nullptr; // column 2 of def
  i64 def_cols = 0;
  // Starts as the row count of DofPos and becomes the element matrix size once a pass has a
  // right-hand side.
  i64 vsize = 0; // rows of the element vector
  i32 n = 0, sym = 0, lower = 0;
  const mwIndex* ir = nullptr;
  const mwIndex* jc = nullptr;
  double* pr = nullptr;
  i64 order = 0;

  bool assembly() const { return !single && !energy; }
};

// One pass over the elements.
struct Pass {
  i32 matdes = 0;
  i32 jMat = no_pass;
  // Points into the output matrix or the caller's ke or me; one buffer serves all elements of the
  // pass, so each element clears it first.
  double* K = nullptr; // element matrix, ldk x ldk
  i64 ldk = 0;
  double* rhs = nullptr; // element right-hand side (ldk), when there is one
  i64 nRule = 0;
  bool skip = false; // the pass computes no element
};

Condensation read_condensation(const mxArray* elt_const) {
  Condensation c;
  const mxArray* count = field(elt_const, "Ncondense");
  if (count == nullptr) return c;
  c.count = host::truncated_int(count, "Ncondense out of range");
  c.mat = double_field(elt_const, "CondenseMat");
  // The index list is read only when something is condensed, so an unused CondenseInd of another
  // class does no harm.
  if (c.count != 0)
    c.ind = int32_array(field(elt_const, "CondenseInd"), "CondenseInd must be int32");
  return c;
}

void read_shape_tables(const mxArray* elt_const, Call& call) {
  ShapeTables& t = call.tables;
  // NDN acts as the switch for the integration data: without it, the point count, the weight
  // column and the shape count are not set here, and neither are GSize[1] and GSize[2].
  if (field(elt_const, "NDN") != nullptr) {
    call.jdet = double_field(elt_const, "jdet");
    const DoubleArray w = double_field(elt_const, "w");
    t.Nw = w.rows;
    call.NDN = double_field(elt_const, "NDN");
    call.GSize[1] = static_cast<i32>(call.NDN.rows);
    call.GSize[2] = static_cast<i32>(t.Nw);
    // Null unless w holds four full columns; the later checks receive this address along with Nw.
    call.ec.w = weight_column(w, t.Nw);
    t.nShape = double_field(elt_const, "Nr").cols;
  }
  t.N = double_field(elt_const, "N");
  t.Nr = double_field(elt_const, "Nr");
  t.Ns = double_field(elt_const, "Ns");
  t.Nt = double_field(elt_const, "Nt");
  call.bas = double_field(elt_const, "bas");
  // An array of the wrong shape is treated as not supplied. bas needs 9 rows and at least one
  // column per integration point, while J must match 4 x Nw exactly.
  if (call.bas.rows != 9 || call.bas.cols < t.Nw) call.bas.data = nullptr;
  call.J = double_field(elt_const, "J");
  if (call.J.rows != 4 || call.J.cols != t.Nw) call.J.data = nullptr;
}

void read_nodal_fields(const mxArray* info, const mxArray* elt_const, Call& call,
                       WorkSlots& slots) {
  NodalFields& f = call.fields;
  i32* codes = nullptr;
  const mxArray* labels = nullptr;
  // Two layouts meet here: the structure stores one field per row and finds its column through
  // NodePos, the plain matrix stores one field per column with rows in element-node order.
  if (mxIsStruct(info)) {
    f.is_struct = true;
    const mxArray* data = host::field(info, "data");
    host::require(data != nullptr && !mxIsSparse(data), "IntoAtNode.data must be full");
    f.data = double_array(data, "InfoAtNode.data");
    require_double(f.data);
    f.nField = f.data.rows;
    call.GSize[3] = static_cast<i32>(f.data.cols);
    call.GSize[4] = static_cast<i32>(f.nField);
    const mxArray* node_pos = host::field(info, "NodePos");
    host::require(node_pos != nullptr && mxIsInt32(node_pos), "IntoAtNode.NodePos must be int32");
    f.NodePos = int32_array(node_pos, "");
    // This looks at the first entry only; check_elements tests the entries of every element that
    // is actually computed.
    host::require(f.NodePos.data == nullptr || f.NodePos.data[0] <= f.data.cols,
                  ".NodePos points to columns");
    labels = host::field(info, "lab");
    host::require(labels != nullptr && mxIsCell(labels) && host::count(labels) == f.nField,
                  "IntoAtNode.lab must be a cell of length nField");
    // The codes go into the caller's nodeEt when it exists. They start at entry 4 to match the
    // nodeE columns, where the fields follow four leading columns, hence the nField + 4 entries.
    codes = nodeEt_target(elt_const, f.nField);
    if (codes == nullptr) {
      slots.nodeEt.assign(static_cast<std::size_t>(f.nField + 4), 0);
      codes = slots.nodeEt.data();
    }
  } else {
    f.data = double_array(info, "InfoAtNode");
    require_double(f.data);
    f.nField = f.data.cols;
    call.GSize[3] = static_cast<i32>(f.data.rows);
    call.GSize[4] = static_cast<i32>(f.nField);
  }
  // For a plain matrix codes is still null, so all label columns of the record stay 0, which
  // cannot be mistaken for a field since fields begin at column 4.
  call.ec = CheckFieldTypes(codes, labels, 4, f.nField, call.ec);
}

void read_nodeE(const mxArray* elt_const, Call& call, WorkSlots& slots) {
  const i64 cols = call.fields.nField + 4;
  const mxArray* given = field(elt_const, "nodeE");
  if (given != nullptr) {
    call.nodeE = double_array(given, "nodeE");
    // The row count must be exact because the loop writes nodeE with a stride of nNode; extra
    // columns are allowed.
    host::require(call.nodeE.rows == call.nNode, "EltConst.nodeE and NodePos are inconsistent");
    host::require(call.nodeE.cols >= cols, "nodeE must have at least 4+NInfoAtNode columns");
    require_double(call.nodeE);
    return;
  }
  // The vector is sized once and not resized later, so the address stored in the view stays valid
  // for the whole call.
  slots.nodeE.assign(static_cast<std::size_t>(call.nNode * cols), 0.0);
  call.nodeE = DoubleArray{"nodeE", slots.nodeE.data(), call.nNode, cols, true};
}

void read_mode(int nrhs, const mxArray* prhs[], Call& call) {
  if (nrhs < assembly_inputs) {
    call.single = true;
    const i64 number =
        host::truncated(mxGetScalar(prhs[1]), 1, INT32_MAX, "element number out of range");
    call.first = number - 1;
    call.end = number;
    return;
  }
  const mxArray* def = prhs[11];
  host::require(!mxIsSparse(def), "def.def must be full");
  call.DofPos = int32_array(prhs[1], "DofPos must be int32");
  // Outside single mode the number of DofPos columns decides how many elements are computed.
  call.end = call.DofPos.cols;
  const Int32Array info = int32_array(prhs[13], "AssemblyInfo must be int32");
  host::require(info.count() >= 3, "AssemblyInfo must hold n, sym and lower");
  call.n = info.data[0];
  call.sym = info.data[1];
  call.lower = info.data[2];
  // An empty DofMap means no map, whatever its class.
  if (!mxIsEmpty(prhs[8])) call.DofMap = int32_array(prhs[8], "DofMap must be int32");
  call.vsize = call.DofPos.rows;
  // The sym entry doubles as the mode selector, and the meaning of input 12 depends on it: a
  // structure with cEGI and Ener in energy mode, the sparse matrix to fill otherwise.
  call.energy = call.sym == energy_flag;
  if (call.energy) {
    call.cEGI = int32_array(host::field(prhs[12], "cEGI"), "cEGI must be int32");
    call.Ener = double_array(host::field(prhs[12], "Ener"), "Ener");
    require_double(call.Ener);
  } else {
    const mxArray* K = prhs[12];
    host::require(mxIsSparse(K) && mxIsDouble(K), "K must be a sparse double matrix");
    call.ir = mxGetIr(K);
    call.jc = mxGetJc(K);
    call.pr = mxGetPr(K);
    // The smaller dimension bounds both row and column indices, so one limit is enough for the DOF
    // checks.
    call.order = static_cast<i64>(std::min(mxGetM(K), mxGetN(K)));
  }
  call.def = double_array(def, "def.def");
  require_double(call.def);
  call.def_imag = mxIsComplex(def) ? mxGetPi(def) : nullptr;
  call.def_cols = call.def.cols;
  // The global right-hand side is accumulated in place in the second column of def; with fewer
  // than two columns no right-hand side is computed.
  if (call.def.data != nullptr && call.def.cols >= 2)
    call.global_rhs = call.def.data + call.def.rows;
}

// The caller's EltConst.ke or .me when present (then written in place when `used`), else a new
// zero Mk x Mk matrix owned by `created`.
mxArray* element_matrix(const mxArray* elt_const, const char* name, bool used,
                        const char* not_square, i64 Mk, OwnedArray& created) {
  mxArray* given = const_cast<mxArray*>(field(elt_const, name));
  if (given != nullptr) {
    // An array that no pass will write is passed over without checks. Constness is cast away above
    // because the passes fill the caller's matrix directly.
    host::require(!used ||
                      (mxIsDouble(given) && !mxIsSparse(given) && mxGetM(given) == mxGetN(given)),
                  not_square);
    return given;
  }
  created.reset(host::matrix(Mk, Mk, false));
  return created.get();
}

// The element range names columns of point and NodePos (the pass set-up writes point columns).
void check_range(const Call& call) {
  // Must run before set_up_pass, which already writes into point for all columns up to the end of
  // the range.
  host::require(call.end <= call.point.cols && call.end <= call.NodePos.cols,
                call.single ? "element number out of range"
                            : "DofPos has more columns than NodePos or point");
}

// The element indices the loop follows: nodes into Node and the nodal fields, energy rows.
void check_elements(const Call& call) {
  const i64 nNode = call.nNode;
  if (nNode > 0) {
    // Coordinates are taken from the fifth to seventh columns of Node.
    host::require(call.Node.is_double && call.Node.cols >= 7,
                  "Node must be double with at least 7 columns");
    for (i64 e = call.first; e < call.end; ++e)
      for (i64 i = 0; i < nNode; ++i) {
        const i32 row = call.NodePos.at(i, e);
        host::require(row >= 1 && row <= call.Node.rows, "NodePos entry outside Node");
      }
    const NodalFields& f = call.fields;
    if (f.nField > 0 && f.is_struct) {
      host::require(f.NodePos.count() >= nNode * call.end,
                    "InfoAtNode.NodePos has too few entries");
      // NodePos is read as one run of entries: with 8 nodes per element, the third element uses
      // entries 16 to 23.
      for (i64 k = call.first * nNode; k < call.end * nNode; ++k)
        host::require(f.NodePos.data[k] >= 1 && f.NodePos.data[k] <= f.data.cols,
                      ".NodePos points to columns");
    } else if (f.nField > 0) {
      // The row used for node i of element e is e * nNode + i, so the last element fixes the row
      // count needed.
      host::require(f.data.rows >= call.end * nNode, "InfoAtNode has too few rows");
    }
  }
  if (call.energy) {
    // cEGI gives each element its 1-based row of Ener, so both the entry and its target are
    // checked.
    host::require(call.cEGI.count() >= call.end, "cEGI must hold one entry per element");
    for (i64 e = call.first; e < call.end; ++e)
      host::require(call.cEGI.data[e] >= 1 && call.cEGI.data[e] <= call.Ener.rows,
                    "cEGI entry outside Ener");
  }
}

// Rows q of the element's DofPos column that an element vector of `count` entries reads:
// VectMap[k] - 1 when `mapped`, else k. Ends the call unless they are rows of DofPos and the
// positions there are rows of def (or negative).
void check_vector_rows(const Call& call, bool mapped, i64 count) {
  if (count <= 0) return;
  const i32* map = mapped ? call.VectMap.data : nullptr;
  if (mapped) {
    host::require(call.VectMap.count() >= count, "VectMap shorter than the element vector");
    for (i64 k = 0; k < count; ++k)
      host::require(map[k] >= 1 && map[k] <= call.DofPos.rows, "VectMap entry outside DofPos");
  } else {
    host::require(count <= call.DofPos.rows, "DofPos has fewer rows than the element vector");
  }
  // Only the upper limit is tested: a negative position is legal and means that the value is read
  // as 0 or the contribution is dropped.
  for (i64 e = call.first; e < call.end; ++e)
    for (i64 k = 0; k < count; ++k)
      host::require(call.DofPos.at(map != nullptr ? map[k] - 1 : k, e) < call.def.rows,
                    "DOF position outside def");
}

void check_condensation(const Condensation& c, i64 ldk) {
  const i64 Mc = c.mat.rows;
  host::require(c.mat.is_double && c.mat.cols == Mc && (Mc == 0 || c.mat.data != nullptr),
                "CondenseMat must be a square double matrix");
  // The condensation gathers the full matrix into CondenseMat, so the two must have the same size
  // before any elimination.
  host::require(Mc == ldk, "CondenseMat does not match the element matrix");
  host::require(c.count > 0 && c.count <= Mc, "Ncondense out of range");
  // One index is needed for each row of the work matrix, the kept ones included; they are 0-based.
  host::require(c.ind.count() >= Mc, "CondenseInd outside the element matrix");
  for (i64 i = 0; i < Mc; ++i)
    host::require(c.ind.data[i] >= 0 && c.ind.data[i] < ldk,
                  "CondenseInd outside the element matrix");
}

// The limits the element loop of a pass relies on, checked before it writes anything.
void check_pass(const Call& call, const Pass& pass, Strategy strategy) {
  // With nothing to compute the limits are not examined, so a skipped pass does not fail on data
  // it would never touch.
  if (pass.skip || call.end <= call.first) return;
  check_elements(call);
  const i64 ldk = pass.ldk;
  if (strategy != no_strategy && call.cond.count != 0) check_condensation(call.cond, ldk);
  if (strategy == rule_table) {
    // span is the range of coefficient positions the rule table reads, relative to the element's
    // own start in constit.
    const ConstitSpan span = check_rule_table(call.ec.rule, pass.nRule, call.GSize[1], ldk,
                                              call.NDN, call.jdet, call.ec.w, call.tables.Nw);
    if (span.any) {
      require_double(call.constit);
      for (i64 e = call.first; e < call.end; ++e) {
        // For an offset of 10 and a span of 0 to 35, constit needs at least 46 entries; the test
        // is repeated for each element because the offsets differ.
        const i64 offset = call.point.at(6, e);
        host::require(offset + span.first >= 0 &&
                          offset + span.last < call.constit.rows * call.constit.cols,
                      "rule table coefficient outside constit");
      }
    }
    // The definition rows are checked only when the pass will really compute a right-hand side
    // from them.
    if (pass.rhs != nullptr && call.RhsDefinition.data != nullptr &&
        computes_rhs(pass.matdes, call.def_cols, call.GSize[3], call.GSize[4]))
      check_rhs_definition(call.RhsDefinition.data, call.RhsDefinition.rows, call.nNode, call.nodeE,
                           ldk, call.NDN, call.jdet, call.ec.w, call.tables.Nw);
  }
  // The remaining limits concern DofPos, def and the global targets, which a single-element call
  // does not have.
  if (call.single) return;

  // A callback set-up may have replaced the column count by that of EltConst.defe, so it is
  // compared with def again.
  host::require(call.def_cols <= call.def.cols, "EltConst.defe has more columns than def");
  if (call.ec.defe != nullptr && call.def_cols > 0 && call.vsize > 0) {
    require_doubles(call.defe, call.vsize * call.def_cols,
                    "EltConst.defe is smaller than the element vector");
    // Filling defe walks the DofPos rows directly, so no map is involved in this check.
    check_vector_rows(call, false, call.vsize);
  }
  if (strategy == no_strategy) return;
  host::require(call.n <= ldk, "n exceeds the element matrix");
  if (call.energy) {
    host::require(call.Ener.cols >= call.def_cols, "Ener has fewer columns than def");
    // The choice of map must match the one in energies, which goes through VectMap exactly when a
    // DofMap was given.
    if (call.def_cols > 0) check_vector_rows(call, call.DofMap.data != nullptr, call.n);
    return;
  }
  host::require(call.n <= call.DofPos.rows, "DofPos has fewer rows than n");
  // Assembly goes on to write into the global matrix, so the DOFs of all elements are checked
  // first; a bad last element then stops the call before anything has been added.
  for (i64 e = call.first; e < call.end; ++e)
    sparse_assembly::check_dofs(call.n, call.DofPos.data + e * call.DofPos.rows, call.order);
  if (call.DofMap.data != nullptr)
    sparse_assembly::check_map(call.n, call.DofMap.data, call.DofMap.count(), ldk * ldk);
  // The right-hand side is always scattered through VectMap, with or without a DofMap.
  if (pass.rhs != nullptr) check_vector_rows(call, true, ldk);
}

void set_up_callback(const mxArray* elt_const, int nrhs, const mxArray* prhs[], Call& call,
                     CallbackInputs& cb) {
  const mxArray* defe = field(elt_const, "defe");
  // A defe array in EltConst asks for the element's DOF values: element refills it before each
  // callback, and its column count replaces that of def.
  if (defe != nullptr) {
    call.defe = double_array(defe, "EltConst.defe");
    call.ec.defe = call.defe.data;
    call.def_cols = call.defe.cols;
  }
  const mxArray* handle = field(elt_const, "fHandle");
  host::require(handle != nullptr, "fHandle not defined");
  cb.indices.reset(host::matrix(1, 2, false));
  // The function receives a fixed list of inputs, so an empty matrix fills the place of def when
  // the call has none.
  if (nrhs <= 11) cb.empty_def.reset(host::matrix(0, 0, false));
  const mxArray* def = nrhs > 11 ? prhs[11] : cb.empty_def.get();
  // The order is the calling convention of the function, with the handle first because feval
  // expects it there. The index pair is one array, rewritten for every element.
  const mxArray* inputs[11] = {handle,  prhs[4],  prhs[5], prhs[6],          prhs[7], prhs[8],
                               prhs[9], prhs[10], def,     cb.indices.get(), prhs[1]};
  for (std::size_t k = 0; k < cb.inputs.size(); ++k)
    cb.inputs[k] = const_cast<mxArray*>(inputs[k]);
  const void* constit = FieldPointer(elt_const, "constit");
  if (constit != nullptr) call.ec.ElemConstit = static_cast<const double*>(constit);
}

// Step 12: the rule table, right-hand side, strategy and state data of a pass.
void set_up_pass(int nrhs, const mxArray* prhs[], Call& call, Pass& pass, Strategy& strategy,
                 WorkSlots& slots, CallbackInputs& cb) {
  const mxArray* elt_const = prhs[10];
  const i32 matdes = pass.matdes;

  // A usable rule table makes material irrelevant unless a function handle is also given.
  bool consult = true; // whether `material` is read
  const mxArray* rules = field(elt_const, "MatrixIntegrationRule");
  // MatDes selects the cell 1-based; a code outside the cells goes to the other branch, where a
  // material must be present.
  if (rules != nullptr && mxGetM(rules) > 0 && matdes >= 1 &&
      matdes <= static_cast<i64>(mxGetN(rules))) {
    host::require(mxIsCell(rules), "MatrixIntegrationRule must be a cell array");
    const mxArray* table = mxGetCell(rules, static_cast<mwIndex>(matdes - 1));
    if (table != nullptr && mxGetM(table) > 0) {
      host::require(mxIsInt32(table) && static_cast<i64>(mxGetN(table)) >= rule_columns,
                    "rule table must be int32 with 8 columns");
      call.ec.rule = static_cast<const i32*>(mxGetData(table));
      pass.nRule = static_cast<i64>(mxGetM(table));
      // The first element's method decides for all: when it is 31, entry 3 is set to 3 in every
      // column up to the end of the range, in the caller's array.
      if (call.point.at(3, 0) == 31)
        for (i64 e = 0; e < call.end; ++e)
          call.point.data[3 + e * call.point.rows] = 3;
      strategy = rule_table;
      consult = field(elt_const, "fHandle") != nullptr;
    }
  } else {
    host::require(field(elt_const, "material") != nullptr,
                  "Not a supported MatrixIntegrationRule 1");
  }

  // The right-hand side has one entry per row of the element matrix, which also becomes the length
  // of the element vector.
  if (call.global_rhs != nullptr) {
    slots.rhs.assign(static_cast<std::size_t>(pass.ldk), 0.0);
    pass.rhs = slots.rhs.data();
    call.vsize = pass.ldk;
    // Without a rule table this still sends the pass through lin_multi, with zero matrix rules, so
    // that the right-hand side is computed.
    if (call.RhsDefinition.data != nullptr && strategy == no_strategy) strategy = rule_table;
  }

  const mxArray* material = field(elt_const, "material");
  if (consult && material != nullptr) {
    const std::string word =
        host::command_word(material, material_chars, "material must be a string");
    if (word == "Elastic3DNL") {
      host::require(matdes != 5, "Elastic3DNL strategy not supported");
      strategy = rule_table;
      // Without matrix rules this material has nothing to integrate, so the element loop is left
      // out.
      pass.skip = pass.nRule == 0;
    } else if (word == "callback") {
      // The callback takes precedence over a rule table chosen above.
      set_up_callback(elt_const, nrhs, prhs, call, cb);
      strategy = callback;
    } else if (word == "hyperelastic" || word == "fs_matrix") {
      host::fail((word + " strategy not supported").c_str());
    } else if (strategy == no_strategy) {
      mexPrintf(".material='%s'", word.c_str());
      host::fail(" not supported");
    }
  }

  const mxArray* gstate = prhs[7];
  // The state can come as an array or as a structure, whose Y field is then used for both the
  // address and the row count.
  if (mxIsStruct(gstate)) {
    gstate = host::field(gstate, "Y");
    host::require(gstate != nullptr, " missing gstate.Y field");
  }
  call.ec.gstate = static_cast<const double*>(data_or_null(gstate));
  call.GSize[5] = static_cast<i32>(mxGetM(gstate));
  call.ec.CTable = static_cast<double*>(FieldPointer(elt_const, "CTable"));
  call.GSize[6] = static_cast<i32>(mxGetM(prhs[6]));
  // Publishes the record as it stands before the loop; addresses that depend on the element are
  // not yet in it.
  if (call.pEC != nullptr) SetpEC(call.pEC, call.ec);
}

// Removes the last Ncondense of the CondenseInd rows and columns of K by Gaussian elimination
// in CondenseMat, and stores the remaining nk x nk matrix at the start of K (leading dimension
// nk). Row and column of each pivot both enter, so non-symmetric matrices condense correctly.
void condense(const Condensation& c, double* K, i64 ldk) {
  const i64 Mc = c.mat.rows;
  double* C = c.mat.data;
  const i32* ind = c.ind.data;
  // ind reorders the matrix so that the entries to remove come last. Working in C leaves K
  // untouched until its compact result is written.
  for (i64 j = 0; j < Mc; ++j)
    for (i64 i = 0; i < Mc; ++i)
      C[i + j * Mc] = K[ind[i] + ldk * ind[j]];
  const blas_int ld = static_cast<blas_int>(Mc), one = 1;
  for (i64 r = 0; r < c.count; ++r) {
    // Pivots run from the last row upwards, so the active block is always the leading p x p part.
    const i64 p = Mc - 1 - r;
    const blas_int m = static_cast<blas_int>(p);
    // For [4 2; 2 5] with one condensed entry, a = -1/5 and the remaining entry becomes 4 - 2 * 2
    // / 5 = 3.2.
    const double a = -1.0 / C[p + p * Mc];
    // The column vector has step 1 and the row vector step ld, because C is stored by columns.
    dger_(&m, &m, &a, C + p * Mc, &one, C + p, &ld, C, &ld);
  }
  const i64 nk = Mc - c.count;
  for (i64 j = 0; j < nk; ++j)
    for (i64 t = 0; t < nk; ++t)
      K[t + j * nk] = C[t + j * Mc];
}

// The callback's element matrix, copied so that condensation never writes into the function's
// data.
double* run_callback(const Call& call, const Pass& pass, i64 e, CallbackInputs& cb,
                     std::vector<double>& ke) {
  double* indices = mxGetPr(cb.indices.get());
  // The function receives the 0-based element index, together with the pass state that tells mass
  // from stiffness.
  indices[0] = static_cast<double>(e);
  indices[1] = pass.jMat;
  // The leading words are republished before each evaluation, so the function finds them current
  // even if the array was changed in between.
  if (call.pEC != nullptr) std::memcpy(call.pEC, &call.ec, callback_ec_bytes);
  mxArray* result = nullptr;
  mexCallMATLAB(1, &result, static_cast<int>(cb.inputs.size()), cb.inputs.data(), "feval");
  // Ownership is taken before the result is checked, so it is freed on the error paths as well.
  const OwnedArray owned(result);
  const mxArray* given = result != nullptr ? host::field(result, "ke") : nullptr;
  host::require(given != nullptr, "callback must return a structure with field ke");
  host::require(mxIsDouble(given) && !mxIsSparse(given) &&
                    static_cast<i64>(mxGetM(given)) == pass.ldk &&
                    static_cast<i64>(mxGetN(given)) == pass.ldk,
                "callback ke does not match the element matrix");
  const double* values = mxGetPr(given);
  ke.assign(values, values + pass.ldk * pass.ldk);
  return ke.data();
}

// u'Ku (plus v'Kv for the imaginary part of def) of element e for every column of def, into
// its row of Ener.
void energies(const Call& call, const double* K, i64 e, std::vector<double>& u) {
  const i64 n = std::max<i64>(call.n, 0);
  // With a DofMap the element vector follows the VectMap order, otherwise it takes the DofPos rows
  // as they are.
  const i32* map = call.DofMap.data != nullptr ? call.VectMap.data : nullptr;
  u.resize(static_cast<std::size_t>(n));
  const auto form = [&](const double* values, i64 c) {
    for (i64 k = 0; k < n; ++k) {
      // A negative position marks a DOF without a row in def, whose value counts as 0.
      const i32 pos = call.DofPos.at(map != nullptr ? map[k] - 1 : k, e);
      u[k] = pos < 0 ? 0.0 : values[pos + c * call.def.rows];
    }
    double E = 0.0;
    for (i64 s = 0; s < n; ++s) {
      // No factor 1/2 is applied: u = (1, 2) with K = [2 1; 1 3] gives 4 * 1 + 7 * 2 = 18.
      double Ku = 0.0;
      for (i64 k = 0; k < n; ++k)
        Ku += u[k] * K[k + s * n];
      E += Ku * u[s];
    }
    return E;
  };
  const i64 row = call.cEGI.data[e] - 1;
  for (i64 c = 0; c < call.def_cols; ++c) {
    double E = form(call.def.data, c);
    if (call.def_imag != nullptr) E += form(call.def_imag, c);
    // The entry is overwritten, not added to, so elements that share a row of Ener leave the value
    // of the last one.
    call.Ener.data[row + c * call.Ener.rows] = E;
  }
}

// Step 13 for element e.
void element(const Call& call, const Pass& pass, Strategy strategy, i64 e, WorkSlots& slots,
             CallbackInputs& cb) {
  const i64 nNode = call.nNode, ldk = pass.ldk;
  // Entries 5 and 6 of the column are the element's offsets into integ and constit, used just
  // below.
  i32* point_e = call.point.data + e * call.point.rows;
  point_e[4] = pass.matdes;
  EC ec = call.ec;
  ec.ElemInteg = call.integ.data + point_e[5];
  ec.ElemConstit = call.constit.data != nullptr ? call.constit.data + point_e[6] : nullptr;

  // Gathers the element's values from def, one block of vsize entries per column. This comes
  // before the kernels and the callback, which read them through the record.
  if (ec.defe != nullptr && call.vsize > 0)
    for (i64 c = 0; c < call.def_cols; ++c)
      for (i64 i = 0; i < call.vsize; ++i) {
        const i32 pos = call.DofPos.at(i, e);
        ec.defe[i + c * call.vsize] = pos < 0 ? 0.0 : call.def.data[pos + c * call.def.rows];
      }

  // The buffer still holds the previous element's matrix. The clearing also means that a pass
  // without a strategy leaves a zero matrix.
  std::fill_n(pass.K, ldk * ldk, 0.0);
  if (pass.rhs != nullptr) std::fill_n(pass.rhs, ldk, 0.0);

  double* nodeE = call.nodeE.data;
  for (i64 i = 0; i < nNode; ++i) {
    const i64 row = call.NodePos.at(i, e) - 1;
    // Coordinates land in columns 0 to 2 of nodeE; column 3 is left as it was.
    for (i64 c = 0; c < 3; ++c)
      nodeE[i + c * nNode] = call.Node.data[row + (4 + c) * call.Node.rows];
  }
  const NodalFields& f = call.fields;
  for (i64 i = 0; i < nNode; ++i)
    for (i64 k = 0; k < f.nField; ++k) {
      // Both layouts yield a flat 0-based position; NodePos is 1-based, hence the subtraction.
      const i64 at = f.is_struct ? k + (f.NodePos.data[i + e * nNode] - 1) * f.data.rows
                                 : e * nNode + i + k * f.data.rows;
      // With 8 nodes, the first field of the second node goes to entry 1 + 4 * 8 = 33.
      nodeE[i + (4 + k) * nNode] = f.data.data[at];
    }

  // Read after set_up_pass, which may have changed this entry.
  const i32 method = point_e[3];
  const ShapeTables& t = call.tables;
  // These checks sit inside the loop because the method can differ between elements, and with it
  // the tables read and the outputs written.
  check_NDNSwitch(method, t, call.nodeE, ec);
  check_NDN_outputs(method, t, nNode, call.jdet, call.NDN, call.bas, call.J);
  NDNSwitch(method, t.N.data, t.Nr.data, t.Ns.data, t.Nt.data, nodeE, call.jdet.data, call.NDN.data,
            t.Nw, nNode, t.nShape, call.bas.data, call.J.data, ec);

  // A local address, since the callback returns its matrix in a buffer of its own and the steps
  // below must use that one.
  double* K = pass.K;
  switch (strategy) {
  case rule_table:
    lin_multi(pass.nRule, call.RhsDefinition.rows, call.def_cols, call.GSize[3], call.GSize[4],
              nNode, ec, call.GSize[1], ldk, nodeE, point_e, call.RhsDefinition.data,
              call.jdet.data, K, pass.rhs, call.NDN.data);
    break;
  case callback:
    K = run_callback(call, pass, e, cb, slots.callback_ke);
    break;
  case no_strategy:
    // The shape tables have been updated by now, which is all that such a pass produces besides
    // the cleared matrix.
    return;
  }

  // Condensation comes before assembly and energies, so both see the reduced matrix.
  if (call.cond.count != 0) condense(call.cond, K, ldk);
  if (call.assembly()) {
    if (pass.rhs != nullptr)
      for (i64 k = 0; k < ldk; ++k) {
        // Entries with a negative position are dropped; the others add to what def already holds.
        const i32 pos = call.DofPos.at(call.VectMap.data[k] - 1, e);
        if (pos >= 0) call.global_rhs[pos] += pass.rhs[k];
      }
    sparse_assembly::AssembleSparse(call.ir, call.jc, call.pr, call.n, call.sym, call.lower,
                                    call.DofPos.data + e * call.DofPos.rows, call.DofMap.data,
                                    nullptr, nullptr, K);
  } else if (call.energy) {
    energies(call, K, e, slots.u);
  }
}

} // namespace

void matrixintegrat(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= single_inputs, "11 input arguments needed");
  host::require(nrhs != assembly_inputs - 1, "14 input arguments needed");
  WorkSlots slots;
  Call call;

  call.NodePos = int32_array(prhs[2], "NodePos must be int32");
  const mxArray* elt_const = prhs[10];
  host::require(mxIsStruct(elt_const), "EltConst must be a structure");
  host::require(!mxIsEmpty(elt_const), "EltConst must not be empty");
  call.GSize = GSize_target(elt_const);
  // Must be settled before the reading functions below, which store sizes through this pointer.
  if (call.GSize == nullptr) call.GSize = call.own_GSize.data();
  call.nNode = call.NodePos.rows;
  call.GSize[0] = static_cast<i32>(call.nNode);
  call.GSize[5] = 0;
  call.pEC = pEC_target(elt_const);
  call.cond = read_condensation(elt_const);
  read_shape_tables(elt_const, call);

  read_nodal_fields(prhs[9], elt_const, call, slots);
  read_nodeE(elt_const, call, slots);
  const mxArray* vect_map = field(elt_const, "VectMap");
  host::require(vect_map != nullptr, "Missing VectMap field");
  call.VectMap = int32_array(vect_map, "VectMap must be int32");
  read_mode(nrhs, prhs, call);

  call.point = int32_array(prhs[4], "point must be int32");
  call.integ = int32_array(prhs[5], "integ must be int32");
  host::require(call.point.rows >= point_rows && call.point.cols >= 1,
                "point must have at least 7 rows");
  host::require(call.integ.count() >= 3, "integ must have at least 3 entries");
  // The matrix is sized before condensation: integ[2] = 24 with 3 condensed entries gives 27 rows.
  const i64 Mk = call.cond.count + call.integ.data[2];
  host::require(Mk != 0, "Mk cannot be 0");
  host::require(Mk > 0, "Mk cannot be negative");
  call.ec.ElemInteg = call.integ.data + call.point.data[5];
  call.Node = double_array(prhs[3], "Node");
  call.constit = double_array(prhs[6], "constit");

  OwnedArray own_k, own_m;
  // A reference into the caller's point array: the pass loop below keeps its state there, so each
  // change is visible outside.
  i32& matdes0 = call.point.data[4];
  if (call.single && matdes0 == 0 && nlhs == 1)
    host::fail("m and k should be returned for MatDes 0");
  mxArray* k = element_matrix(elt_const, "ke", true, "EltConst.ke must be a square double matrix",
                              Mk, own_k);
  mxArray* m = nullptr;
  // Energy mode stores one matrix's energies per element, so it has no mass target and refuses the
  // two-pass code.
  if (!call.energy) {
    m = element_matrix(elt_const, "me", matdes0 == 0, "EltConst.me must be a square double matrix",
                       Mk, own_m);
  } else {
    host::require(matdes0 != 0, "MatDes 0 not supported in energy mode");
  }
  // Single-element and energy modes drop RhsDefinition unread.
  const mxArray* rhs_def = field(elt_const, "RhsDefinition");
  if (call.assembly() && rhs_def != nullptr && !mxIsEmpty(rhs_def)) {
    call.RhsDefinition = int32_array(rhs_def, "RhsDefinition must be int32 with 9 columns");
    host::require(call.RhsDefinition.cols >= rhs_columns,
                  "RhsDefinition must be int32 with 9 columns");
  }
  check_range(call);

  // Both addresses are filled only by a pass set-up that finds their data, and what one pass sets
  // stays in the record for the next.
  call.ec.defe = nullptr;
  call.ec.rule = nullptr;
  Strategy strategy = no_strategy;
  i32 jMat = no_pass;
  CallbackInputs cb;
  // For MatDes 0 the loop runs three times: mass into m with code 2, stiffness into k with code 1,
  // then a round that only puts back 0 in the first element's entry and leaves. Another starting
  // code takes one pass into k.
  for (;;) {
    mxArray* target = k;
    const i32 matdes = matdes0;
    // Testing jMat together with the code separates a caller's own 1 or 2, which means a single
    // pass, from the same codes set by this loop.
    if (matdes == 0 && jMat == no_pass) {
      matdes0 = 2;
      target = m;
      jMat = mass_pass;
    } else if (matdes == 2 && jMat == mass_pass) {
      matdes0 = 1;
      jMat = stiffness_pass;
    } else if (matdes == 1 && jMat == stiffness_pass) {
      matdes0 = 0;
      break;
    } else {
      jMat = single_pass;
    }
    Pass pass;
    pass.matdes = matdes0;
    pass.jMat = jMat;
    pass.K = mxGetPr(target);
    // The size comes from the matrix actually written, which for a given ke or me is the caller's
    // and need not equal Mk; the checks compare against this size.
    pass.ldk = static_cast<i64>(mxGetM(target));
    set_up_pass(nrhs, prhs, call, pass, strategy, slots, cb);
    // Comes after the set-up, which determines the strategy and sizes to check, and before the
    // first element is written.
    check_pass(call, pass, strategy);
    if (!pass.skip)
      for (i64 e = call.first; e < call.end; ++e)
        element(call, pass, strategy, e, slots, cb);
    if (jMat > stiffness_pass) break;
  }

  // Leaves the record of the last pass in EltConst, whatever was written there during the loop.
  if (call.pEC != nullptr) SetpEC(call.pEC, call.ec);
  // A matrix created here is handed over; one that belongs to EltConst is copied, since the output
  // must not share ownership with the caller's structure.
  if (nlhs >= 1) plhs[0] = own_k ? own_k.release() : mxDuplicateArray(k);
  if (nlhs >= 2 && m != nullptr) plhs[1] = own_m ? own_m.release() : mxDuplicateArray(m);
}

} // namespace generic
