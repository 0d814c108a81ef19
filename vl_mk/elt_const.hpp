// Element constants of the generic path: fields of EltConst read by name, the checks on the
// fields that the generic commands write in place, the EC record handed to the generic kernels
// and published into EltConst.pEC, and the matching of nodal-field labels.
//
// An empty field is taken as absent wherever its data would be used: Octave gives an empty
// array a data address all the same, and the commands mean "no field" by it.
#pragma once

#include <mex.h>

#include <cstdint>

namespace generic {

// Eleven 8-byte words, passed by value to the generic kernels. Column words are 0-based columns
// of the node block, 0 meaning that no field carries the label. Addresses point into the
// caller's arrays or the driver's work slots and are valid only during the call.
struct EC {
  alignas(8) std::int32_t v1x_col = 0; // word 0: first of three columns of an orientation vector
  std::int32_t v3x_col = 0;
  alignas(8) std::int32_t T_col = 0; // word 1: column of the field labelled "T" or "t"
  std::int32_t Hr_col = 0;
  alignas(8) const void* reserved2 = nullptr;
  alignas(8) double* defe = nullptr; // word 3: the element's DOF values
  alignas(8) const void* reserved4 = nullptr;
  alignas(8) const double* ElemConstit = nullptr;     // word 5
  alignas(8) const double* gstate = nullptr;          // word 6
  alignas(8) double* CTable = nullptr;                // word 7
  alignas(8) const double* w = nullptr;               // word 8: the weight column of EltConst.w
  alignas(8) const std::int32_t* rule = nullptr;      // word 9: rule table of the pass's MatDes
  alignas(8) const std::int32_t* ElemInteg = nullptr; // word 10
};
static_assert(sizeof(EC) == 88, "the EC record is eleven 8-byte words");

// A double array of the caller as the generic commands see it. `data` is null when the array is
// absent or empty; `is_double` tells whether its storage holds doubles (full double, of a
// complex array the real part); `name` names it in messages.
struct DoubleArray {
  const char* name = "";
  double* data = nullptr;
  std::int64_t rows = 0;
  std::int64_t cols = 0;
  bool is_double = true;
};

// View of an array (null: absent).
DoubleArray double_array(const mxArray* a, const char* name);

// The field of element 1 of the structure `s`, null when absent.
const mxArray* field(const mxArray* s, const char* name);

// View of a field of element 1 of `s`; `required` ends the call with "Missing <name> field" when
// the field is absent.
DoubleArray double_field(const mxArray* s, const char* name, bool required = false);

// Data address of a field of element 1 of `s`, null when the field is absent or empty.
void* FieldPointer(const mxArray* s, const char* name);

// Whether `a` holds at least `entries` doubles (always, for 0 entries or less).
bool holds_doubles(const DoubleArray& a, std::int64_t entries);

// Ends the call with "<name> must be double" when the storage of `a` is not double.
void require_double(const DoubleArray& a);

// Ends the call unless `a` holds at least `entries` doubles: "<name> must be double" when its
// storage is not double, else `too_small`.
void require_doubles(const DoubleArray& a, std::int64_t entries, const char* too_small);

// Address of the weight column of w (entry 3 Nw, EC word 8), null when w does not hold the
// four columns of Nw doubles.
const double* weight_column(const DoubleArray& w, std::int64_t Nw);

// Targets of the in-place writes of the generic driver and "StressObserve", checked before
// anything is written into them; each is null when its field is absent or empty (the command
// then keeps the values in a record of its own, or publishes nothing).
// EltConst.GSize: int32 with at least 7 entries.
std::int32_t* GSize_target(const mxArray* elt_const);
// EltConst.nodeEt: int32 with at least nField + 4 entries.
std::int32_t* nodeEt_target(const mxArray* elt_const, std::int64_t nField);
// EltConst.pEC: a full numeric array with room for the eleven words of EC.
void* pEC_target(const mxArray* elt_const);

// The record with words 0 and 1 set from the field codes of node-block columns first ...
// first + count - 1 (codes[first + i]); the other words pass through. With `labels` (a cell of
// count character labels) each code is first overwritten with its label's code. Null codes or
// no count leave the columns 0; the last column with a code counts.
EC CheckFieldTypes(std::int32_t* codes, const mxArray* labels, std::int64_t first,
                   std::int64_t count, EC record);

// Copies the eleven words of `source` to `destination` (a checked pEC_target).
void SetpEC(void* destination, const EC& source);

// Keeps a copy of `record` in the plug-in, stores its address in the first word of `holder`
// and 1 in the 32-bit integer at byte 12 of `holder` (16 bytes). The copy lasts until the next
// call of GetpEC.
void GetpEC(void* holder, EC record);

} // namespace generic
