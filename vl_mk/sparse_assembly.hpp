// Addition of element matrices into the values of an existing sparse matrix, and the log of
// element entries whose position the matrix does not hold.
#pragma once

#include <mex.h>

#include <cstdint>

namespace sparse_assembly {

// Adds the element matrix of order n into the values `pr` of K (row indices `ir`, column starts
// `jc`). `dof` holds the 0-based row and column of K of each element row and column, -1 where
// it is not assembled; with `lower` set only entries on or below the diagonal of K are added.
// The element matrix is full (n x n, column-major) when `map` and `elt_jc` are null, mapped
// when `map` holds the 1-based value position of each of its n x n entries, and sparse
// (n x n, `elt_ir`, `elt_jc`) otherwise. An entry whose position K lacks goes into the log
// while its mode is nonzero, else ends the call. Callers check the arguments first
// (check_dofs, check_map).
void AssembleSparse(const mwIndex* ir, const mwIndex* jc, double* pr, std::int32_t n,
                    std::int32_t sym, std::int32_t lower, const std::int32_t* dof,
                    const std::int32_t* map, const mwIndex* elt_ir, const mwIndex* elt_jc,
                    const double* values);

// Position in `ir` of the first stored entry of `row` in column `col`, or -1.
std::int64_t findPosInSparse(std::int32_t row, std::int32_t col, const mwIndex* jc,
                             const mwIndex* ir);

// Appends an entry (0-based row and column of K, value) to the log, growing it when full.
void addMissing(std::int32_t row, std::int32_t col, double value);

// Ends the call unless each of the n DOFs is -1 or a row and column below `order`.
void check_dofs(std::int32_t n, const std::int32_t* dof, std::int64_t order);

// Ends the call unless the map has n x n entries among its `map_count`, each a 1-based position
// among `value_count` element values.
void check_map(std::int32_t n, const std::int32_t* map, std::int64_t map_count,
               std::int64_t value_count);

// Commands of the gateway.
void asmsparse(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
void initmissing(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
void getmissing(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

} // namespace sparse_assembly
