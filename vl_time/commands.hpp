// The named commands of vl_time; inputs are counted from the command word (prhs[0]).
#pragma once

#include "host/mex_host.hpp"

namespace vl_time {

// out = vl_time('lininterp', table, x, state) and vl_time('cinterp', H, X, y, desc, k).
void lininterp(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
void cinterp(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// vl_time('storelaststep', uva, u, v, a) and
// vl_time('newmarkinterp', out, beta, gamma, uva, anew, t0, t1).
void storelaststep(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
void newmarkinterp(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

} // namespace vl_time
