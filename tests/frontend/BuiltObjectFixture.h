#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace ui_test {

// An object whose components are filled in before their hooks run, as a scene builder does.
inline engine::GameObject& built(engine::World& w, const std::string& name,
                                 const std::function<void(engine::GameObject&)>& fill) {
  engine::GameObject* g = nullptr;
  w.build([&](engine::World& inner) {
    g = &inner.create(name);
    fill(*g);
  });
  return *g;
}

}  // namespace ui_test
