/*
 * Turns a flat JSON object into a vector of settings sorted by key, which lookups then search by
 * bisection. The constructor loads the process-wide file when one is named, going through
 * load_file to load, where an environment variable replaces the document's value entry by entry.
 * text, secret and shown read through find; set inserts at the sorted position, so the order find
 * relies on survives it. Refused input goes to the world's log and comes back as false or an empty
 * value.
 */
#include "engine/settings/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"

namespace engine {

namespace {

// A function-local static is built on first call, so use_file also works during static
// initialisation. Worlds that already loaded their settings keep them when this changes.
std::optional<std::filesystem::path>& process_file() {
  static std::optional<std::filesystem::path> file;
  return file;
}

std::string in_quotes(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

Settings::Settings(World& world) : world_(&world) {
  // The result is dropped: an unreadable file is logged and leaves this world with no settings.
  if (const auto& f = process_file()) load_file(*f);
}

Settings& Settings::of(World& world) { return world.extension<Settings>(); }

void Settings::use_file(std::filesystem::path file) { process_file() = std::move(file); }
void Settings::forget_file() { process_file().reset(); }
std::optional<std::filesystem::path> Settings::file() { return process_file(); }

Log& Settings::log() const { return world_->log(); }

bool Settings::valid_key(std::string_view key) {
  // all_of is true for an empty range, so the empty key is refused here.
  if (key.empty()) return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string Settings::environment_name(std::string_view key) {
  std::string name = "TORQUEBOUND_";
  // Digits and '_' pass unchanged: "sdk_key2" gives TORQUEBOUND_SDK_KEY2.
  for (char c : key) name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

bool Settings::load_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it gets past the check below and
  // load refuses it as invalid JSON.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    // load is not reached on this path, so the previous document's values are dropped here.
    settings_.clear();
    log().error("Settings: cannot read " + file.string());
    return false;
  }
  return load(text.str(), file.string());
}

bool Settings::load(std::string_view json, std::string_view origin) {
  settings_.clear();
  // The false turns exceptions off: a syntax error comes back as a discarded value.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log().error("Settings: " + std::string(origin) + " is not a JSON object of settings");
    return false;
  }
  bool all_taken = true;
  for (const auto& [key, entry] : doc.items()) {
    if (!valid_key(key)) {
      log().error("Settings: " + in_quotes(key) + " in " + std::string(origin) +
                  " is not a valid key (lower-case letters, digits and '_')");
      all_taken = false;
      continue;
    }
    Setting s{key, {}, false, SettingSource::File};
    if (entry.is_string()) {
      s.value = entry.get<std::string>();
    } else if (entry.is_object() && entry.contains("value") && entry["value"].is_string() &&
               (!entry.contains("secret") || entry["secret"].is_boolean())) {
      s.value = entry["value"].get<std::string>();
      s.secret = entry.value("secret", false);
    } else {
      log().error("Settings: " + in_quotes(key) + " in " + std::string(origin) +
                  " must be a text or {\"value\": text, \"secret\": true|false}");
      all_taken = false;
      continue;
    }
    const std::string env = environment_name(key);
    // The loop follows the document's keys, so a variable without an entry there has no effect.
    // One set to empty text still replaces the value, and the entry keeps its secret flag.
    if (const char* over = std::getenv(env.c_str())) {
      s.value = over;
      s.source = SettingSource::Environment;
      // Names the variable, not its value, which may be secret.
      log().info("Setting " + in_quotes(key) + " taken from " + env);
    }
    settings_.push_back(std::move(s));
  }
  // nlohmann keeps object members in key order already; sorting keeps that promise explicit.
  std::sort(settings_.begin(), settings_.end(), [](const Setting& a, const Setting& b) { return a.key < b.key; });
  return all_taken;
}

const Setting* Settings::find(std::string_view key) const {
  // Finds the first key not less than `key`, so equality is still to be checked: with "a" and "c"
  // stored, "b" lands on "c" and gives null. The returned pointer is valid until the next load or
  // set.
  const auto it = std::lower_bound(settings_.begin(), settings_.end(), key,
                                   [](const Setting& s, std::string_view k) { return s.key < k; });
  return it != settings_.end() && it->key == key ? &*it : nullptr;
}

std::string Settings::text(std::string_view key) const {
  const Setting* s = find(key);
  if (!s) {
    log().error("Setting " + in_quotes(key) + " is not defined");
    return {};
  }
  if (s->secret) {
    log().error("Setting " + in_quotes(key) + " is secret: read it with Settings::secret");
    return {};
  }
  return s->value;
}

Secret Settings::secret(std::string_view key) const {
  const Setting* s = find(key);
  if (!s) {
    log().error("Setting " + in_quotes(key) + " is not defined");
    return Secret{};
  }
  // A plain setting is accepted too, without a log line.
  return Secret{s->value};
}

std::string Settings::shown(std::string_view key) const {
  const Setting* s = find(key);
  return s ? s->shown() : std::string();
}

void Settings::set(std::string key, std::string value, bool secret) {
  if (!valid_key(key)) {
    log().error("Settings: " + in_quotes(key) + " is not a valid key (lower-case letters, digits and '_')");
    return;
  }
  const auto it = std::lower_bound(settings_.begin(), settings_.end(), key,
                                   [](const Setting& s, const std::string& k) { return s.key < k; });
  // `key` is moved from here on, so the comparison below uses s.key. A match is replaced whole,
  // secret flag included.
  Setting s{std::move(key), std::move(value), secret, SettingSource::Code};
  if (it != settings_.end() && it->key == s.key)
    *it = std::move(s);
  else
    settings_.insert(it, std::move(s));
}

}  // namespace engine
