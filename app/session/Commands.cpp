/*
 * Holds the grammar of the session language: one table row per command, with its name, usage text,
 * argument counts and a check of its arguments. find_command() picks the row for a line's words,
 * and the row's check then takes the words after the name and gives either nothing or the reason
 * they are refused. Nothing is executed here, and objects and scenes are not looked up in a world;
 * classes, fields and operations are looked up in the registry, which must be filled beforehand.
 * The readers at the end turn words into values and are shared by the checks.
 */
#include "app/session/Commands.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <system_error>

#include "app/session/ObjectPaths.h"
#include "app/session/Script.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"

namespace app::session {

namespace {

using Args = std::span<const std::string>;
using Reason = std::optional<std::string>;

// An empty Reason means the argument is accepted. That is why the checks chain as "if (auto r =
// ...) return r": a Reason that tests true is a refusal.
Reason ok() { return std::nullopt; }

std::string quote_text(std::string_view s) { return "'" + std::string(s) + "'"; }

// The match is exact and case-sensitive. The words also make up the message, so "maybe" for the
// network gives: the network must be on|off, not 'maybe'.
Reason one_of(std::string_view arg, std::initializer_list<std::string_view> words, std::string_view what) {
  for (std::string_view w : words)
    if (arg == w) return ok();
  std::string list;
  for (std::string_view w : words) {
    if (!list.empty()) list += "|";
    list += w;
  }
  return std::string(what) + " must be " + list + ", not " + quote_text(arg);
}

// Fractions and 0 are accepted. Infinity and not-a-number do not get this far, as read_number()
// refuses them.
Reason seconds(std::string_view arg, std::string_view what = "SECONDS") {
  const auto v = read_number(arg);
  if (!v || *v < 0) return std::string(what) + " must be a number of seconds of 0 or more, not " + quote_text(arg);
  return ok();
}

// Both bounds are inclusive. A number too large for long long is refused with the same message,
// because read_whole() gives nothing for it.
Reason whole_in(std::string_view arg, std::string_view what, long long lo, long long hi) {
  const auto v = read_whole(arg);
  if (!v || *v < lo || *v > hi)
    return std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not " + quote_text(arg);
  return ok();
}

Reason number(std::string_view arg, std::string_view what) {
  if (!read_number(arg)) return std::string(what) + " must be a number, not " + quote_text(arg);
  return ok();
}

// The test is whether a flag was read, not its value, so "false" is accepted. Case is ignored, so
// "TRUE" passes; one_of() is reached with neither word and just builds the message.
Reason flag(std::string_view arg) { return read_flag(arg) ? ok() : one_of(arg, {"true", "false"}, "the value"); }

// Checks the form of the path and not whether an object is there, which can change while the
// script runs.
Reason path(std::string_view arg) {
  std::string error;
  if (!parse_object_path(arg, error)) return error;
  return ok();
}

Reason scene_ref(std::string_view arg) {
  if (arg.empty()) return std::string("the scene must be a build index or a name");
  // A word that does not read as a whole number passes as a scene name. "-1" reads as a number and
  // is refused, while "2" passes without a check that such a scene exists.
  if (const auto n = read_whole(arg); n && *n < 0) return "no scene has the index " + std::string(arg);
  return ok();
}

// CLASS.OPERATION of a component class in the registry.
Reason operation(std::string_view arg) {
  const auto cm = split_class_member(arg);
  if (!cm) return "expected CLASS.OPERATION, not " + quote_text(arg);
  const engine::TypeInfo* type = engine::Registry::get().find(cm->type);
  if (!type) return "no registered class " + quote_text(cm->type);
  // The class is tested before its operation, so the message names the first thing that is wrong.
  if (!type->is_component()) return cm->type + " is not a component class: call reaches components only";
  if (!type->operation(cm->member)) return cm->type + " has no operation " + quote_text(cm->member);
  return ok();
}

// Setting a field and expecting its value share this check; to_write adds the demand that the
// field is writable.
Reason field(std::string_view arg, bool to_write) {
  const auto cm = split_class_member(arg);
  if (!cm) return "expected COMPONENT.FIELD, not " + quote_text(arg);
  const engine::TypeInfo* type = engine::Registry::get().find(cm->type);
  if (!type) return "no registered class " + quote_text(cm->type);
  const engine::FieldInfo* f = type->field(cm->member);
  if (!f) return cm->type + " has no field " + quote_text(cm->member);
  if (to_write && !f->writable) return cm->type + "." + cm->member + " can be read only";
  return ok();
}

// ---- the checks, one per command -----------------------------------------------------------

Reason none(Args, const CheckContext&) { return ok(); }

// Like the other checks, this indexes its arguments without testing their number. The caller must
// have held the count to the limits in the command's row first.
Reason check_memory(Args a, const CheckContext&) {
  return whole_in(a[0], "MB", 1, std::numeric_limits<int>::max());
}
Reason check_orientation(Args a, const CheckContext&) { return one_of(a[0], {"portrait", "landscape"}, "the orientation"); }
Reason check_network(Args a, const CheckContext&) { return one_of(a[0], {"on", "off"}, "the network"); }
Reason check_platform(Args a, const CheckContext&) { return one_of(a[0], {"android", "ios"}, "the platform"); }

// Expects a type the caller has already checked; a string passes with any value.
Reason check_pref_value(std::string_view type, std::string_view value) {
  if (type == "int")
    return whole_in(value, "an int value", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  if (type == "float") {
    const auto v = read_number(value);
    // The value is read as a double, so 1e39 parses but is refused here, being beyond the largest
    // float of about 3.4e38.
    if (!v || std::abs(*v) > static_cast<double>(std::numeric_limits<float>::max()))
      return "a float value must be a finite 32-bit number, not " + quote_text(value);
  }
  return ok();
}

Reason check_pref_set(Args a, const CheckContext&) {
  if (auto r = one_of(a[0], {"int", "float", "string"}, "the type")) return r;
  return check_pref_value(a[0], a[2]);
}

Reason check_remote_set(Args a, const CheckContext& context) {
  if (a[0].empty()) return std::string("the remote KEY is empty");
  if (a[1].starts_with("@")) {
    std::string error;
    // A value starting with @ names a file, looked up from the script's directory without the @.
    // Doing it here reports a bad name before the command runs.
    const auto file = file_beside_script(context.script_directory, std::string_view(a[1]).substr(1), error);
    if (!file) return error;
  }
  return ok();
}

Reason check_scene(Args a, const CheckContext&) { return scene_ref(a[0]); }
// The upper bound keeps a mistyped count from running practically without end; 0 is allowed.
Reason check_frames(Args a, const CheckContext&) { return whole_in(a[0], "N", 0, 100'000'000); }
Reason check_seconds(Args a, const CheckContext&) { return seconds(a[0]); }

Reason check_until(Args a, const CheckContext&) {
  if (auto r = path(a[0])) return r;
  if (auto r = one_of(a[1], {"active", "inactive"}, "the state")) return r;
  // The time limit is optional, so its presence must be tested before a[2] is read.
  if (a.size() > 2) return seconds(a[2]);
  return ok();
}

Reason check_path(Args a, const CheckContext&) { return path(a[0]); }

Reason check_call(Args a, const CheckContext&) {
  // Must come first: it proves that the name splits, the class is registered and the operation
  // exists. The lines below use those results without null checks.
  if (auto r = operation(a[0])) return r;
  const auto cm = split_class_member(a[0]);
  const engine::OperationInfo* op = engine::Registry::get().find(cm->type)->operation(cm->member);
  // Two-sided, since the row allows one or two words: an operation without an argument refuses an
  // extra word, and one with an argument insists on it.
  if (op->arg == engine::ArgKind::None && a.size() > 1) return a[0] + " takes no argument";
  if (op->arg != engine::ArgKind::None && a.size() < 2)
    return a[0] + " takes " + engine::describe(op->arg) + " as its argument";
  return ok();
}

// Checks the path and that the field is writable; VALUE is passed over here.
Reason check_set(Args a, const CheckContext&) {
  if (auto r = path(a[0])) return r;
  return field(a[1], true);
}

Reason check_focus(Args a, const CheckContext&) { return one_of(a[0], {"lost", "gained"}, "the focus"); }

// NETWORK FORMAT, as `ads` and `expect ad` name an SDK's format.
Reason ad_target(std::string_view network, std::string_view format_text) {
  if (auto r = one_of(network, {"1", "2"}, "NETWORK (1 mediation, 2 ad network)")) return r;
  const auto format = read_ad_format(format_text);
  if (!format)
    return "FORMAT must be Banner|MedRect|OpenAd|Interestitial|RewardedVideo|RewardedInterestitial, not " +
           quote_text(format_text);
  // Tested after both words are known to be valid, so "1 RewardedInterestitial" gets this message
  // rather than one about spelling.
  if (*format == AdFormatName::RewardedInterestitial && network == "1")
    return std::string("RewardedInterestitial is served by network 2 only");
  return ok();
}

Reason check_ads(Args a, const CheckContext&) {
  if (auto r = ad_target(a[0], a[1])) return r;
  if (auto r = one_of(a[2], {"fill", "nofill", "fail-show", "close-early", "watch"}, "the behaviour")) return r;
  // The size counts NETWORK, FORMAT and the behaviour, so fail-show has exactly 3 words. The other
  // behaviours need a fourth: "ads 1 Banner fill 2" passes, "ads 1 Banner fill" does not.
  if (a[2] == "fail-show") {
    if (a.size() > 3) return std::string("fail-show takes no SECONDS");
    return ok();
  }
  if (a.size() < 4) return a[2] + " needs SECONDS";
  return seconds(a[3]);
}

Reason check_expect_state(Args a, const CheckContext&) {
  if (auto r = path(a[0])) return r;
  return flag(a[1]);
}

Reason check_expect_text(Args a, const CheckContext&) { return path(a[0]); }

Reason check_expect_fill(Args a, const CheckContext&) {
  if (auto r = path(a[0])) return r;
  return number(a[1], "VALUE");
}

Reason check_expect_field(Args a, const CheckContext&) {
  if (auto r = path(a[0])) return r;
  return field(a[1], false);
}

Reason check_expect_position(Args a, const CheckContext&) {
  if (auto r = path(a[0])) return r;
  // Words 1 to 3 are the coordinates and a fifth word, if given, is the tolerance, which may not
  // be negative.
  for (std::size_t i = 1; i < 4; ++i)
    if (auto r = number(a[i], i == 1 ? "X" : i == 2 ? "Y" : "Z")) return r;
  if (a.size() > 4) {
    const auto t = read_number(a[4]);
    if (!t || *t < 0) return "TOLERANCE must be a number of 0 or more, not " + quote_text(a[4]);
  }
  return ok();
}

Reason check_expect_pref(Args a, const CheckContext&) {
  // The row allows 2 or 3 words because the command has two forms, so the exact count is enforced
  // here: 2 for absent, 3 for a typed value.
  if (a[0] == "absent") {
    if (a.size() != 2) return std::string("usage: expect pref absent KEY");
    return ok();
  }
  // "absent" cannot reach this line; it is listed so that the message shows the full choice.
  if (auto r = one_of(a[0], {"int", "float", "string", "absent"}, "the type")) return r;
  if (a.size() != 3) return "usage: expect pref " + a[0] + " KEY VALUE";
  return check_pref_value(a[0], a[2]);
}

Reason check_expect_timescale(Args a, const CheckContext&) { return number(a[0], "VALUE"); }

// Serves expect no-event as well, where the row allows a single word and the loop does not run.
Reason check_expect_event(Args a, const CheckContext&) {
  if (a[0].empty()) return std::string("the event NAME is empty");
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::size_t eq = a[i].find('=');
    // The name before the first = must not be empty, but the value may be: "level=" passes and
    // "=3" does not.
    if (eq == std::string::npos || eq == 0) return "expected PARAM=VALUE, not " + quote_text(a[i]);
  }
  return ok();
}

Reason check_expect_ad(Args a, const CheckContext&) {
  if (auto r = ad_target(a[0], a[1])) return r;
  return one_of(a[2], {"requested", "shown"}, "the ad state");
}

Reason check_shot(Args a, const CheckContext&) {
  // A picture is written as a file of that name: keep it a plain name.
  for (const char ch : a[0])
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.'))
      return "NAME must be letters, digits, '_', '-' or '.', not " + quote_text(a[0]);
  // An empty name passes the loop above, having no characters to refuse, so it is caught here.
  // Refusing a leading dot also rules out "." and "..".
  if (a[0].empty() || a[0].front() == '.') return "NAME must not be empty or start with '.', not " + quote_text(a[0]);
  return ok();
}

// The limit is that of an unsigned 32-bit number, 4294967295, which long long holds without
// overflow.
Reason check_seed(Args a, const CheckContext&) {
  return whole_in(a[0], "the seed", 0, std::numeric_limits<std::uint32_t>::max());
}

// A driver's control and its value: pedals 0..1, steering and axes -1..1, the handbrake 0 or 1.
Reason check_input(Args a, const CheckContext&) {
  if (auto r = one_of(a[0], {"throttle", "brake", "steer", "handbrake", "axis"}, "the control")) return r;
  const bool axis = a[0] == "axis";
  // The row allows 2 or 3 words for both forms; this pins axis to 3 and the other controls to 2.
  // It must precede the reads of a[1] as a name and of the last word as the value.
  if (a.size() != (axis ? 3u : 2u))
    return axis ? std::string("input axis takes a NAME and a VALUE") : "input " + a[0] + " takes one VALUE";
  if (axis && a[1].empty()) return std::string("the axis NAME is empty");
  const std::string& value = a.back();
  const auto v = read_number(value);
  // Pedals and the handbrake start at 0, steering and axes at -1: "steer -0.5" passes and "brake
  // -0.5" is refused.
  const double low = a[0] == "throttle" || a[0] == "brake" || a[0] == "handbrake" ? 0.0 : -1.0;
  if (!v || *v < low || *v > 1.0)
    return "VALUE must be a number from " + engine::text::of(low) + " to 1, not " + quote_text(value);
  return ok();
}

// The path is optional, and the argument list may be empty here.
Reason check_dump(Args a, const CheckContext&) {
  if (!a.empty()) return path(a[0]);
  return ok();
}

// Columns are the Op, the name as typed, the usage text, the fewest and most arguments after the
// name, and the check; a maximum of -1 means no upper limit. A new command needs its row at the
// same position as its Op.
constexpr auto kSpecs = std::to_array<CommandSpec>({
    {Op::Fresh, "fresh", "fresh", 0, 0, none},
    {Op::Restart, "restart", "restart", 0, 0, none},
    {Op::DeviceMemory, "device memory", "device memory MB", 1, 1, check_memory},
    {Op::DeviceOrientation, "device orientation", "device orientation portrait|landscape", 1, 1, check_orientation},
    {Op::DeviceNetwork, "device network", "device network on|off", 1, 1, check_network},
    {Op::DevicePlatform, "device platform", "device platform android|ios", 1, 1, check_platform},
    {Op::PrefSet, "pref set", "pref set int|float|string KEY VALUE", 3, 3, check_pref_set},
    {Op::PrefDelete, "pref delete", "pref delete KEY", 1, 1, none},
    {Op::RemoteSet, "remote set", "remote set KEY VALUE|@FILE", 2, 2, check_remote_set},
    {Op::RemoteFail, "remote fail", "remote fail", 0, 0, none},
    {Op::Boot, "boot", "boot", 0, 0, none},
    {Op::Scene, "scene", "scene N|NAME", 1, 1, check_scene},
    {Op::Frames, "frames", "frames N", 1, 1, check_frames},
    {Op::Wait, "wait", "wait SECONDS", 1, 1, check_seconds},
    {Op::WaitGame, "wait-game", "wait-game SECONDS", 1, 1, check_seconds},
    {Op::Until, "until", "until PATH active|inactive [SECONDS]", 2, 3, check_until},
    {Op::Press, "press", "press PATH", 1, 1, check_path},
    {Op::Call, "call", "call CLASS.OPERATION [ARG]", 1, 2, check_call},
    {Op::Set, "set", "set PATH COMPONENT.FIELD VALUE", 3, 3, check_set},
    {Op::Back, "back", "back", 0, 0, none},
    {Op::Focus, "focus", "focus lost|gained", 1, 1, check_focus},
    {Op::Drive, "drive", "drive PATH", 1, 1, check_path},
    {Op::Ads, "ads", "ads NETWORK FORMAT fill|nofill|fail-show|close-early|watch [SECONDS]", 3, 4, check_ads},
    {Op::ExpectActive, "expect active", "expect active PATH true|false", 2, 2, check_expect_state},
    {Op::ExpectText, "expect text", "expect text PATH \"TEXT\"", 2, 2, check_expect_text},
    {Op::ExpectInteractable, "expect interactable", "expect interactable PATH true|false", 2, 2, check_expect_state},
    {Op::ExpectFill, "expect fill", "expect fill PATH VALUE", 2, 2, check_expect_fill},
    {Op::ExpectField, "expect field", "expect field PATH COMPONENT.FIELD VALUE", 3, 3, check_expect_field},
    {Op::ExpectPosition, "expect position", "expect position PATH X Y Z [TOLERANCE]", 4, 5, check_expect_position},
    {Op::ExpectPref, "expect pref", "expect pref int|float|string KEY VALUE | expect pref absent KEY", 2, 3,
     check_expect_pref},
    {Op::ExpectTimescale, "expect timescale", "expect timescale VALUE", 1, 1, check_expect_timescale},
    {Op::ExpectLog, "expect log", "expect log \"LINE\"", 1, 1, none},
    {Op::ExpectNoLog, "expect no-log", "expect no-log \"LINE\"", 1, 1, none},
    {Op::ExpectEvent, "expect event", "expect event \"NAME\" [PARAM=VALUE ...]", 1, -1, check_expect_event},
    {Op::ExpectNoEvent, "expect no-event", "expect no-event \"NAME\"", 1, 1, check_expect_event},
    {Op::ExpectAd, "expect ad", "expect ad NETWORK FORMAT requested|shown", 3, 3, check_expect_ad},
    {Op::ExpectScene, "expect scene", "expect scene N|NAME", 1, 1, check_scene},
    {Op::Shot, "shot", "shot NAME", 1, 1, check_shot},
    {Op::Dump, "dump", "dump [PATH]", 0, 1, check_dump},
    {Op::Seed, "seed", "seed N", 1, 1, check_seed},
    {Op::Input, "input", "input throttle|brake|steer|handbrake VALUE | input axis NAME VALUE", 2, 3, check_input},
    {Op::AdClose, "ad close", "ad close", 0, 0, none},
});
// The array takes its size from the rows, so a forgotten row would otherwise just make it shorter.
static_assert(kSpecs.size() == kCommandCount, "one row per command");

// Evaluated at compile time. The count alone would not notice two swapped rows, which would give
// spec_of() the wrong command.
constexpr bool in_op_order() {
  for (std::size_t i = 0; i < kSpecs.size(); ++i)
    if (static_cast<std::size_t>(kSpecs[i].op) != i) return false;
  return true;
}
static_assert(in_op_order(), "rows are in the order of Op");

}  // namespace

// The span refers to the static table and stays valid for the whole run.
std::span<const CommandSpec> command_specs() { return kSpecs; }
// Uses the Op directly as an index with no bounds test, relying on the two assertions about the
// table.
const CommandSpec& spec_of(Op op) { return kSpecs[static_cast<std::size_t>(op)]; }

// Tries two words before one: "expect scene Menu" matches "expect scene" and sets name_words to 2,
// while "scene Menu" falls through to "scene" and sets it to 1. With no match, as for "device"
// alone, it returns null and leaves name_words untouched.
const CommandSpec* find_command(std::span<const std::string> words, std::size_t& name_words) {
  if (words.empty()) return nullptr;
  if (words.size() > 1) {
    const std::string two = words[0] + " " + words[1];
    for (const CommandSpec& s : kSpecs)
      if (s.name == two) {
        name_words = 2;
        return &s;
      }
  }
  for (const CommandSpec& s : kSpecs)
    if (s.name == words[0]) {
      name_words = 1;
      return &s;
    }
  return nullptr;
}

std::optional<double> read_number(std::string_view text) {
  // from_chars does not accept a leading plus sign, so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole word must be used up, so "1.5s" is refused. from_chars also reads "inf" and "nan",
  // hence the test for a finite value.
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "3.0" is refused because reading stops at the dot. A value outside long long sets an error code
// and is refused too, not wrapped.
std::optional<long long> read_whole(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<bool> read_flag(std::string_view text) {
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::optional<ClassMember> split_class_member(std::string_view text) {
  // Splits at the last dot, so a class name may hold dots itself: "a.B.c" gives class "a.B" and
  // member "c". A missing dot, or one at either end, gives nothing.
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return std::nullopt;
  return ClassMember{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

namespace {
// The one list of format spellings, used in both directions. Scripts must match them exactly, so
// changing one breaks existing scripts.
constexpr std::array<std::pair<AdFormatName, std::string_view>, 6> kAdFormats{{
    {AdFormatName::Banner, "Banner"},
    {AdFormatName::MedRect, "MedRect"},
    {AdFormatName::OpenAd, "OpenAd"},
    {AdFormatName::Interestitial, "Interestitial"},
    {AdFormatName::RewardedVideo, "RewardedVideo"},
    {AdFormatName::RewardedInterestitial, "RewardedInterestitial"},
}};
}  // namespace

std::optional<AdFormatName> read_ad_format(std::string_view text) {
  for (const auto& [format, name] : kAdFormats)
    if (name == text) return format;
  return std::nullopt;
}

std::string_view ad_format_text(AdFormatName format) {
  for (const auto& [f, name] : kAdFormats)
    if (f == format) return name;
  // Reached for a value that is not in the table; the caller gets printable text instead of an
  // error.
  return "?";
}

}  // namespace app::session
