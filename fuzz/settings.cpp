// The settings reader on any document: never throws; every setting it keeps has a valid key,
// the keys are in order and unique, and a secret's value is never handed out as plain text.
#include "engine/core/World.h"
#include "engine/settings/Settings.h"
#include "fuzz/FuzzInput.h"

namespace {

engine::World& world() {
  static engine::World* w = new engine::World();
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& w = world();
  engine::Settings& settings = engine::Settings::of(w);
  settings.load(fuzz::text_of(data, size), "fuzz input");
  const auto& all = settings.all();
  for (std::size_t i = 0; i < all.size(); ++i) {
    fuzz::require(engine::Settings::valid_key(all[i].key), "a setting kept with an invalid key");
    if (i > 0) fuzz::require(all[i - 1].key < all[i].key, "settings not in strict key order");
    if (all[i].secret) {
      fuzz::require(settings.text(all[i].key).empty(), "a secret setting read as plain text");
      fuzz::require(settings.shown(all[i].key) == engine::mask_secret(all[i].value), "a secret setting shown unmasked");
    } else {
      fuzz::require(settings.text(all[i].key) == all[i].value, "a plain setting reads another value");
    }
  }
  w.log().clear();
  return 0;
}
