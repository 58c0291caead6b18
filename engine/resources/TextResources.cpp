/*
 * Resolves text resources by name from two layers: a process-wide table shared by all worlds, and
 * each world's own entries, which take precedence. A world can also hide a name, which masks both
 * layers. An entry holds either the text itself or a path; find() picks the entry and read() turns
 * it into text, opening a file anew on each call.
 */
#include "engine/resources/TextResources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/World.h"

namespace engine {

namespace {

std::string in_quotes(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace

TextResources::TextResources(World& world) : world_(&world) {}

TextResources& TextResources::of(World& world) { return world.extension<TextResources>(); }

TextResources::Table& TextResources::process_table() {
  // Built on first use, so registration works even during static initialisation of other code.
  static Table table;
  return table;
}

void TextResources::register_file(std::string name, std::filesystem::path file) {
  process_table()[std::move(name)] = std::move(file);
}

void TextResources::register_text(std::string name, std::string text) {
  process_table()[std::move(name)] = std::move(text);
}

// Lists one level only, skipping dot files and anything that is not a regular file. Files are
// collected first and registered after, so a listing that fails midway registers nothing.
std::size_t TextResources::register_directory(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto& path = it->path();
    if (path.filename().string().starts_with('.')) continue;
    // A separate error code, so an entry whose type cannot be read is skipped without ending the
    // listing.
    std::error_code type_ec;
    if (it->is_regular_file(type_ec)) files.push_back(path);
  }
  if (ec) {
    debug_log("Text resources: cannot list " + dir.string() + " (" + ec.message() + ")", LogLevel::Error);
    return 0;
  }
  // Sorted, so that of two files with one name ("a.json", "a.txt") the same one wins every run.
  std::sort(files.begin(), files.end());
  // Tracks names from this call only; a name registered earlier from elsewhere is replaced. With
  // "a.json" and "a.txt", the first in sorted order becomes "a" and the second is logged and not
  // counted.
  std::set<std::string> seen;
  std::size_t count = 0;
  for (const auto& path : files) {
    std::string name = path.stem().string();
    if (!seen.insert(name).second) {
      debug_log("Text resources: " + path.string() + " is not registered; " + in_quotes(name) +
                    " is already another file of " + dir.string(),
                LogLevel::Warning);
      continue;
    }
    register_file(std::move(name), path);
    ++count;
  }
  return count;
}

void TextResources::unregister(std::string_view name) {
  if (const auto it = process_table().find(name); it != process_table().end()) process_table().erase(it);
}

void TextResources::unregister_all() { process_table().clear(); }

void TextResources::add_text(std::string name, std::string text) {
  // Adding a name makes it visible again. This must come before the next line, which moves name
  // away.
  hidden_.erase(name);
  own_[std::move(name)] = std::move(text);
}

void TextResources::add_file(std::string name, std::filesystem::path file) {
  hidden_.erase(name);
  own_[std::move(name)] = std::move(file);
}

// Drops the world's own entry and masks the process-wide one, which stays visible to other worlds.
// A later add_text() or add_file() lifts the mask.
void TextResources::hide(std::string name) {
  if (const auto it = own_.find(name); it != own_.end()) own_.erase(it);
  hidden_.insert(std::move(name));
}

// The returned pointer refers into a table, so it is valid only until that entry is removed.
const TextResources::Source* TextResources::find(std::string_view name) const {
  if (hidden_.contains(name)) return nullptr;
  if (const auto it = own_.find(name); it != own_.end()) return &it->second;
  if (const auto it = process_table().find(name); it != process_table().end()) return &it->second;
  return nullptr;
}

bool TextResources::has(std::string_view name) const { return find(name) != nullptr; }

std::optional<std::string> TextResources::read(std::string_view name) const {
  const Source* source = find(name);
  if (!source) {
    world_->log().error("Text resource " + in_quotes(name) + " is not registered");
    return std::nullopt;
  }
  if (const auto* text = std::get_if<std::string>(source)) return *text;
  const auto& file = std::get<std::filesystem::path>(*source);
  std::error_code ec;
  // Checked before opening, since on some platforms a directory can be opened as a stream.
  if (!std::filesystem::is_regular_file(file, ec)) {
    world_->log().error("Text resource " + in_quotes(name) + " cannot be read from " + file.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // Tests the input stream, not the output: copying an empty file sets the fail bit on text, yet
  // an empty file is a valid, empty resource.
  if (!in || in.bad()) {
    world_->log().error("Text resource " + in_quotes(name) + " cannot be read from " + file.string());
    return std::nullopt;
  }
  return text.str();
}

std::vector<std::string> TextResources::names() const {
  // The set merges names present in both layers and leaves the result sorted.
  std::set<std::string> all;
  for (const auto& [name, source] : process_table()) all.insert(name);
  for (const auto& [name, source] : own_) all.insert(name);
  std::vector<std::string> out;
  for (const auto& name : all)
    if (!hidden_.contains(name)) out.push_back(name);
  return out;
}

}  // namespace engine
