/*
 * Sums element matrices term by term, each rule-table row scaling outer products of two NDN
 * columns over a run of integration points, then adds the volume loads. The check functions walk
 * the same table columns as lin_multi, which indexes raw pointers, so a change to index arithmetic
 * on one side has to be mirrored on the other. The range of ElemConstit entries is returned rather
 * than tested, because check_rule_table is not given their count. K and rhs are added to and not
 * cleared, so their starting values are the caller's business.
 */
#include "vl_mk/rule_integration.hpp"

#include "host/mex_host.hpp"

#include <algorithm>
#include <cstdlib>

namespace generic {

namespace {

using i32 = std::int32_t;
using i64 = std::int64_t;

constexpr i32 volume_load = 101; // the one RhsDefinition type computed
constexpr i64 row_run = 64;      // rows of a term's block scaled at a time

// Entry c of row r of a column-major table of `rows` rows.
i64 entry(const i32* table, i64 rows, i64 r, i64 c) {
  return table[r + c * rows];
}

// Whether points first ... first + count - 1 have a weight and a jdet value.
bool points_inside(i64 first, i64 count, const DoubleArray& jdet, const double* w, i64 Nw) {
  return w != nullptr && first >= 0 && first + count <= Nw && holds_doubles(jdet, first + count);
}

// Whether NDN, read with `rows` rows, has columns first ... first + count - 1.
bool columns_inside(i64 first, i64 count, i64 rows, const DoubleArray& NDN) {
  // Column c starts at c * rows in the flat array, so the bound counts entries: with rows 3, first
  // 2 and count 4, the table must hold 18 doubles.
  return NDN.is_double && NDN.data != nullptr && rows <= NDN.rows && first >= 0 &&
         (first + count) * rows <= NDN.rows * NDN.cols;
}

} // namespace

bool computes_rhs(i32 matdes, i64 def_cols, i32 GSize3, i32 GSize4) {
  const bool load_request = matdes == 1 || matdes == 5 || matdes >= 100;
  // The product is formed in 64 bits because sizes such as 65536 and 65536 would overflow a 32-bit
  // product.
  return def_cols > 1 && load_request && i64{GSize3} * GSize4 != 0;
}

ConstitSpan check_rule_table(const i32* rule, i64 nRule, i64 h, i64 ldk, const DoubleArray& NDN,
                             const DoubleArray& jdet, const double* w, i64 Nw) {
  ConstitSpan span;
  for (i64 r = 0; r < nRule; ++r) {
    const auto col = [&](i64 c) { return entry(rule, nRule, r, c); };
    const i64 points = col(6);
    if (points <= 0) continue;
    if (h > 0) {
      host::require(col(0) >= 0 && col(1) >= 0 && col(0) + h <= ldk && col(1) + h <= ldk,
                    "rule table block outside the element matrix");
      host::require(columns_inside(col(2), points, h, NDN) &&
                        columns_inside(col(3), points, h, NDN),
                    "rule table column outside NDN");
    }
    host::require(points_inside(col(7), points, jdet, w, Nw),
                  "rule table point outside w and jdet");
    // The sign of column 4 only negates the term; its magnitude is the first entry. With -5, step
    // 3 and 4 points, entries 5, 8, 11 and 14 are read. A negative step runs downwards, hence the
    // min and max.
    const i64 first = std::abs(col(4));
    const i64 last = first + (points - 1) * col(5);
    const i64 lo = std::min(first, last), hi = std::max(first, last);
    span.first = span.any ? std::min(span.first, lo) : lo;
    span.last = span.any ? std::max(span.last, hi) : hi;
    span.any = true;
  }
  return span;
}

void check_rhs_definition(const i32* RhsDefinition, i64 nRhs, i64 nNode, const DoubleArray& nodeE,
                          i64 rhs_size, const DoubleArray& NDN, const DoubleArray& jdet,
                          const double* w, i64 Nw) {
  const i64 field_values = nNode * (nodeE.cols - 4);
  for (i64 r = 0; r < nRhs; ++r) {
    const auto col = [&](i64 c) { return entry(RhsDefinition, nRhs, r, c); };
    const i64 first = col(7), points = col(8);
    if (col(0) != volume_load || points <= 0 || nNode <= 0) continue;
    host::require(points_inside(first, points, jdet, w, Nw),
                  "RhsDefinition point outside w and jdet");
    // Load columns are offsets from the row's first point, whereas columns 2 and 3 of a rule table
    // are used without adding its first point.
    host::require(columns_inside(first + col(3), points, nNode, NDN) &&
                      columns_inside(first + col(5), points, nNode, NDN),
                  "RhsDefinition column outside NDN");
    // The index is linear in the node, so testing both ends covers the nodes between for either
    // sign of stride: 4 nodes from 1 with stride 2 read 1, 3, 5 and 7.
    const i64 p0 = col(1), p1 = col(1) + (nNode - 1) * col(2);
    host::require(std::min(p0, p1) >= 0 && std::max(p0, p1) < field_values,
                  "RhsDefinition field outside nodeE");
    host::require(col(4) >= 0 && (col(4) + 1) * nNode <= rhs_size,
                  "RhsDefinition block outside the right-hand side");
  }
}

void lin_multi(i64 nRule, i64 nRhs, i64 def_cols, i32 GSize3, i32 GSize4, i64 nNode, EC ec, i64 h,
               i64 ldk, const double* nodeE, const i32* point_e, const i32* RhsDefinition,
               const double* jdet, double* K, double* rhs, const double* NDN) {
  const double* w = ec.w;
  for (i64 r = 0; r < nRule; ++r) {
    const auto col = [&](i64 c) { return entry(ec.rule, nRule, r, c); };
    const double sign = col(4) < 0 ? -1.0 : 1.0;
    const i64 first = std::abs(col(4)), step = col(5), points = col(6);
    for (i64 j = 0; j < points; ++j) {
      const i64 p = col(7) + j;
      const double a = ((sign * w[p]) * jdet[p]) * ec.ElemConstit[first + j * step];
      if (a == 0.0 || h == 0) continue;
      double* block = K + col(0) + ldk * col(1);
      const double* row = NDN + h * (col(2) + j);
      const double* column = NDN + h * (col(3) + j);
      // (a row_l) column_k, with the products a row_l formed once per run of rows.
      for (i64 l0 = 0; l0 < h; l0 += row_run) {
        // With h = 100 the runs hold 64 and 36 rows, so the fixed-size buffer suffices for every
        // h.
        const i64 rows = std::min(row_run, h - l0);
        double scaled[row_run];
        for (i64 l = 0; l < rows; ++l)
          scaled[l] = a * row[l0 + l];
        for (i64 k = 0; k < h; ++k) {
          double* Kk = block + ldk * k + l0;
          const double ck = column[k];
          for (i64 l = 0; l < rows; ++l)
            Kk[l] += scaled[l] * ck;
        }
      }
    }
  }

  if (rhs == nullptr || RhsDefinition == nullptr ||
      !computes_rhs(point_e[4], def_cols, GSize3, GSize4))
    return;
  // Field positions count from the fifth column of nodeE, which is why the check bounds them by
  // nNode * (cols - 4).
  const double* fields = nodeE + 4 * nNode;
  for (i64 r = 0; r < nRhs; ++r) {
    const auto col = [&](i64 c) { return entry(RhsDefinition, nRhs, r, c); };
    if (col(0) != volume_load) continue;
    for (i64 j = col(7); j < col(7) + col(8); ++j) {
      const double* interpolate = NDN + nNode * (j + col(3));
      double v = 0.0;
      for (i64 k = 0; k < nNode; ++k)
        v += interpolate[k] * fields[col(1) + k * col(2)];
      if (v == 0.0) continue;
      // Reached only where the interpolated field is not zero, so an unsupported frame flag on a
      // zero load passes. Loads of earlier points are already in rhs when the call ends here.
      if (col(6) >= 0) host::fail(".bas not implemented");
      const double E = (jdet[j] * w[j]) * v;
      const double* test = NDN + nNode * (j + col(5));
      double* block = rhs + col(4) * nNode;
      for (i64 k = 0; k < nNode; ++k)
        block[k] += E * test[k];
    }
  }
}

} // namespace generic
