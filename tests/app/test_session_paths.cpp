// Paths of the session language: over every object of the loaded scenes, active or not, with
// bare names chosen by which one is active.
#include <gtest/gtest.h>

#include <string>

#include "app/session/ObjectPaths.h"
#include "engine/core/World.h"

namespace {

using app::session::parse_object_path;
using app::session::resolve_object;
using engine::GameObject;

// Canvas                      (active)
//   Menu                      (active)
//     Play, Twin (active)
//   Dialog                    (off)
//     Twin, Close
//   Hidden                    (off)
//     Pair
// Other                       (active)
//   Pair                      (off)
//   Menu                      (active; not a root)
// Gone                        (being destroyed)
struct PathWorld {
  PathWorld() {
    GameObject& canvas = w.create("Canvas");
    GameObject& menu = w.create("Menu", &canvas);
    w.create("Play", &menu);
    w.create("Twin", &menu);
    GameObject& dialog = w.create("Dialog", &canvas);
    w.create("Twin", &dialog);
    w.create("Close", &dialog);
    dialog.set_active(false);
    GameObject& hidden = w.create("Hidden", &canvas);
    w.create("Pair", &hidden);
    hidden.set_active(false);
    GameObject& other = w.create("Other");
    w.create("Pair", &other).set_active(false);
    w.create("Menu", &other);
    w.destroy(w.create("Gone"));
  }
  // The path of what `text` finds, or "error: ..." with the reason.
  std::string find(const std::string& text) {
    std::string error;
    const auto path = parse_object_path(text, error);
    if (!path) return "error: " + error;
    const GameObject* o = resolve_object(w, *path, error);
    return o ? app::session::path_of(*o) : "error: " + error;
  }
  engine::World w;
};

struct PathCase {
  const char* path;
  const char* found;  // the object's path, or a part of the error after "error: "
};

TEST(SessionPaths, FindsObjectsByRootPathBareNameAndChildIndex) {
  PathWorld world;
  const PathCase cases[] = {
      {"Canvas/Menu/Play", "Canvas/Menu/Play"},
      {"Play", "Canvas/Menu/Play"},
      {"Close", "Canvas/Dialog/Close"},        // inactive objects are found
      {"Canvas/Dialog/#1", "Canvas/Dialog/Close"},
      {"Dialog/#0", "Canvas/Dialog/Twin"},      // a bare name with a child index
      {"Canvas/#1/#1", "Canvas/Dialog/Close"},
      {"Twin", "Canvas/Menu/Twin"},             // two bear it, one is active
      {"Other/Menu", "Other/Menu"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(world.find(c.path), c.found) << c.path;
}

TEST(SessionPaths, ExplainsWhatIsMissingOrAmbiguous) {
  PathWorld world;
  const PathCase cases[] = {
      {"Pair", "2 objects are named 'Pair' and none of them active; name one by its path:\n"
               "    Canvas/Hidden/Pair (inactive)\n    Other/Pair (inactive)"},
      {"Canvas/Menu/Stop", "'Canvas/Menu' has no child 'Stop' (its children: #0 'Play', #1 'Twin')"},
      {"Canvas/Dialog/#5", "'Canvas/Dialog' has no child #5 (its children: #0 'Twin', #1 'Close')"},
      {"Menu", "2 objects are named 'Menu' and 2 of them active; name one by its path:\n"
               "    Canvas/Menu (active)\n    Other/Menu (active)"},
      {"Nobody", "no object is named 'Nobody'"},
      {"play", "no object is named 'play'; similar:\n    Canvas/Menu/Play"},
      {"Dialog/Close", "no scene root is named 'Dialog'; a path names its root first. Objects of that name:\n"
                       "    Canvas/Dialog"},
      {"Gone", "no object is named 'Gone'"},  // being destroyed
  };
  for (const PathCase& c : cases) EXPECT_EQ(world.find(c.path), std::string("error: ") + c.found) << c.path;
}

TEST(SessionPaths, TheChoiceFollowsWhichOneIsActive) {
  PathWorld world;
  GameObject* dialog = world.w.find_path("Canvas")->find_child("Dialog");
  GameObject* menu = world.w.find_path("Canvas/Menu");
  dialog->set_active(true);
  EXPECT_EQ(world.find("Twin").substr(0, 24), "error: 2 objects are nam");  // both active now
  menu->set_active(false);
  EXPECT_EQ(world.find("Twin"), "Canvas/Dialog/Twin");
}

}  // namespace
