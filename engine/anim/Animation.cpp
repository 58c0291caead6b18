/*
 * Plays named clips without any work per frame: start() notes the clip's name and the game time,
 * and is_playing() and time() work out the rest from the clock when asked. A Once clip reaching
 * its end changes no field; is_playing() simply turns false, while playing_ stays set until stop()
 * or disabling.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Animation::add_clip(AnimationClipRef c) {
  if (!c) return;
  for (auto& existing : clips_)
    if (existing->name == c->name) {
      // Replaced in place, so names stay unique in the list; a running clip of this name goes on
      // with the new one's length and wrap mode.
      existing = std::move(c);
      return;
    }
  clips_.push_back(std::move(c));
}

const AnimationClip* Animation::get_clip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c.get();
  // The default clip comes last, so an added clip of the same name wins.
  if (clip && clip->name == name) return clip.get();
  return nullptr;
}

float Animation::length(std::string_view name) const {
  const AnimationClip* c = get_clip(name);
  return c ? c->length : 0.0f;
}

bool Animation::start(const AnimationClip& c) {
  if (!is_active_and_enabled()) return false;
  current_ = c.name;
  playing_ = true;
  started_ = world().time().game_time();
  play_log_.push_back(current_);
  return true;
}

bool Animation::play() {
  if (!clip) return false;
  return start(*clip);
}

bool Animation::play(std::string_view name) {
  const AnimationClip* c = get_clip(name);
  if (!c) {
    world().log().warning("The animation state " + std::string(name) + " could not be played because it couldn't be found!");
    return false;
  }
  return start(*c);
}

void Animation::stop() { playing_ = false; }

const AnimationClip* Animation::current_clip() const { return playing_ ? get_clip(current_) : nullptr; }

double Animation::elapsed() const { return (world().time().game_time() - started_) * static_cast<double>(speed); }

bool Animation::is_playing() const {
  const AnimationClip* c = current_clip();
  if (!c) return false;
  if (c->wrap_mode != WrapMode::Once) return true;
  return elapsed() < static_cast<double>(c->length);
}

bool Animation::is_playing(std::string_view name) const { return current_ == name && is_playing(); }

float Animation::time() const {
  const AnimationClip* c = current_clip();
  if (!c) return 0.0f;
  const double t = elapsed();
  const double len = static_cast<double>(c->length);
  // A clip without length would make fmod divide by zero.
  if (len <= 0) return 0.0f;
  switch (c->wrap_mode) {
    case WrapMode::Loop: return static_cast<float>(std::fmod(t, len));
    case WrapMode::PingPong: {
      // One round is there and back: with length 2, an elapsed 3 lies on the way back at 4 - 3 =
      // 1, and 5 wraps to 1.
      const double r = std::fmod(t, 2 * len);
      return static_cast<float>(r <= len ? r : 2 * len - r);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever: return static_cast<float>(t < len ? t : len);
  }
  return 0.0f;
}

void Animation::on_enable() {
  if (play_automatically) play();
}

// Stopped, not paused: enabling again starts the default clip afresh, if it plays automatically.
void Animation::on_disable() { stop(); }

}  // namespace engine
