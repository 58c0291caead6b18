/*
 * Replays a text report of store changes into a model of what each key may hold, then compares the
 * store's entries with it. A "W" line only adds a possible outcome; a "K" line settles it and
 * drops the alternatives gathered so far. reset loads a known starting state, read applies a
 * report on top, and differences lists the keys whose stored value fits no outcome.
 */
#include "tests/reliability/StoreReportModel.h"

#include <cstring>
#include <sstream>

#include "app/StoreReport.h"

namespace reliability {

namespace {

// A lone "-" stands for the empty string, which would otherwise vanish between the spaces of a
// line. Pairs of lowercase digits make bytes: "4a" gives 4 * 16 + 10 = 74. An odd length or
// another character gives nullopt.
std::optional<std::string> unhex(std::string_view h) {
  if (h == "-") return std::string();
  if (h.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < h.size(); i += 2) {
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int hi = digit(h[i]), lo = digit(h[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::string shown(const std::optional<Reported>& v) {
  return v ? "tag " + std::to_string(v->tag) + " \"" + v->text + "\"" : "absent";
}

}  // namespace

Reported reported_of(const engine::PrefValue& value) {
  // The reporter's own line for this value, read back: one rule for both sides.
  const engine::PrefChange change{engine::PrefChange::Stage::Kept, engine::PrefChange::Kind::Set, "k", &value};
  std::istringstream line(app::store_report_line(change));
  std::string stage, kind, key, text;
  int tag = 0;
  line >> stage >> kind >> key >> tag >> text;
  return {tag, unhex(text).value_or("")};
}

// Leaves kept_ alone, so its count runs on across resets.
void StoreModel::reset(const std::vector<engine::PrefEntry>& entries) {
  keys_.clear();
  may_be_empty_ = false;
  for (const engine::PrefEntry& e : entries) keys_[e.key].must = reported_of(e.value);
}

// On false, the lines before the bad one stay applied.
bool StoreModel::read(std::string_view report, std::string& error) {
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = report.find('\n', start);
    if (end == std::string_view::npos) break;  // cut short by the kill
    std::istringstream line{std::string(report.substr(start, end - start))};
    start = end + 1;
    std::string stage, kind, hex_key, value_hex;
    int tag = 0;
    line >> stage >> kind >> hex_key;
    const auto k = unhex(hex_key);
    if ((stage != "W" && stage != "K") || !k) {
      error = "not a report line: " + std::string(report.substr(0, 80));
      return false;
    }
    const bool kept = stage == "K";
    if (kind == "S") {
      line >> tag >> value_hex;
      const auto text = unhex(value_hex);
      if (!text) {
        error = "a value that is not hexadecimal";
        return false;
      }
      const Reported v{tag, *text};
      if (kept) {
        // Replaces the whole Key, so alternatives from earlier "W" lines no longer count.
        key(*k) = Key{v, {}};
        ++kept_;
      } else {
        key(*k).may.push_back(v);
      }
    } else if (kind == "R") {
      if (kept) {
        key(*k) = Key{std::nullopt, {}};
        ++kept_;
      } else {
        key(*k).may.push_back(std::nullopt);
      }
    } else if (kind == "A") {
      if (kept) {
        keys_.clear();
        may_be_empty_ = false;
        ++kept_;
      } else {
        // Erases nothing yet: every key may now also be missing, until a kept clear or a reset.
        may_be_empty_ = true;
      }
    } else {
      error = "an unknown kind of change: " + kind;
      return false;
    }
  }
  return true;
}

std::vector<std::string> StoreModel::differences(const std::vector<engine::PrefEntry>& entries) const {
  std::vector<std::string> out;
  std::map<std::string, Reported> found;
  for (const engine::PrefEntry& e : entries) found[e.key] = reported_of(e.value);
  std::set<std::string> all;
  // Takes keys from both sides, so one found only in the store is checked too.
  for (const auto& [k, _] : keys_) all.insert(k);
  for (const auto& [k, _] : found) all.insert(k);
  for (const std::string& k : all) {
    std::optional<Reported> has;
    if (auto it = found.find(k); it != found.end()) has = it->second;
    const auto it = keys_.find(k);
    const Key none;
    const Key& want = it == keys_.end() ? none : it->second;
    // If must is "5" and may holds "6" under the same tag, either passes and "7" is reported.
    bool allowed = has == want.must || (may_be_empty_ && !has);
    for (const auto& m : want.may) allowed = allowed || has == m;
    if (!allowed) out.push_back("'" + k + "': the store has " + shown(has) + ", the report says " + shown(want.must));
  }
  return out;
}

}  // namespace reliability
