/*
 * Each frame this copies the name of the selected vehicle or gun into a text. The selection is
 * read afresh from the component on the same object, so nothing has to announce a change.
 */
#include "content/ShelfCaption.h"

#include "engine/core/GameObject.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Graphic.h"
#include "frontend/GunSelection.h"
#include "frontend/VehicleSelection.h"

namespace content {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

const engine::Registration<ShelfCaption> registration("ShelfCaption", [](auto& t) {
  t.field("nameText", &ShelfCaption::nameText)
      .read_only("names", [](const ShelfCaption& c) { return joined(c.names); });
});

}  // namespace

void ShelfCaption::on_update() {
  engine::Text* text = nameText.get();
  if (!text) return;
  // Stays -1 when neither screen component is present, which clears the text.
  int index = -1;
  if (const auto* garage = game_object().get<game::VehicleSelection>())
    index = garage->currentVehicle;
  else if (const auto* guns = game_object().get<game::GunSelection>())
    index = guns->currentGun;
  // The sign is tested before the cast, since -1 as an unsigned size would be huge.
  text->text = index >= 0 && static_cast<std::size_t>(index) < names.size() ? names[static_cast<std::size_t>(index)]
                                                                             : std::string();
}

}  // namespace content
