/*
 * Tests the heap sorts that carry companion arrays along with the keys, and the indexed writes
 * into a target of more than 2^32 elements. The sort tests compare contents before and after, and
 * one sort with the other; the write test assigns, then scales, the last element of a huge
 * mapping.
 */
#include "sp_ops/index_write.hpp"
#include "sp_ops/sparse_from_codes.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<double, double>;

// Sorts the (key, carry) pairs, so two arrangements compare equal exactly when they hold the same
// pairs, whatever the order among equal keys.
std::vector<Pair> zip(const std::vector<double>& key, const std::vector<double>& carry) {
  std::vector<Pair> pairs;
  for (std::size_t k = 0; k < key.size(); ++k)
    pairs.emplace_back(key[k], carry[k]);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

TEST(HeapSort, SortsKeysAndMovesCarriedWordsWithThem) {
  std::mt19937 random(7);
  for (const std::int64_t n : {0, 1, 2, 3, 10, 1000}) {
    std::vector<double> key(n);
    std::vector<double> carry(n);
    for (std::int64_t k = 0; k < n; ++k) {
      key[k] = static_cast<double>(random() % 50); // many equal keys
      carry[k] = static_cast<double>(k);
    }
    const auto before = zip(key, carry);
    sp_ops::hpsort(n, key.data(), carry.data());
    EXPECT_TRUE(std::is_sorted(key.begin(), key.end()));
    EXPECT_EQ(zip(key, carry), before);
  }
}

TEST(HeapSort, TwoCarriedArraysFollowTheSameMoves) {
  std::vector<double> key = {5, 1, 4, 1, 3, 9, 2, 6};
  std::vector<double> a = {0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<double> b = {0, 10, 20, 30, 40, 50, 60, 70};
  auto key1 = key;
  auto single = a;
  sp_ops::hpsort(8, key1.data(), single.data());
  sp_ops::hpsortc(8, key.data(), a.data(), b.data());
  EXPECT_EQ(key, key1);
  EXPECT_EQ(a, single);
  // b started as 10 * a, so the ratio survives only if both arrays made the same moves.
  for (std::size_t k = 0; k < a.size(); ++k)
    EXPECT_EQ(b[k], 10 * a[k]);
}

// Positions beyond 2^32 elements: a target of 3 columns of 2^31 - 1 rows, reserved but never
// touched except where the kernels write.
TEST(IndexWrite, PositionsOfLargeTargetsDoNotWrap) {
  const std::int64_t rows = INT32_MAX;
  const std::size_t bytes = static_cast<std::size_t>(3 * rows) * sizeof(double);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  auto* target = static_cast<double*>(block);
  const sp_ops::Target t{target, nullptr, rows};
  const std::int32_t I[1] = {INT32_MAX};
  const std::int32_t J[1] = {3};
  const double data[1] = {4.0};
  sp_ops::write_elementwise(sp_ops::IndexOp::assign, t, data, nullptr, 1, 1, I, J);
  const std::int64_t last = 3 * rows - 1;
  EXPECT_EQ(target[last], 4.0);
  sp_ops::scale_at(sp_ops::IndexOp::scale, t, 2.5, I, 1, J, 1);
  EXPECT_EQ(target[last], 10.0);
  // The position a 32-bit product would have wrapped to is left alone.
  EXPECT_EQ(target[static_cast<std::uint32_t>(last)], 0.0);
  // The value checks are EXPECT, which carry on after a failure, so the mapping is still released.
  munmap(block, bytes);
}

} // namespace
