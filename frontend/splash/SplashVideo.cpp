#include "frontend/splash/SplashVideo.h"

#include "engine/core/Device.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "frontend/SceneNumbers.h"

namespace game {

namespace {
using S = SplashVideo;
const engine::Registration<S> registration("SplashVideo", [](auto& t) {
  t.field("aurelSplash", &S::aurelSplash)
      .field("briskSplash", &S::briskSplash)
      .field("cobaltSplash", &S::cobaltSplash)
      .field("duneSplash", &S::duneSplash)
      .field("elmSplash", &S::elmSplash)
      .field("videoSeconds", &S::videoSeconds);
});

// The flags in priority order, with the video each names among the streaming media.
struct Video {
  bool SplashVideo::*flag;
  const char* file;
};
constexpr Video kVideos[] = {
    {&SplashVideo::aurelSplash, "Aurel.mp4"}, {&SplashVideo::briskSplash, "Brisk.mp4"},
    {&SplashVideo::cobaltSplash, "Cobalt.mp4"}, {&SplashVideo::duneSplash, "Dune.mp4"},
    {&SplashVideo::elmSplash, "Elm.mp4"},
};
}  // namespace

std::string SplashVideo::chosen_video() const {
  for (const Video& video : kVideos)
    if (this->*video.flag) return video.file;
  return {};
}

void SplashVideo::on_start() {
  const std::string video = chosen_video();
  if (video.empty()) {
    load_menu();
    return;
  }
  world().device().play_video(video, static_cast<double>(videoSeconds), true, [self = engine::Ref<SplashVideo>(this)] {
    // A splash scene that went away meanwhile has nothing left to load.
    if (self) self->load_menu();
  });
}

void SplashVideo::load_menu() { world().scenes().load(scene::main_menu); }

}  // namespace game
