#include "vl_mk/lin_interp.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// The cached interval as a start index: 0 for a negative value or one that fits no int.
int start_index(double cached) {
  const double end = static_cast<double>(std::numeric_limits<int>::max()) + 1;
  const bool fits = cached >= 0 && cached < end;
  return fits ? static_cast<int>(cached) : 0;
}

// Walks from k to the first interval, seen from k, that holds x in the closed sense; stores where
// the search stopped into state[0] and returns the interval to interpolate on (npts - 1 when the
// table has fewer than two rows).
int search(const double* t, int npts, double x, int k, double* state) {
  const int last = npts - 1;
  for (;;) {
    if (k < last) {
      if (x > t[k + 1]) {
        ++k;
      } else if (k > 0 && t[k] > x) {
        --k;
      } else {
        state[0] = k;
        return k;
      }
    } else if (last <= 0) {
      state[0] = last;
      return last;
    } else if (t[last - 1] > x) {
      k = last - 1;
    } else {
      // Beyond the last abscissa: remembered as such, extrapolated on the last interval.
      state[0] = last;
      return last - 1;
    }
  }
}

double coefficient(const double* t, int k, double x) {
  const double d = t[k + 1] - t[k];
  return d == 0 ? 0.5 : (x - t[k]) / d;
}

// Column j of the ordinates at coefficient c on interval k (row 0 alone for a one-row table).
void interpolate(const double* table, int npts, int ncol, int nq, int i, int k, double c,
                 double* out) {
  for (int j = 0; j < ncol; ++j) {
    const double* y = table + static_cast<std::ptrdiff_t>(j + 1) * npts;
    out[i + static_cast<std::ptrdiff_t>(j) * nq] = npts == 1 ? y[0] : (1 - c) * y[k] + c * y[k + 1];
  }
}

} // namespace

extern "C" void vl_time_LinInterp(const double* table, const double* x, double* state, double* out,
                                  int npts, int ncol, int nq, int flag, const double* itable,
                                  double* iout) {
  const double* t = table;
  // A table without rows has no interval to take a coefficient from.
  const double no_coefficient = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < nq; ++i) {
    int k = search(t, npts, x[i], start_index(state[0]), state);
    state[1] = x[0];
    k = std::max(k, 0);
    if (ncol == 0 && flag != 0) out[i] = k + 1;
    if (npts == 0) {
      state[2] = no_coefficient;
      continue;
    }
    if (flag == 0) {
      state[2] = npts == 1 ? 1 : coefficient(t, k, x[i]);
      continue;
    }
    // A query on an abscissa written twice takes the zero-width interval between the two rows.
    if (k < npts - 2 && t[k + 1] == x[i] && t[k + 2] == t[k + 1]) {
      ++k;
    } else if (k > 0 && t[k] == x[i] && t[k - 1] == t[k]) {
      --k;
    }
    const double c = npts == 1 ? 0 : coefficient(t, k, x[i]);
    state[2] = c;
    interpolate(table, npts, ncol, nq, i, k, c, out);
    if (itable != nullptr && iout != nullptr) interpolate(itable, npts, ncol, nq, i, k, c, iout);
  }
}
