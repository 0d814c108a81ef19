// "insertinkie", "mind" and "mindsym": element matrices appended to a kie buffer, and sparse
// matrices assembled from index codes given as a kie buffer, an index/value file or two arrays.
#include "host/mex_host.hpp"
#include "sp_ops/commands.hpp"
#include "sp_ops/sparse_from_codes.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace sp_ops {

namespace {

using i64 = std::int64_t;

constexpr const char* kie_range = "kie count out of range";
constexpr const char* kie_shape = "kie must be a double array of two columns";
constexpr const char* read_error = "Error reading the index file";

// The pairs of one assembly: the caller's arrays, or the block read from a file.
struct Pairs {
  // Neither pointer owns its data. They lead into the input arrays or into the block held by
  // assemble, and the later steps work on that memory directly.
  double* code;
  double* value;
  i64 n;
};

// Lets the unique_ptr in read_file close the file when it goes out of scope.
struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads an index/value file: int32 count n, n codes, n values, native byte order.
Pairs read_file(const mxArray* name, std::unique_ptr<double[]>& block) {
  const std::string path = host::command_word(name, std::string::npos, "ki must be a file name");
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  host::require(file != nullptr, "Cannot open the index file");
  std::FILE* f = file.get();
  host::require(std::fseek(f, 0, SEEK_END) == 0, read_error);
  const long size = std::ftell(f);
  host::require(size >= 0 && std::fseek(f, 0, SEEK_SET) == 0, read_error);
  std::int32_t n = 0;
  host::require(std::fread(&n, sizeof n, 1, f) == 1, read_error);
  host::require(n >= 0, "Negative count in the index file");
  // The header takes 4 bytes and each pair 16, so a file of 52 bytes holds (52 - 4) / 16 = 3
  // pairs. Testing the count against this before allocating keeps a wrong count from requesting a
  // huge block; bytes after the last pair are ignored.
  const i64 stored = (static_cast<i64>(size) - 4) / 16;
  host::require(n <= stored, "Index file shorter than its count");
  const auto words = static_cast<std::size_t>(2 * static_cast<i64>(n));
  block.reset(new double[words]);
  host::require(std::fread(block.get(), sizeof(double), words, f) == words, read_error);
  // The n values directly follow the n codes. The block belongs to the caller and must outlive the
  // returned pointers.
  return {block.get(), block.get() + n, n};
}

// The pairs in the form the inputs select: kie buffer and int32 count, file, or two arrays.
Pairs read_pairs(const mxArray* ki, const mxArray* ke, const mxArray* sz,
                 std::unique_ptr<double[]>& block) {
  // An int32 second input marks the kie form: ki then holds codes and values in its two columns
  // and ke holds only the count.
  if (mxIsInt32(ke)) {
    host::require(host::full_double(ki) && mxGetN(ki) >= 2, kie_shape);
    const auto rows = static_cast<i64>(mxGetM(ki));
    host::require(!mxIsEmpty(ke), kie_range);
    const i64 n = *static_cast<const std::int32_t*>(mxGetData(ke));
    host::require(n >= 0 && n <= rows, kie_range);
    // The values start after all the rows, not after the used ones: with 100 rows and a count of
    // 40, codes are 0 to 39 and values 100 to 139.
    return {mxGetPr(ki), mxGetPr(ki) + rows, n};
  }
  if (mxIsChar(ki)) return read_file(ki, block);

  host::require(host::full_double(ki), "ki must be double");
  host::require(mxIsDouble(ke), "ke must be double");
  i64 n = host::count(ki);
  // A second element in sz limits how many pairs are used; otherwise all of ki is.
  if (mxGetM(sz) == 2 || mxGetN(sz) == 2) {
    // Adding 0.1 before truncating absorbs small rounding errors: 4.95 becomes 5, while 4.5
    // becomes 4.
    const double nw = std::trunc(mxGetPr(sz)[1] + 0.1);
    // A NaN gets past this test because the comparison is false, and is then stopped by the next
    // one.
    host::require(!(nw > static_cast<double>(n)), "NW must be <= length(ki)");
    host::require(nw >= 0, "NW must not be negative");
    n = static_cast<i64>(nw);
  }
  host::require(mxGetM(ki) == mxGetM(ke) && host::count(ke) >= n,
                "data and index must have the same size");
  return {mxGetPr(ki), mxGetPr(ke), n};
}

// N = trunc(sz(1) + 0.1), the order of the result.
i64 matrix_order(const mxArray* sz) {
  // Rounded like the pair count, so 2.95 gives order 3. A NaN fails the range test below.
  const double order = std::trunc(mxGetPr(sz)[0] + 0.1);
  // Bounded so that N^2 is exact in 64-bit integers.
  host::require(order >= 0 && order <= INT32_MAX, "sz must give a matrix order");
  return static_cast<i64>(order);
}

// Selects, drops and scales runs of the pairs by the H x 3 table [first last coefficient]
// (1-based positions in input order); returns the number of pairs kept, at the front.
i64 apply_range_table(const mxArray* table, const Pairs& pairs) {
  host::require(host::full_double(table) && mxGetN(table) >= 3,
                "range table must have three columns");
  const auto h = static_cast<i64>(mxGetM(table));
  // Works on a copy so that hpsortc reorders these rows and not the caller's table.
  std::vector<double> rows(mxGetPr(table), mxGetPr(table) + 3 * h);
  double* first = rows.data();
  double* last = first + h;
  double* coef = last + h;
  hpsortc(h, first, last, coef);

  std::vector<Run> runs;
  i64 previous_last = -1;
  for (i64 r = 0; r < h; ++r) {
    // A run whose last position lies before its first is empty and is skipped before its bounds
    // are tested.
    if (last[r] < first[r]) continue;
    // Turns a 1-based position into a 0-based one with some tolerance: 3 gives 2.01 and then 2,
    // and 2.995 also gives 2.
    const double i1 = std::trunc(first[r] - 0.99);
    const double i2 = std::trunc(last[r] - 0.99);
    host::require(i1 >= 0, "indices must be positive");
    host::require(i2 < static_cast<double>(pairs.n), "mind > size(ke)");
    const Run run{static_cast<i64>(i1), static_cast<i64>(i2), coef[r]};
    // Checked for the whole table before anything moves.
    host::require(run.first > previous_last, "range table runs must not overlap");
    // Starting from -1 lets the first run begin at 0. Runs 1 to 3 and 3 to 5 become 0 to 2 and 2
    // to 4, and the second is refused because 2 is not above 2.
    previous_last = run.last;
    runs.push_back(run);
  }
  return compact_runs(pairs.code, pairs.value, runs.data(), static_cast<i64>(runs.size()));
}

// Every code must name an entry of the N x N result.
void check_codes(const double* code, i64 n, i64 order) {
  double top = -INFINITY;
  double bottom = INFINITY;
  bool whole = true;
  for (i64 p = 0; p < n; ++p) {
    top = std::max(top, code[p]);
    bottom = std::min(bottom, code[p]);
    // A NaN leaves top and bottom as they were, but it differs from itself and so clears whole.
    whole = whole && code[p] == std::trunc(code[p]);
  }
  const double entries = static_cast<double>(order) * static_cast<double>(order);
  // Comes first because it also bounds top, which makes the later conversion to a 64-bit integer
  // well defined.
  host::require(!(top > entries), "index exceeds matrix dimension (ki>N^2)");
  host::require(whole, "ki must hold whole numbers");
  host::require(bottom >= 1, "ki must be >= 1");
  // N^2 rounded to a double may exceed the last entry.
  host::require(static_cast<i64>(top) <= order * order, "index exceeds matrix dimension (ki>N^2)");
}

mxArray* empty_result(i64 order) {
  return mxCreateSparse(static_cast<mwSize>(order), static_cast<mwSize>(order), 0, mxREAL);
}

// starts must hold order + 1 running totals, the last equal to entries, because the column index
// array of a sparse matrix has one slot more than its columns.
mxArray* sparse_result(i64 order, i64 entries, const std::vector<i64>& starts) {
  mxArray* out = mxCreateSparse(static_cast<mwSize>(order), static_cast<mwSize>(order),
                                static_cast<mwSize>(entries), mxREAL);
  std::copy(starts.begin(), starts.end(), mxGetJc(out));
  return out;
}

// Shared path of both commands: collect the pairs, apply the optional range table, check the
// codes, sort, merge, then size and fill the sparse result. Unless the pairs come from a file,
// these steps use the input arrays as working storage, so callers should not expect them
// unchanged.
void assemble(bool symmetric, int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]) {
  host::require(nargs >= 3, "Bad number of inputs.");
  host::require(nlhs <= 1, "Bad number of outputs.");
  const mxArray* ki = args[0];
  const mxArray* ke = args[1];
  const mxArray* sz = args[2];
  host::require(!mxIsComplex(ke), "ke must be real");
  host::require(!mxIsSparse(ki), "ki must be full");
  host::require(!mxIsSparse(ke), "ke must be full");
  host::require(host::full_double(sz) && !mxIsEmpty(sz), "sz must be double");

  // Declared here so that data read from a file stays alive until the result is filled.
  std::unique_ptr<double[]> block;
  Pairs pairs = read_pairs(ki, ke, sz, block);
  const i64 order = matrix_order(sz);
  // Runs before the codes are checked, so codes of pairs that the table drops are never tested.
  if (pairs.n > 0 && nargs == 4) pairs.n = apply_range_table(args[3], pairs);
  // Covers both an empty input and a table that keeps nothing. The return is needed because the
  // last step writes to the first code.
  if (pairs.n == 0) {
    plhs[0] = empty_result(order);
    return;
  }
  check_codes(pairs.code, pairs.n, order);
  // Folding rewrites codes, so it must come before the sort; entries from both halves can then
  // meet under one code.
  if (symmetric) fold_to_upper(pairs.n, pairs.code, order);

  // Sorting brings equal codes next to each other, which the merge relies on to combine duplicates
  // in one pass.
  hpsort(pairs.n, pairs.code, pairs.value);
  // One slot per column plus one, so that running_sums can turn column counts into starts followed
  // by the total.
  std::vector<i64> source(static_cast<std::size_t>(order) + 1, 0);
  if (symmetric) {
    // Two sets of counts are needed: source describes the merged pairs and result the full matrix,
    // where an off-diagonal pair appears in both halves.
    std::vector<i64> result(source.size(), 0);
    merge_codes_symmetric(pairs.n, pairs.code, pairs.value, order, source.data(), result.data());
    running_sums(order, source.data());
    const i64 total = running_sums(order, result.data());
    // The output can be allocated only now that the total is known. It receives its own copy of
    // result before fill_symmetric is handed that array.
    plhs[0] = sparse_result(order, total, result);
    fill_symmetric(order, source.data(), pairs.code, pairs.value, result.data(), mxGetIr(plhs[0]),
                   mxGetPr(plhs[0]));
  } else {
    // The merged count, not the original number of pairs, sizes the result.
    const i64 entries = merge_codes(pairs.n, pairs.code, pairs.value, order, source.data());
    running_sums(order, source.data());
    plhs[0] = sparse_result(order, entries, source);
    fill_columns(entries, pairs.code, pairs.value, mxGetIr(plhs[0]), mxGetPr(plhs[0]));
  }
  // Marks the caller's codes as assembled.
  pairs.code[0] = -1.0;
}

} // namespace

void mind(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]) {
  assemble(false, nlhs, plhs, nargs, args);
}

void mindsym(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]) {
  assemble(true, nlhs, plhs, nargs, args);
}

// Appends one element matrix, scaled by mult, to a kie buffer. The result goes into the input
// arrays, which is why an output is refused.
void insertinkie(int nlhs, mxArray*[], int nargs, const mxArray* args[]) {
  host::require(nargs == 5, "Not enough inputs.");
  host::require(nlhs == 0, "No output is required.");
  const mxArray* K = args[0];
  host::require(mxGetM(K) == mxGetN(K), "Matrix must be square.");
  host::require(mxIsDouble(K), "Matrix must be double.");
  const auto order = static_cast<i64>(mxGetM(K));
  const std::int32_t* map = host::int32_data(args[1], "map must be int32.");
  // Guarantees that each row and column number of K has an entry to look up in map.
  host::require(host::count(args[1]) >= order, "map must have an entry per row of the matrix.");
  const mxArray* kie = args[2];
  host::require(host::full_double(kie) && mxGetN(kie) >= 2, kie_shape);
  std::int32_t* count = host::int32_data(args[3], "count must be int32.");
  host::require(!mxIsEmpty(args[3]) && *count >= 0, kie_range);
  const double mult = host::first_double(args[4], "mult must be double.");

  const auto rows = static_cast<i64>(mxGetM(kie));
  // Holds the row count as capacity and a pointer to the caller's own counter, so a changed count
  // is visible to the caller after the call.
  const KieBuffer buffer{mxGetPr(kie), rows, count};
  if (mxIsSparse(K)) {
    // A false return ends the call: without an output there is no way to hand back a larger
    // buffer.
    if (!append_sparse(order, mxGetJc(K), mxGetIr(K), mxGetPr(K), map, mult, buffer)) {
      host::fail("Realloc requires output");
    }
  } else if (!append_full(order, mxGetPr(K), map, mult, buffer)) {
    mexPrintf("At %" PRId64 "\n", (order + static_cast<i64>(1.25 * static_cast<double>(rows))) ^ 2);
    host::fail("Kie buffer overflow");
  }
}

} // namespace sp_ops
