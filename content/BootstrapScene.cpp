#include "content/BootstrapScene.h"

#include <string>

#include "content/SceneKit.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/rateus/EmptyStarModel.h"
#include "frontend/rateus/RateUSManager.h"
#include "frontend/rateus/RateUsOrientationManager.h"
#include "revora/NoInternetDialog.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;

constexpr int kStars = 5;

// Each layout of the no-connection dialog: its retry and quit buttons.
void no_internet_buttons(World& w, GameObject& dialog, GameObject& layout) {
  kit::button(w, "Retry", &layout, dialog, {"NoInternetDialog.retry"});
  kit::button(w, "Quit", &layout, dialog, {"NoInternetDialog.quite"});
  kit::text(w, "Message", &layout, "No internet connection. Connect and retry.");
}

// One layout of the rate-us dialog: five empty star buttons, the filled stars over them, the
// lower button ("Not Now" / "Submit") with its label and the close button.
GameObject& rate_us_layout(World& w, std::string name, GameObject& dialog) {
  GameObject& layout = kit::hidden(w, std::move(name), &dialog);
  auto& manager = layout.add<game::RateUSManager>();
  manager.parentObj = &dialog;
  for (int i = 0; i < kStars; ++i) {
    GameObject& star = w.create("EmptyStar" + std::to_string(i + 1), &layout);
    star.add<engine::Button>();
    auto& model = star.add<game::EmptyStarModel>();
    model.manager = &manager;
    model.currentIndex = i + 1;
  }
  for (int i = 0; i < kStars; ++i)
    manager.filledStars.emplace_back(&kit::hidden(w, kit::entry("filledStars", static_cast<std::size_t>(i)), &layout));
  GameObject& lower = w.create("NotNowBtn", &layout);
  manager.NotNowBtn = &lower.add<engine::Button>();
  manager.NotNowButtonTxt = &kit::text(w, "NotNowButtonTxt", &lower, std::string(game::RateUSManager::kNotNow));
  manager.CloseBtn = &w.create("CloseBtn", &layout).add<engine::Button>();
  return layout;
}

}  // namespace

void build_bootstrap_scene(World& world) {
  // The builder names this scene and the next one on the facade from the build list.
  revora::Revora& facade = revora::build_revora(world);
  if (GameObject* dialog = facade.NoInternetDialog.get())
    if (auto* d = dialog->get<revora::NoInternetDialog>())
      for (GameObject* layout : {d->landscape.get(), d->portrait.get()})
        if (layout) no_internet_buttons(world, *dialog, *layout);
  if (GameObject* dialog = facade.RateUsDialog.get()) {
    auto& orientation = dialog->add<game::RateUsOrientationManager>();
    orientation.LandscapeDialog = &rate_us_layout(world, "LandscapeDialog", *dialog);
    orientation.PortraitDialog = &rate_us_layout(world, "PortraitDialog", *dialog);
  }
}

}  // namespace content
