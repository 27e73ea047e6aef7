// Start-up as the operator waits for it: from launching a program to its
// first window mapped on the X display, for each tool on the demo server
// data and for a minimal Qt window with a Chinese label in the tools' font
// (startup_minimal_window), launched in turn, round after round, in the
// same run. Prints each program's median and each tool's ratio to the
// minimal window and to the 1.1 target.
// Needs an X display without a window manager:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/startup_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double target = 1.1;
constexpr int rounds = 11;  // after one round to warm the caches
const std::array<const char*, 4> programs = {"startup_minimal_window", "Kestrane", "Dovrin",
                                             "Talmere"};

// A demo server directory in a fresh temporary folder, each tool beside
// its Envir, drive D: through a Wine prefix of its own.
struct DemoServer {
  fs::path root;
  DemoServer() {
    root = fs::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "wine" / "dosdevices");
    fs::copy(fs::path(STARTUP_DEMO_DIR) / "Mir200", root / "Mir200", fs::copy_options::recursive);
    fs::copy(fs::path(STARTUP_DEMO_DIR) / "D", root / "D", fs::copy_options::recursive);
    fs::create_directory_symlink(root / "D", root / "wine" / "dosdevices" / "d:");
    for (const char* program : programs)
      fs::copy_file(fs::path(STARTUP_BIN_DIR) / program, root / "Mir200" / program);
    setenv("WINEPREFIX", (root / "wine").c_str(), 1);
  }
  ~DemoServer() { fs::remove_all(root); }
};

// The X display, watched for top-level windows being mapped.
class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("no X display");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~Display() { xcb_disconnect(connection_); }

  // Throws away the events so far.
  void drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
  }

  // Waits up to 10 s for a top-level window to be mapped; false on timeout.
  bool waitForMap() {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
        free(event);
        if (mapped) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd watch{xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&watch, 1, static_cast<int>(left.count()));
    }
  }

 private:
  xcb_connection_t* connection_;
};

// Launches `program` from the demo server and gives the milliseconds until
// its first window is mapped; ends it then.
double timeToWindow(Display& display, const fs::path& program) {
  display.drain();
  const std::string path = program.string();
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = Clock::now();
  if (posix_spawn(&pid, path.c_str(), &quiet, nullptr, argv, environ) != 0)
    throw std::runtime_error("cannot start " + path);
  posix_spawn_file_actions_destroy(&quiet);
  const bool shown = display.waitForMap();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  if (!shown) throw std::runtime_error(path + " showed no window");
  return ms;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Median start-up per program, measured once for all benchmarks: the
// programs launched in turn, round after round, so that every program
// meets the same load on the machine.
const std::map<std::string, double>& medians() {
  static const std::map<std::string, double> result = [] {
    DemoServer server;
    Display display;
    std::map<std::string, std::vector<double>> times;
    for (int round = 0; round <= rounds; ++round)
      for (const char* program : programs) {
        const double ms = timeToWindow(display, server.root / "Mir200" / program);
        if (round > 0) times[program].push_back(ms);
      }
    std::map<std::string, double> middle;
    for (const auto& [program, values] : times) middle[program] = median(values);
    return middle;
  }();
  return result;
}

void startUp(benchmark::State& state, const char* program) {
  double ms = 0;
  try {
    ms = medians().at(program);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) state.SetIterationTime(ms / 1000.0);
  const double minimal = medians().at(programs[0]);
  state.counters["median_ms"] = ms;
  state.counters["vs_minimal"] = ms / minimal;
  state.counters["of_target_1.1"] = ms / minimal / target;
}

BENCHMARK_CAPTURE(startUp, minimal_qt_window, "startup_minimal_window")
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, Kestrane, "Kestrane")
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, Dovrin, "Dovrin")
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, Talmere, "Talmere")
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
