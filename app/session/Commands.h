#pragma once
// The commands of the session language: one row per command with its name, its usage and the
// check of its arguments made when the script is read. The runner runs each through its case
// of a switch on Op (app/session/internal/Run.h).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app::session {

enum class Op : std::size_t {
  Fresh,
  Restart,
  DeviceMemory,
  DeviceOrientation,
  DeviceNetwork,
  DevicePlatform,
  PrefSet,
  PrefDelete,
  RemoteSet,
  RemoteFail,
  Boot,
  Scene,
  Frames,
  Wait,
  WaitGame,
  Until,
  Press,
  Call,
  Set,
  Back,
  Focus,
  Drive,
  Ads,
  ExpectActive,
  ExpectText,
  ExpectInteractable,
  ExpectFill,
  ExpectField,
  ExpectPosition,
  ExpectPref,
  ExpectTimescale,
  ExpectLog,
  ExpectNoLog,
  ExpectEvent,
  ExpectNoEvent,
  ExpectAd,
  ExpectScene,
  Shot,
  Dump,
  Seed,
  Input,
  AdClose,
  Count
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Op::Count);

// What a check may need besides the arguments.
struct CheckContext {
  std::filesystem::path script_directory;
};

struct CommandSpec {
  Op op;
  std::string_view name;   // one or two words: "press", "expect text"
  std::string_view usage;  // for error lines
  int min_args;
  int max_args;  // -1: any number
  // The reason the arguments cannot be run, or nothing.
  std::optional<std::string> (*check)(std::span<const std::string> args, const CheckContext& context);
};

// Every command, in the order of Op.
std::span<const CommandSpec> command_specs();
const CommandSpec& spec_of(Op op);

// The command that `words` start with (its name may be two words long); `name_words` tells how
// many words the name took. Null when none does.
const CommandSpec* find_command(std::span<const std::string> words, std::size_t& name_words);

// ---- Argument forms shared by the checks and the runner -----------------------------------------

std::optional<double> read_number(std::string_view text);
std::optional<long long> read_whole(std::string_view text);
// "true" / "false" in any case.
std::optional<bool> read_flag(std::string_view text);

// "CLASS.MEMBER" split at its last dot; nothing when either side is empty.
struct ClassMember {
  std::string type;
  std::string member;
};
std::optional<ClassMember> split_class_member(std::string_view text);

// The two ad SDKs by the placement document's code, and the formats the language names.
enum class AdNetwork { Mediation = 1, AdNetwork = 2 };
enum class AdFormatName { Banner, MedRect, OpenAd, Interestitial, RewardedVideo, RewardedInterestitial };
std::optional<AdFormatName> read_ad_format(std::string_view text);
std::string_view ad_format_text(AdFormatName format);

}  // namespace app::session
