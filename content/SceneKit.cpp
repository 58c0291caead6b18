/*
 * Small building blocks for scenes: some create a named object under a parent, others style an
 * object that exists. The creating helpers and make_button add their component outright, while at,
 * stretch, paint and label go through own and reuse one already there, so they can be combined and
 * repeated on the same object.
 */
#include "content/SceneKit.h"

#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace content::kit {

// entry("levels", 2) gives "levels[2]"; the index is written as passed.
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

// All calls go to the one target and are bound in the order listed. An empty list leaves the
// button without bindings.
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

namespace {
// Reusing the component keeps whatever fields the caller does not set.
template <class T>
T& own(engine::GameObject& o) {
  if (T* existing = o.get<T>()) return *existing;
  return o.add<T>();
}
}  // namespace

engine::RectTransform& at(engine::GameObject& o, engine::Vector2 anchor, engine::Vector2 offset,
                          engine::Vector2 size) {
  auto& rt = own<engine::RectTransform>(o);
  // The pivot follows the anchor, so a corner of the object is pinned to the same corner of its
  // parent: anchor {1, 1} with offset {-10, -10} sits 10 inside the top right.
  rt.anchor_min = rt.anchor_max = rt.pivot = anchor;
  rt.anchored_position = offset;
  rt.size = size;
  return rt;
}

engine::RectTransform& stretch(engine::GameObject& o, engine::Vector2 anchor_min, engine::Vector2 anchor_max,
                               float inset) {
  auto& rt = own<engine::RectTransform>(o);
  rt.anchor_min = anchor_min;
  rt.anchor_max = anchor_max;
  rt.pivot = {0.5f, 0.5f};
  rt.anchored_position = {0.0f, 0.0f};
  // Size here is relative to the span between the anchors: an inset of 8 gives -16, taking 8 off
  // each side.
  rt.size = {-2.0f * inset, -2.0f * inset};
  return rt;
}

engine::Image& paint(engine::GameObject& o, engine::Color color) {
  auto& image = own<engine::Image>(o);
  image.color = color;
  return image;
}

engine::Text& label(engine::GameObject& o, std::string value, int size, engine::Color color,
                    engine::Text::Alignment align) {
  auto& t = own<engine::Text>(o);
  // An empty value keeps the present text, so label can restyle without rewriting, but cannot
  // clear.
  if (!value.empty()) t.text = std::move(value);
  t.font_size = size;
  t.color = color;
  t.alignment = align;
  return t;
}

// Image and text share the one object, with no child for the caption.
void face(engine::GameObject& o, engine::Color color, std::string caption, int size) {
  paint(o, color);
  label(o, std::move(caption), size);
}

}  // namespace content::kit
