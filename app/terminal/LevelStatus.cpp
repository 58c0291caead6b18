/*
 * Gathers a level's figures in one pass over the world's active objects, then formats them as one
 * line. A gauge that was not found keeps its negative default and a missing timer stays empty, and
 * the formatter leaves those segments out. Coins and the closing speed segment are printed
 * regardless.
 */
#include "app/terminal/LevelStatus.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/session/ObjectPaths.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Target.h"
#include "engine/ui/Graphic.h"

namespace app::terminal {

namespace {

std::string lower(std::string s) {
  // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
  // the unsigned cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool has(const std::string& haystack, std::string_view needle) { return haystack.find(needle) != std::string::npos; }

std::string bar(float fill) {
  // Rounds to the nearest tenth after clamping: 0.44 gives 4 marks and 6 dots, and 1.3 gives a
  // full bar.
  const int n = static_cast<int>(std::lround(std::clamp(fill, 0.0f, 1.0f) * 10));
  return "[" + std::string(static_cast<std::size_t>(n), '#') + std::string(static_cast<std::size_t>(10 - n), '.') + "]";
}

bool is_aeroplane(engine::GameObject& o) {
  for (const engine::Target& part : engine::Target::all(o))
    if (part.type().name() == "AeroplaneController") return true;
  return false;
}

}  // namespace

LevelStatus read_status(engine::World& world, engine::GameObject& player) {
  LevelStatus s;
  s.coins = world.prefs().get_int("Score", 0);
  for (engine::GameObject* o : session::every_object(world)) {
    if (!o->active_in_hierarchy()) continue;
    const std::string name = lower(o->name());
    // The first match with text wins; an empty one is passed over so that a later object can still
    // supply the timer.
    if (auto* t = o->get<engine::Text>(); t && s.timer.empty() && has(name, "tim") && !t->text.empty()) s.timer = t->text;
    if (auto* img = o->get<engine::Image>()) {
      // The negative default doubles as "not found yet", so the first matching image sets the
      // gauge and later ones are ignored.
      if (has(name, "parking") && s.parking < 0) s.parking = img->fill_amount();
      if ((has(name, "boost") || has(name, "nos")) && s.boost < 0) s.boost = img->fill_amount();
      if (has(name, "health") && s.health < 0) s.health = img->fill_amount();
    }
  }
  s.flying = is_aeroplane(player);
  s.altitude = player.transform().position().y;
  if (auto* body = player.get<engine::Rigidbody>()) {
    const engine::Vector3 v = body->velocity;
    // Vertical motion counts too, so a falling car shows speed; without a Rigidbody it stays 0.
    s.speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  }
  return s;
}

std::string status_line(const LevelStatus& s) {
  std::string line = "coins " + std::to_string(s.coins);
  if (!s.timer.empty()) line += " | time " + s.timer;
  if (s.parking >= 0) line += " | parking " + bar(s.parking);
  if (s.boost >= 0) line += " | boost " + bar(s.boost);
  if (s.health >= 0) line += " | health " + bar(s.health);
  char buf[64];
  if (s.flying)
    std::snprintf(buf, sizeof buf, " | alt %.0f m %.0f m/s", static_cast<double>(s.altitude), static_cast<double>(s.speed));
  else
    std::snprintf(buf, sizeof buf, " | %.0f km/h", static_cast<double>(s.speed) * 3.6);
  return line + buf;
}

}  // namespace app::terminal
