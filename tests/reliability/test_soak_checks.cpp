// The soak's journal checks on made-up journals: a show paid twice, paid without its reward or
// before any show, a coin change the journal does not record, and a store balance the records
// do not account for must each be caught; doubled and late rewards paid once must not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reliability/SoakChecks.h"

namespace {

using platform::JournalEntry;

// The counter is static, so it runs on through all cases and tests and does not restart. The case
// tables build their journals in braced lists, which C++ evaluates left to right, so the frames
// rise in journal order.
JournalEntry entry(std::string service, std::string what, std::vector<std::pair<std::string, std::string>> fields = {}) {
  static std::uint64_t frame = 0;
  return JournalEntry{0, ++frame, std::move(service), std::move(what), std::move(fields)};
}

// The two services report a show in different words: mediation writes "displayed" with format
// "REWARDED", the ad network "opened" with format "rewarded". The checks must count both, so the
// cases mix them.
JournalEntry mediation_show() { return entry("mediation", "displayed", {{"format", "REWARDED"}}); }
JournalEntry ads_show() { return entry("ads", "opened", {{"format", "rewarded"}}); }
JournalEntry mediation_reward() { return entry("mediation", "received_reward"); }
JournalEntry ads_reward() { return entry("ads", "reward"); }
JournalEntry closed() { return entry("ads", "closed", {{"format", "rewarded"}}); }
// A level unlock pays no coins, so its payout shows only as this analytics event.
JournalEntry unlock_paid() { return entry("analytics", "event", {{"name", "User Unlocked Level No 3 from Rewarded Ad"}}); }
// `amount` is positive for spending too, since `what` gives the direction. `balance` is the
// wallet's balance after the change: 500 spent from 1020 is recorded with 520.
JournalEntry coins(const char* what, int amount, const char* reason, int balance, const char* wallet = "Score") {
  return entry("coins", what,
               {{"wallet", wallet}, {"amount", std::to_string(amount)}, {"reason", reason}, {"balance", std::to_string(balance)}});
}
// Adds 50 coins each time, so successive payouts must pass 50, then 100. The same record serves
// both tests, as a show's payout here and as a ledger entry below.
JournalEntry video_paid(int balance) { return coins("paid", 50, "rewarded video", balance, "totalCoins_Earned"); }

TEST(SoakChecks, RewardedShowsPaidTwiceOrWithoutTheirRewardAreCaught) {
  struct Case {
    const char* name;
    std::vector<JournalEntry> journal;
    std::string problem;  // part of the one problem expected; empty for none
    // `paid` also counts the wrong payouts that follow a show: one show paid twice gives 1 and 2.
    // A payout before any show belongs to none and leaves it at 0.
    long shows, paid;
  };
  // In the first case four shows give three payouts: the doubled reward is paid once, the late one
  // still counts after the close, and the last show has neither reward nor payout. In the fourth,
  // the first show's reward is used up, so it must not cover the second show's unlock.
  const std::vector<Case> cases = {
      {"each show paid once: on time, doubled, late after its close, one closed early and unpaid",
       {mediation_show(), mediation_reward(), unlock_paid(),                 //
        ads_show(), ads_reward(), ads_reward(), video_paid(50),             //
        ads_show(), closed(), ads_reward(), video_paid(100),                //
        mediation_show(), entry("mediation", "hidden", {{"format", "REWARDED"}})},
       "", 4, 3},
      {"a doubled reward paid twice", {ads_show(), ads_reward(), video_paid(50), ads_reward(), video_paid(100)}, "was paid again", 1, 2},
      {"a show closed without reward and paid", {mediation_show(), closed(), unlock_paid()}, "without a reward event", 1, 1},
      {"the next show's payout owed to a reward of the one before",
       {ads_show(), ads_reward(), video_paid(50), mediation_show(), unlock_paid()}, "without a reward event", 2, 2},
      {"a payout before any show", {unlock_paid(), mediation_show(), mediation_reward()}, "before any rewarded show", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check adds to the tally it is given, which the soak carries over its rounds; a fresh one
    // here holds the counts of this journal alone.
    soak::ShowTally tally;
    std::vector<std::string> problems;
    soak::check_rewarded_shows(c.journal, tally, problems);
    EXPECT_EQ(tally.shows, c.shows);
    EXPECT_EQ(tally.paid, c.paid);
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // Exactly one problem, so a single wrong payout must not be reported twice. The assertion
      // also guards the `problems[0]` below.
      ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems.back());
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
}

TEST(SoakChecks, CoinChangesTheJournalDoesNotRecordAreCaught) {
  struct Case {
    const char* name;
    std::vector<JournalEntry> journal;
    int score, store_total;  // the store's balances at the end
    std::string problem;
  };
  // The first case runs 1000 + 20 - 500 = 520 in one wallet and 50 - 50 = 0 in the other. The
  // repeated payout states balance 50 where 50 + 50 should give 100, and the unrecorded change
  // states 2500 where 1000 + 1000 gives 2000.
  const std::vector<Case> cases = {
      {"paid and spent in both wallets, every change recorded",
       {coins("paid", 1000, "level completed", 1000), coins("paid", 20, "coins collected", 1020),
        coins("spent", 500, "bought Vehicle1", 520), video_paid(50), coins("spent", 50, "unlocked car 1", 0, "totalCoins_Earned")},
       520, 0, ""},
      {"the store's balance raised without a record", {coins("paid", 1000, "level completed", 1000)}, 1500, 0,
       "the journal accounts for 1000"},
      {"a payout recorded twice for one change", {video_paid(50), video_paid(50)}, 0, 50, "changed outside the journal"},
      {"a change between two records left unrecorded",
       {coins("paid", 1000, "level completed", 1000), coins("paid", 1000, "level completed", 2500)}, 2500, 0,
       "changed outside the journal: 1000 by the journal"},
      {"a record without its balance", {entry("coins", "paid", {{"wallet", "Score"}, {"amount", "5"}})}, 0, 0,
       "without its kind, wallet, amount or balance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    soak::CoinLedger ledger;
    std::vector<std::string> problems;
    // Records go in journal order, because each one's balance is judged against the record before
    // it. The store is compared only after the last.
    for (const JournalEntry& e : c.journal) ledger.add(e, problems);
    ledger.check("Score", c.score, "at the end", problems);
    ledger.check("totalCoins_Earned", c.store_total, "at the end", problems);
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // Only the first problem is matched, as one bad record may lead to more when the store is
      // checked afterwards.
      ASSERT_FALSE(problems.empty());
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
}

}  // namespace
