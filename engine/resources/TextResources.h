#pragma once
// Named text resources: the content files the application ships (the built-in placement
// document "AdsConfig", the LTV document "LTVjson", level data), read by name from any layer
// without knowing where they live.
//
// The application registers them once at start, for the whole process (every file of
// content/data under its name without the extension). Each world reads through its own view,
// `TextResources::of(world)`, where a test can add, replace or hide a resource for that world
// alone. A file is read when it is asked for, so each read sees the file as it is.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class World;

class TextResources {
 public:
  explicit TextResources(World& world);
  TextResources(const TextResources&) = delete;
  TextResources& operator=(const TextResources&) = delete;

  static TextResources& of(World& world);

  // Process-wide registration, for every world. A later registration of a name replaces it.
  static void register_file(std::string name, std::filesystem::path file);
  static void register_text(std::string name, std::string text);
  // Every regular file directly in `dir` (hidden ones aside) under its name without the
  // extension: "AdsConfig.json" is "AdsConfig". Returns how many were registered; a directory
  // that cannot be listed registers none and is reported on the current log.
  static std::size_t register_directory(const std::filesystem::path& dir);
  static void unregister(std::string_view name);
  static void unregister_all();

  // This world only: shadows a process-wide resource of the same name.
  void add_text(std::string name, std::string text);
  void add_file(std::string name, std::filesystem::path file);
  // This world reads `name` as absent, whatever the process registered.
  void hide(std::string name);

  // Registered for this world (whether its file can be read is found out by read()).
  bool has(std::string_view name) const;
  // The resource's text. Absent, with an error in this world's log, when the name is not
  // registered or its file cannot be read.
  std::optional<std::string> read(std::string_view name) const;
  // Every name this world can read, in order.
  std::vector<std::string> names() const;

 private:
  using Source = std::variant<std::filesystem::path, std::string>;
  using Table = std::map<std::string, Source, std::less<>>;
  static Table& process_table();
  const Source* find(std::string_view name) const;

  World* world_;
  Table own_;
  std::set<std::string, std::less<>> hidden_;
};

}  // namespace engine
