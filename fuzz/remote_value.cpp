// The remote values' readers (whole numbers, truth values, decimals) on any text: never a crash
// or undefined behaviour, and a whole number that reads exactly reads the same as a decimal.
#include <cmath>

#include "fuzz/FuzzInput.h"
#include "platform/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto source : {platform::ValueSource::Static, platform::ValueSource::Default, platform::ValueSource::Remote}) {
    const platform::RemoteValue value{std::string(fuzz::text_of(data, size)), source};
    const std::int64_t whole = value.as_long();
    const double decimal = value.as_double();
    (void)value.as_bool();
    if (std::isfinite(decimal) && std::trunc(decimal) == decimal && std::fabs(decimal) < 1e15)
      fuzz::require(whole == static_cast<std::int64_t>(decimal), "a whole remote value reads differently as a decimal");
  }
  return 0;
}
