// What a headless start costs: `torquebound run` of a one-line boot script (default delays: the
// bootstrap, the 4-second splash and the main menu with the package's init call, headless at 60
// frames a second) as a whole process, beside its floor in the same run: a program that does
// nothing, linked with the engine's own libraries (bench/floor/empty_program.cpp), and, for the
// record, the same empty program linked also with the window's libraries (SDL2, sound, X11,
// GL), which is what every headless start paid while the application linked them.
// Each iteration is one process, from spawn to exit; compare medians of repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// <build>/bench/ holds this program and the floors; <build>/app/ the application.
fs::path build_dir() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// Seconds from spawn to exit of one run; nothing when it could not start or did not pass.
std::optional<double> run_once(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void time_runs(benchmark::State& state, const std::vector<std::string>& args) {
  if (!fs::exists(args.front())) {
    state.SkipWithError(("missing " + args.front()).c_str());
    return;
  }
  for (auto _ : state) {
    const auto seconds = run_once(args);
    if (!seconds) {
      state.SkipWithError(("did not pass: " + args.front()).c_str());
      break;
    }
    state.SetIterationTime(*seconds);
  }
}

void BM_Floor_EmptyProgramWithEngineLibraries(benchmark::State& state) {
  time_runs(state, {(build_dir() / "bench" / "empty_program").string()});
}
BENCHMARK(BM_Floor_EmptyProgramWithEngineLibraries)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_Record_EmptyProgramWithWindowLibraries(benchmark::State& state) {
  time_runs(state, {(build_dir() / "bench" / "empty_program_window_libs").string()});
}
BENCHMARK(BM_Record_EmptyProgramWithWindowLibraries)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_HeadlessBootRun(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("tb_bench_headless_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path script = dir / "boot.session";
  std::ofstream(script) << "boot\n";
  time_runs(state, {(build_dir() / "app" / "torquebound").string(), "run", script.string()});
  fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessBootRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The store tool, the other headless command: a list of an empty store.
void BM_HeadlessPrefsList(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("tb_bench_prefs_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  time_runs(state, {(build_dir() / "app" / "torquebound").string(), "--data-dir", dir.string(), "prefs", "list"});
  fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessPrefsList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
