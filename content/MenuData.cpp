/*
 * Turns the text of the "MainMenu" resource into a `MenuData` in one pass. The text is parsed
 * once, then `read_menu_data` asks a `Reader` for each member by key; the `Reader` checks its kind
 * and range before converting it. An absent member quietly takes its fallback, while a wrong one
 * is also logged. One bad value therefore costs only itself, or the rest of its list, and the
 * scene can still be built.
 */
#include "content/MenuData.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"

namespace content {

namespace {

using nlohmann::json;

constexpr const char* kResource = "MainMenu";

class Reader {
 public:
  explicit Reader(engine::World& world) : world_(world) {}

  // An absent key gives `fallback` without a log line; a wrong kind or range is logged first.
  // "price": -5 is logged and reads as 0 when the fallback is 0.
  template <class T>
  T get(const json& at, const char* key, T fallback) const {
    const auto it = at.find(key);
    if (it == at.end()) return fallback;
    // `bool` counts as an integral type too, so it has to be tested before the integers, or `true`
    // would be refused as not being a number.
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) return it->get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      // 2.0 is stored as a floating-point number and is refused here, while the branch for floats
      // accepts 2 as well. The upper bound keeps the cast within a 32-bit int.
      if (it->is_number_integer() || it->is_number_unsigned()) {
        const auto v = it->get<long long>();
        if (v >= 0 && v <= 1'000'000'000) return static_cast<T>(v);
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      if (it->is_number()) return static_cast<T>(it->get<double>());
    } else {
      if (it->is_string()) return it->get<std::string>();
    }
    refuse(key);
    return fallback;
  }

  // An array member, each entry read by `read`; entries of the wrong kind end the list there.
  template <class T, class F>
  std::vector<T> list(const json& at, const char* key, F read) const {
    std::vector<T> out;
    const auto it = at.find(key);
    if (it == at.end()) return out;
    if (!it->is_array()) {
      refuse(key);
      return out;
    }
    // Entries before the bad one are kept: [100, 200, "x", 300] gives 100 and 200. Stopping, not
    // skipping, keeps each entry at its index in the file.
    for (const json& e : *it) {
      std::optional<T> v = read(e);
      if (!v) {
        refuse(key);
        break;
      }
      out.push_back(*v);
    }
    return out;
  }

  const json& object(const json& at, const char* key) const {
    // Static because a reference to it is returned. Lookups in it find nothing, so the members of
    // a missing section take their fallbacks. Otherwise the result points into `at`, which must
    // outlive it.
    static const json empty = json::object();
    const auto it = at.find(key);
    if (it == at.end()) return empty;
    if (!it->is_object()) {
      refuse(key);
      return empty;
    }
    return *it;
  }

  // A number of buttons; more than a screen could hold is refused.
  std::size_t count(const json& at, const char* key) const {
    // `get` has already refused negatives, so the cast to an unsigned size cannot wrap. 201 gives
    // 0, not 200.
    const int n = get(at, key, 0);
    if (n <= kMaxButtons) return static_cast<std::size_t>(n);
    refuse(key);
    return 0;
  }

  static constexpr int kMaxButtons = 200;

 private:
  void refuse(const char* key) const {
    world_.log().error(std::string("content: the menu data's \"") + key + "\" is not what the menu needs; it is left out");
  }
  engine::World& world_;
};

std::optional<int> whole(const json& e) {
  // The kind is tested first because `get` throws on a string or an object.
  if ((e.is_number_integer() || e.is_number_unsigned()) && e.get<long long>() >= 0 && e.get<long long>() <= 1'000'000'000)
    return static_cast<int>(e.get<long long>());
  return std::nullopt;
}

std::optional<float> real(const json& e) {
  if (e.is_number()) return static_cast<float>(e.get<double>());
  return std::nullopt;
}

}  // namespace

MenuData read_menu_data(engine::World& world) {
  MenuData data;
  const auto text = engine::TextResources::of(world).read(kResource);
  if (!text) return data;  // the resources have logged it
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // takes the branch below.
  const json doc = json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    world.log().error(std::string("content: the menu data \"") + kResource + "\" is not a JSON object; the menu is built empty");
    return data;
  }
  const Reader r(world);
  data.aboutUs_text = r.get<std::string>(doc, "aboutUs_text", "");
  data.showSocialMediaButtons = r.get(doc, "showSocialMediaButtons", false);
  const json& counts = r.object(doc, "level_buttons");
  data.levels = r.count(counts, "level");
  data.transformation_levels = r.count(counts, "transformationLevels");
  data.challenges = r.count(counts, "level_challenge");
  data.stunt_levels = r.count(counts, "levelsStunt");
  data.shoot_levels = r.count(counts, "shootingLevels");
  data.level_list_x = r.get(doc, "level_list_x", 0.0f);
  data.garage = r.list<MenuData::Vehicle>(doc, "garage", [&](const json& e) -> std::optional<MenuData::Vehicle> {
    if (!e.is_object()) return std::nullopt;
    return MenuData::Vehicle{r.get(e, "price", 0), r.get(e, "acceleration", 0.0f), r.get(e, "health", 0.0f),
                             r.get(e, "speed", 0.0f), r.get<std::string>(e, "name", ""),
                             r.get<std::string>(e, "kind", "car")};
  });
  // A gun is its price alone, or an object with its price, name and kind.
  data.guns = r.list<MenuData::Gun>(doc, "guns", [&](const json& e) -> std::optional<MenuData::Gun> {
    // A bare 500 becomes a nameless pistol at 500; a bare -1 is neither whole nor an object and
    // ends the list.
    if (std::optional<int> price = whole(e)) return MenuData::Gun{*price, "", "pistol"};
    if (!e.is_object()) return std::nullopt;
    return MenuData::Gun{r.get(e, "price", 0), r.get<std::string>(e, "name", ""), r.get<std::string>(e, "kind", "pistol")};
  });
  const json& store = r.object(doc, "store");
  data.videoReward = r.get(store, "videoReward", 0);
  data.costOfProduct = r.list<int>(store, "costOfProduct", whole);
  data.totalRewardsPerLevel = r.list<int>(store, "totalRewardsPerLevel", whole);
  const json& showroom = r.object(doc, "showroom");
  data.showroom_z = r.list<float>(showroom, "cameraLookAt_ZAxis", real);
  data.showroom_stats = r.get(showroom, "showStats", false);
  // This fallback replaces the default in `MenuData`, so the two 10s have to change together.
  data.timed_unlock_minutes = r.get(doc, "timed_unlock_minutes", 10);
  return data;
}

}  // namespace content
