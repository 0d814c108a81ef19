/*
 * Sorts coded matrix entries, sums duplicates in place and lays them out as compressed columns, or
 * appends mapped element entries to a pair buffer. Plain assembly runs sort, merge_codes,
 * running_sums, then fill_columns; the symmetric path uses merge_codes_symmetric, sums both
 * tallies and ends in fill_symmetric. The steps share the code and value arrays, and merging
 * replaces codes by rows, so their order matters. Folding can break sort order and belongs before
 * the sort.
 */
#include "sp_ops/sparse_from_codes.hpp"

#include <algorithm>

namespace sp_ops {

namespace {

using i64 = std::int64_t;

// The carried words of a heap sort: `take` lifts the pair at a position, `move` copies one
// position to another, `put` lays the lifted pair down.
struct OneCarry {
  double* a;
  double held;
  void take(i64 p) { held = a[p]; }
  void move(i64 from, i64 to) { a[to] = a[from]; }
  void put(i64 p) { a[p] = held; }
};

struct TwoCarries {
  double* a;
  double* b;
  double held_a;
  double held_b;
  void take(i64 p) {
    held_a = a[p];
    held_b = b[p];
  }
  void move(i64 from, i64 to) {
    a[to] = a[from];
    b[to] = b[from];
  }
  void put(i64 p) {
    a[p] = held_a;
    b[p] = held_b;
  }
};

// The heap sort over 1-based positions 1..n; position p lives at index p - 1.
template <class Carry> void heap_sort(i64 n, double* key, Carry carry) {
  if (n < 2) return;
  // Positions above n / 2 have no children; for n = 5, l starts at 3 and building sifts positions
  // 2 and 1.
  i64 l = n / 2 + 1;
  i64 r = n;
  for (;;) {
    double k;
    if (l > 1) {
      --l;
      k = key[l - 1];
      carry.take(l - 1);
    } else {
      // The root now holds the largest key: it moves to the end of the shrinking heap, and the key
      // it displaces is sifted down from the root.
      k = key[r - 1];
      carry.take(r - 1);
      key[r - 1] = key[0];
      carry.move(0, r - 1);
      if (--r == 1) {
        key[0] = k;
        carry.put(0);
        return;
      }
    }
    i64 i = l;
    i64 j = 2 * l;
    while (j <= r) {
      if (j < r && key[j - 1] < key[j]) ++j;
      if (k < key[j - 1]) {
        key[i - 1] = key[j - 1];
        carry.move(j - 1, i - 1);
        i = j;
        j += j;
      } else {
        j = r + 1;
      }
    }
    key[i - 1] = k;
    carry.put(i - 1);
  }
}

struct Entry {
  i64 row;
  i64 col;
};

// With order 4, code 7 gives c = 6, hence row 2, column 1.
Entry decode(double code, i64 order) {
  const i64 c = static_cast<i64>(code) - 1;
  return {c % order, c / order};
}

// The merge shared by "mind" and "mindsym"; `count(entry)` tallies each kept entry.
template <class Count> i64 merge(i64 n, double* code, double* value, i64 order, Count count) {
  i64 k = 0;
  // Reads the first pair unconditionally, so n must be at least 1.
  double current = code[0];
  auto keep = [&] {
    if (value[k] != 0) { // holds for a NaN sum, which is kept
      const Entry e = decode(current, order);
      code[k] = static_cast<double>(e.row) + 0.1;
      count(e);
      ++k;
    }
  };
  for (i64 p = 1; p < n; ++p) {
    if (code[p] == current) {
      value[k] += value[p];
    } else {
      keep();
      current = code[p];
      // After a dropped zero sum k has not moved, so its slot is reused; k stays below p until
      // here, so no unread pair is lost.
      value[k] = value[p];
    }
  }
  keep();
  return k;
}

} // namespace

void hpsort(i64 n, double* key, double* carry) {
  heap_sort(n, key, OneCarry{carry, 0});
}

void hpsortc(i64 n, double* key, double* carry1, double* carry2) {
  heap_sort(n, key, TwoCarries{carry1, carry2, 0, 0});
}

i64 compact_runs(double* code, double* value, const Run* runs, i64 count) {
  i64 w = 0;
  for (i64 r = 0; r < count; ++r) {
    const Run& run = runs[r];
    if (run.coef == 0) continue;
    // For ascending runs w never exceeds run.first, so the forward copy reads pairs before
    // overwriting them. Runs 0..1 with coef 1, 2..3 with 0 and 4..5 with 2 keep pairs 0 and 1, put
    // 4 and 5 doubled at 2 and 3, and return 4.
    if (run.coef != 1 || w != run.first) {
      for (i64 p = run.first; p <= run.last; ++p, ++w) {
        code[w] = code[p];
        value[w] = value[p] * run.coef;
      }
    } else {
      w = run.last + 1;
    }
  }
  return w;
}

void fold_to_upper(i64 n, double* code, i64 order) {
  bool upper = false;
  bool lower = false;
  for (i64 p = 0; p < n && !(upper && lower); ++p) {
    const Entry e = decode(code[p], order);
    upper = upper || e.row < e.col;
    lower = lower || e.row > e.col;
  }
  if (!(upper && lower)) return;
  for (i64 p = 0; p < n; ++p) {
    const Entry e = decode(code[p], order);
    // With order 3, code 2 (row 1, column 0) becomes 0 + 1 * 3 + 1 = 4.
    if (e.row > e.col) code[p] = static_cast<double>(e.col + e.row * order + 1);
  }
}

i64 merge_codes(i64 n, double* code, double* value, i64 order, i64* count) {
  return merge(n, code, value, order, [count](Entry e) { ++count[e.col + 1]; });
}

i64 merge_codes_symmetric(i64 n, double* code, double* value, i64 order, i64* source, i64* result) {
  return merge(n, code, value, order, [source, result](Entry e) {
    ++source[e.col + 1];
    ++result[e.col + 1];
    if (e.row != e.col) ++result[e.row + 1];
  });
}

i64 running_sums(i64 order, i64* counts) {
  counts[0] = 0;
  for (i64 c = 0; c < order; ++c)
    counts[c + 1] += counts[c];
  return counts[order];
}

void fill_columns(i64 entries, const double* row_code, const double* value, mwIndex* ir,
                  double* pr) {
  // The cast drops the 0.1 that merging added to the row.
  for (i64 k = 0; k < entries; ++k)
    ir[k] = static_cast<mwIndex>(row_code[k]);
  std::copy_n(value, entries, pr);
}

void fill_symmetric(i64 order, const i64* source, const double* row_code, const double* value,
                    i64* end, mwIndex* ir, double* pr) {
  // Columns are filled from their ends while j and k descend, which leaves rows ascending in the
  // result. This relies on sorted entries whose off-diagonal part lies on one side of the
  // diagonal, as fold_to_upper arranges.
  for (i64 j = order - 1; j >= 0; --j) {
    for (i64 k = source[j + 1] - 1; k >= source[j]; --k) {
      const auto row = static_cast<i64>(row_code[k]);
      const i64 p = --end[j + 1];
      ir[p] = static_cast<mwIndex>(row);
      pr[p] = value[k];
      if (row != j) {
        const i64 q = --end[row + 1];
        ir[q] = static_cast<mwIndex>(j);
        pr[q] = value[k];
      }
    }
  }
}

namespace {

// Appends one pair unless the buffer is full.
bool append(const KieBuffer& kie, double code, double v) {
  // The counter is 32-bit, so capacity stops at its maximum even if the buffer has more rows.
  const i64 capacity = std::min<i64>(kie.rows, INT32_MAX);
  if (*kie.count >= capacity) return false;
  kie.pairs[*kie.count] = code;
  kie.pairs[kie.rows + *kie.count] = v;
  ++*kie.count;
  return true;
}

double kie_code(const std::int32_t* map, double mult, i64 i, i64 j) {
  return static_cast<double>(map[j]) * mult + static_cast<double>(map[i]) + 1;
}

} // namespace

bool append_full(i64 order, const double* K, const std::int32_t* map, double mult,
                 const KieBuffer& kie) {
  for (i64 j = 0; j < order; ++j) {
    if (map[j] < 0) continue;
    for (i64 i = 0; i < order; ++i) {
      const double v = K[j * order + i];
      // append runs last, so skipped entries take no space; on false, pairs appended earlier
      // remain counted.
      if (map[i] >= 0 && v != 0 && !append(kie, kie_code(map, mult, i, j), v)) return false;
    }
  }
  return true;
}

bool append_sparse(i64 order, const mwIndex* jc, const mwIndex* ir, const double* pr,
                   const std::int32_t* map, double mult, const KieBuffer& kie) {
  for (i64 j = 0; j < order; ++j) {
    if (map[j] < 0) continue;
    for (mwIndex p = jc[j]; p < jc[j + 1]; ++p) {
      const auto i = static_cast<i64>(ir[p]);
      if (map[i] >= 0 && pr[p] != 0 && !append(kie, kie_code(map, mult, i, j), pr[p])) {
        return false;
      }
    }
  }
  return true;
}

} // namespace sp_ops
