// Sparsity patterns built before assembly: the node-to-node pattern of a mesh and its expansion
// to DOFs. Both count first and fill second, and hand their index arrays to the output matrix.
#pragma once

#include <mex.h>

#include <cstdint>

namespace sparse_graphs {

// Node pattern of the element groups: column f holds, ascending, every node sharing an element
// with node f (f included); a node of no element gets one entry, in row 0. Element j has its
// nodes at T[a*j] ..., the first nodesPer[g] of them in group g (groupFirst[g], groupSize[g]
// elements); -1 is no node. A group with nodesPer[g] > a is dropped and its nodesPer set to 0.
// The column starts (nodeCount + 1) and row indices (at least one) come from mxCalloc.
void mesh_meshGraph(mwIndex* nzmax, mwIndex** jc, mwIndex** ir, std::int64_t nodeCount,
                    std::int32_t groupCount, std::int32_t a, const std::int64_t* groupFirst,
                    const std::int64_t* groupSize, std::int64_t* nodesPer, const std::int64_t* T);

// DOF pattern of the node pattern G (nodeCount columns): column D of a DOF of node v holds,
// ascending, the DOFs of every node of column v of G. Node v's DOF numbers are
// dofNum[dofStart[v]] ... (dofsPerNode[v] of them); negative ones are skipped.
void mesh_dofGraph(mwIndex* nzmax, mwIndex** jc, mwIndex** ir, std::int32_t nodeCount,
                   const mwIndex* Gjc, const mwIndex* Gir, std::int32_t dofCount,
                   const std::int32_t* dofsPerNode, const std::int32_t* dofStart,
                   const std::int32_t* dofNum);

// Commands of the gateway.
void meshGraph(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
void dofGraph(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

} // namespace sparse_graphs
