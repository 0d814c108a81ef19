// Reading of NOPO mesh files: the records that mesh_import keeps of a file, and the reader that
// fills them.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace mesh_import {

using i32 = std::int32_t;
using i64 = std::int64_t;

constexpr int fem_count = 18;

// The 27 counts of record NOP2, in file order.
struct NopoCounts {
  i32 ndim, ndsr, ndsd, ncopnp, ne, nepo, nseg, ntri, nqua, ntet, npen, nhex, nsup, nef, noe, n1,
      iset, iseq, isete, isepe, isehe, np, ntycoo, lpgdn, nbegm, lnop5, ntacoo;
};

// One element description of record NOP5; `nno`, `npo` and `nmae` - 1 are the sizes of `nono`,
// `nopo` and `ref`.
struct ElementRecord {
  i32 ncge = 0;
  i32 nmae = 0;
  i32 ndsde = 0;
  std::vector<i32> nono;
  std::vector<i32> nopo;
  i32 ining = 0;
  std::vector<i32> ref;
  int type = -1;
};

// What one call keeps of a file.
struct Mesh {
  int problem = 0;
  bool verbose = false;
  NopoCounts counts{};
  std::vector<float> coords; // ndim x np, point by point
  std::vector<i32> pointref; // np
  std::vector<ElementRecord> elements;
  std::array<i64, fem_count> type_count{};
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
// Closes the file on every way out of a call, errors included.
using File = std::unique_ptr<std::FILE, FileCloser>;

// Ends the call with a message built with printf formatting (texts that carry a name or number).
[[noreturn]] void fail_formatted(const char* format, ...);

// Reads `file` (named `path` in messages) from its start to the last element description into
// `mesh`, whose problem kind and verbose flag are set; the element types are recognised on the
// way. Every read and every count is checked against what remains of the file.
void read_nopo(std::FILE* file, const char* path, Mesh& mesh);

// Reverses the bytes of one 4- or 8-byte item in place.
void small2big(void* item, int length);

// Cuts a text field of `width` bytes after its last non-blank character; `field` holds
// width + 1 bytes.
void add_end_of_string(char* field, int width);

} // namespace mesh_import
