// Kernels of sparse assembly from index codes: the heap sorts, the range-table compaction, the
// merge of sorted codes into compressed columns and the element-matrix append to a kie buffer.
// They test nothing: "mind", "mindsym" and "insertinkie" check every input first.
//
// An index code is row + col N + 1 for the 0-based (row, col) of an N x N matrix.
#pragma once

#include <mex.h>

#include <cstdint>

namespace sp_ops {

// Heap sort of key[0..n) ascending, strict comparisons; carry[k] moves with key[k]. The order of
// equal keys follows from the steps of the sort, and "mind" sums equal codes in that order.
void hpsort(std::int64_t n, double* key, double* carry);

// The same sort with two carried arrays.
void hpsortc(std::int64_t n, double* key, double* carry1, double* carry2);

// A run of the range table, as 0-based pair positions first..last; coef 0 drops the run, any
// other value scales its values.
struct Run {
  std::int64_t first;
  std::int64_t last;
  double coef;
};

// Moves the pairs of the runs (ascending, not overlapping, inside the n pairs) to the front in
// run order, scaling their values; returns the number of pairs kept.
std::int64_t compact_runs(double* code, double* value, const Run* runs, std::int64_t count);

// Rewrites, when the codes hold entries on both sides of the diagonal, every code below it as
// the code of its mirror, so that (i, j) and (j, i) are summed as one entry.
void fold_to_upper(std::int64_t n, double* code, std::int64_t order);

// Merges n codes sorted ascending (whole numbers in 1..N^2) with their values: equal codes are
// summed, sums of exactly 0 dropped. The kept entries are compacted in place, their rows stored
// in `code` as row + 0.1 and their sums in `value`; entries of column c are counted in
// count[c + 1] (count holds N + 1 zeros). Returns the number of kept entries.
std::int64_t merge_codes(std::int64_t n, double* code, double* value, std::int64_t order,
                         std::int64_t* count);

// The merge of "mindsym": counts each kept entry in source[c + 1] and, for the symmetric
// result, in result[c + 1] and, off the diagonal, once more in result[row + 1].
std::int64_t merge_codes_symmetric(std::int64_t n, double* code, double* value, std::int64_t order,
                                   std::int64_t* source, std::int64_t* result);

// Turns counts[1..N] into column starts counts[0..N] (counts[0] is 0); returns the total.
std::int64_t running_sums(std::int64_t order, std::int64_t* counts);

// Rows and values of the merged entries into compressed-column output arrays.
void fill_columns(std::int64_t entries, const double* row_code, const double* value, mwIndex* ir,
                  double* pr);

// Rows and values of the symmetric result: the merged entries with column starts `source` go to
// their column and, off the diagonal, mirrored to their row's column. `end` holds the result's
// column starts and is used up as the working end of each column (entry c + 1 for column c).
void fill_symmetric(std::int64_t order, const std::int64_t* source, const double* row_code,
                    const double* value, std::int64_t* end, mwIndex* ir, double* pr);

// A kie buffer: codes in column 1 and values in column 2 of `rows` rows, `count` pairs in use.
struct KieBuffer {
  double* pairs;
  std::int64_t rows;
  std::int32_t* count;
};

// Appends the entries (i, j, v) of the N x N full matrix K with map[i] >= 0, map[j] >= 0 and
// v != 0, column by column, as code map[j] mult + map[i] + 1. The count is written after each
// pair. Returns false when the buffer filled up before an entry could be appended.
bool append_full(std::int64_t order, const double* K, const std::int32_t* map, double mult,
                 const KieBuffer& kie);

// The same for a sparse K, visiting its stored entries in storage order.
bool append_sparse(std::int64_t order, const mwIndex* jc, const mwIndex* ir, const double* pr,
                   const std::int32_t* map, double mult, const KieBuffer& kie);

} // namespace sp_ops
