// Stand-in for the host calls of kernels under unit test: errors become exceptions, prints and
// warnings go to standard output.
#include "tests/unit/host_stub.hpp"

#include <cstdarg>
#include <cstdio>

namespace host {
void fail(const char* text) {
  throw HostError(text);
}
} // namespace host

extern "C" int mexPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vprintf(format, args);
  va_end(args);
  return n;
}

extern "C" void mexWarnMsgTxt(const char* text) {
  std::printf("warning: %s\n", text);
}
