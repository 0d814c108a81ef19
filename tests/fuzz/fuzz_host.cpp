// Stand-in for the host calls of the NOPO reader under fuzzing: errors become exceptions, prints
// are formatted (so their arguments are exercised) and dropped, warnings dropped.
#include "tests/unit/host_stub.hpp"

#include <cstdarg>
#include <cstdio>

namespace host {
void fail(const char* text) {
  throw HostError(text);
}
} // namespace host

extern "C" int mexPrintf(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return n;
}

extern "C" void mexWarnMsgTxt(const char*) {}
