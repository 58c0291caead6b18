#pragma once
// Small helpers the scene builders share: objects shown or hidden as laid out, interface
// parts, buttons bound by name to operations through the registry, and the names of list
// entries ("level[3]").
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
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

// The look of interface parts, set on existing objects so names, children and bindings stay as
// built. Sizes are in units of the canvas's reference resolution.

// A fixed-size element whose pivot sits at `anchor` (a fraction of the parent), moved by `offset`:
// {0, 1} with {24, -24} is 24 units in from the top left corner.
engine::RectTransform& at(engine::GameObject& o, engine::Vector2 anchor, engine::Vector2 offset,
                          engine::Vector2 size);
// An element stretched between two anchors, `inset` units in from every side.
engine::RectTransform& stretch(engine::GameObject& o, engine::Vector2 anchor_min = {0.0f, 0.0f},
                               engine::Vector2 anchor_max = {1.0f, 1.0f}, float inset = 0.0f);
// A flat coloured rectangle on the object (its own image, when it has one).
engine::Image& paint(engine::GameObject& o, engine::Color color);
// Text drawn on the object's rectangle; an empty `value` keeps what the text says.
engine::Text& label(engine::GameObject& o, std::string value, int size, engine::Color color = {1, 1, 1, 1},
                    engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter);
// A button's face: a coloured rectangle with its label.
void face(engine::GameObject& o, engine::Color color, std::string caption, int size = 40);

}  // namespace content::kit
