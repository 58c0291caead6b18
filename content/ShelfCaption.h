#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace content {

// The name of the item on show in the garage or the gun screen: sits beside the screen's
// component on the same object and, each frame, puts `names[i]` into `nameText`, i being the
// index of the vehicle or gun the screen shows. An index past the names shows nothing.
class ShelfCaption : public engine::Behaviour<ShelfCaption> {
 public:
  std::vector<std::string> names;
  engine::Ref<engine::Text> nameText;

  void on_update() override;
};

}  // namespace content
