// Checks before NDNSwitch that "buildndn" cannot reach (it selects bas and J by their columns),
// as the generic driver and "StressObserve" meet them.
#include "tests/unit/host_stub.hpp"
#include "vl_mk/ndn_tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using generic::DoubleArray;

// Resizes the storage, fills it with zeros and returns an array that points into it. The vector
// must outlive the view, and a second call on the same vector replaces what an earlier view
// pointed at, so only the latest view of a storage may be used.
DoubleArray view(std::vector<double>& storage, std::int64_t rows, std::int64_t cols,
                 const char* name) {
  storage.assign(static_cast<std::size_t>(rows * cols), 0.0);
  DoubleArray a;
  a.name = name;
  a.rows = rows;
  a.cols = cols;
  a.data = storage.empty() ? nullptr : storage.data();
  return a;
}

struct Surface : ::testing::Test {
  // Method 23 with 4 points and 4 shape functions.
  std::vector<double> sN, sNr, sNs, sjdet, sNDN, sbas, sJ, snode;
  generic::ShapeTables tables;
  DoubleArray jdet, NDN, node;

  void SetUp() override {
    // These sizes pass the checks unchanged, so each test can spoil one thing at a time.
    tables.Nw = 4;
    tables.nShape = 4;
    tables.N = view(sN, 4, 4, "N");
    tables.Nr = view(sNr, 4, 4, "Nr");
    tables.Ns = view(sNs, 4, 4, "Ns");
    jdet = view(sjdet, 4, 1, "jdet");
    NDN = view(sNDN, 4, 12, "NDN");
    node = view(snode, 4, 4, "nodeE");
  }
  std::string outputs(const DoubleArray& bas, const DoubleArray& J) {
    return error_of([&] { generic::check_NDN_outputs(23, tables, 4, jdet, NDN, bas, J); });
  }
};

TEST_F(Surface, FramesAndMapsNeedTheirRowsAndColumns) {
  const DoubleArray none;
  // Default-constructed bas and J are accepted, so both outputs are optional.
  EXPECT_EQ(outputs(none, none), "no error");
  EXPECT_EQ(outputs(view(sbas, 9, 4, "bas"), view(sJ, 4, 4, "J")), "no error");
  EXPECT_EQ(outputs(view(sbas, 9, 3, "bas"), none), "Problem of column allocation in bas");
  EXPECT_EQ(outputs(view(sbas, 4, 4, "bas"), none), "Problem of row allocation in bas");
  EXPECT_EQ(outputs(none, view(sJ, 4, 3, "J")), "Problem of column allocation in J");
  // Five columns are enough for the 4 points, so the only shortage is in rows, 3 instead of 4.
  EXPECT_EQ(outputs(none, view(sJ, 3, 5, "J")), "Problem of row allocation in J");
  DoubleArray int32_bas = view(sbas, 9, 4, "bas");
  int32_bas.is_double = false;
  EXPECT_EQ(outputs(int32_bas, none), "bas must be double");
}

TEST_F(Surface, TablesAndNodesTheDriverPasses) {
  const generic::EC ec;
  // The lambda captures by reference, so each call sees the tables and node block as last changed.
  auto check = [&] { return error_of([&] { generic::check_NDNSwitch(23, tables, node, ec); }); };
  EXPECT_EQ(check(), "no error");
  tables.N.data = nullptr; // a driver without EltConst.N
  EXPECT_EQ(check(), "N must hold Nw x nShape values");
  tables.N = view(sN, 3, 4, "N");
  EXPECT_EQ(check(), "N must hold Nw x nShape values");
  // N is restored first; otherwise its own error could hide the one about the node block.
  tables.N = view(sN, 4, 4, "N");
  node = view(snode, 5, 4, "nodeE");
  EXPECT_EQ(check(), "node block has more rows than shape functions");
}

} // namespace
