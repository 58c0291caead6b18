/*
 * Drives operations and fields by name and by text, the way scene data, scripts and an inspector
 * do, and checks both the results and the logged refusals. Test classes register through
 * namespace-scope objects; the fixture then builds a small world around one controller, whose
 * operations record themselves in a list. Calls travel two ways: bind parses a text and attaches
 * it to a button, which runs it on a press, while a Target calls, reads or writes at once. The
 * registry is shared by the process, so the test that provokes registration mistakes must leave
 * the existing entries usable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/BoundCall.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/text/ExactText.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// Has no registered names, so its field reads and writes as a number: writing -1 to mode gives
// Challenge.
enum class Mode { Level = 0, Free = 1, Challenge = -1 };
// A placement-like enumeration with names.
enum class Spot { Home = 0, Garage = 1, Store = 2 };
// A name's index must equal its enumerator's value: Store is 2 and stands third, so the text Store
// becomes 2 and the value 1 reads as Garage. Reordering one list alone would shift the meaning of
// the texts.
constexpr std::array<std::string_view, 3> kSpotNames = {"Home", "Garage", "Store"};

}  // namespace

// Sits outside the unnamed namespace because a specialization must be declared in a namespace that
// encloses engine. It also has to come before the registration below, which uses Spot as an
// argument and as a field.
template <>
struct engine::EnumNames<Spot> : engine::NamesIn<kSpotNames> {};

namespace {

// A menu controller as game code writes one: operations of every argument kind and fields of
// every kind of value, registered below the way game classes register.
struct LevelMenu : Behaviour<LevelMenu> {
  // One entry per operation run, in order, with the arguments as they arrived. Comparing the whole
  // list therefore also catches a call that ran twice or should not have run.
  std::vector<std::string> calls;

  bool inLevelSelection = false;
  int selectedLevel = 1;
  // Unsigned 32 bits: the text 4294967295 fits, and -1 is refused instead of wrapping to that same
  // value.
  std::uint32_t mask = 7;
  Mode mode = Mode::Level;
  float ScrolViewInitPosX = 0.0f;
  double ltv = 0.0;
  std::string aboutUs_text = "About";
  Vector2 offset{0.0f};
  Vector3 spawn{0.0f};
  Color tint = Color::white();
  Ref<GameObject> levelParent;
  Ref<Text> Coins;

  void playButton() { calls.push_back("playButton"); }
  void PlayLevel(int level) { calls.push_back("PlayLevel " + std::to_string(level)); }
  void changeQuality_Settings(int level) { calls.push_back("changeQuality_Settings " + std::to_string(level)); }
  void aboutUsDialoug(bool show) { calls.push_back(std::string("aboutUsDialoug ") + (show ? "on" : "off")); }
  void SetSpeed(float s) { calls.push_back("SetSpeed " + std::to_string(s)); }
  // The brackets make the ends of the text visible: the blanks around it are gone by the time it
  // arrives, and a call without an argument shows as [].
  void ShowMessage(const std::string& m) { calls.push_back("ShowMessage [" + m + "]"); }
  // Reads the name without a null check: a path that finds no object is refused at binding, and a
  // press after the panel is destroyed makes no call.
  void Open(GameObject* panel) { calls.push_back("Open " + panel->name()); }
  void ShowCoins(Text& label) { calls.push_back("ShowCoins " + label.text); }
  void GoTo(Spot s) { calls.push_back("GoTo " + std::to_string(static_cast<int>(s))); }
  // Shows how one text is split over several arguments: in "Garage 3 1 2.5 -3" the first two words
  // fill s and level, and the last argument takes the three numbers left, giving 1, 3 and (1, 2.5,
  // -3).
  void Place(Spot s, int level, Vector3 at) {
    calls.push_back("Place " + std::to_string(static_cast<int>(s)) + " " + std::to_string(level) + " " +
                    text::of(at.x) + "," + text::of(at.y) + "," + text::of(at.z));
  }
  // A text in last place takes the rest with its inner blanks: "2  Long road home " gives level 2
  // and one label of three words.
  void Name(int level, std::string_view label) {
    calls.push_back("Name " + std::to_string(level) + " [" + std::string(label) + "]");
  }
  Spot spot = Spot::Home;
  bool isReady() const { return true; }
};

// Built during static initialization, so the tests find the class by name without a setup step.
// The strings are the names that calls, fields and error messages use; the argument kinds come
// from the member's own signature.
const Registration<LevelMenu> level_menu("LevelMenu", [](auto& t) {
  t.op("playButton", &LevelMenu::playButton)
      .op("PlayLevel", &LevelMenu::PlayLevel)
      .op("changeQuality_Settings", &LevelMenu::changeQuality_Settings)
      .op("aboutUsDialoug", &LevelMenu::aboutUsDialoug)
      .op("SetSpeed", &LevelMenu::SetSpeed)
      .op("ShowMessage", &LevelMenu::ShowMessage)
      .op("Open", &LevelMenu::Open)
      .op("ShowCoins", &LevelMenu::ShowCoins)
      .op("GoTo", &LevelMenu::GoTo)
      .op("Place", &LevelMenu::Place)
      .op("Name", &LevelMenu::Name)
      .field("spot", &LevelMenu::spot)
      .op("Reset", [](LevelMenu& m) { m.calls.push_back("Reset"); })
      .field("inLevelSelection", &LevelMenu::inLevelSelection)
      .field("selectedLevel", &LevelMenu::selectedLevel)
      .field("mask", &LevelMenu::mask)
      .field("mode", &LevelMenu::mode)
      .field("ScrolViewInitPosX", &LevelMenu::ScrolViewInitPosX)
      .field("ltv", &LevelMenu::ltv)
      .field("aboutUs_text", &LevelMenu::aboutUs_text)
      .field("offset", &LevelMenu::offset)
      .field("spawn", &LevelMenu::spawn)
      .field("tint", &LevelMenu::tint)
      .field("levelParent", &LevelMenu::levelParent)
      .field("Coins", &LevelMenu::Coins)
      .read_only("isReady", &LevelMenu::isReady);
});

// A second class with an operation of the same name, to show how a call picks its component.
struct Pauser : Behaviour<Pauser> {
  int resets = 0;
  void Reset() { ++resets; }
};
// On an object that also has a LevelMenu added earlier, a bare Reset goes to the menu. Reaching
// this one takes the form Pauser.Reset, or a bind to the component itself.
const Registration<Pauser> pauser("Pauser", [](auto& t) { t.op("Reset", &Pauser::Reset); });

// The smallest menu: a canvas with a controller, a play button, a panel and a coin label.
struct Menu : ::testing::Test {
  // Must stay the first member: the references below are initialized from it in declaration order,
  // and destruction runs in reverse, so the world goes last.
  World world;
  GameObject& canvas = world.create("Canvas");
  LevelMenu& menu = canvas.add<LevelMenu>();
  GameObject& play = world.create("Play", &canvas);
  Button& button = play.add<Button>();
  GameObject& panel = world.create("Settings", &canvas);
  GameObject& coins = world.create("Coins", &canvas);
  Text& coin_text = coins.add<Text>();

  Menu() {
    coin_text.text = "1000";
    panel.set_active(false);
  }
  // Looks for the fragment in lines of level Error only, so the same text logged at another level
  // does not count. The search covers every line since the last clear.
  bool has_error(const std::string& fragment) {
    const auto& lines = world.log().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos; });
  }
};

TEST_F(Menu, AButtonBoundByNamePressesIntoItsOperationWithItsArgument) {
  const struct {
    const char* call;
    const char* expected;
  } cases[] = {
      {"playButton", "playButton"},
      {"PlayLevel 4", "PlayLevel 4"},
      {"changeQuality_Settings 2", "changeQuality_Settings 2"},
      {"LevelMenu.PlayLevel -1", "PlayLevel -1"},
      {"aboutUsDialoug True", "aboutUsDialoug on"},
      {"aboutUsDialoug false", "aboutUsDialoug off"},
      {"SetSpeed 0.5", "SetSpeed 0.500000"},
      {"ShowMessage  Not enough coins! ", "ShowMessage [Not enough coins!]"},
      {"ShowMessage", "ShowMessage []"},
      {"Open Canvas/Settings", "Open Settings"},  // inactive objects are found by path too
      {"ShowCoins Canvas/Coins", "ShowCoins 1000"},
      {"Reset", "Reset"},                                 // the first component with the operation
      {"GoTo Store", "GoTo 2"},                           // a named enumeration by name
      {"GoTo 1", "GoTo 1"},                               // or by number
      {"GoTo 42", "GoTo 42"},                             // any number it can hold
      {"Place Garage 3 1 2.5 -3", "Place 1 3 1,2.5,-3"},  // several: the last takes the rest
      {"Name 2  Long road home ", "Name 2 [Long road home]"},
  };
  for (const auto& c : cases) {
    // A fresh button per case keeps earlier bindings out of the press, because bind adds to a
    // button's calls and does not replace them.
    Button& b = world.create(std::string("Button for ") + c.call, &canvas).add<Button>();
    ASSERT_TRUE(bind(b, canvas, c.call)) << c.call;
    menu.calls.clear();
    EXPECT_TRUE(b.press());
    EXPECT_EQ(menu.calls, std::vector<std::string>{c.expected}) << c.call;
  }
  EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(Menu, ABoundCallNamesItsTargetClassAndRuns) {
  // Comes after LevelMenu on the same object, which is why the first bind needs the class name.
  Pauser& p = canvas.add<Pauser>();
  ASSERT_TRUE(bind(button, canvas, "Pauser.Reset"));
  ASSERT_TRUE(bind(button, p, "Reset"));
  ASSERT_TRUE(bind(button, menu, "PlayLevel 7"));
  ASSERT_TRUE(bind(button, "Canvas", "LevelMenu.changeQuality_Settings 3"));  // as scene data says
  EXPECT_EQ(bound_calls(button), (std::vector<std::string>{"Pauser.Reset", "Pauser.Reset", "LevelMenu.PlayLevel 7",
                                                           "LevelMenu.changeQuality_Settings 3"}));
  button.press();
  EXPECT_EQ(p.resets, 2);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"PlayLevel 7", "changeQuality_Settings 3"}));

  // A closing button hides its own dialog through the object's own operation.
  panel.set_active(true);
  Button& close = world.create("Close", &panel).add<Button>();
  ASSERT_TRUE(bind(close, panel, "GameObject.set_active false"));
  close.press();
  EXPECT_FALSE(panel.active_self());
}

// A refusal happens while binding and names what the argument should be. Range counts as well as
// form: 99999999999 is above the int limit of 2147483647, and 4.5 is refused, not rounded. Names
// are case-sensitive, so home does not match Home.
TEST_F(Menu, AnUnknownNameOrABadArgumentIsReportedWhenBound) {
  const struct {
    const char* call;
    const char* logged;
  } cases[] = {
      {"PlayLevl 4", "Button 'Play' cannot bind 'PlayLevl 4': no operation 'PlayLevl' on 'Canvas'"},
      {"PlayLevel four", "LevelMenu.PlayLevel takes a whole number, not 'four'"},
      {"PlayLevel", "LevelMenu.PlayLevel takes a whole number, not ''"},
      {"PlayLevel 4.5", "takes a whole number, not '4.5'"},
      {"PlayLevel 99999999999", "takes a whole number, not '99999999999'"},
      {"aboutUsDialoug yes", "LevelMenu.aboutUsDialoug takes True or False, not 'yes'"},
      {"SetSpeed fast", "LevelMenu.SetSpeed takes a number, not 'fast'"},
      {"SetSpeed nan", "takes a number, not 'nan'"},
      {"playButton 3", "LevelMenu.playButton takes no argument, not '3'"},
      {"Open Canvas/Nowhere", "LevelMenu.Open takes the path of an object, not 'Canvas/Nowhere'"},
      {"ShowCoins Canvas/Play", "LevelMenu.ShowCoins takes the path of an object with Text, not 'Canvas/Play'"},
      {"GoTo Shop", "LevelMenu.GoTo takes Home|Garage|Store or its number, not 'Shop'"},
      {"GoTo home", "takes Home|Garage|Store or its number, not 'home'"},
      {"Place Home 3",
       "LevelMenu.Place takes 3 arguments: Home|Garage|Store or its number, then a whole number, "
       "then three numbers, not 'Home 3'"},
      {"Place Home 3 1 2", "not 'Home 3 1 2'"},
      {"Place Home x 1 2 3", "not 'Home x 1 2 3'"},
      {"Shop.Open", "no class 'Shop' is registered"},
      {"Camera.render", "'Canvas' has no Camera"},
      {"LevelMenu.fly", "LevelMenu has no operation 'fly'"},
      {"", "no operation named in ''"},
  };
  for (const auto& c : cases) {
    // Drops the refusal of the case before, so that a match can only come from this bind.
    world.log().clear();
    EXPECT_FALSE(bind(button, canvas, c.call)) << c.call;
    EXPECT_TRUE(has_error(c.logged)) << c.call << " -> " << (world.log().lines().empty() ? "" : world.log().lines().back().text);
  }
  EXPECT_FALSE(bind(button, "Canvas/Nowhere", "PlayLevel 4"));
  EXPECT_TRUE(has_error("Button 'Play' cannot bind 'PlayLevel 4': no object at 'Canvas/Nowhere'"));
  // A refused bind must add nothing: after the table and the bad path the button still has no
  // listener, and the press below reaches no operation.
  EXPECT_EQ(button.on_click.count(), 0u) << "nothing bound";
  EXPECT_TRUE(bound_calls(button).empty());
  button.press();
  EXPECT_TRUE(menu.calls.empty());
}

// What a session script or the inspector does: call by name on a part of an object.
TEST_F(Menu, ATargetCallsItsOperationsByName) {
  Target t = *Target::on(canvas, "LevelMenu");
  EXPECT_TRUE(t.call("PlayLevel", "12"));
  EXPECT_TRUE(t.call("playButton"));
  // A bad argument is refused before the operation runs, so the list below holds just the two good
  // calls.
  EXPECT_FALSE(t.call("PlayLevel", "twelve"));
  EXPECT_TRUE(has_error("Operation 'PlayLevel' of LevelMenu on 'Canvas' refused 'twelve': it takes a whole number"));
  EXPECT_FALSE(t.call("Fly"));
  EXPECT_TRUE(has_error("LevelMenu on 'Canvas' has no operation 'Fly'"));
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"PlayLevel 12", "playButton"}));
  EXPECT_TRUE(Target::on(play, "Button")->call("press"));
  EXPECT_FALSE(Target::on(play, "LevelMenu")) << "no such component there";
}

// Two ways a bound call can go stale: its target is destroyed, or the object named by its argument
// is. Both texts were good when bound, so only the press can notice.
TEST_F(Menu, APressAfterTheTargetIsGoneLogsAndCallsNothing) {
  GameObject& other = world.create("Other");
  LevelMenu& other_menu = other.add<LevelMenu>();
  ASSERT_TRUE(bind(button, other, "PlayLevel 3"));
  ASSERT_TRUE(bind(button, menu, "Open Canvas/Settings"));
  world.destroy_immediate(other);
  world.destroy_immediate(panel);
  (void)other_menu;
  // True means the button accepted the press, not that a call ran: here both calls are skipped and
  // logged.
  EXPECT_TRUE(button.press());
  EXPECT_TRUE(has_error("Cannot call LevelMenu.PlayLevel 3: its target is gone"));
  EXPECT_TRUE(has_error("Cannot call LevelMenu.Open Canvas/Settings: the object of its argument is gone"));
  EXPECT_TRUE(menu.calls.empty());
}

// Each row reads the old text, writes a new one and reads it back in normal form: true comes back
// as True, and blanks and tabs between numbers shrink to one space. Plain text is kept exactly,
// with its trailing blank. The rows share one menu, so their order matters: spot goes from Home to
// Store to Garage to 7, each row starting where the last ended.
TEST_F(Menu, FieldsReadAndWriteAsTextForEveryKindOfValue) {
  Target t = *Target::of(menu);
  const struct {
    const char* field;
    const char* initial;
    const char* written;
    const char* read_back;
  } cases[] = {
      {"inLevelSelection", "False", "true", "True"},
      {"selectedLevel", "1", "-12", "-12"},
      {"mask", "7", "4294967295", "4294967295"},
      {"mode", "0", "-1", "-1"},
      {"ScrolViewInitPosX", "0", "-412.5", "-412.5"},
      {"ltv", "0", "0.012", "0.012"},
      {"aboutUs_text", "About", "Made by us ", "Made by us "},
      {"offset", "0 0", "  1.5\t-2 ", "1.5 -2"},
      {"spawn", "0 0 0", "1 2.25 -3", "1 2.25 -3"},
      {"tint", "1 1 1 1", "1 0 0 0.5", "1 0 0 0.5"},
      {"levelParent", "", "Canvas/Settings", "Canvas/Settings"},
      {"Coins", "", "Canvas/Coins", "Canvas/Coins"},
      {"enabled", "True", "False", "False"},
      {"spot", "Home", "Store", "Store"},  // a named enumeration writes its name
      {"spot", "Store", "1", "Garage"},
      {"spot", "Garage", "7", "7"},  // a value without a name reads as its number
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.get(c.field), c.initial) << c.field;
    EXPECT_TRUE(t.set(c.field, c.written)) << c.field;
    EXPECT_EQ(t.get(c.field), c.read_back) << c.field;
  }
  EXPECT_EQ(menu.mode, Mode::Challenge);
  EXPECT_EQ(menu.Coins.get(), &coin_text);
  EXPECT_FALSE(menu.enabled());
  // For a reference an empty text is a value: it clears the reference and counts as success.
  EXPECT_TRUE(t.set("levelParent", ""));
  EXPECT_FALSE(menu.levelParent);
  EXPECT_TRUE(world.log().lines().empty());
}

// A write either takes the whole text or changes nothing: "3 4" is refused for an int, and "1 2 3
// 4" for three numbers, although each begins well. A read-only field and an unknown one are
// refused too, each with its own message.
TEST_F(Menu, ATextOfTheWrongKindLeavesTheFieldAsItWas) {
  Target t = *Target::of(menu);
  const struct {
    const char* field;
    const char* text;
    const char* logged;
  } cases[] = {
      {"inLevelSelection", "maybe", "Field 'inLevelSelection' of LevelMenu on 'Canvas' refused 'maybe': expected True or False"},
      {"selectedLevel", "3 4", "expected a whole number"},
      {"mask", "-1", "expected a whole number"},
      {"ScrolViewInitPosX", "inf", "expected a number"},
      {"spawn", "1 2", "expected three numbers"},
      {"spawn", "1 2 3 4", "expected three numbers"},
      {"tint", "1 0 0", "expected four numbers (r g b a)"},
      {"levelParent", "Canvas/Missing", "expected the path of an object"},
      {"Coins", "Canvas/Play", "expected the path of an object"},  // no Text there
      {"isReady", "False", "Field 'isReady' of LevelMenu on 'Canvas' is read only"},
      {"nothing", "1", "LevelMenu on 'Canvas' has no field 'nothing'"},
  };
  for (const auto& c : cases) {
    // Taken before the write and compared after it, so a half-done write would show.
    const auto before = t.get(c.field);
    EXPECT_FALSE(t.set(c.field, c.text)) << c.field << " " << c.text;
    EXPECT_TRUE(has_error(c.logged)) << c.field << " " << c.text;
    EXPECT_EQ(t.get(c.field), before) << c.field;
  }
}

TEST_F(Menu, TheEnginesComponentsOfferTheirProperties) {
  GameObject& cam_object = world.create("Camera");
  Camera& cam = cam_object.add<Camera>();
  GameObject& bar = world.create("Bar", &canvas);
  Image& image = bar.add<Image>();
  GameObject& car = world.create("Car");
  Rigidbody& body = car.add<Rigidbody>();
  MeshRenderer& renderer = car.add<MeshRenderer>();
  // The renderer shares this material, which starts out blue. Writing material_color has to give
  // the renderer an instance of its own, or the new colour would reach whatever else uses paint.
  auto paint = std::make_shared<Material>("Standard", "Paint");
  paint->set_color("_Color", Color(0, 0, 1, 1));
  renderer.set_shared_material(paint);

  const struct {
    GameObject* object;
    const char* type;
    const char* field;
    const char* text;
    const char* read_back;
  } cases[] = {
      {&car, "Transform", "position", "1 2 3", "1 2 3"},
      {&car, "Transform", "local_euler_angles", "0 90 0", "0 90 0"},
      {&car, "Transform", "local_scale", "2 2 2", "2 2 2"},
      {&car, "GameObject", "active", "False", "False"},
      {&car, "GameObject", "active", "True", "True"},
      {&cam_object, "Camera", "near_clip_plane", "0.1", "0.1"},
      {&cam_object, "Camera", "far_clip_plane", "500", "500"},
      {&cam_object, "Camera", "depth", "-1", "-1"},
      {&coins, "Text", "text", "2500", "2500"},
      {&coins, "Text", "color", "1 0 0 1", "1 0 0 1"},
      {&bar, "Image", "fill_amount", "1.5", "1"},  // the image clamps its fill
      {&bar, "Image", "color", "0 1 0 0.5", "0 1 0 0.5"},
      {&play, "Button", "interactable", "False", "False"},
      {&car, "MeshRenderer", "material_color", "1 0.5 0 1", "1 0.5 0 1"},
      {&car, "Rigidbody", "is_kinematic", "True", "True"},
      {&car, "Rigidbody", "velocity", "0 0 12.5", "0 0 12.5"},
  };
  for (const auto& c : cases) {
    auto t = Target::on(*c.object, c.type);
    ASSERT_TRUE(t) << c.type;
    EXPECT_TRUE(t->set(c.field, c.text)) << c.type << "." << c.field;
    EXPECT_EQ(t->get(c.field), c.read_back) << c.type << "." << c.field;
  }
  // The writes reached the components themselves.
  EXPECT_EQ(car.transform().position(), Vector3(1, 2, 3));
  EXPECT_TRUE(car.active_self());
  EXPECT_FLOAT_EQ(cam.near_clip_plane, 0.1f);
  EXPECT_EQ(coin_text.text, "2500");
  EXPECT_EQ(image.fill_amount(), 1.0f);
  EXPECT_FALSE(button.interactable);
  EXPECT_TRUE(body.is_kinematic);
  EXPECT_EQ(body.velocity, Vector3(0, 0, 12.5f));
  EXPECT_EQ(paint->get_color("_Color"), Color(0, 0, 1, 1)) << "the shared material keeps its colour";
  EXPECT_TRUE(renderer.is_instance(0));
  EXPECT_TRUE(world.log().lines().empty());

  // Everything registered on an object, in order: the object, its transform, its components.
  std::vector<std::string> names;
  for (const Target& t : Target::all(car)) names.push_back(t.type().name());
  EXPECT_EQ(names, (std::vector<std::string>{"GameObject", "Transform", "Rigidbody", "MeshRenderer"}));
}

struct Impostor : Behaviour<Impostor> {};

// The first class to claim a name keeps it: LevelMenu is still found by name and by type, and the
// newcomer's steal is not added to it. A mistake is noted and does not stop the program. The list
// of mistakes grows, so each check reads its last entry.
TEST(Registry, ANameTakenByAnotherClassIsRefused) {
  Registry::get().add<Impostor>("LevelMenu", [](auto& t) { t.op("steal", [](Impostor&) {}); });
  const TypeInfo* type = Registry::get().find("LevelMenu");
  ASSERT_TRUE(type);
  EXPECT_EQ(type, Registry::get().find<LevelMenu>());
  EXPECT_FALSE(type->operation("steal"));
  EXPECT_FALSE(Registry::get().find<Impostor>());
  ASSERT_FALSE(Registry::get().mistakes().empty());
  EXPECT_EQ(Registry::get().mistakes().back(),
            "Registry: the name 'LevelMenu' is taken by another class; this registration is ignored");
  // A member given twice is kept once and reported.
  Registry::get().add<Pauser>("Pauser", [](auto& t) { t.op("Reset", &Pauser::Reset); });
  EXPECT_EQ(Registry::get().mistakes().back(), "Registry: Pauser registers the operation 'Reset' twice");
}

// A path is the names from the root down, joined by slashes, and each level must be given:
// Menu/Dialog leaves out Panel and finds nothing. An empty path finds nothing as well.
TEST(ObjectPath, PathsReadBackToTheirObjects) {
  World world;
  GameObject& root = world.create("Menu");
  GameObject& deep = world.create("Dialog", &world.create("Panel", &root));
  deep.set_active(false);
  EXPECT_EQ(object_path(deep), "Menu/Panel/Dialog");
  EXPECT_EQ(find_object_path(world, "Menu/Panel/Dialog"), &deep);
  EXPECT_EQ(find_object_path(world, "Menu"), &root);
  EXPECT_EQ(find_object_path(world, "Menu/Dialog"), nullptr);
  EXPECT_EQ(find_object_path(world, ""), nullptr);
  GameObject& tmpl = world.create_template("Menu");
  EXPECT_EQ(find_object_path(world, "Menu"), &root) << "templates are never found";
  (void)tmpl;
}

}  // namespace
