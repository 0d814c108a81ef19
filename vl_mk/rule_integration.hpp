// Element matrices of linear generic elements as sums of rule-table terms (lin_multi), with the
// volume-load right-hand sides of RhsDefinition, and the checks that let it trust its tables.
#pragma once

#include "vl_mk/elt_const.hpp"

#include <cstdint>

namespace generic {

// Columns used of a rule table and of RhsDefinition (column-major int32, one row per term).
constexpr std::int64_t rule_columns = 8;
constexpr std::int64_t rhs_columns = 9;

// Whether lin_multi computes right-hand sides for an element of this MatDes, given the columns
// of def and GSize[3], GSize[4] (the element right-hand side and RhsDefinition being given).
bool computes_rhs(std::int32_t matdes, std::int64_t def_cols, std::int32_t GSize3,
                  std::int32_t GSize4);

// ElemConstit entries that a rule table reads, relative to the element's offset in constit.
struct ConstitSpan {
  bool any = false;
  std::int64_t first = 0;
  std::int64_t last = 0;
};

// Ends the call unless every term of the rule table (nRule rows) stays inside the element
// matrix (ldk x ldk), NDN (read with h rows), jdet and the weight column w of Nw points; returns
// the ElemConstit entries the terms read, which each element must hold.
ConstitSpan check_rule_table(const std::int32_t* rule, std::int64_t nRule, std::int64_t h,
                             std::int64_t ldk, const DoubleArray& NDN, const DoubleArray& jdet,
                             const double* w, std::int64_t Nw);

// Ends the call unless every type-101 row of RhsDefinition (nRhs rows) stays inside NDN (read
// with nNode rows), jdet and w (Nw points), the nodal-field part of nodeE and the element
// right-hand side of rhs_size entries.
void check_rhs_definition(const std::int32_t* RhsDefinition, std::int64_t nRhs, std::int64_t nNode,
                          const DoubleArray& nodeE, std::int64_t rhs_size, const DoubleArray& NDN,
                          const DoubleArray& jdet, const double* w, std::int64_t Nw);

// Adds the rule-table terms of EC word 9 (nRule rows) into the element matrix K (leading
// dimension ldk) and, when rhs and RhsDefinition are given and computes_rhs holds for
// point_e[4], the type-101 volume loads into rhs. NDN has h rows for the terms and nNode rows
// for the loads; EC words 5 and 8 give ElemConstit and the weights. Checks nothing but the frame
// flag of a load that is not zero: see check_rule_table and check_rhs_definition.
void lin_multi(std::int64_t nRule, std::int64_t nRhs, std::int64_t def_cols, std::int32_t GSize3,
               std::int32_t GSize4, std::int64_t nNode, EC ec, std::int64_t h, std::int64_t ldk,
               const double* nodeE, const std::int32_t* point_e, const std::int32_t* RhsDefinition,
               const double* jdet, double* K, double* rhs, const double* NDN);

} // namespace generic
