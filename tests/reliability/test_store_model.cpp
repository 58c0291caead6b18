// The kill test's checker on made-up reports: it must flag a change reported as kept that the
// store lacks or holds with another value, and accept what a kill between a write and its
// report can leave.
#include <gtest/gtest.h>

#include "app/StoreReport.h"
#include "tests/reliability/StoreReportModel.h"

namespace {

using engine::PrefChange;
using engine::PrefEntry;
using engine::PrefValue;

// Lines come from the game's own report writer, so the model is tested on the format a child
// really sends. `v` stays null for removals, which carry no value.
std::string line(PrefChange::Stage stage, PrefChange::Kind kind, std::string_view key, const PrefValue* v = nullptr) {
  return app::store_report_line(PrefChange{stage, kind, key, v});
}

constexpr auto W = PrefChange::Stage::Writing;
constexpr auto K = PrefChange::Stage::Kept;
constexpr auto Set = PrefChange::Kind::Set;
constexpr auto Remove = PrefChange::Kind::Remove;
constexpr auto All = PrefChange::Kind::RemoveAll;

TEST(StoreReportModel, FlagsLostOrChangedWritesAndAcceptsWhatAKillCanLeave) {
  // `text` holds a newline and quotes because the report is read line by line, and such a value
  // must not break a line in two. These values are named because `line` takes a pointer.
  const PrefValue one = 1, two = 2, half = 0.5f, text = std::string("a b\n\"c\"");
  const std::string kept_one = line(W, Set, "Score", &one) + line(K, Set, "Score", &one);
  struct Case {
    const char* name;
    // What the store held when the child started; `reset` makes each entry a value that must still
    // be there unless the report changes it.
    std::vector<PrefEntry> before;
    std::string report;
    std::vector<PrefEntry> store;
    bool allowed;
  };
  // After `kept_one` and a begun write of 2, Score may be 1 or 2 but not 3. The value 1.0f fails
  // against 1 because the type tag is compared as well as the text. The line cut to six characters
  // has lost its newline; were it read as kept, the missing "Other" would count as a lost write.
  const std::vector<Case> cases = {
      {"a kept write that is there", {}, kept_one, {{"Score", 1}}, true},
      {"a kept write that is lost", {}, kept_one, {}, false},
      {"a kept write with another value", {}, kept_one, {{"Score", 2}}, false},
      {"a kept write of another type", {}, kept_one, {{"Score", 1.0f}}, false},
      {"a float and a string with spaces, quotes and a newline",
       {},
       line(K, Set, "r", &half) + line(K, Set, "s", &text),
       {{"r", 0.5f}, {"s", std::string("a b\n\"c\"")}},
       true},
      {"a write begun and not reported kept: the old value", {}, kept_one + line(W, Set, "Score", &two), {{"Score", 1}}, true},
      {"a write begun and not reported kept: the new value", {}, kept_one + line(W, Set, "Score", &two), {{"Score", 2}}, true},
      {"a value neither old nor begun", {}, kept_one + line(W, Set, "Score", &two), {{"Score", 3}}, false},
      {"a last line cut short is left out", {}, kept_one + line(K, Set, "Other", &two).substr(0, 6), {{"Score", 1}}, true},
      {"a key the store holds that nothing wrote", {}, kept_one, {{"Score", 1}, {"Ghost", 1}}, false},
      {"what the store held before stays", {{"Old", 5}}, kept_one, {{"Old", 5}, {"Score", 1}}, true},
      {"what the store held before is lost", {{"Old", 5}}, kept_one, {{"Score", 1}}, false},
      {"a kept removal", {{"Old", 5}}, line(W, Remove, "Old") + line(K, Remove, "Old"), {}, true},
      {"a kept removal that did not happen", {{"Old", 5}}, line(W, Remove, "Old") + line(K, Remove, "Old"), {{"Old", 5}}, false},
      {"a removal of everything begun", {{"Old", 5}}, line(W, All, ""), {}, true},
      {"a removal of everything kept", {{"Old", 5}}, line(W, All, "") + line(K, All, ""), {{"Old", 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reliability::StoreModel model;
    model.reset(c.before);
    std::string error;
    ASSERT_TRUE(model.read(c.report, error)) << error;
    // Only whether there is a difference is compared, not its wording or how many there are.
    EXPECT_EQ(model.differences(c.store).empty(), c.allowed);
  }
}

TEST(StoreReportModel, RefusesALineThatIsNotAReport) {
  reliability::StoreModel model;
  std::string error;
  // Each line is wrong in a different field: X in the first, zz in the third, Q in the second. All
  // end in a newline, since an unfinished last line is left out as cut short and not refused.
  EXPECT_FALSE(model.read("X S 41 0 31\n", error));
  EXPECT_FALSE(model.read("K S zz 0 31\n", error));
  EXPECT_FALSE(model.read("K Q 41\n", error));
}

}  // namespace
