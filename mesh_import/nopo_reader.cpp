// The NOPO reader: the fixed sequence of reads and skips of a file, its byte order, the
// coordinate systems of its points and the verbose trace. Every read and skip is checked against
// what remains of the file, so a short or inconsistent file ends the call with a clear message
// instead of leaving values unset.
#include "mesh_import/nopo_reader.hpp"

#include "host/mex_host.hpp"
#include "mesh_import/mesh_matrices.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace mesh_import {

void fail_formatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 0)) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  host::fail(text.data());
}

void small2big(void* item, int length) {
  auto* bytes = static_cast<unsigned char*>(item);
  std::reverse(bytes, bytes + length);
}

void add_end_of_string(char* field, int width) {
  while (width > 0 && field[width - 1] == ' ')
    --width;
  field[width] = '\0';
}

namespace {

constexpr i32 native_order_up_to = 10000;
constexpr i64 descriptor_bytes = 88;  // NOP1 table descriptor
constexpr i64 element_min_bytes = 16; // ncge, nmae, ndsde, nno

// The open file with the number of bytes not yet read or skipped.
struct Input {
  std::FILE* file;
  const char* path;
  i64 left;
  bool swap; // the file is in the opposite byte order
  bool verbose;
};

i64 file_size(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::rewind(file);
  return std::max(size, 0L);
}

[[noreturn]] void end_of_file(const Input& in) {
  fail_formatted("%s: unexpected end of file.", in.path);
}

[[noreturn]] void bad_value(const Input& in, const char* name, i32 value) {
  fail_formatted("%s: bad %s = %d.", in.path, name, value);
}

// Ends the call unless `count` items of `size` bytes remain to be read.
void require_room(const Input& in, i64 count, i64 size) {
  if (count * size > in.left) end_of_file(in);
}

void read_bytes(Input& in, void* to, i64 n) {
  require_room(in, n, 1);
  const auto bytes = static_cast<std::size_t>(n);
  if (std::fread(to, 1, bytes, in.file) != bytes) end_of_file(in);
  in.left -= n;
}

void skip(Input& in, i64 n) {
  require_room(in, n, 1);
  if (std::fseek(in.file, static_cast<long>(n), SEEK_CUR) != 0) end_of_file(in);
  in.left -= n;
}

template <typename T> T read_value(Input& in) {
  T value;
  read_bytes(in, &value, sizeof value);
  if (in.swap) small2big(&value, sizeof value);
  return value;
}

// Reads `count` items whole, then reverses them one by one.
template <typename T> void read_array(Input& in, T* to, i64 count) {
  read_bytes(in, to, count * static_cast<i64>(sizeof(T)));
  if (in.swap)
    for (i64 k = 0; k < count; ++k)
      small2big(to + k, sizeof(T));
}

// Reads an int and traces it with `line` (one %d).
i32 read_traced(Input& in, const char* line) {
  const i32 value = read_value<i32>(in);
  if (in.verbose) mexPrintf(line, value);
  return value;
}

void read_text(Input& in, char* field, int width) {
  read_bytes(in, field, width);
  add_end_of_string(field, width);
}

// Reads a list of `count` ints (named `name` in messages) traced after `title`.
void read_list(Input& in, const char* name, i32 count, const char* title, std::vector<i32>& list) {
  if (count < 0) bad_value(in, name, count);
  if (count == 0) return;
  require_room(in, count, sizeof(i32));
  list.resize(static_cast<std::size_t>(count));
  read_array(in, list.data(), count);
  if (!in.verbose) return;
  mexPrintf("%s", title);
  for (const i32 value : list)
    mexPrintf("%d ", value);
  mexPrintf("\n");
}

// A file is in the opposite order when its first word, read in the machine's order, is above
// 10000. A record length is never negative, so when exactly one of the two orders gives a
// negative word the other one is taken; files the first rule reads correctly never fall in
// that case.
bool opposite_order(i32 native) {
  i32 reversed = native;
  small2big(&reversed, sizeof reversed);
  if ((native < 0) != (reversed < 0)) return reversed >= 0;
  return native > native_order_up_to;
}

struct TableDescription {
  i32 nw;
  i32 type;
};

bool table_has_values(i32 type) {
  return type == 1 || type == 2 || type == 4 || type == 5;
}

// Passes over `count` values of type T, each traced with `format`.
template <typename T> void pass_values(Input& in, i64 count, const char* format) {
  for (i64 k = 0; k < count; ++k) {
    const T value = read_value<T>(in);
    if (in.verbose) mexPrintf(format, value);
  }
}

// Passes over the values of one NOP1 table, tracing them.
void read_table_values(Input& in, const TableDescription& table) {
  switch (table.type) {
  case 1:
    pass_values<i32>(in, table.nw, "%d ");
    break;
  case 2:
    pass_values<float>(in, table.nw, "%f ");
    break;
  case 4:
    pass_values<char>(in, 4 * i64{table.nw}, "%c");
    break;
  case 5:
    pass_values<double>(in, table.nw / 2, "%lf ");
    break;
  default:
    break;
  }
}

// Record NOP1: read only to pass over it.
void read_nop1(Input& in, i32 ntacm) {
  mexPrintf("Don't know what to do with table NOP1 : ignored.\n");
  skip(in, 8);
  require_room(in, ntacm, descriptor_bytes);
  std::vector<TableDescription> tables(static_cast<std::size_t>(ntacm));
  for (i32 i = 0; i < ntacm; ++i) {
    if (in.verbose) mexPrintf("-->Lecture de la description du tableau %d\n", i + 1);
    char name[5];
    read_text(in, name, 4);
    if (in.verbose) mexPrintf("---->Nom du tableau : %s\n", name);
    read_traced(in, "---->Adresse dans le super tableau : %d\n");
    TableDescription& table = tables[static_cast<std::size_t>(i)];
    table.nw = read_traced(in, "---->Nombre de mots du tableau : %d\n");
    table.type = read_traced(in, "---->Type du tableau : %d\n");
    if (table.nw < 0 && table_has_values(table.type)) bad_value(in, "nw", table.nw);
    char comment[73];
    read_text(in, comment, 72);
    if (in.verbose) mexPrintf("---->Commentaire du tableau : %s\n", comment);
  }
  skip(in, 4);
  for (i32 j = 0; j < ntacm; ++j) {
    skip(in, 4);
    if (in.verbose) mexPrintf("-->Les donnees du tableau %d\n", j + 1);
    skip(in, 4);
    read_table_values(in, tables[static_cast<std::size_t>(j)]);
    if (in.verbose) mexPrintf("\n");
    skip(in, 4);
  }
}

struct CountField {
  const char* line;
  i32 NopoCounts::*count;
};

const CountField count_fields[] = {
    {"ndim = %d\n", &NopoCounts::ndim},     {"ndsr = %d\n", &NopoCounts::ndsr},
    {"ndsd = %d\n", &NopoCounts::ndsd},     {"ncopnp = %d\n", &NopoCounts::ncopnp},
    {"ne = %d\n", &NopoCounts::ne},         {"nepo = %d\n", &NopoCounts::nepo},
    {"nseg = %d\n", &NopoCounts::nseg},     {"ntri = %d\n", &NopoCounts::ntri},
    {"nqua = %d\n", &NopoCounts::nqua},     {"ntet = %d\n", &NopoCounts::ntet},
    {"npen = %d\n", &NopoCounts::npen},     {"nhex = %d\n", &NopoCounts::nhex},
    {"nsup = %d\n", &NopoCounts::nsup},     {"nef = %d\n", &NopoCounts::nef},
    {"noe = %d\n", &NopoCounts::noe},       {"n1 = %d\n", &NopoCounts::n1},
    {"iset = %d\n", &NopoCounts::iset},     {"iseq = %d\n", &NopoCounts::iseq},
    {"isete = %d\n", &NopoCounts::isete},   {"isepe = %d\n", &NopoCounts::isepe},
    {"isehe = %d\n", &NopoCounts::isehe},   {"np = %d\n", &NopoCounts::np},
    {"ntycoo = %d\n", &NopoCounts::ntycoo}, {"lpgdn = %d\n", &NopoCounts::lpgdn},
    {"nbegm = %d\n", &NopoCounts::nbegm},   {"lnop5 = %d\n", &NopoCounts::lnop5},
    {"ntacoo = %d\n", &NopoCounts::ntacoo}};

// The counts that size what follows must fit the format and what remains of the file; the
// others are only traced.
void check_counts(const Input& in, const NopoCounts& c) {
  if (c.ndim != 2 && c.ndim != 3) bad_value(in, "ndim", c.ndim);
  const struct {
    const char* name;
    i32 value;
  } sizes[] = {{"ne", c.ne}, {"noe", c.noe}, {"np", c.np}, {"nbegm", c.nbegm}};
  for (const auto& size : sizes)
    if (size.value < 0) bad_value(in, size.name, size.value);
  if (c.ncopnp != 0) {
    // Node k is point k.
    if (c.noe > c.np) bad_value(in, "noe", c.noe);
  } else {
    // Every node is numbered in the node list of an element further on.
    require_room(in, c.noe, sizeof(i32));
  }
}

// Coordinate systems of the points: 1 Cartesian, 2 polar, other spherical in 3D.
void convert(float* point, i32 ndim, i32 ntacoo) {
  if (ntacoo == 1) return;
  const double c1 = point[0];
  const double c2 = point[1];
  if (ntacoo == 2) {
    point[0] = static_cast<float>(c1 * std::cos(c2));
    point[1] = static_cast<float>(c1 * std::sin(c2));
  } else if (ndim == 3) {
    const double c3 = point[2];
    point[0] = static_cast<float>(c1 * std::sin(c2) * std::cos(c3));
    point[1] = static_cast<float>(c1 * std::sin(c2) * std::sin(c3));
    point[2] = static_cast<float>(c1 * std::cos(c2));
  }
}

// Record NOP4, point by point.
void read_points(Input& in, Mesh& mesh) {
  const NopoCounts& c = mesh.counts;
  require_room(in, i64{c.np} * c.ndim, sizeof(float));
  mesh.coords.assign(static_cast<std::size_t>(c.np) * static_cast<std::size_t>(c.ndim), 0.0f);
  mesh.pointref.assign(static_cast<std::size_t>(c.np), 0);
  if (in.verbose) mexPrintf("Coordonnees des sommets :\n");
  for (i32 k = 0; k < c.np; ++k) {
    float* point = mesh.coords.data() + i64{k} * c.ndim;
    read_array(in, point, c.ndim);
    if (in.verbose) {
      mexPrintf("sommet %d : ", k + 1);
      for (i32 d = 0; d < c.ndim; ++d)
        mexPrintf("%f ", point[d]);
      mexPrintf("\n");
    }
    convert(point, c.ndim, c.ntacoo);
  }
}

// One element description of record NOP5, recognised and counted.
void read_element(Input& in, Mesh& mesh, i64 index) {
  ElementRecord& e = mesh.elements[static_cast<std::size_t>(index)];
  const NopoCounts& c = mesh.counts;
  if (in.verbose) mexPrintf("Element %d :\n", static_cast<int>(index + 1));
  e.ncge = read_traced(in, "   ncge = %d\n");
  e.nmae = read_traced(in, "   nmae = %d\n");
  e.ndsde = read_traced(in, "   ndsde = %d\n");
  const i32 nno = read_traced(in, "   nno = %d\n");
  read_list(in, "nno", nno, "      nono = ", e.nono);
  if (c.ncopnp == 0) {
    const i32 npo = read_traced(in, "   npo = %d\n");
    read_list(in, "npo", npo, "      nopo = ", e.nopo);
  }
  if (e.nmae != 0) {
    e.ining = read_traced(in, "   ining = %d\n");
    if (e.nmae > 1) read_list(in, "nmae", e.nmae - 1, "      ref = ", e.ref);
  }
  // Recognised first: an element that fails recognition ends the call, so the references it
  // would have set are never seen, and only a recognised shape says which references it reads.
  guess_FEM(e, mesh.problem, c.n1, c.iset, c.iseq, c.isete, c.isepe, c.isehe);
  if (e.type < 0)
    fail_formatted("Couldn't guess FEM for element %d\n", static_cast<int>(index + 1));
  set_references(mesh, e, index);
  ++mesh.type_count[static_cast<std::size_t>(e.type)];
  if (in.verbose) mexPrintf("FEM for element %d : %s\n", static_cast<int>(index), femname[e.type]);
}

} // namespace

void read_nopo(std::FILE* file, const char* path, Mesh& mesh) {
  Input in{file, path, file_size(file), false, mesh.verbose};
  if (in.verbose) mexPrintf("Reading nopo-file...\n");
  i32 w0;
  read_bytes(in, &w0, sizeof w0);
  in.swap = opposite_order(w0);
  if (in.swap) small2big(&w0, sizeof w0);
  if (in.verbose) mexPrintf("Offset de depart = %d\n", w0);
  if (w0 < -12) bad_value(in, "offset", w0);
  skip(in, i64{w0} + 12);

  char titre[81], date[9], nomcre[25], typesd[5];
  read_text(in, titre, 80);
  read_text(in, date, 8);
  read_text(in, nomcre, 24);
  read_text(in, typesd, 4);
  if (in.verbose) {
    mexPrintf("titre = %s\n", titre);
    mexPrintf("date = %s\n", date);
    mexPrintf("nomcre = %s\n", nomcre);
    mexPrintf("typesd = %s\n", typesd);
  }
  if (std::strcmp(typesd, "NOPO") != 0) fail_formatted("%s is not a 'NOPO' file.\n", path);
  read_traced(in, "niveau = %d\n");
  read_traced(in, "etat = %d\n");
  const i32 ntacm = read_traced(in, "ntacm = %d\n");
  skip(in, 4);
  if (ntacm < 0) bad_value(in, "ntacm", ntacm);
  if (ntacm != 0) read_nop1(in, ntacm);
  skip(in, 8);

  NopoCounts& c = mesh.counts;
  for (const CountField& field : count_fields)
    c.*field.count = read_traced(in, field.line);
  check_counts(in, c);
  if (c.nbegm != 0) {
    mexWarnMsgTxt("Don't know what to do with table NOP3 : ignored.");
    skip(in, 4 * (i64{c.nbegm} + 6));
  } else {
    skip(in, 12);
  }
  read_points(in, mesh);

  skip(in, 12);
  mesh.type_count.fill(0);
  require_room(in, c.ne, element_min_bytes);
  mesh.elements.assign(static_cast<std::size_t>(c.ne), ElementRecord{});
  if (in.verbose) mexPrintf("Les elements :\n");
  for (i64 l = 0; l < c.ne; ++l)
    read_element(in, mesh, l);
  if (in.verbose) mexPrintf("Reading finished.\n");
}

} // namespace mesh_import
