/*
 * Builds two sparsity patterns in compressed column form: a node pattern from element-node tables,
 * and a DOF pattern from a node pattern and per-node DOF lists. The gateway commands check the
 * array sizes and index ranges first, because the builders index with these values directly, and
 * then wrap the finished arrays in the sparse output. Both builders size the columns, sum the
 * sizes into column starts and fill the rows last, so counting and filling must visit the same
 * entries.
 */
#include "vl_mk/sparse_graphs.hpp"

#include "host/mex_host.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sparse_graphs {
namespace {

using i32 = std::int32_t;
using i64 = std::int64_t;

// Both signednesses are read as signed, so a uint64 entry of 2^64 - 1 comes out as -1, the mark
// for no node.
const i64* index_data(const mxArray* a, const char* not_int64) {
  host::require(mxIsInt64(a) || mxIsUint64(a), not_int64);
  return static_cast<const i64*>(mxGetData(a));
}

// The group is kept with the element because nodesPer, and so the number of table entries to read,
// belongs to the group.
struct Incidence {
  i64 element;
  i64 group;
};

} // namespace

void mesh_meshGraph(mwIndex* nzmax, mwIndex** jc_out, mwIndex** ir_out, i64 nodeCount,
                    i32 groupCount, i32 a, const i64* groupFirst, const i64* groupSize,
                    i64* nodesPer, const i64* T) {
  // Shared by counting and filling so that both meet the same nodes. It reads nodesPer at each
  // call, hence oversized groups have to be zeroed before its first use.
  auto for_each_node = [&](auto&& visit) {
    for (i32 g = 0; g < groupCount; ++g) {
      if (nodesPer[g] <= 0) continue;
      for (i64 j = groupFirst[g]; j < groupFirst[g] + groupSize[g]; ++j)
        for (i64 k = 0; k < nodesPer[g]; ++k)
          if (T[a * j + k] >= 0) visit(T[a * j + k], g, j);
    }
  };

  // Incidence counts, then each node's list of (element, group) pairs.
  for (i32 g = 0; g < groupCount; ++g)
    if (groupSize[g] > 0 && nodesPer[g] > a) nodesPer[g] = 0;
  // Counts are stored one place up, so the running sum makes start[v] the first pair of node v and
  // start[v + 1] its end: counts 2, 0, 3 give 0, 2, 2, 5.
  std::vector<i64> start(static_cast<std::size_t>(nodeCount) + 1, 0);
  for_each_node([&](i64 v, i32, i64) { ++start[v + 1]; });
  for (i64 v = 0; v < nodeCount; ++v)
    start[v + 1] += start[v];
  std::vector<Incidence> incidence(static_cast<std::size_t>(start[nodeCount]));
  // The write cursors are a copy, since start is still needed for the ranges below.
  std::vector<i64> next(start.begin(), start.end() - 1);
  for_each_node([&](i64 v, i32 g, i64 j) { incidence[next[v]++] = {j, g}; });

  // Column sizes: the distinct nodes of the elements around each node.
  mwIndex* jc = host::index_block(nodeCount + 1);
  std::vector<i64> around;
  for (i64 v = 0; v < nodeCount; ++v) {
    around.clear();
    for (i64 p = start[v]; p < start[v + 1]; ++p) {
      const Incidence& e = incidence[p];
      for (i64 k = 0; k < nodesPer[e.group]; ++k)
        if (T[a * e.element + k] >= 0) around.push_back(T[a * e.element + k]);
    }
    // Sorting brings repeats together for unique. With elements (0, 1, 2) and (1, 3, 2), node 1
    // collects 0, 1, 2, 1, 3, 2, which leaves 4 distinct rows.
    std::sort(around.begin(), around.end());
    const i64 distinct = std::unique(around.begin(), around.end()) - around.begin();
    // The slot reserved for a node of no element is never filled, so it keeps the zero of the
    // fresh block and reads as row 0.
    jc[v + 1] = jc[v] + static_cast<mwIndex>(std::max<i64>(distinct, 1));
  }

  // Fill, keeping each column's rows ascending.
  mwIndex* ir = host::index_block(static_cast<i64>(jc[nodeCount]));
  std::vector<mwIndex> filled(static_cast<std::size_t>(nodeCount), 0);
  for_each_node([&](i64 f, i32 g, i64 j) {
    mwIndex* column = ir + jc[f];
    const mwIndex slots = jc[f + 1] - jc[f];
    for (i64 l = 0; l < nodesPer[g]; ++l) {
      const i64 h = T[a * j + l];
      if (h < 0) continue;
      mwIndex* end = column + filled[f];
      // Only the first filled[f] slots are in use and sorted, so the search ends there. Nodes
      // already present are skipped before the slot check, so a full column still accepts repeats.
      mwIndex* at = std::lower_bound(column, end, static_cast<mwIndex>(h));
      if (at != end && *at == static_cast<mwIndex>(h)) continue;
      // Tested before the shift, which would otherwise write past the end of this column.
      if (filled[f] == slots) {
        mexPrintf("  %lld %lld\n", static_cast<long long>(filled[f]),
                  static_cast<long long>(slots));
        host::fail("ERR_VerificationFail\n");
      }
      // Larger rows move up by one, from the back because the ranges overlap: inserting 2 into 0,
      // 1, 3 moves the 3 and takes its place.
      std::copy_backward(at, end, end + 1);
      *at = static_cast<mwIndex>(h);
      ++filled[f];
    }
  });
  *nzmax = jc[nodeCount];
  *jc_out = jc;
  *ir_out = ir;
}

void mesh_dofGraph(mwIndex* nzmax, mwIndex** jc_out, mwIndex** ir_out, i32 nodeCount,
                   const mwIndex* Gjc, const mwIndex* Gir, i32 dofCount, const i32* dofsPerNode,
                   const i32* dofStart, const i32* dofNum) {
  auto for_each_dof = [&](i64 v, auto&& visit) {
    const i32* dofs = dofNum + dofStart[v];
    for (i32 d = 0; d < dofsPerNode[v]; ++d)
      if (dofs[d] >= 0) visit(dofs[d]);
  };
  // Nonnegative DOFs per node, which is the number of rows a node adds to the column of each DOF
  // coupled to it.
  std::vector<i64> live(static_cast<std::size_t>(nodeCount), 0);
  for (i32 v = 0; v < nodeCount; ++v)
    for_each_dof(v, [&](i32) { ++live[v]; });

  // Count, with the running total that tells a DOF number given to two nodes.
  std::vector<i64> count(static_cast<std::size_t>(dofCount), 0);
  i64 total = 0;
  for (i32 n = 0; n < nodeCount; ++n) {
    i64 coupled = 0;
    for (mwIndex p = Gjc[n]; p < Gjc[n + 1]; ++p)
      coupled += live[Gir[p]];
    for_each_dof(n, [&](i32 D) {
      // A DOF met once adds its final count to total, so total matches the sum of the counts. Met
      // twice, with 3 and then 2 rows, it has count 5 but adds 3 + 5 = 8, and the comparison with
      // jc fails.
      count[D] += coupled;
      total += count[D];
    });
  }
  mwIndex* jc = host::index_block(static_cast<i64>(dofCount) + 1);
  for (i32 D = 0; D < dofCount; ++D)
    jc[D + 1] = jc[D] + static_cast<mwIndex>(count[D]);
  if (static_cast<i64>(jc[dofCount]) != total) {
    mexPrintf("(%lld == %lld)\n", static_cast<long long>(total),
              static_cast<long long>(jc[dofCount]));
    host::fail("ERR_VerificationFail!");
  }

  mwIndex* ir = host::index_block(total);
  std::vector<mwIndex> filled(static_cast<std::size_t>(dofCount), 0);
  for (i32 n = 0; n < nodeCount; ++n) {
    for_each_dof(n, [&](i32 D) {
      mwIndex* column = ir + jc[D];
      for (mwIndex p = Gjc[n]; p < Gjc[n + 1]; ++p)
        for_each_dof(static_cast<i64>(Gir[p]),
                     [&](i32 E) { column[filled[D]++] = static_cast<mwIndex>(E); });
      mwIndex* end = column + filled[D];
      // Rows were appended in the order of the neighbour nodes, whose DOF numbers need not ascend.
      // After sorting, equal neighbours reveal a repeated row.
      std::sort(column, end);
      host::require(std::adjacent_find(column, end) == end, "DOF numbers repeat in a column");
    });
  }
  *nzmax = jc[dofCount];
  *jc_out = jc;
  *ir_out = ir;
}

void meshGraph(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 8, "8 input arguments needed");
  const i32 nodeCount = host::truncated_int(prhs[1], "node count out of range");
  const i32 groupCount = host::truncated_int(prhs[2], "group count out of range");
  const i32 a = host::truncated_int(prhs[3], "table width out of range");
  host::require(nodeCount >= 0, "node count out of range");
  host::require(groupCount >= 0, "group count out of range");
  const i64* groupFirst = index_data(prhs[4], "groupFirst must be int64");
  const i64* groupSize = index_data(prhs[5], "groupSize must be int64");
  // The const is dropped because mesh_meshGraph writes its zeros into this array, which is the
  // caller's input.
  i64* nodesPer = const_cast<i64*>(index_data(prhs[6], "nodesPer must be int64"));
  const i64* T = index_data(prhs[7], "element-node table must be int64");
  host::require(host::count(prhs[4]) >= groupCount && host::count(prhs[5]) >= groupCount &&
                    host::count(prhs[6]) >= groupCount,
                "group arrays shorter than the group count");
  // Only groups with 0 < nodesPer <= a are read from the table.
  const i64 rows = a > 0 ? host::count(prhs[7]) / a : 0;
  for (i32 g = 0; g < groupCount; ++g) {
    if (nodesPer[g] <= 0 || nodesPer[g] > a || groupSize[g] <= 0) continue;
    // Comparing the size with rows - groupFirst[g] avoids a sum that could overflow for huge
    // inputs.
    host::require(groupFirst[g] >= 0 && groupFirst[g] <= rows &&
                      groupSize[g] <= rows - groupFirst[g],
                  "element group outside the table");
    for (i64 j = groupFirst[g]; j < groupFirst[g] + groupSize[g]; ++j)
      for (i64 k = 0; k < nodesPer[g]; ++k)
        host::require(T[a * j + k] >= -1 && T[a * j + k] < nodeCount, "node number out of range");
  }

  mwIndex nzmax = 0;
  mwIndex* jc = nullptr;
  mwIndex* ir = nullptr;
  mesh_meshGraph(&nzmax, &jc, &ir, nodeCount, groupCount, a, groupFirst, groupSize, nodesPer, T);
  plhs[0] = host::pattern_matrix(nodeCount, nzmax, jc, ir);
}

void dofGraph(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  host::require(nrhs >= 6, "6 input arguments needed");
  const mxArray* G = prhs[1];
  host::require(mxIsSparse(G), "node pattern must be sparse");
  // Row indices of G serve as node numbers into live and dofStart, so a square G keeps them below
  // nodeCount.
  host::require(mxGetM(G) == mxGetN(G), "node pattern must be square");
  host::require(mxGetM(G) <= INT32_MAX, "node count out of range");
  const i32 nodeCount = static_cast<i32>(mxGetM(G));
  const i32 dofCount = host::truncated_int(prhs[2], "DOF count out of range");
  host::require(dofCount >= 0, "DOF count out of range");
  const i32* dofsPerNode = host::int32_data(prhs[3], "dofsPerNode must be int32");
  const i32* dofStart = host::int32_data(prhs[4], "dofStart must be int32");
  const i32* dofNum = host::int32_data(prhs[5], "dofNum must be int32");
  host::require(host::count(prhs[3]) >= nodeCount && host::count(prhs[4]) >= nodeCount,
                "dofsPerNode and dofStart need one entry per node");
  const i64 listed = host::count(prhs[5]);
  for (i32 v = 0; v < nodeCount; ++v) {
    if (dofsPerNode[v] <= 0) continue;
    host::require(dofStart[v] >= 0 && static_cast<i64>(dofStart[v]) + dofsPerNode[v] <= listed,
                  "DOF list of a node outside dofNum");
    const i32* dofs = dofNum + dofStart[v];
    // Only the upper bound is tested, since a negative number is a DOF to skip.
    for (i32 d = 0; d < dofsPerNode[v]; ++d)
      host::require(dofs[d] < dofCount, "DOF number out of range");
  }

  mwIndex nzmax = 0;
  mwIndex* jc = nullptr;
  mwIndex* ir = nullptr;
  mesh_dofGraph(&nzmax, &jc, &ir, nodeCount, mxGetJc(G), mxGetIr(G), dofCount, dofsPerNode,
                dofStart, dofNum);
  plhs[0] = host::pattern_matrix(dofCount, nzmax, jc, ir);
}

} // namespace sparse_graphs
