#pragma once

#include "host/mex_host.hpp"

#include <stdexcept>

// What host::fail throws under unit test.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
