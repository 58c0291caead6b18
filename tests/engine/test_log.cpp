#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

// A line logged every physics step for a long run must not grow the process without bound:
// the log keeps the recent lines, and every line still reaches the echo.
TEST(Log, ALongRunKeepsTheRecentLinesAndEchoesEveryOne) {
  engine::Log log;
  std::size_t echoed = 0;
  log.set_echo([&](const engine::LogLine&) { ++echoed; });
  const std::size_t total = engine::Log::kKeptLines * 3 + 7;
  for (std::size_t i = 0; i < total; ++i) log.info("pause " + std::to_string(i));
  EXPECT_EQ(echoed, total);
  EXPECT_LE(log.lines().size(), engine::Log::kKeptLines);
  EXPECT_GE(log.lines().size(), engine::Log::kKeptLines / 2);
  EXPECT_EQ(log.lines().back().text, "pause " + std::to_string(total - 1)) << "the newest line is kept";
  EXPECT_TRUE(log.has("pause " + std::to_string(total - engine::Log::kKeptLines / 2)));
  EXPECT_FALSE(log.has("pause 0")) << "the oldest lines went";
}

}  // namespace
