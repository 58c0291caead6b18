/*
 * Runs a flip-book as a routine started at each activation. The routine sets a sprite name on the
 * image, advances the index and waits, and after each wait it checks again what may have changed
 * before touching the image or the list.
 */
#include "frontend/tweens/SpriteAnimationManager.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {
using S = SpriteAnimationManager;
const engine::Registration<S> registration("SpriteAnimationManager", [](auto& t) {
  t.field("speed", &S::speed).read_only("sprites", [](const S& s) {
    std::string names;
    for (const std::string& name : s.sprites) names += (names.empty() ? "" : ", ") + name;
    return names;
  });
});
}  // namespace

void SpriteAnimationManager::on_enable() { start_routine(animate()); }

engine::Routine SpriteAnimationManager::animate() {
  const engine::Ref<engine::Image> image(game_object().get<engine::Image>());
  if (sprites.empty()) {
    co_await engine::next_frame();
    co_return;
  }
  if (!image) {
    world().log().warning("SpriteAnimationManager on '" + game_object().name() + "' has no Image to show its sprites",
                          log_context());
    co_return;
  }
  std::size_t index = 0;
  for (;;) {
    image->sprite = sprites[index];
    // Wraps to the first picture: with three sprites the index runs 0, 1, 2, 0.
    index = (index + 1) % sprites.size();
    // The wait is worked out anew for each picture: a frame time of 0.02 and a speed of 5 give 0.1
    // seconds.
    co_await engine::wait_real(world().time().delta_d() * static_cast<double>(speed));
    // The image or the list may change between frames.
    if (!image || sprites.empty()) co_return;
    // Brings the index back into range if the list shrank during the wait: 4 becomes 1 in a list
    // of three.
    index %= sprites.size();
  }
}

}  // namespace game
