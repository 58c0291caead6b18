#pragma once
// What the soak checks in the services journal the game writes beside its store: that no
// rewarded show is paid twice or paid without its reward, and that the coin records account
// for every balance in the store.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Journal.h"

namespace soak {

// The journal file, one entry a line (lines that are not JSON objects are skipped).
std::vector<platform::JournalEntry> read_journal(const std::filesystem::path& file);

// Rewarded shows of one world's journal, in order. A show starts when an SDK puts a rewarded
// ad on screen; the SDKs' reward events and the game's payouts after it belong to it, since one
// full-screen ad is up at a time and a late reward comes before the next show. Payouts: the
// menu's level unlock ("... from Rewarded Ad") and the store's coins ("rewarded video").
struct ShowTally {
  long shows = 0;
  long rewarded = 0;  // with at least one reward event
  long paid = 0;      // payouts
  long unpaid = 0;    // rewarded, and no payout (the store was closed by then, say)
  std::map<std::string, long> by_kind;  // "mediation REWARDED" -> shows
};

// Adds one journal's shows to `tally`; a payout that is the show's second, or that comes
// without a reward event of its show, or before any show, is a problem.
void check_rewarded_shows(const std::vector<platform::JournalEntry>& entries, ShowTally& tally,
                          std::vector<std::string>& problems);

// The coin ledger, over every journal of one installation in order: each "coins" "paid" or
// "spent" record must carry its wallet, a positive amount and the balance it left, and start
// from the balance the record before it left (a new installation starts at 0); the store's
// balance must equal what was paid minus what was spent.
class CoinLedger {
 public:
  struct Wallet {
    std::int64_t paid = 0, spent = 0;
    std::int64_t balance = 0;  // the last record's
    long records = 0;
  };

  void add(const platform::JournalEntry& entry, std::vector<std::string>& problems);
  void check(std::string_view wallet, std::int32_t store_balance, std::string_view when,
             std::vector<std::string>& problems) const;

  const std::map<std::string, Wallet, std::less<>>& wallets() const { return wallets_; }

 private:
  std::map<std::string, Wallet, std::less<>> wallets_;
};

// The two wallets coins are paid into and spent from.
inline constexpr std::string_view kWallets[] = {"Score", "totalCoins_Earned"};

}  // namespace soak
