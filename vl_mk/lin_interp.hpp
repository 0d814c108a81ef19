// Linear interpolation of table columns with a search state kept by the caller; compiled into
// vl_mk and vl_time from this one source.
#pragma once

// table: npts rows, column 0 the non-decreasing abscissae (one written twice marks a jump), then
// ncol ordinate columns. state: [interval where the last search stopped, first query of the
// call, coefficient of the last query], updated in place; the interval is where the next search
// starts. out: nq x ncol results (nq interval numbers, 1-based, when ncol is 0); with flag 0 only
// the state is updated. itable and iout, when both non-null, give the imaginary ordinates and
// results. The caller guarantees every size.
extern "C" void vl_time_LinInterp(const double* table, const double* x, double* state, double* out,
                                  int npts, int ncol, int nq, int flag, const double* itable,
                                  double* iout);
