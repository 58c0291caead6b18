/*
 * Turns a services journal into entries and runs two separate checks over them: one matches
 * rewarded shows with their rewards and payouts, the other replays coin records into wallets. Both
 * append sentences to the caller's problem list and carry on, so one pass can report several.
 * Order matters: a reward or payout belongs to the latest show before it, and a coin record is
 * compared with the balance the previous one left.
 */
#include "tests/reliability/SoakChecks.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace soak {

namespace {

bool rewarded_start(const platform::JournalEntry& e) {
  if (e.service == "ads" && e.what == "opened")
    return e.field("format") == "rewarded" || e.field("format") == "rewarded_interstitial";
  return e.service == "mediation" && e.what == "displayed" && e.field("format") == "REWARDED";
}

bool reward_event(const platform::JournalEntry& e) {
  return (e.service == "ads" && e.what == "reward") || (e.service == "mediation" && e.what == "received_reward");
}

bool payout(const platform::JournalEntry& e) {
  if (e.service == "coins") return e.what == "paid" && e.field("reason") == "rewarded video";
  // A level unlock counts whether it was journalled as "event" or as "event_dropped".
  if (e.service != "analytics" || (e.what != "event" && e.what != "event_dropped")) return false;
  return e.field("name").find("from Rewarded Ad") != std::string::npos;
}

// The whole text must be a number: "12x" stops at the x, short of the end, and fails, as do an
// empty text and a value beyond 64 bits.
bool number(const std::string& text, std::int64_t& value) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::string at(const platform::JournalEntry& e) { return " at frame " + std::to_string(e.frame); }

}  // namespace

std::vector<platform::JournalEntry> read_journal(const std::filesystem::path& file) {
  std::vector<platform::JournalEntry> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a malformed line yields a discarded value, which is_object rejects.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    platform::JournalEntry e;
    e.frame = j.value("frame", std::uint64_t{0});
    e.service = j.value("service", "");
    e.what = j.value("what", "");
    // Strings lose their quotes and other values become JSON text, so an amount of 50 arrives as
    // "50", ready for number().
    for (const auto& f : j.value("fields", nlohmann::json::array()))
      for (const auto& [k, v] : f.items()) e.fields.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
    out.push_back(std::move(e));
  }
  return out;
}

void check_rewarded_shows(const std::vector<platform::JournalEntry>& entries, ShowTally& tally,
                          std::vector<std::string>& problems) {
  struct Show {
    std::string what;
    int rewards = 0, payouts = 0;
  };
  std::vector<Show> shows;
  for (const platform::JournalEntry& e : entries) {
    if (rewarded_start(e)) {
      shows.push_back({e.service + " " + e.field("format") + at(e)});
      ++tally.by_kind[e.service + " " + e.field("format")];
    } else if (reward_event(e)) {
      // A reward before any show is passed over silently; a payout there is a problem.
      if (!shows.empty()) ++shows.back().rewards;
    } else if (payout(e)) {
      if (shows.empty()) {
        problems.push_back("a payout" + at(e) + " before any rewarded show");
        continue;
      }
      Show& s = shows.back();
      // With one reward and two payouts, the second payout fails both tests; with two rewards it
      // fails only this one.
      if (++s.payouts > 1) problems.push_back("the rewarded show " + s.what + " was paid again" + at(e));
      if (s.payouts > s.rewards)
        problems.push_back("the rewarded show " + s.what + " was paid" + at(e) + " without a reward event of its own");
    }
  }
  for (const Show& s : shows) {
    ++tally.shows;
    tally.rewarded += s.rewards > 0 ? 1 : 0;
    tally.paid += s.payouts;
    tally.unpaid += s.rewards > 0 && s.payouts == 0 ? 1 : 0;
  }
}

void CoinLedger::add(const platform::JournalEntry& e, std::vector<std::string>& problems) {
  if (e.service != "coins") return;
  std::int64_t amount = 0, balance = 0;
  const std::string name = e.field("wallet");
  if ((e.what != "paid" && e.what != "spent") || name.empty() || !number(e.field("amount"), amount) || amount <= 0 ||
      !number(e.field("balance"), balance)) {
    problems.push_back("a coin record" + at(e) + " without its kind, wallet, amount or balance");
    return;
  }
  Wallet& w = wallets_[name];
  const std::int64_t change = e.what == "paid" ? amount : -amount;
  // From a balance of 100, spending 30 must leave 70; a wallet's first record starts from 0.
  if (w.balance + change != balance)
    problems.push_back("coins of \"" + name + "\" changed outside the journal: " + std::to_string(w.balance) +
                       " by the journal, then " + e.what + " " + std::to_string(amount) + " (" + e.field("reason") +
                       ")" + at(e) + " left " + std::to_string(balance));
  (e.what == "paid" ? w.paid : w.spent) += amount;
  // Taking over the recorded balance even after a mismatch keeps one gap from being reported again
  // at the next record.
  w.balance = balance;
  ++w.records;
}

void CoinLedger::check(std::string_view wallet, std::int32_t store_balance, std::string_view when,
                       std::vector<std::string>& problems) const {
  const auto it = wallets_.find(wallet);
  // Uses the totals, not the last recorded balance, so a gap that add() stepped over still shows
  // here.
  const std::int64_t accounted = it == wallets_.end() ? 0 : it->second.paid - it->second.spent;
  if (accounted != store_balance)
    problems.push_back(std::string(when) + ": the store holds " + std::to_string(store_balance) + " coins in \"" +
                       std::string(wallet) + "\", the journal accounts for " + std::to_string(accounted));
}

}  // namespace soak
