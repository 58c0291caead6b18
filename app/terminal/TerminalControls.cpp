/*
 * Turns single key presses into lasting driving inputs and button presses. key() changes the
 * stored pedals, stick and hold times, or acts on the game at once for buttons, fire and back;
 * apply() then sends the stored state to the game in the form the current Drive takes. Both must
 * be given times from the same clock, since key() sets the deadlines that apply() compares with.
 */
#include "app/terminal/TerminalControls.h"

#include <algorithm>
#include <cctype>

#include "app/play/PlaySession.h"
#include "app/session/ObjectPaths.h"
#include "app/terminal/Screen.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace app::terminal {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The one live component with a fire operation, and that operation's name.
bool fire(play::PlaySession& game) {
  // For each type a live component casts to, these names are tried in order. The first call the
  // game accepts ends the search; a call it turns down lets the search go on.
  static constexpr std::string_view kFireOps[] = {"Fire", "fire", "Shoot", "shoot", "FireButton"};
  for (engine::GameObject* o : session::every_object(game.world())) {
    if (!o->active_in_hierarchy()) continue;
    for (std::size_t i = 0; i < o->component_count(); ++i) {
      engine::Component* c = o->component(i);
      if (!c || !c->is_active_and_enabled()) continue;
      for (const engine::TypeInfo* t : engine::Registry::get().types())
        if (t->cast(*c) && t->name() != "Component" && t->name() != "Behaviour")
          for (std::string_view op : kFireOps)
            if (t->operation(std::string(op)) && game.call(t->name(), std::string(op))) return true;
    }
  }
  return false;
}

}  // namespace

const std::vector<KeyHelp>& key_table() {
  static const std::vector<KeyHelp> table{
      {"Up / w", "throttle up a half (aeroplane: nose down; on foot: walk)"},
      {"Down / s", "throttle down, then brake and reverse (aeroplane: nose up)"},
      {"Left Right / a d", "steer (aeroplane: roll); springs back"},
      {"space", "handbrake"},
      {"[ ]", "aeroplane throttle down / up"},
      {"c", "camera button"},
      {"r", "reset button"},
      {"p", "pause button"},
      {"t", "transform button"},
      {"b", "boost button"},
      {"f", "fire"},
      {"+ -", "zoom the map in / out"},
      {"Esc", "the device's back key"},
      {"Tab", "the app loses / regains focus"},
      {"x", "close the full-screen ad on screen"},
      {"1-9 0 e g ...", "press the button listed with that key"},
      {"?", "this table"},
      {"q, Ctrl-C, F10", "quit"},
  };
  return table;
}

// The first match in menu order wins, whether by operations or by name, so a short `what` can pick
// an earlier button than intended.
engine::GameObject* find_button(const MenuView& menu, std::string_view what) {
  const std::string w = lower(what);
  for (const MenuButton& b : menu.buttons)
    if (lower(b.calls).find(w) != std::string::npos || lower(b.name).find(w) != std::string::npos)
      return b.object.get();
  return nullptr;
}

// At most one of throttle_ and brake_ is above 0: each pedal first takes back the other before it
// adds its own. From full throttle, three presses of Down give 0.5, 0, then brake 0.5; one Up then
// gives brake 0, and the next throttle 0.5.
void TerminalControls::pedal_up() {
  if (brake_ > 0)
    brake_ = std::max(0.0f, brake_ - 0.5f);
  else
    throttle_ = std::min(1.0f, throttle_ + 0.5f);
}

void TerminalControls::pedal_down() {
  if (throttle_ > 0)
    throttle_ = std::max(0.0f, throttle_ - 0.5f);
  else
    brake_ = std::min(1.0f, brake_ + 0.5f);
}

bool TerminalControls::key(int k, double now, play::PlaySession& game, const MenuView& menu, Drive drive) {
  const auto press = [&](std::string_view what) {
    engine::GameObject* b = find_button(menu, what);
    return b && game.press(*b);
  };
  switch (k) {
    case kKeyUp:
    case 'w':
      if (drive == Drive::Aeroplane) {
        pitch_ = 1;
        pitch_until_ = now + kHoldSeconds;
      } else {
        pedal_up();
      }
      return true;
    case kKeyDown:
    case 's':
      if (drive == Drive::Aeroplane) {
        pitch_ = -1;
        pitch_until_ = now + kHoldSeconds;
      } else {
        pedal_down();
      }
      return true;
    case kKeyLeft:
    case 'a':
      steer_ = -1;
      steer_until_ = now + kHoldSeconds;
      return true;
    case kKeyRight:
    case 'd':
      steer_ = 1;
      steer_until_ = now + kHoldSeconds;
      return true;
    case ' ': handbrake_until_ = now + kHoldSeconds; return true;
    // Unlike the stick, this stays where it is put, in quarter steps from 0 to 1.
    case '[': plane_throttle_ = std::max(0.0f, plane_throttle_ - 0.25f); return true;
    case ']': plane_throttle_ = std::min(1.0f, plane_throttle_ + 0.25f); return true;
    case 'c': return press("camera");
    case 'r': return press("reset");
    // The longer name goes first, as "pause" alone would also match other buttons that contain it.
    case 'p': return press("pause_game_play") || press("pause");
    // The dot ties the first try to an operation whose name starts with "transform", as in
    // "Class.transform".
    case 't': return press(".transform") || press("transform");
    case 'b': return press("boost");
    case 'f': return fire(game);
    case kKeyEscape: game.back(); return true;
    default: break;
  }
  // Menu keys leave out the letters handled above, so a listed button is not hidden by a driving
  // key.
  if (engine::GameObject* b = menu.button_for(k)) return game.press(*b);
  return false;
}

void TerminalControls::apply(double now, play::PlaySession& game, Drive drive) {
  // A press at 10.0 s holds until 10.35 s; from then on the value is 0 again.
  if (now >= steer_until_) steer_ = 0;
  if (now >= pitch_until_) pitch_ = 0;
  platform::CarInput in;
  switch (drive) {
    case Drive::Car:
      in.throttle = throttle_;
      in.brake = brake_;
      in.steer = steer_;
      in.handbrake = now < handbrake_until_;
      game.set_car(in);
      break;
    case Drive::Aeroplane:
      // `in` is still at its defaults here, so stored car pedals do not reach the game while
      // flying.
      game.set_car(in);
      game.set_axis("Vertical", pitch_);
      game.set_axis("Horizontal", steer_);
      game.set_axis("Throttle", plane_throttle_);
      break;
    case Drive::Walker:
      game.set_car(in);
      // One of the two is 0, so this runs from -1 to 1: brake 0.5 walks at -0.5.
      game.set_axis("Vertical", throttle_ - brake_);
      game.set_axis("Horizontal", steer_);
      break;
  }
}

void TerminalControls::release(play::PlaySession& game) {
  throttle_ = brake_ = plane_throttle_ = steer_ = pitch_ = 0;
  // Times of 0 count as run out for any `now` from 0 up.
  steer_until_ = pitch_until_ = handbrake_until_ = 0;
  game.set_car({});
}

}  // namespace app::terminal
