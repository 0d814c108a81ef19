// Times the kernels of "mind" on the pairs of an index/value file: the heap sort, then the merge
// and the fill of the compressed columns. Prints one line of figures:
//   pairs <n> entries <nnz> sort <s> merge <s> share <sort / (sort + merge)>
// Usage: mind_kernels_bench FILE N [REPEATS]
#include "sp_ops/sparse_from_codes.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using i64 = std::int64_t;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE N [REPEATS]\n", argv[0]);
    return 2;
  }
  const i64 order = std::atoll(argv[2]);
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
  std::FILE* f = std::fopen(argv[1], "rb");
  std::int32_t n = 0;
  if (f == nullptr || std::fread(&n, sizeof n, 1, f) != 1 || n <= 0) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<double> pairs(2 * static_cast<std::size_t>(n));
  const bool complete = std::fread(pairs.data(), sizeof(double), pairs.size(), f) == pairs.size();
  std::fclose(f);
  if (!complete) {
    std::fprintf(stderr, "short file %s\n", argv[1]);
    return 1;
  }

  std::vector<double> code(n);
  std::vector<double> value(n);
  std::vector<i64> count(order + 1);
  std::vector<mwIndex> ir(n);
  std::vector<double> pr(n);
  std::vector<double> sort_times;
  std::vector<double> merge_times;
  i64 entries = 0;
  for (int r = 0; r < repeats; ++r) {
    std::copy_n(pairs.begin(), n, code.begin());
    std::copy_n(pairs.begin() + n, n, value.begin());
    std::fill(count.begin(), count.end(), 0);

    auto start = Clock::now();
    sp_ops::hpsort(n, code.data(), value.data());
    sort_times.push_back(seconds_since(start));

    start = Clock::now();
    entries = sp_ops::merge_codes(n, code.data(), value.data(), order, count.data());
    sp_ops::running_sums(order, count.data());
    sp_ops::fill_columns(entries, code.data(), value.data(), ir.data(), pr.data());
    merge_times.push_back(seconds_since(start));
  }
  const double sort = median(sort_times);
  const double merge = median(merge_times);
  std::printf("pairs %d entries %lld sort %.4f merge %.4f share %.4f\n", n,
              static_cast<long long>(entries), sort, merge, sort / (sort + merge));
  return 0;
}
