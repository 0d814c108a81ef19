/*
 * Adds one element matrix, full, packed through a map or sparse, into the existing pattern of a
 * sparse matrix K, writing its values in place. asmsparse validates its arguments and hands raw
 * arrays to AssembleSparse, which picks the sparse or the full loop; both look up positions with
 * findPosInSparse. A position K lacks goes to the log shared at file level, or ends the call if
 * its value is not zero and logging is off. initmissing sets the mode and room of that log. Mode 1
 * returns and empties it after each asmsparse call, while mode 2 lets it build up until
 * getmissing.
 */
#include "vl_mk/sparse_assembly.hpp"

#include "host/mex_host.hpp"

#include <algorithm>
#include <cstdint>

namespace sparse_assembly {
namespace {

using i32 = std::int32_t;
using i64 = std::int64_t;

// The missing-entry log, shared by every command of vl_mk. Its arrays are persistent host blocks,
// and while it is open the plug-in stays locked so that they outlive a `clear`.
i32 AllowMissing = 0;
// Entries in use, also the index of the next one; it must not exceed nMissAlloc, the room in both
// arrays.
i32 nMiss = 0;
i32 nMissAlloc = 0;
i32* mij = nullptr; // (row, column) of each entry
double* mv = nullptr;
bool log_open = false; // holds one lock of the plug-in

// Room given to a log that has none when an entry must be recorded.
constexpr i64 first_capacity = 256;

template <typename T> T* persistent_block(i64 count) {
  if (count == 0) return nullptr;
  // MEX memory from mxCalloc is freed when the call returns unless marked persistent, so the
  // marking is what carries the log from one call to the next.
  void* block = mxCalloc(static_cast<std::size_t>(count), sizeof(T));
  mexMakeMemoryPersistent(block);
  return static_cast<T*>(block);
}

void release_arrays() {
  if (mij != nullptr) mxFree(mij);
  if (mv != nullptr) mxFree(mv);
  // Null pointers make a repeated release harmless. The counters are left alone because grow_log
  // still needs nMiss; other callers reset them.
  mij = nullptr;
  mv = nullptr;
}

void open_log() {
  // The host counts locks, so a second mexLock would outlast the single mexUnlock in close_log.
  if (log_open) return;
  mexLock();
  log_open = true;
}

void close_log() {
  if (!log_open) return;
  mexUnlock();
  log_open = false;
}

// Doubles the capacity, or gives a log without any its first room (which opens it).
void grow_log() {
  // Room goes 256, 512, 1024 and so on. The doubling is done in 64 bits so that the limit test
  // sees the true size before it is narrowed to nMissAlloc.
  const i64 grown = nMissAlloc > 0 ? 2 * static_cast<i64>(nMissAlloc) : first_capacity;
  host::require(grown <= INT32_MAX, "missing-entry log full");
  i32* rows_cols = persistent_block<i32>(2 * grown);
  double* values = persistent_block<double>(grown);
  // Old entries are copied before their arrays are released; a log without arrays has nMiss 0, so
  // nothing is read from null.
  std::copy_n(mij, 2 * static_cast<i64>(nMiss), rows_cols);
  std::copy_n(mv, nMiss, values);
  release_arrays();
  mij = rows_cols;
  mv = values;
  nMissAlloc = static_cast<i32>(grown);
  open_log();
  mexPrintf("new alloc: %d\n", nMissAlloc);
}

// 3 x nMiss [row; column; value] in recording order, or 0 x 0 when the log is empty.
mxArray* log_output() {
  if (nMiss == 0) return mxCreateDoubleMatrix(0, 0, mxREAL);
  mxArray* out = mxCreateDoubleMatrix(3, static_cast<mwSize>(nMiss), mxREAL);
  double* o = mxGetPr(out);
  for (i64 k = 0; k < nMiss; ++k) {
    // Indices leave as they were recorded, counted from zero. The log is not emptied here; that is
    // left to the caller.
    o[3 * k] = mij[2 * k];
    o[3 * k + 1] = mij[2 * k + 1];
    o[3 * k + 2] = mv[k];
  }
  return out;
}

// Adds v at (row, col) of K when K holds that position.
bool add_at(i32 row, i32 col, double v, const mwIndex* ir, const mwIndex* jc, double* pr) {
  const i64 pos = findPosInSparse(row, col, jc, ir);
  if (pos < 0) return false;
  pr[pos] += v;
  return true;
}

void assemble_sparse_element(const mwIndex* ir, const mwIndex* jc, double* pr, i32 n, i32 lower,
                             const i32* dof, const mwIndex* elt_ir, const mwIndex* elt_jc,
                             const double* values) {
  for (i32 i = 0; i < n; ++i) {
    const i32 gc = dof[i];
    if (gc == -1) continue;
    for (mwIndex e = elt_jc[i]; e < elt_jc[i + 1]; ++e) {
      const i32 gr = dof[elt_ir[e]];
      // The triangle is chosen by global numbers, not element positions: with dof {4, 2} and lower
      // set, the pair row 4, column 2 is kept and row 2, column 4 is dropped.
      if (gr == -1 || (lower != 0 && gr < gc)) continue;
      const double v = values[e];
      if (add_at(gr, gc, v, ir, jc, pr)) continue;
      // With logging on, a stored zero at a position K lacks is recorded too; the full-element
      // loop passes over zeros before it looks at the mode.
      if (AllowMissing != 0) {
        addMissing(gr, gc, v);
        continue;
      }
      if (v == 0.0) continue;
      mexPrintf("%lld (%i,%i) %.15g", static_cast<long long>(e + 1), gr + 1, gc + 1, v);
      host::fail("Non-existent matrix item!");
    }
  }
}

void assemble_full_element(const mwIndex* ir, const mwIndex* jc, double* pr, i32 n, i32 lower,
                           const i32* dof, const i32* map, const double* values) {
  for (i32 i = 0; i < n; ++i) {
    const i32 gc = dof[i];
    if (gc == -1) continue;
    for (i32 j = 0; j < n; ++j) {
      const i32 gr = dof[j];
      if (gr == -1 || (lower != 0 && gr < gc)) continue;
      // Values are column-major and map entries count from one. For n = 3, column 2 and row 1 give
      // entry 7; if map[7] is 5, values[4] is used. A map thus lets 6 packed values serve 9
      // positions.
      const i64 entry = static_cast<i64>(i) * n + j;
      const i64 p = map != nullptr ? map[entry] - 1 : entry;
      const double v = values[p];
      if (add_at(gr, gc, v, ir, jc, pr) || v == 0.0) continue;
      if (AllowMissing != 0) {
        addMissing(gr, gc, v);
        continue;
      }
      mexPrintf("%lld (C-row %i, C-col %i) %f", static_cast<long long>(p + 1), gr, gc, v);
      host::fail("Non-existent matrix item!");
    }
  }
}

// The checks that keep an "asmsparse" call inside K, the description and the element values.
void check_asmsparse(const mxArray* K, const mxArray* description, const mxArray* element,
                     const mxArray* map, i32 n, i32 sym) {
  host::require(mxIsSparse(K) && mxIsDouble(K), "K must be a sparse double matrix");
  host::require(host::count(description) >= 3 + static_cast<i64>(n), "DOF list shorter than n");
  host::require(mxIsDouble(element), "element matrix must be double");
  if (mxIsSparse(element)) {
    host::require(static_cast<i64>(mxGetM(element)) == n && static_cast<i64>(mxGetN(element)) == n,
                  "sparse element matrix must be n by n");
  } else if (map != nullptr) {
    const i32* m = host::int32_data(map, "map must be int32");
    check_map(n, m, host::count(map), host::count(element));
  } else {
    // Without a map the loop reads n * n values, more than a packed triangle holds once n exceeds
    // 1. The full count has already been compared in asmsparse.
    host::require(sym == 0, "symmetric element storage needs a map");
  }
  // Each DOF number serves as both row and column, so the smaller dimension of K is the bound.
  const i64 order = static_cast<i64>(std::min(mxGetM(K), mxGetN(K)));
  check_dofs(n, static_cast<const i32*>(mxGetData(description)) + 3, order);
}

} // namespace

i64 findPosInSparse(i32 row, i32 col, const mwIndex* jc, const mwIndex* ir) {
  const mwIndex r = static_cast<mwIndex>(row);
  // A linear scan, so row indices need not be sorted. The result indexes pr as well as ir. The
  // column must be valid, since jc is read without a test.
  for (mwIndex p = jc[col]; p < jc[col + 1]; ++p)
    if (ir[p] == r) return static_cast<i64>(p);
  return -1;
}

void addMissing(i32 row, i32 col, double value) {
  // Growing first also covers a log opened with capacity 0 or released by getmissing. Repeated
  // positions are stored as separate entries, not summed.
  if (nMiss >= nMissAlloc) grow_log();
  mij[2 * static_cast<i64>(nMiss)] = row;
  mij[2 * static_cast<i64>(nMiss) + 1] = col;
  mv[nMiss] = value;
  ++nMiss;
}

void AssembleSparse(const mwIndex* ir, const mwIndex* jc, double* pr, i32 n, i32 sym, i32 lower,
                    const i32* dof, const i32* map, const mwIndex* elt_ir, const mwIndex* elt_jc,
                    const double* values) {
  if (pr == nullptr) return;
  if (elt_jc != nullptr) {
    host::require(sym == 0, "Symmetric sparse storage of element matrix not supported!");
    assemble_sparse_element(ir, jc, pr, n, lower, dof, elt_ir, elt_jc, values);
  } else {
    assemble_full_element(ir, jc, pr, n, lower, dof, map, values);
  }
}

void check_dofs(i32 n, const i32* dof, i64 order) {
  for (i32 j = 0; j < n; ++j)
    host::require(dof[j] == -1 || (dof[j] >= 0 && dof[j] < order), "DOF number out of range");
}

void check_map(i32 n, const i32* map, i64 map_count, i64 value_count) {
  // A negative n would square to a positive count, though the assembly loops would do nothing, so
  // it counts as no entries.
  const i64 entries = n > 0 ? static_cast<i64>(n) * n : 0;
  host::require(map_count >= entries, "map shorter than n*n");
  for (i64 k = 0; k < entries; ++k)
    host::require(map[k] >= 1 && map[k] <= value_count, "map entry outside the element values");
}

void asmsparse(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 4, "At least 4 args required!");
  const mxArray* K = prhs[1];
  const mxArray* element = prhs[3];
  const mxArray* map = nrhs > 4 ? prhs[4] : nullptr;
  const i32* description = host::int32_data(prhs[2], "description must be int32");
  host::require(host::count(prhs[2]) >= 3, "description must hold n, sym and lower");
  const i32 n = description[0];
  const i32 sym = description[1];
  const i32 lower = description[2];

  const i64 m = host::count(element);
  // For n = 4 this is 10 values for a triangle and 16 for a full matrix.
  const i64 expected = sym != 0 ? static_cast<i64>(n) * (n + 1) / 2 : static_cast<i64>(n) * n;
  if (m != expected) {
    mexPrintf("%lld %i %i", static_cast<long long>(m), n, sym);
    host::fail(sym != 0 ? "Number of values does not match triangle!"
                        : "Number of values does not match full matrix!");
  }
  const bool sparse_element = mxIsSparse(element);
  // The assembly itself refuses symmetric sparse storage before it reads anything else.
  if (!(sparse_element && sym != 0)) check_asmsparse(K, prhs[2], element, map, n, sym);

  AssembleSparse(mxGetIr(K), mxGetJc(K), mxGetPr(K), n, sym, lower, description + 3,
                 map != nullptr && !sparse_element ? static_cast<const i32*>(mxGetData(map))
                                                   : nullptr,
                 sparse_element ? mxGetIr(element) : nullptr,
                 sparse_element ? mxGetJc(element) : nullptr, mxGetPr(element));
  if (AllowMissing == 1) {
    plhs[0] = log_output();
    // Only the count is reset; the arrays and the lock stay for the next call.
    nMiss = 0;
  }
}

void initmissing(int, mxArray*[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 3, "3 input arguments needed");
  const i32 mode = host::truncated_int(prhs[1], "mode out of range");
  const i32 capacity = host::truncated_int(prhs[2], "capacity out of range");
  host::require(capacity >= 0, "capacity out of range");
  mexPrintf("missing: mode: %d, alloc: %d\n", mode, capacity);
  AllowMissing = mode;
  nMiss = 0;
  // An open log's arrays are replaced, and it keeps its one lock.
  release_arrays();
  mij = persistent_block<i32>(2 * static_cast<i64>(capacity));
  mv = persistent_block<double>(capacity);
  nMissAlloc = capacity;
  open_log();
}

void getmissing(int, mxArray* plhs[], int, const mxArray*[]) {
  mexPrintf("miss: %d\n", nMiss);
  // The output is copied out before the arrays are released. AllowMissing keeps its value, so a
  // later missing entry can open a fresh log of 256.
  plhs[0] = AllowMissing == 2 ? log_output() : mxCreateDoubleMatrix(0, 0, mxREAL);
  nMissAlloc = 0;
  nMiss = 0;
  release_arrays();
  close_log();
}

} // namespace sparse_assembly
