/*
 * Checks the DOF codes that idof_ writes: the node number plus a small single-precision fraction
 * for the component, all codes of one node before the next. The second entry of `counts` is the
 * number of nodes in the block. Output prefilled with -1 shows which entries were written.
 */
#include "tests/unit/host_stub.hpp"
#include "vl_mk/elements/vl_mk_subs.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A node block of `nodes` rows whose fourth column holds the node numbers.
std::vector<double> node_block(const std::vector<double>& numbers) {
  const std::size_t n = numbers.size();
  std::vector<double> block(4 * n, 0.0);
  // The fourth column starts at 3 * n: numbers 7 and 12 land in entries 6 and 7.
  for (std::size_t i = 0; i < n; ++i)
    block[3 * n + i] = numbers[i];
  return block;
}

TEST(Idof, CodesNodeByNodeWithHundredthsPerComponent) {
  const std::int32_t counts[2] = {0, 2};
  const auto node = node_block({7, 12});
  std::vector<double> out(6, -1.0);
  elements::idof_("hexa8", counts, node.data(), out.data());
  const double step = 0.01f; // the step is a single-precision value
  // The products are formed in float and then widened; computing them in double would differ in
  // the last digits and fail the exact comparison.
  const std::vector<double> expect = {7 + step,  7 + double(2 * 0.01f),  7 + double(3 * 0.01f),
                                      12 + step, 12 + double(2 * 0.01f), 12 + double(3 * 0.01f)};
  EXPECT_EQ(out, expect);
}

TEST(Idof, DofsPerNodeByFamily) {
  const std::int32_t counts[2] = {0, 1};
  const auto node = node_block({3});
  const struct {
    const char* name;
    int per_node;
  } cases[] = {{"q9a", 3}, {"q4p", 2}, {"t6p", 2}, {"q5p", 2}, {"mitc4", 5}, {"dktp", 3}};
  for (const auto& c : cases) {
    std::vector<double> out(8, -1.0);
    elements::idof_(c.name, counts, node.data(), out.data());
    for (int k = 0; k < 8; ++k) {
      if (k < c.per_node) {
        EXPECT_GT(out[k], 3.0) << c.name;
        EXPECT_LT(out[k], 3.1) << c.name;
      } else {
        EXPECT_EQ(out[k], -1.0) << c.name << " wrote past its DOFs";
      }
    }
  }
}

TEST(Idof, PlateCodesStartAfterTheOffset) {
  const std::int32_t counts[2] = {0, 1};
  const auto node = node_block({5});
  std::vector<double> out(3);
  elements::idof_("dktp", counts, node.data(), out.data());
  // The codes are about 5.03, 5.04 and 5.05.
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(out[k - 1], 5 + double(0.02f) + double(k * 0.01f));
}

TEST(Idof, UnknownNameFails) {
  const std::int32_t counts[2] = {0, 1};
  const auto node = node_block({1});
  double out[3];
  // The inner handler checks the text, then rethrows so that EXPECT_THROW still sees the
  // exception.
  EXPECT_THROW(
      {
        try {
          elements::idof_("tria3", counts, node.data(), out);
        } catch (const HostError& e) {
          EXPECT_STREQ(e.what(), "Error computing DOFs : not implemented");
          throw;
        }
      },
      HostError);
}

} // namespace
