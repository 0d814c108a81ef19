/*
 * Gives the generic commands named access to EltConst: views of its arrays, checked targets for
 * in-place writes, and the EC record with its label columns. A view made by double_array only
 * records what is there; holds_doubles, require_double and require_doubles judge it later, so an
 * absent array passes until entries are demanded of it. The write targets go the other way and are
 * checked before an address is handed out. CheckFieldTypes turns labels into codes and codes into
 * record columns, and SetpEC or GetpEC then publish the finished record.
 */
#include "vl_mk/elt_const.hpp"

#include "host/mex_host.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

namespace generic {

namespace {

using i64 = std::int64_t;

// These are the values label_code yields: "v1x" gives 118 + 256 * 49 + 65536 * 120 = 7876982, and
// a one-letter label gives its plain character code.
constexpr std::int32_t code_v1x = 7876982;
constexpr std::int32_t code_v3x = 7877494;
constexpr std::int32_t code_T = 84;
constexpr std::int32_t code_t = 116;
constexpr std::int32_t code_H = 72;
constexpr std::int32_t code_r = 114;

// c0 + 256 c1 + 65536 c2 + 16777216 c3 of the label's first four characters, wrapping in 32
// bits; anything but a character array carries no label.
std::int32_t label_code(const mxArray* label) {
  if (label == nullptr || !mxIsChar(label)) return 0;
  // The total count is bounded as well as the column count, since a 0 x 5 character array has
  // columns but nothing to read.
  const i64 chars = std::min<i64>({4, static_cast<i64>(mxGetN(label)), host::count(label)});
  const mxChar* text = mxGetChars(label);
  std::uint32_t code = 0;
  // Running from the last character to the first leaves the first one in the lowest byte. The
  // unsigned cast stops a signed character type from spreading its sign bit over the code.
  for (i64 k = chars - 1; k >= 0; --k)
    code = code * 256u + static_cast<std::make_unsigned_t<mxChar>>(text[k]);
  return static_cast<std::int32_t>(code);
}

// Data of a field written in place: int32 with at least `entries` entries, null when the field
// is absent or empty.
std::int32_t* int32_target(const mxArray* elt_const, const char* name, i64 entries,
                           const char* text) {
  const mxArray* f = field(elt_const, name);
  // Emptiness is tested before the class, so an empty double array counts as absent and is not
  // rejected.
  if (f == nullptr || mxIsEmpty(f)) return nullptr;
  host::require(mxIsInt32(f) && host::count(f) >= entries, text);
  return static_cast<std::int32_t*>(mxGetData(f));
}

} // namespace

DoubleArray double_array(const mxArray* a, const char* name) {
  DoubleArray view;
  view.name = name;
  // The default view has is_double true and null data: require_double accepts an absent array,
  // while holds_doubles refuses it as soon as one entry is needed.
  if (a == nullptr) return view;
  view.rows = static_cast<i64>(mxGetM(a));
  view.cols = static_cast<i64>(mxGetN(a));
  view.is_double = mxIsDouble(a) && !mxIsSparse(a);
  if (!mxIsEmpty(a)) view.data = static_cast<double*>(mxGetData(a));
  return view;
}

const mxArray* field(const mxArray* s, const char* name) {
  return mxGetField(s, 0, name);
}

DoubleArray double_field(const mxArray* s, const char* name, bool required) {
  const mxArray* f = field(s, name);
  if (required && f == nullptr) host::fail(("Missing " + std::string(name) + " field").c_str());
  return double_array(f, name);
}

void* FieldPointer(const mxArray* s, const char* name) {
  const mxArray* f = field(s, name);
  return f == nullptr || mxIsEmpty(f) ? nullptr : mxGetData(f);
}

bool holds_doubles(const DoubleArray& a, i64 entries) {
  return entries <= 0 || (a.is_double && a.data != nullptr && a.rows * a.cols >= entries);
}

void require_double(const DoubleArray& a) {
  if (!a.is_double) host::fail((std::string(a.name) + " must be double").c_str());
}

void require_doubles(const DoubleArray& a, i64 entries, const char* too_small) {
  if (entries > 0) require_double(a);
  host::require(holds_doubles(a, entries), too_small);
}

const double* weight_column(const DoubleArray& w, i64 Nw) {
  // With Nw = 8 the column starts at entry 24, so 32 doubles must be present.
  return w.data != nullptr && holds_doubles(w, 4 * Nw) ? w.data + 3 * Nw : nullptr;
}

std::int32_t* GSize_target(const mxArray* elt_const) {
  return int32_target(elt_const, "GSize", 7, "GSize must be int32 with at least 7 entries");
}

std::int32_t* nodeEt_target(const mxArray* elt_const, i64 nField) {
  return int32_target(elt_const, "nodeEt", nField + 4,
                      "nodeEt must be int32 with at least 4+NInfoAtNode entries");
}

void* pEC_target(const mxArray* elt_const) {
  const mxArray* f = field(elt_const, "pEC");
  if (f == nullptr || mxIsEmpty(f)) return nullptr;
  // Room is measured in bytes, so 11 doubles or 22 int32 values both provide the 88 bytes needed.
  const i64 bytes = host::count(f) * static_cast<i64>(mxGetElementSize(f));
  host::require(mxIsNumeric(f) && !mxIsSparse(f) && bytes >= static_cast<i64>(sizeof(EC)),
                "pEC must hold 11 8-byte words");
  return mxGetData(f);
}

EC CheckFieldTypes(std::int32_t* codes, const mxArray* labels, i64 first, i64 count, EC record) {
  // Columns left in the incoming record are cleared first, so a label that is gone cannot keep its
  // old column.
  record.v1x_col = record.v3x_col = record.T_col = record.Hr_col = 0;
  if (codes == nullptr || count <= 0) return record;
  for (i64 i = 0; i < count; ++i) {
    const i64 b = first + i;
    if (labels != nullptr) codes[b] = label_code(mxGetCell(labels, static_cast<mwIndex>(i)));
    const auto column = static_cast<std::int32_t>(b);
    switch (codes[b]) {
    case code_v1x:
      record.v1x_col = column;
      break;
    case code_v3x:
      record.v3x_col = column;
      break;
    case code_T:
    case code_t:
      record.T_col = column;
      break;
    case code_H:
    case code_r:
      record.Hr_col = column;
      break;
    default:
      break;
    }
  }
  return record;
}

void SetpEC(void* destination, const EC& source) {
  std::memcpy(destination, &source, sizeof(EC));
}

void GetpEC(void* holder, EC record) {
  // Static storage keeps the address valid after return, but there is one copy only: a second call
  // changes what earlier holders point to.
  static EC kept;
  kept = record;
  const EC* reference = &kept;
  const std::int32_t flag = 1;
  std::memcpy(holder, &reference, sizeof reference);
  std::memcpy(static_cast<char*>(holder) + 12, &flag, sizeof flag);
}

} // namespace generic
