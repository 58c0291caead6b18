/*
 * Builds the garage, the gun screen, the showroom and the loading overlay as object trees, with
 * their contents taken from the menu data. Each builder makes a hidden root, puts the frontend
 * component on it, then creates models and widgets and hands them to that component's fields, so
 * the component finds everything in place when the screen is opened. Garage and gun screen share
 * their common widgets through one helper, and the gun screen has to be built first because the
 * garage takes a reference to it. Buttons name their handlers as text, so renaming a handler means
 * changing the strings here too.
 */
#include "content/GarageScreens.h"

#include <memory>
#include <string>

#include "content/MenuData.h"
#include "content/SceneKit.h"
#include "content/ShelfCaption.h"
#include "content/ShowModels.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frontend/GunSelection.h"
#include "frontend/Rotate.h"
#include "frontend/ShelfScreen.h"
#include "frontend/VehicleSelection.h"
#include "frontend/VehicleSelection_Handler.h"
#include "frontend/splash/LoadingAd.h"
#include "frontend/tweens/BlinkingTweener.h"
#include "frontend/tweens/SpriteAnimationManager.h"
#include "frontend/tweens/TransformTweener.h"
#include "frontend/tweens/TweenManager3D.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::World;
using kit::button;
using kit::hidden;
using kit::shown;

// Degrees a second the turntables turn about their vertical axis.
constexpr float kTurntableSpeed = 30.0f;

// The screens' look: designed at 1920 x 1080 like the menu, over the 3D of their camera.
namespace look {
constexpr Vector2 kDesign{1920.0f, 1080.0f};
// The fourth number is the opacity; panels, badges and arrows stay below 1 so the 3D scene shows
// through them.
constexpr Color kPanel{0.05f, 0.08f, 0.16f, 0.78f};
constexpr Color kBadge{0.10f, 0.11f, 0.15f, 0.9f};
constexpr Color kTrack{0.2f, 0.22f, 0.28f, 1.0f};
constexpr Color kGold{1.0f, 0.82f, 0.20f};
constexpr Color kGreen{0.28f, 0.72f, 0.30f};
constexpr Color kOrange{1.0f, 0.55f, 0.10f};
constexpr Color kRed{0.86f, 0.26f, 0.24f};
constexpr Color kBlue{0.17f, 0.50f, 0.92f};
constexpr Color kArrow{0.12f, 0.16f, 0.26f, 0.85f};
// The garage's paint, one colour a vehicle in turn.
constexpr Color kPaints[] = {{0.85f, 0.12f, 0.1f, 1}, {0.95f, 0.6f, 0.1f, 1}, {0.15f, 0.4f, 0.8f, 1},
                             {0.1f, 0.6f, 0.35f, 1},  {0.9f, 0.85f, 0.2f, 1}, {0.6f, 0.3f, 0.8f, 1}};

// The object becomes a canvas of the design size over the whole window.
void canvas(GameObject& o) {
  o.add<engine::Canvas>();
  o.add<engine::RectTransform>().size = kDesign;
}

// Moves the pivot to the middle, so the offset leads to the element's centre and not to an edge:
// offset 110 from the bottom with a height of 120 covers 50 to 170.
engine::RectTransform& centred(GameObject& o, Vector2 anchor, Vector2 offset, Vector2 size) {
  auto& rt = kit::at(o, anchor, offset, size);
  rt.pivot = {0.5f, 0.5f};
  return rt;
}

void title(World& w, GameObject& screen, std::string text) {
  GameObject& o = w.create("Title", &screen);
  centred(o, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 100.0f});
  kit::label(o, std::move(text), 72, kGold);
}

// A message box across the top of the model, shown for a few seconds after a purchase.
void message(GameObject& o, Color color) {
  // The object must already have a child called "Text", since it is looked up and used at once;
  // shelf_parts creates it before coming here.
  centred(o, {0.5f, 1.0f}, {0.0f, -330.0f}, {900.0f, 140.0f});
  kit::paint(o, color);
  GameObject& text = *o.find_child("Text");
  kit::stretch(text);
  kit::label(text, {}, 52);
}

// Three rating rows: a name over a track that the screen's bar image fills.
engine::Image& rating(World& w, GameObject& panel, const char* row, const char* field, const char* caption, int index) {
  // Rows are 120 apart, counted from the top: index 2 puts its name at -310 and its track at -360.
  // A fourth row would begin at -430, below the garage's 400 high panel.
  GameObject& name = w.create(std::string(row) + "Label", &panel);
  kit::at(name, {0.0f, 1.0f}, {30.0f, -70.0f - 120.0f * static_cast<float>(index)}, {300.0f, 44.0f});
  kit::label(name, caption, 34, Color::white(), engine::Text::Alignment::MiddleLeft);
  GameObject& track = w.create(std::string(row) + "Bar", &panel);
  kit::at(track, {0.0f, 1.0f}, {30.0f, -120.0f - 120.0f * static_cast<float>(index)}, {300.0f, 36.0f});
  kit::paint(track, kTrack);
  // The bar is a child of the track and slightly smaller, so a rim of the track stays visible
  // around it even when it is full.
  engine::Image& bar = kit::image(w, field, &track, 0.0f);
  kit::stretch(bar.game_object(), {0, 0}, {1, 1}, 4.0f);
  kit::paint(bar.game_object(), kGold);
  return bar;
}

}  // namespace look

// What the garage and the gun screen have alike: buy and select, price and balance, the two
// messages, browsing, the menu's back button, the item's name and their own loading overlay.
void shelf_parts(World& w, game::ShelfScreen& screen, GameObject& self, const char* type, const ShelfObjects& shelf,
                 const char* back_call, std::vector<std::string> names) {
  using namespace look;
  // `type` must be the name of the component on `self`, because it becomes the first half of each
  // call: "VehicleSelection" gives "VehicleSelection.BuyPressed".
  const std::string t = std::string(type) + ".";
  screen.BuyBtn = &button(w, "BuyBtn", &self, self, {t + "BuyPressed"});
  screen.SelectBtn = &button(w, "SelectBtn", &self, self, {t + "SelectPressed"});
  screen.PriceText = &kit::text(w, "PriceText", &self);
  screen.TotalCoins = &kit::text(w, "TotalCoins", &self);
  // The boxes get their "Text" children here because message, further down, looks for them by that
  // name.
  screen.BuySuccessMsg = &hidden(w, "BuySuccessMsg", &self);
  kit::text(w, "Text", screen.BuySuccessMsg.get(), "Purchased!");
  screen.BuyFailMsg = &hidden(w, "BuyFailMsg", &self);
  kit::text(w, "Text", screen.BuyFailMsg.get(), "Not enough coins.");
  GameObject& next = button(w, "NextPressed", &self, self, {t + "NextPressed"}).game_object();
  GameObject& previous = button(w, "PreviousPressed", &self, self, {t + "PreviousPressed"}).game_object();
  // Back is handled by the menu controller, not by this screen. `back_call` serves twice, as the
  // button's name and as the handler: "SelectionBack" calls "Menus_Script_Handler.SelectionBack".
  GameObject& back =
      button(w, back_call, &self, shelf.menu_controller, {std::string("Menus_Script_Handler.") + back_call}).game_object();
  // The names must be in the same order as the items on the shelf, one for each, or the caption
  // would name the wrong model.
  auto& caption = self.add<ShelfCaption>();
  caption.names = std::move(names);
  caption.nameText = &kit::text(w, "nameText", &self);

  // From here on nothing new is made; the parts above are only placed and given their faces.
  kit::at(back, {0.0f, 1.0f}, {40.0f, -40.0f}, {200.0f, 100.0f});
  kit::face(back, kRed, "Back");
  GameObject& coins = screen.TotalCoins->game_object();
  kit::at(coins, {1.0f, 1.0f}, {-40.0f, -40.0f}, {340.0f, 100.0f});
  kit::paint(coins, kBadge);
  kit::label(coins, {}, 48, kGold);
  centred(caption.nameText->game_object(), {0.5f, 1.0f}, {0.0f, -170.0f}, {1100.0f, 90.0f});
  kit::label(caption.nameText->game_object(), {}, 60, Color::white());
  centred(previous, {0.5f, 0.5f}, {-480.0f, 0.0f}, {130.0f, 170.0f});
  kit::face(previous, kArrow, "<", 110);
  centred(next, {0.5f, 0.5f}, {480.0f, 0.0f}, {130.0f, 170.0f});
  kit::face(next, kArrow, ">", 110);
  GameObject& price = screen.PriceText->game_object();
  centred(price, {0.5f, 0.0f}, {0.0f, 110.0f}, {460.0f, 120.0f});
  kit::paint(price, kBadge);
  kit::label(price, {}, 60, kGold);
  // Buy, price and Select form one row with gaps of 40: Buy covers -590 to -270, the price -230 to
  // 230 and Select 270 to 590. Widening one means moving its neighbours.
  centred(screen.BuyBtn->game_object(), {0.5f, 0.0f}, {-430.0f, 110.0f}, {320.0f, 120.0f});
  kit::face(screen.BuyBtn->game_object(), kGreen, "Buy", 60);
  centred(screen.SelectBtn->game_object(), {0.5f, 0.0f}, {430.0f, 110.0f}, {320.0f, 120.0f});
  kit::face(screen.SelectBtn->game_object(), kOrange, "Select", 60);
  // Both boxes land on the same spot, which works because a purchase either succeeds or fails.
  message(*screen.BuySuccessMsg, kGreen);
  message(*screen.BuyFailMsg, kRed);
}

// Used for vehicles and guns alike, so both locks look the same and sit above the middle of the
// screen, over the model.
void lock_badge(GameObject& lock) {
  using namespace look;
  centred(lock, {0.5f, 0.5f}, {0.0f, 250.0f}, {320.0f, 90.0f});
  kit::face(lock, kRed.with_alpha(0.9f), "LOCKED", 48);
}

// Starts hidden because all models of a shelf stand on the same spot; shown together they would
// run into each other. At 30 degrees a second a full turn takes 12 seconds.
GameObject& model(World& w, std::string name, GameObject& parent) {
  GameObject& o = hidden(w, std::move(name), &parent);
  auto& turntable = o.add<game::Rotate>();
  turntable.rot_y = kTurntableSpeed;
  return o;
}

// SelectionCamera looks down at the stand, in a dim studio of its own.
void studio_camera(GameObject& camera) {
  camera.transform().set_position({0.0f, 2.6f, -7.8f});
  // Has to follow the position, since the direction is worked out from where the camera stands. It
  // drops 1.7 over a distance of 7.8, a tilt of about 12 degrees.
  camera.transform().look_at({0.0f, 0.9f, 0.0f});
  auto sky = std::make_shared<engine::Material>("Skybox/Procedural", "GarageStudio");
  sky->set_color("_SkyTint", {0.12f, 0.16f, 0.26f, 1});
  sky->set_color("_GroundColor", {0.05f, 0.06f, 0.09f, 1});
  // A camera that already has a skybox keeps it, so calling this again does not add a second one;
  // the new material is then simply dropped.
  if (!camera.get<engine::Skybox>()) camera.add<engine::Skybox>().material = sky;
}

}  // namespace

// Works in two settings: under a screen it fills that screen, and with a null parent it is a root
// of its own. It starts hidden in both.
GameObject& build_loading_overlay(World& w, GameObject* parent) {
  GameObject& o = hidden(w, "loadingScreenObject", parent);
  o.add<game::LoadingAd>();
  auto& spinner = kit::image(w, "Spinner", &o);
  auto& frames = spinner.game_object().add<game::SpriteAnimationManager>();
  frames.sprites = {"loading_0", "loading_1", "loading_2", "loading_3"};
  frames.speed = 4.0f;
  // The spinner turns, in real time, so it turns while a load holds the game.
  auto& turn = spinner.game_object().add<game::TweenLibraries::TransformTweener>();
  turn.tweenType = game::TweenLibraries::TweenType::Rotation;
  turn.endVector = engine::Vector3{0.0f, 0.0f, -90.0f};  // a square looks the same each quarter turn
  // At 0.3 seconds a quarter, the spinner seems to go round once in 1.2 seconds.
  turn.duration = 0.3f;
  turn.isLoop = true;
  kit::text(w, "Hint", &o, "Loading...").game_object().add<game::BlinkingTweener>().isLoop = true;
  // A root has no canvas above it to be laid out in, so it gets its own; a child uses the canvas
  // of its screen and only stretches over it.
  if (parent)
    kit::stretch(o);
  else
    look::canvas(o);
  // Fully opaque, so the screen underneath does not show while loading.
  kit::paint(o, {0.04f, 0.06f, 0.12f, 1.0f});
  look::centred(spinner.game_object(), {0.5f, 0.5f}, {0.0f, 60.0f}, {120.0f, 120.0f});
  kit::paint(spinner.game_object(), look::kGold);
  GameObject& hint = *o.find_child("Hint");
  look::centred(hint, {0.5f, 0.5f}, {0.0f, -100.0f}, {800.0f, 80.0f});
  kit::label(hint, {}, 48);
  return o;
}

// Returns the hidden root; showing it is up to the caller. `guns` is the finished gun screen,
// which the garage keeps a pointer to.
GameObject& build_garage(World& w, const MenuData& data, const ShelfObjects& shelf, GameObject& guns) {
  GameObject& self = hidden(w, "SelectionMenu", nullptr);
  look::canvas(self);
  auto& garage = self.add<game::VehicleSelection>();
  models::light(w, self, 40.0f, 30.0f, 0.9f);
  models::stand(w, self, 3.2f, {0.28f, 0.3f, 0.36f, 1});
  GameObject& models_holder = shown(w, "vehiclesGO", &self);
  garage.vehiclesGO = &models_holder;
  // The vehicles drop onto the turntable each time the garage opens.
  auto& drop = models_holder.add<game::Vovedo::TweenManager3D>();
  drop.startY = 3.0f;
  drop.endY = 0.0f;
  drop.duration = 0.8f;
  drop.ease = engine::Ease::OutBounce;
  std::vector<std::string> names;
  // Vehicle i is entry i in every list filled here: model, price, three ratings and name. Each
  // pass must add to all of them, or the later entries slip out of step.
  for (std::size_t i = 0; i < data.garage.size(); ++i) {
    const MenuData::Vehicle& v = data.garage[i];
    GameObject& m = model(w, kit::entry("vehicles", i), models_holder);
    // The six paints repeat, so vehicle 6 has the colour of vehicle 0.
    models::vehicle(w, m, v.kind, look::kPaints[i % std::size(look::kPaints)]);
    // Seen three-quarters from the front as it first appears.
    m.transform().set_local_euler_angles({0.0f, 215.0f, 0.0f});
    garage.vehicles.emplace_back(&m);
    garage.Prices.push_back(v.price);
    garage.accelerationValue.push_back(v.acceleration);
    garage.HealthValue.push_back(v.health);
    garage.SpeedValue.push_back(v.speed);
    // A vehicle without a name is numbered from one: the entry at index 2 becomes "Vehicle 3".
    names.push_back(v.name.empty() ? "Vehicle " + std::to_string(i + 1) : v.name);
  }
  look::title(w, self, "GARAGE");
  garage.vehicleLock = &hidden(w, "vehicleLock", &self);
  lock_badge(*garage.vehicleLock);
  GameObject& ratings = w.create("Ratings", &self);
  // With the pivot halfway up the left edge, the panel is centred vertically, reaching 200 above
  // and 200 below the middle.
  kit::at(ratings, {0.0f, 0.5f}, {40.0f, 0.0f}, {360.0f, 400.0f}).pivot = {0.0f, 0.5f};
  kit::paint(ratings, look::kPanel);
  garage.acceleration = &look::rating(w, ratings, "Acceleration", "acceleration", "Acceleration", 0);
  garage.Health = &look::rating(w, ratings, "Health", "Health", "Health", 1);
  garage.Speed = &look::rating(w, ratings, "Speed", "Speed", "Top speed", 2);
  garage.gunSelection = &guns;
  garage.gunSelectionCamera = &shelf.camera;
  // The shared camera is set up here and not in build_gun_screen, so the gun screen relies on the
  // garage being built as well for this view.
  studio_camera(shelf.camera);
  // Comes after the loop because it takes the names over; the local list must not be read after
  // this.
  shelf_parts(w, garage, self, "VehicleSelection", shelf, "SelectionBack", std::move(names));
  garage.loadingScreenObject = &build_loading_overlay(w, &self);
  return self;
}

// Follows the garage's pattern without ratings or the drop. It leaves the camera alone and does
// not need the garage to exist yet.
GameObject& build_gun_screen(World& w, const MenuData& data, const ShelfObjects& shelf) {
  GameObject& self = hidden(w, "GunSelectionScreen", nullptr);
  look::canvas(self);
  auto& screen = self.add<game::GunSelection>();
  models::light(w, self, 35.0f, 20.0f, 0.95f);
  models::stand(w, self, 2.2f, {0.3f, 0.26f, 0.24f, 1});
  GameObject& models_holder = shown(w, "gunsGO", &self);
  screen.gunsGO = &models_holder;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < data.guns.size(); ++i) {
    // Model, price and name of gun i share index i, so all three lists must grow together.
    GameObject& m = model(w, kit::entry("guns", i), models_holder);
    models::gun(w, m, data.guns[i].kind);
    // Held up over the stand, large enough to read from the camera.
    m.transform().set_local_position({0.0f, 1.5f, 0.0f});
    // Scales the model's root, so every part of the gun grows with it and keeps its proportions.
    m.transform().set_local_scale(engine::Vector3{2.2f});
    screen.guns.emplace_back(&m);
    screen.Prices.push_back(data.guns[i].price);
    names.push_back(data.guns[i].name.empty() ? "Gun " + std::to_string(i + 1) : data.guns[i].name);
  }
  look::title(w, self, "GUNS");
  screen.gunLock = &hidden(w, "gunLock", &self);
  lock_badge(*screen.gunLock);
  shelf_parts(w, screen, self, "GunSelection", shelf, "GunSelectionBack", std::move(names));
  screen.loadingScreenObject = &build_loading_overlay(w, &self);
  return self;
}

// `showroom_z` decides everything here: there is one car for each entry, and the same list tells
// the handler where the camera may stop, so stop i faces car i.
GameObject& build_showroom(World& w, const MenuData& data) {
  using namespace look;
  GameObject& self = hidden(w, "vehicleSelectionObject", nullptr);
  canvas(self);
  auto& h = self.add<game::VehicleSelection_Handler>();
  h.vehicleSelectionObject = &self;
  h.cameraLookAt_ZAxis = data.showroom_z;
  h.showStats = data.showroom_stats;
  // front() on an empty vector is undefined, so a showroom without cars puts its camera at z 0.
  const float first_z = data.showroom_z.empty() ? 0.0f : data.showroom_z.front();
  GameObject& cam = shown(w, "vehicleSelection_Cam", &self);
  // Beside the row of cars, looking across the street at them; it slides along z.
  cam.add<engine::Camera>().depth = 1.0f;
  // Camera and target share the same z, so the view runs straight across the row. The position is
  // local but look_at takes a world point; the two agree as long as the root stays at the origin.
  cam.transform().set_local_position({10.0f, 2.6f, first_z});
  cam.transform().look_at({0.0f, 0.9f, first_z});
  h.vehicleSelection_Cam = &cam;
  models::light(w, self, 45.0f, -60.0f, 0.9f);
  models::ground(w, self, 300.0f, {0.4f, 0.5f, 0.36f, 1});
  const char* kinds[] = {"car", "car", "truck"};
  GameObject& row = shown(w, "Cars", &self);
  for (std::size_t i = 0; i < data.showroom_z.size(); ++i) {
    GameObject& car = w.create("Car" + std::to_string(i), &row);
    car.transform().set_local_position({0.0f, 0.0f, data.showroom_z[i]});
    car.transform().set_local_euler_angles({0.0f, 60.0f, 0.0f});
    // Kinds repeat every three cars, so indices 2 and 5 are trucks. The paints start two further
    // on than in the garage: car 0 gets paint 2, and car 4 wraps round to paint 0.
    models::vehicle(w, car, kinds[i % std::size(kinds)], kPaints[(i + 2) % std::size(kPaints)]);
  }

  const std::string t = "VehicleSelection_Handler.";
  // Both arrows call the same handler; the word after the space, Left or Right, tells them apart.
  h.leftButton = &button(w, "leftButton", &self, self, {t + "SelectionButtonEvent Left"}).game_object();
  h.rightButton = &button(w, "rightButton", &self, self, {t + "SelectionButtonEvent Right"}).game_object();
  h.selectButton = &button(w, "selectButton", &self, self, {t + "selectCurrentCar"}).game_object();
  h.unlockButton = &button(w, "unlockButton", &self, self, {t + "unlockCar"}).game_object();
  GameObject& locked = hidden(w, "carLocked", &self);
  kit::text(w, "Price", &locked);  // the price label is the locked panel's first child
  h.carLocked = &locked;
  GameObject& poor = hidden(w, "insufficientCoins", &self);
  kit::text(w, "Text", &poor, "Not enough coins. Visit the store?");
  // The buttons sit inside the panel, but their calls go to `self`, because that is where the
  // handler component is.
  button(w, "openStore", &poor, self, {t + "openStore"});
  button(w, "notOpenStore", &poor, self, {t + "notOpenStore"});
  h.insufficientCoins = &poor;
  h.videoCoins = &shown(w, "videoCoins", &self);
  h.unlockCarsOnly = &shown(w, "unlockCarsOnly", &self);
  h.coinBar = &shown(w, "coinBar", &self);
  // A second pass over the same list adds the panels, so stats, colour picker and rev object i
  // belong to car i.
  for (std::size_t i = 0; i < data.showroom_z.size(); ++i) {
    GameObject& stats = hidden(w, kit::entry("vehicleStats", i), &self);
    kit::at(stats, {0.0f, 0.5f}, {40.0f, 0.0f}, {460.0f, 300.0f}).pivot = {0.0f, 0.5f};
    kit::paint(stats, kPanel);
    // The bars are drawn as text and come from the index, not from the menu data: car 0 shows four
    // strokes of speed and six of grip, car 3 seven and six.
    kit::label(stats, "Car " + std::to_string(i + 1) + "\nSpeed " + std::string(4 + i, '|') + "\nGrip " +
                          std::string(6 - (i % 3), '|'),
               40, Color::white(), engine::Text::Alignment::MiddleCenter);
    h.vehicleStats.emplace_back(&stats);
    GameObject& picker = hidden(w, kit::entry("colorPicker", i), &self);
    centred(picker, {0.5f, 0.0f}, {0.0f, 260.0f}, {620.0f, 100.0f});
    kit::paint(picker, kPanel);
    // Five swatches 120 apart, centred at -240 to 240. Each is 90 wide, so the row ends at 285,
    // inside the picker's half width of 310. The loop indexes the paints directly, so there must
    // be at least five; the sixth is not offered.
    for (std::size_t c = 0; c < 5; ++c) {
      GameObject& swatch = w.create("Swatch" + std::to_string(c), &picker);
      centred(swatch, {0.5f, 0.5f}, {-240.0f + 120.0f * static_cast<float>(c), 0.0f}, {90.0f, 70.0f});
      kit::paint(swatch, kPaints[c]);
    }
    h.colorPicker.emplace_back(&picker);
    h.vehicleRev.emplace_back(&hidden(w, kit::entry("vehicleRev", i), &self));
  }
  // Two backdrops, both hidden at first, each with a sky of its own below. The skies are not put
  // on a camera here; the handler only receives them.
  GameObject& city = hidden(w, "City", &self);
  models::city(w, city);
  h.City = &city;
  GameObject& hills = hidden(w, "mountains", &self);
  models::mountains(w, hills);
  h.mountains = &hills;
  h.citySkybox = std::make_shared<engine::Material>("Skybox", "citySkybox");
  h.citySkybox->set_color("_SkyTint", {0.55f, 0.62f, 0.75f, 1});
  h.citySkybox->set_color("_GroundColor", {0.45f, 0.45f, 0.45f, 1});
  h.MountainSkybox = std::make_shared<engine::Material>("Skybox", "MountainSkybox");
  h.MountainSkybox->set_color("_SkyTint", {0.2f, 0.5f, 0.95f, 1});
  h.MountainSkybox->set_color("_GroundColor", {0.5f, 0.6f, 0.45f, 1});
  GameObject& back = button(w, "backVehicleSelection", &self, self, {t + "backVehicleSelection"}).game_object();

  // As in shelf_parts, the widgets exist by now and the rest mainly places and paints them.
  GameObject& title_text = w.create("Title", &self);
  centred(title_text, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 100.0f});
  kit::label(title_text, "SHOWROOM", 72, kGold);
  kit::at(back, {0.0f, 1.0f}, {40.0f, -40.0f}, {200.0f, 100.0f});
  kit::face(back, kRed, "Back");
  // Further in than the right arrow to clear the stats panel, which covers 40 to 500 from the left
  // edge; the arrow begins at 640 - 65 = 575.
  centred(*h.leftButton, {0.0f, 0.5f}, {640.0f, -120.0f}, {130.0f, 170.0f});
  kit::face(*h.leftButton, kArrow, "<", 110);
  centred(*h.rightButton, {1.0f, 0.5f}, {-120.0f, -120.0f}, {130.0f, 170.0f});
  kit::face(*h.rightButton, kArrow, ">", 110);
  centred(*h.selectButton, {0.5f, 0.0f}, {300.0f, 110.0f}, {320.0f, 120.0f});
  kit::face(*h.selectButton, kOrange, "Select", 60);
  // Exactly where Select is, so the two are meant to be shown in turn, not together.
  centred(*h.unlockButton, {0.5f, 0.0f}, {300.0f, 110.0f}, {320.0f, 120.0f});
  kit::face(*h.unlockButton, kGreen, "Unlock", 60);
  // Ends at x 10, left of the Unlock button that begins at 140, so the price can be read beside
  // it.
  centred(locked, {0.5f, 0.0f}, {-200.0f, 110.0f}, {420.0f, 120.0f});
  kit::paint(locked, kBadge);
  GameObject& price = *locked.find_child("Price");
  kit::stretch(price);
  kit::label(price, {}, 56, kGold);
  centred(poor, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 420.0f});
  kit::paint(poor, {0.09f, 0.13f, 0.26f, 0.97f});
  GameObject& poor_text = *poor.find_child("Text");
  kit::at(poor_text, {0.5f, 1.0f}, {0.0f, -60.0f}, {900.0f, 160.0f}).pivot = {0.5f, 1.0f};
  kit::label(poor_text, {}, 48);
  // Found by the names given when they were made. The result is used without a check, so a rename
  // has to be made in both places.
  centred(*poor.find_child("openStore"), {0.5f, 0.0f}, {-200.0f, 90.0f}, {320.0f, 110.0f});
  kit::face(*poor.find_child("openStore"), kGreen, "Store", 48);
  centred(*poor.find_child("notOpenStore"), {0.5f, 0.0f}, {200.0f, 90.0f}, {320.0f, 110.0f});
  kit::face(*poor.find_child("notOpenStore"), kRed, "Not now", 48);
  centred(*h.videoCoins, {1.0f, 0.0f}, {-230.0f, 300.0f}, {360.0f, 100.0f});
  kit::face(*h.videoCoins, kBlue, "Free coins", 44);
  // Mirrors the free coins button: both centres are 230 from their side of the screen, which
  // leaves 50 between the button and the edge.
  centred(*h.unlockCarsOnly, {0.0f, 0.0f}, {230.0f, 300.0f}, {360.0f, 100.0f});
  kit::face(*h.unlockCarsOnly, kBlue, "Unlock all cars", 36);
  kit::at(*h.coinBar, {1.0f, 1.0f}, {-40.0f, -40.0f}, {340.0f, 100.0f});
  kit::face(*h.coinBar, kBadge, "Coins", 44);
  return self;
}

}  // namespace content
