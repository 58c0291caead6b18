#pragma once
// Small helpers the scene builders share: objects shown or hidden as laid out, interface
// parts, buttons bound by name to operations through the registry, and the names of list
// entries ("level[3]").
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace content::kit {

// "F[i]": the object that fills entry i of the list field F.
std::string entry(std::string_view list, std::size_t i);

engine::GameObject& shown(engine::World& w, std::string name, engine::GameObject* parent);
engine::GameObject& hidden(engine::World& w, std::string name, engine::GameObject* parent);
engine::Text& text(engine::World& w, std::string name, engine::GameObject* parent, std::string value = {});
engine::Image& image(engine::World& w, std::string name, engine::GameObject* parent, float fill = 1.0f);

// A button that runs `calls` ("Type.op arg") on `target`, in order, at each press. A call that
// does not bind is logged by the registry, naming the button.
engine::Button& button(engine::World& w, std::string name, engine::GameObject* parent, engine::GameObject& target,
                       std::initializer_list<std::string_view> calls);
// The same for an existing object (it gets the button).
engine::Button& make_button(engine::GameObject& object, engine::GameObject& target,
                            std::initializer_list<std::string_view> calls);

}  // namespace content::kit
