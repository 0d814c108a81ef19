// Times the stiffness, mass and load routines of the six 3D solids on one skewed element each,
// calling the element routines directly, and prints elements per second next to an estimate
// of the floating-point work per element and the rate that work stands for.
#include "vl_mk/elements/solid3d.hpp"
#include "vl_mk/elements/solid3d_tables.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using elements::i32;
using Clock = std::chrono::steady_clock;

// Reference node coordinates (r, s, t) of an element, corners then mid-sides.
std::vector<double> reference_nodes(const std::vector<std::vector<double>>& corners,
                                    const std::vector<std::pair<int, int>>& edges) {
  std::vector<std::vector<double>> nodes = corners;
  for (const auto& e : edges) {
    std::vector<double> mid(3);
    for (int c = 0; c < 3; ++c)
      mid[c] = (corners[e.first - 1][c] + corners[e.second - 1][c]) / 2;
    nodes.push_back(mid);
  }
  // x of every node, then y, then z, mapped by a skew affine map of determinant 1.2.
  const double A[3][3] = {{1.0, 0.2, 0.1}, {0.1, 1.1, 0.2}, {0.0, 0.1, 1.0}};
  const std::size_t n = nodes.size();
  std::vector<double> block(3 * n);
  for (std::size_t i = 0; i < n; ++i) {
    for (int c = 0; c < 3; ++c) {
      block[c * n + i] = A[c][0] * nodes[i][0] + A[c][1] * nodes[i][1] + A[c][2] * nodes[i][2];
    }
  }
  return block;
}

const std::vector<std::vector<double>> tetra = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<std::vector<double>> cube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const std::vector<std::vector<double>> wedge = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                                {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};

// Estimated floating-point operations (a multiply or an add counts one) of the kernels.
double volume_geometry(double n, double P) {
  return P * (18 * n + 32);
}
double stiffness_work(double n, double P) {
  return volume_geometry(n, P) + P * (15 * n + 1) + P * (12 * n * (n + 1) + 21 * n * n);
}
double mass_work(double n, double P) {
  return volume_geometry(n, P) + P * 3.5 * n * (n + 1);
}
// Volume forces, then `faces` faces of m nodes and q points loaded with tractions and pressure.
double face_work(double faces, double m, double q) {
  return faces * q * (35 * m + 42);
}
double volume_load_work(double n, double P) {
  return volume_geometry(n, P) + P * 21 * n;
}

struct Case {
  const char* name;
  i32 n;
  std::vector<double> node;
  elements::RoutineK stiffness;
  elements::RoutineK mass;
  elements::RoutineL3 load;
  double work[3]; // stiffness, mass, load
  i32 F;
  i32 m;
};

// Seconds per call of f, from enough calls to fill about 0.3 s.
template <class F> double seconds_per_call(F f) {
  long calls = 1;
  for (;;) {
    const auto start = Clock::now();
    for (long k = 0; k < calls; ++k)
      f();
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (t > 0.3) return t / calls;
    calls *= 2;
  }
}

// Nominal double-precision peak of one core: clock rate times flops per cycle for two FMA units
// of the widest vectors the processor lists; 0 when /proc/cpuinfo does not say.
double nominal_core_peak(std::string& basis) {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  double mhz = 0;
  int per_cycle = 4;
  std::string width = "SSE2";
  while (std::getline(info, line)) {
    if (mhz == 0 && line.rfind("cpu MHz", 0) == 0) mhz = std::stod(line.substr(line.find(':') + 1));
    if (line.rfind("flags", 0) == 0) {
      if (line.find(" avx512f") != std::string::npos) {
        per_cycle = 32;
        width = "AVX-512 FMA";
      } else if (line.find(" avx2") != std::string::npos &&
                 line.find(" fma") != std::string::npos) {
        per_cycle = 16;
        width = "AVX2 FMA";
      }
      break;
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "%.0f MHz x %d flops/cycle (%s, 2 units)", mhz, per_cycle,
                width.c_str());
  basis = text;
  return mhz * 1e6 * per_cycle;
}

} // namespace

int main() {
  using namespace elements;
  const std::vector<std::pair<int, int>> tetra_edges = {{1, 2}, {2, 3}, {3, 1},
                                                        {1, 4}, {2, 4}, {3, 4}};
  const std::vector<std::pair<int, int>> cube_edges = {{1, 2}, {2, 3}, {3, 4}, {4, 1},
                                                       {1, 5}, {2, 6}, {3, 7}, {4, 8},
                                                       {5, 6}, {6, 7}, {7, 8}, {8, 5}};
  const std::vector<std::pair<int, int>> wedge_edges = {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 5},
                                                        {3, 6}, {4, 5}, {5, 6}, {6, 4}};
  // Prisms: faces 1 and 4 triangles, the other three quadrilaterals.
  const double prism6_faces = face_work(2, 3, 1) + face_work(3, 4, 4);
  const double prism15_faces = face_work(2, 6, 7) + face_work(3, 8, 9);
  std::vector<Case> cases = {
      {"tetra4",
       4,
       reference_nodes(tetra, {}),
       etr3p1d_,
       etm3p1d_,
       ets3p1d_,
       {stiffness_work(4, 4), mass_work(4, 4), volume_load_work(4, 4) + face_work(4, 3, 3)},
       4,
       3},
      {"hexa8",
       8,
       reference_nodes(cube, {}),
       etr3q1d_,
       etm3q1d_,
       ets3q1d_,
       {stiffness_work(8, 8), mass_work(8, 8), volume_load_work(8, 8) + face_work(6, 4, 4)},
       6,
       4},
      {"penta6",
       6,
       reference_nodes(wedge, {}),
       etr3r1d_,
       etm3r1d_,
       ets3r1d_,
       {stiffness_work(6, 6), mass_work(6, 6), volume_load_work(6, 6) + prism6_faces},
       5,
       4},
      {"tetra10",
       10,
       reference_nodes(tetra, tetra_edges),
       etr3p2c_,
       etm3p2c_,
       ets3p2c_,
       {stiffness_work(10, 15), mass_work(10, 15), volume_load_work(10, 15) + face_work(4, 6, 7)},
       4,
       6},
      {"hexa20",
       20,
       reference_nodes(cube, cube_edges),
       etr3q2c_,
       etm3q2c_,
       ets3q2c_,
       {stiffness_work(20, 27), mass_work(20, 27), volume_load_work(20, 27) + face_work(6, 8, 9)},
       6,
       8},
      {"penta15",
       15,
       reference_nodes(wedge, wedge_edges),
       etr3r2c_,
       etm3r2c_,
       ets3r2c_,
       {stiffness_work(15, 21), mass_work(15, 21), volume_load_work(15, 21) + prism15_faces},
       5,
       8},
  };

  std::string basis;
  const double peak = nominal_core_peak(basis);
  std::printf("3D solid routines called directly, one core; nominal peak %.1f GFLOP/s = %s\n",
              peak * 1e-9, basis.c_str());
  std::printf("%-8s %-9s %12s %12s %14s %10s %8s\n", "element", "routine", "us/element",
              "elements/s", "flops/element", "GFLOP/s", "of peak");

  const double constit[11] = {7800, 1, 210e9, 0.3};
  const i32 isotropic = 2;
  for (const Case& c : cases) {
    const i32 dofs = 3 * c.n;
    std::vector<double> out(dofs * (dofs + 1) / 2);
    std::vector<double> volume(dofs, 1.0);
    std::vector<double> faces(4 * c.m * c.F, 1.0);
    std::vector<i32> flags(2 * c.F, 1); // every face with tractions and pressure
    const char* names[3] = {"stiffness", "mass", "load"};
    const std::function<void()> calls[3] = {
        [&] { c.stiffness(c.node.data(), constit + 2, &isotropic, out.data()); },
        [&] { c.mass(c.node.data(), constit, &isotropic, out.data()); },
        [&] {
          c.load(c.node.data(), volume.data(), faces.data(), faces.data() + 3 * c.m * c.F,
                 flags.data(), out.data());
        }};
    for (int k = 0; k < 3; ++k) {
      const double t = seconds_per_call(calls[k]);
      const double rate = c.work[k] / t;
      std::printf("%-8s %-9s %12.3f %12.0f %14.0f %10.2f %7.1f%%\n", c.name, names[k], t * 1e6,
                  1 / t, c.work[k], rate * 1e-9, peak > 0 ? 100 * rate / peak : 0.0);
    }
  }
  return 0;
}
