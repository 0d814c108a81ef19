// The classical element driver: dispatch of an element call by MatDes code and element name to
// the element routines, and the checks that keep those routines inside the caller's arrays.
#pragma once

#include <cstdint>

namespace elements {

// A double input of an element call: its data, its entry count and whether it is a full
// double array, which alone a routine may read.
struct Values {
  double* data;
  std::int64_t count;
  bool is_double;
};

// The caller's arrays of one classical element call with their entry counts. Inputs 5 to 8
// that were not passed are nodeE.
struct ElementCall {
  const char* name;
  std::int32_t* point;
  std::int64_t point_count;
  std::int32_t* integ;
  std::int64_t integ_count;
  Values constit;
  Values node;
  Values extra[4];
};

// Ends the call with a clear text when a routine that the call would run (for MatDes code
// `matdes`) would read an array that is not double, or read or write outside the caller's
// arrays or outside outputs of `out1` and `out2` entries. Assumes point has its 7 leading
// entries and integ holds the element's offset.
void check_element_call(const ElementCall& call, std::int32_t matdes, std::int64_t out1,
                        std::int64_t out2);

int io_switch(const char* name, std::int32_t* point, std::int32_t* integ, double* constit,
              double* node, double* in5, double* in6, double* in7, double* out1, double* out2,
              double* in8);

const char* pre_cvs();

// DOF codes node + k/100 of an element's nodes (counts[1] nodes, numbers in column 4 of nodeE).
void idof_(const char* name, const std::int32_t* counts, const double* node, double* out);

} // namespace elements
