#include "content/SceneKit.h"

#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace content::kit {

std::string entry(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

engine::GameObject& shown(engine::World& w, std::string name, engine::GameObject* parent) {
  return w.create(std::move(name), parent);
}

engine::GameObject& hidden(engine::World& w, std::string name, engine::GameObject* parent) {
  engine::GameObject& o = w.create(std::move(name), parent);
  o.set_active(false);
  return o;
}

engine::Text& text(engine::World& w, std::string name, engine::GameObject* parent, std::string value) {
  auto& t = w.create(std::move(name), parent).add<engine::Text>();
  t.text = std::move(value);
  return t;
}

engine::Image& image(engine::World& w, std::string name, engine::GameObject* parent, float fill) {
  auto& i = w.create(std::move(name), parent).add<engine::Image>();
  i.set_fill_amount(fill);
  return i;
}

engine::Button& make_button(engine::GameObject& object, engine::GameObject& target,
                            std::initializer_list<std::string_view> calls) {
  auto& b = object.add<engine::Button>();
  for (std::string_view call : calls) engine::bind(b, target, call);
  return b;
}

engine::Button& button(engine::World& w, std::string name, engine::GameObject* parent, engine::GameObject& target,
                       std::initializer_list<std::string_view> calls) {
  return make_button(w.create(std::move(name), parent), target, calls);
}

}  // namespace content::kit
