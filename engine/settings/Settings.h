#pragma once
// The build's settings: per-account values such as ad unit identifiers, SDK and developer keys,
// page addresses and the product name. One JSON document lists every setting with a
// placeholder value (the repository ships `content/data/settings.json`):
//
//   { "product_name": "Torquebound",
//     "mediation_sdk_key": { "value": "PLACEHOLDER", "secret": true } }
//
// Keys are lower-case letters, digits and '_'. Each value can be replaced from the environment
// by TORQUEBOUND_ and the key in capitals (TORQUEBOUND_MEDIATION_SDK_KEY), read when a world
// first asks for its settings. A secret's value never reaches a log line: it is read through
// secret(), shown through mask_secret, and refused by text().
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/Secret.h"

namespace engine {

class World;
class Log;

enum class SettingSource { File, Environment, Code };

struct Setting {
  std::string key;
  std::string value;
  bool secret = false;
  SettingSource source = SettingSource::File;

  // The value as a person may see it: masked when secret.
  std::string shown() const { return secret ? mask_secret(value) : value; }
};

// One world's view of the settings (`Settings::of(world)`). It is filled on first use from the
// file the application named with use_file(), so every new world reads the file and the
// environment afresh; a world without such a file starts empty. Tests load their own document
// or set single values; neither touches other worlds.
class Settings {
 public:
  explicit Settings(World& world);
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  static Settings& of(World& world);

  // Process-wide: the file every new world reads its settings from. The application names it
  // once at start.
  static void use_file(std::filesystem::path file);
  static void forget_file();
  static std::optional<std::filesystem::path> file();

  // Replaces this world's settings by those of a document, with the environment's overrides.
  // A document that is not a JSON object is logged and leaves no settings; a bad entry is
  // logged and left out, the others are kept. False when anything was refused.
  bool load(std::string_view json, std::string_view origin = "settings");
  bool load_file(const std::filesystem::path& file);

  bool has(std::string_view key) const { return find(key) != nullptr; }
  // A plain setting's value. An unknown key, or a secret one, is logged and reads empty.
  std::string text(std::string_view key) const;
  // A setting's value kept as a secret. An unknown key is logged and reads empty.
  Secret secret(std::string_view key) const;
  // What a person may be shown: the value, masked when secret; empty when unknown.
  std::string shown(std::string_view key) const;

  // Sets one value for this world only (tests, a session script); the environment does not
  // apply to it.
  void set(std::string key, std::string value, bool secret = false);

  // Every setting, in key order.
  const std::vector<Setting>& all() const { return settings_; }

  // The environment variable that overrides `key`: TORQUEBOUND_ and the key in capitals.
  static std::string environment_name(std::string_view key);
  static bool valid_key(std::string_view key);

 private:
  const Setting* find(std::string_view key) const;
  Log& log() const;

  World* world_;
  std::vector<Setting> settings_;
};

}  // namespace engine
