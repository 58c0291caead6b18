// The game killed with SIGKILL at random moments, many times, on one data directory. Each child
// reports every store change on a pipe (TORQUEBOUND_STORE_REPORT_FD). After each kill the
// checker opens the store as the game does and requires every change reported as kept to be
// there with its value, and the store to open as it is (nothing moved aside). The next child
// goes on from that store. Two children: `torquebound autoplay` playing the career, and
// `torquebound run career_writes.session`, which writes the store between boots.
//
// TB_CRASH_KILLS sets the number of kills of each (a short run by default; `make crash-test`
// runs 1000).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "tests/reliability/StoreReportModel.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

int kills_wanted() {
  const char* n = std::getenv("TB_CRASH_KILLS");
  return n && *n ? std::atoi(n) : 8;
}

struct Child {
  pid_t pid = -1;
  int report = -1;  // the pipe's reading end
};

enum class Kind { Autoplay, Session };

Child start_child(Kind kind, const fs::path& work, unsigned seed) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child: the pipe's writing end as descriptor 3, quiet output, the game.
    ::dup2(fds[1], 3);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::setenv("TORQUEBOUND_STORE_REPORT_FD", "3", 1);
    // A kill is not a leak; the sanitizer's exit check would only slow each child.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (kind == Kind::Session) {
      ::execl(TB_APP, TB_APP, "--data-dir", work.c_str(), "run", TB_RELIABILITY_DIR "/career_writes.session",
              static_cast<char*>(nullptr));
    } else {
      const fs::path data = work / "install-1";
      const std::string seed_text = std::to_string(seed);
      ::execl(TB_APP, TB_APP, "--data-dir", data.c_str(), "autoplay", "--seed", seed_text.c_str(),
              static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  ::close(fds[1]);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  return {pid, fds[0]};
}

void drain(int fd, std::string& into) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return;
    into.append(buf, static_cast<std::size_t>(n));
  }
}

// Runs a child until `deadline` (none: to its end), reading its report; kills it at the
// deadline. The exit status, or -SIGKILL when it was killed.
int run_child(Kind kind, const fs::path& work, unsigned seed, std::optional<Clock::duration> deadline,
              std::string& report) {
  const Child c = start_child(kind, work, seed);
  if (c.pid < 0) return -1;
  const auto start = Clock::now();
  int status = 0;
  bool killed = false;
  for (;;) {
    drain(c.report, report);
    const pid_t done = ::waitpid(c.pid, &status, WNOHANG);
    if (done == c.pid) break;
    if (deadline && Clock::now() - start >= *deadline) {
      ::kill(c.pid, SIGKILL);
      ::waitpid(c.pid, &status, 0);
      killed = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The last lines the child wrote before it ended are still in the pipe.
  ::fcntl(c.report, F_SETFL, 0);
  drain(c.report, report);
  ::close(c.report);
  if (killed) return -SIGKILL;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::size_t set_aside(const fs::path& dir) {
  std::size_t n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

}  // namespace

class CrashSafety : public ::testing::TestWithParam<Kind> {};

TEST_P(CrashSafety, EveryReportedWriteSurvivesAKillAndTheStoreOpensAsItIs) {
  const Kind kind = GetParam();
  const fs::path work = fs::temp_directory_path() / ("tb-crash-" + std::to_string(::getpid()));
  fs::remove_all(work);
  const fs::path data = work / "install-1";
  fs::create_directories(data);
  reliability::StoreModel model;
  std::mt19937 random(20270103u ^ static_cast<unsigned>(::getpid()));
  std::string report, error;

  // The script runs to its end once: how long a whole child takes, and a career to go on with.
  // Autoplay plays for minutes; it is killed within its first seconds, where it boots, goes
  // through the menus and plays the first levels.
  Clock::duration whole = std::chrono::seconds(4);
  if (kind == Kind::Session) {
    const auto t0 = Clock::now();
    ASSERT_EQ(run_child(kind, work, 1, std::nullopt, report), 0) << "the child's script runs to its end";
    whole = Clock::now() - t0;
    ASSERT_TRUE(model.read(report, error)) << error;
    ASSERT_GT(model.kept_changes(), 100u) << "the child reports its writes";
  }

  const int wanted = kills_wanted();
  int kills = 0, ended = 0;
  std::size_t changes = model.kept_changes();
  std::int32_t sessions = 0;
  for (int i = 0; i < wanted; ++i) {
    SCOPED_TRACE("child " + std::to_string(i + 1));
    std::uniform_int_distribution<long long> at(0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
    report.clear();
    const auto began = Clock::now();
    const int status = run_child(kind, work, static_cast<unsigned>(i + 1), std::chrono::microseconds(at(random)), report);
    if (status == -SIGKILL) {
      ++kills;
    } else {
      ++ended;
      // The first run may have been slowed by a busy machine: kill within the quickest whole
      // run seen, so the children are still mostly killed, not left to end.
      whole = std::min(whole, (Clock::now() - began) * 9 / 10);
    }
    ASSERT_TRUE(status == -SIGKILL || status == 0) << "the child ended with " << status;
    ASSERT_TRUE(model.read(report, error)) << error;

    engine::Log log;
    const std::size_t aside = set_aside(data);
    std::vector<engine::PrefEntry> entries;
    {
      const auto store = engine::PrefStore::open(data, log);
      ASSERT_TRUE(store && store->persistent());
      entries = store->entries();
      const std::int32_t now = store->get_int("SDKsessionNumber", 0);
      EXPECT_GE(now, sessions) << "the career goes on: the session count never goes back";
      sessions = now;
    }
    ASSERT_EQ(set_aside(data), aside) << "the store opened without being moved aside";
    for (const engine::LogLine& l : log.lines()) ASSERT_EQ(l.level, engine::LogLevel::Info) << l.text;
    const auto differences = model.differences(entries);
    for (const std::string& d : differences) ADD_FAILURE() << d;
    ASSERT_TRUE(differences.empty());
    // What the store holds is where the next child starts.
    model.reset(entries);
  }
  changes = model.kept_changes();
  std::printf("crash safety (%s): %d children killed, %d ran to their end, %zu kept changes reported and found, "
              "%d sessions in the career\n",
              kind == Kind::Autoplay ? "autoplay" : "session script", kills, ended, changes, sessions);
  EXPECT_GE(kills, wanted / 2) << "most children were killed before their end";
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Children, CrashSafety, ::testing::Values(Kind::Autoplay, Kind::Session),
                         [](const auto& child) { return child.param == Kind::Autoplay ? "Autoplay" : "SessionScript"; });
