// Commands of sp_ops that live in their own units. Each takes the inputs after the command word.
#pragma once

#include <mex.h>

namespace sp_ops {

void setinput(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void mind(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void mindsym(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void insertinkie(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void profile(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void spind(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void sp2st(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void addcol(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void basis(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void basiselt(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);
void xkx(int nlhs, mxArray* plhs[], int nargs, const mxArray* args[]);

} // namespace sp_ops
