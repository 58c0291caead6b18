#pragma once
// The checker's side of the store report (app/StoreReport.h): what the store must hold after a
// child was killed, from the lines it reported. A change reported as kept must be there; a
// change reported as being written but not as kept may be there or not (the kill may have
// come between the commit and its report, or before the commit).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PrefStore.h"

namespace reliability {

// A stored value as the report writes it: the type tag and the value's text.
struct Reported {
  int tag = 0;
  std::string text;
  friend bool operator==(const Reported&, const Reported&) = default;
};

// The report's text of a value the store holds.
Reported reported_of(const engine::PrefValue& value);

class StoreModel {
 public:
  // Starts from what the store holds now.
  void reset(const std::vector<engine::PrefEntry>& entries);
  // Reads a child's report; a last line cut short by the kill is left out. False (and `error`)
  // for a line that is not a report.
  bool read(std::string_view report, std::string& error);
  // Every difference between the store and what the report allows, one line each.
  std::vector<std::string> differences(const std::vector<engine::PrefEntry>& entries) const;

  std::size_t kept_changes() const { return kept_; }

 private:
  // Per key: the value it must have (none: absent), and the values an unconfirmed change may
  // have left instead.
  struct Key {
    std::optional<Reported> must;
    std::vector<std::optional<Reported>> may;
  };
  Key& key(const std::string& k) { return keys_[k]; }

  std::map<std::string, Key> keys_;
  // A removal of every key was begun and not confirmed: each key may also be absent.
  bool may_be_empty_ = false;
  std::size_t kept_ = 0;
};

}  // namespace reliability
