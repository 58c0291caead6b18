/*
 * Connects button presses to calls named by text. Each bind overload finds its target, has
 * BoundCall check the text, and ends in attach, which either logs the error or records the call
 * and adds a listener. The records live in a per-world extension that bound_calls reads back.
 */
#include "engine/registry/ButtonBinding.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/registry/BoundCall.h"
#include "engine/registry/ObjectPath.h"
#include "engine/ui/Controls.h"

namespace engine {

namespace {

// Which calls each button of a world was bound to, for bound_calls().
struct ButtonBindings {
  explicit ButtonBindings(World&) {}
  std::vector<std::pair<Ref<Button>, std::string>> calls;
};

bool attach(Button& button, std::optional<BoundCall> call, std::string_view text, const std::string& error) {
  World& world = button.world();
  // A missing call is how every failure arrives here, including a path that leads to no object.
  if (!call) {
    world.log().error("Button '" + button.game_object().name() + "' cannot bind '" + std::string(text) + "': " + error,
                      button.log_context());
    return false;
  }
  // The text must be copied out before the next statement moves the call into the listener, which
  // then owns it.
  world.extension<ButtonBindings>().calls.emplace_back(Ref<Button>(&button), call->text());
  button.on_click.add([bound = std::move(*call)] { bound.invoke(); });
  return true;
}

}  // namespace

bool bind(Button& button, GameObject& target, std::string_view call) {
  std::string error;
  auto bound = BoundCall::resolve(target, call, error);
  return attach(button, std::move(bound), call, error);
}

bool bind(Button& button, Component& target, std::string_view call) {
  std::string error;
  auto bound = BoundCall::resolve(target, call, error);
  return attach(button, std::move(bound), call, error);
}

bool bind(Button& button, std::string_view target_path, std::string_view call) {
  GameObject* target = find_object_path(button.world(), target_path);
  if (!target) return attach(button, std::nullopt, call, "no object at '" + std::string(target_path) + "'");
  return bind(button, *target, call);
}

std::vector<std::string> bound_calls(const Button& button) {
  std::vector<std::string> out;
  World& world = button.world();
  if (!world.has_extension<ButtonBindings>()) return out;
  // A destroyed button's reference yields null and so matches no button.
  for (const auto& [b, text] : world.extension<ButtonBindings>().calls)
    if (b.get() == &button) out.push_back(text);
  return out;
}

}  // namespace engine
