#pragma once

#include "host/mex_host.hpp"

#include <stdexcept>
#include <string>

// What host::fail throws under unit test.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text of the error that `f` ends with, or "no error".
template <class F> std::string error_of(F f) {
  try {
    f();
  } catch (const HostError& e) {
    return e.what();
  }
  return "no error";
}
