// The stored unlock moment: any text either reads as a moment within the packed range or as
// nothing; a moment packed and read back is the same moment; any span gives a countdown.
#include <fuzzer/FuzzedDataProvider.h>

#include "frontend/TimedUnlock.h"
#include "fuzz/FuzzInput.h"

using game::TimedUnlock;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int offset = in.ConsumeIntegral<int>();
  const std::int64_t ticks = in.ConsumeIntegral<std::int64_t>();
  const std::string stored = in.ConsumeRemainingBytesAsString();

  if (const auto moment = TimedUnlock::unpack(stored, offset))
    fuzz::require(*moment >= 0 && *moment <= TimedUnlock::kMaxTicks, "a stored moment read outside the packed range");

  const std::int64_t kept = std::clamp<std::int64_t>(ticks, 0, TimedUnlock::kMaxTicks);
  const auto back = TimedUnlock::unpack(TimedUnlock::pack_local(ticks), offset);
  fuzz::require(back && *back == kept, "a packed moment did not read back as itself");

  const std::string countdown = TimedUnlock::countdown_text(ticks);
  fuzz::require(countdown.size() >= 8 && countdown.size() <= 11, "a countdown text of an unexpected length");
  return 0;
}
