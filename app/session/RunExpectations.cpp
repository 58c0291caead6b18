// The expectations: about objects, the store, time and scenes, and what was written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/session/AdSimulators.h"
#include "app/session/ObjectPaths.h"
#include "app/session/internal/Run.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/services/Journal.h"

namespace app::session {

using engine::GameObject;

namespace {

// Numbers compared as text (fields, fills, prefs) agree within this; the time scale to kScaleTolerance.
constexpr double kTolerance = 1e-4;
// Tighter than the tolerance for fields: a time scale of 0.00005 does not pass for a paused 0,
// though a field with that value would.
constexpr double kScaleTolerance = 1e-6;
// Used when the command gives no tolerance of its own; it bounds the straight-line distance, not
// each axis.
constexpr double kPositionTolerance = 0.01;

// Numbers separated by white space; nothing when any word is not a number.
std::optional<std::vector<double>> numbers_in(std::string_view text) {
  // Text without a word in it gives an empty list, not nothing, so a caller that needs at least
  // one number has to test for that as well.
  std::vector<double> out;
  std::string word;
  std::istringstream in{std::string(text)};
  while (in >> word) {
    const auto v = read_number(word);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}


// Which of the three services an entry is an event of, or -1.
int event_service(const platform::JournalEntry& e) {
  // The index returned also picks the service's cursor in event_cursor_, so both must keep the
  // same order of services. Entries of the journal that are not events, such as ad requests, give
  // -1 and callers skip them.
  for (std::size_t s = 0; s < kEventServices.size(); ++s)
    if (e.service == kEventServices[s].first && e.what == kEventServices[s].second) return static_cast<int>(s);
  return -1;
}

// True when each wanted NAME=VALUE is among the entry's fields. Fields that were not asked about
// are ignored, and an empty list matches any entry. Values are compared as text, so 1 does not
// match 1.0.
bool has_parameters(const platform::JournalEntry& e, std::span<const std::string> params) {
  for (const std::string& p : params) {
    // Only the first '=' separates: "link=a=b" asks for the field link with the value "a=b".
    const std::size_t eq = p.find('=');
    const std::string name = p.substr(0, eq), value = p.substr(eq + 1);
    const bool found = std::any_of(e.fields.begin(), e.fields.end(),
                                   [&](const auto& f) { return f.first == name && f.second == value; });
    if (!found) return false;
  }
  return true;
}


}  // namespace

// ---- commands: expectations about objects ----------------------------------------------------

Outcome SessionRunner::Run::expect_active(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  // Dereferenced without a test, here and in the methods below: they rely on parse_script having
  // run the command's own check on its arguments before anything is played.
  const bool want = *read_flag(c.args[1]);
  if (o->active_in_hierarchy() == want) return pass();
  std::string why = o->active_in_hierarchy() ? "it is active" : "it is not active";
  // The object is on but an ancestor is not, so the failure names the nearest one that is off.
  // With Menu off and Panel and Play on beneath it, a failed check on Play points at Menu.
  if (!o->active_in_hierarchy() && o->active_self()) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
      if (!p->active_self()) {
        why += " ('" + path_of(*p) + "' is off)";
        break;
      }
  }
  return fail(why);
}

Outcome SessionRunner::Run::expect_text(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto* text = o->get<engine::Text>();
  if (!text) return fail("'" + path_of(*o) + "' has no text");
  // The whole text has to agree, case and spaces included; the failure quotes what is there so
  // that outer spaces can be seen.
  if (text->text == c.args[1]) return pass();
  return fail("the text is " + quote_text(text->text));
}

Outcome SessionRunner::Run::expect_interactable(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  // The first control found decides, in the order button, slider, toggle. Only the control's own
  // flag is read: an interactable button on an inactive object still counts as interactable.
  std::optional<bool> actual;
  if (const auto* b = o->get<engine::Button>())
    actual = b->interactable;
  else if (const auto* s = o->get<engine::Slider>())
    actual = s->interactable;
  else if (const auto* t = o->get<engine::Toggle>())
    actual = t->interactable;
  if (!actual) return fail("'" + path_of(*o) + "' has no button, slider or toggle");
  if (*actual == *read_flag(c.args[1])) return pass();
  return fail(std::string("it is ") + (*actual ? "interactable" : "not interactable"));
}

Outcome SessionRunner::Run::expect_fill(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto* image = o->get<engine::Image>();
  if (!image) return fail("'" + path_of(*o) + "' has no image");
  // The fill is a float widened to double, so 0.3 comes back as about 0.30000001; the tolerance
  // absorbs that difference, which an exact comparison would report as a failure.
  if (std::abs(static_cast<double>(image->fill_amount()) - *read_number(c.args[1])) <= kTolerance) return pass();
  return fail("the fill is " + number_text(static_cast<double>(image->fill_amount())));
}

Outcome SessionRunner::Run::expect_field(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto cm = split_class_member(c.args[1]);
  const auto target = engine::Target::on(*o, cm->type);
  if (!target) return fail("'" + path_of(*o) + "' has no " + cm->type);
  // Used below without a null test: the class and field named in the script must already have been
  // found in the registry when the script was read.
  const engine::FieldInfo* field = target->type().field(cm->member);
  const std::string actual = target->get(cm->member).value_or("");
  const std::string& wanted = c.args[2];
  // Exact text is the starting answer. The switch replaces it for numbers and flags, and the
  // remaining kinds keep it.
  bool same = actual == wanted;
  // Taken when either side is not purely numeric. If the field reads as a name and the script
  // gives a number, normalize turns the wanted number into the written form before the two are
  // compared. When both sides are numbers the switch below handles them.
  if (field->kind == engine::ValueKind::Int && !(numbers_in(actual) && numbers_in(wanted))) {
    // An enumeration with names: compared as the field writes its values, by name or number.
    const auto as_written = field->normalize ? field->normalize(wanted, w()) : std::nullopt;
    if (!as_written) return fail(quote_text(wanted) + " is not a value of " + cm->type + "." + cm->member);
    if (*as_written == actual) return pass();
    return fail(cm->type + "." + cm->member + " is " + quote_text(actual));
  }
  switch (field->kind) {
    case engine::ValueKind::Int:
    case engine::ValueKind::Float:
    case engine::ValueKind::Vec2:
    case engine::ValueKind::Vec3:
    case engine::ValueKind::Vec4:
    case engine::ValueKind::Rgba: {
      // Vectors and colours are compared component by component. "1 2 3" agrees with "1 2
      // 3.00005", since the last pair differs by less than 0.0001, while "1 2" fails against three
      // numbers because the counts differ.
      const auto a = numbers_in(actual), b = numbers_in(wanted);
      // Only the wanted side is refused as malformed. An actual value that does not parse just
      // counts as different, and the failure then shows it.
      if (!b || b->empty()) return fail(quote_text(wanted) + " is not " + engine::describe(field->kind));
      same = a && a->size() == b->size();
      for (std::size_t i = 0; same && i < a->size(); ++i) same = std::abs((*a)[i] - (*b)[i]) <= kTolerance;
      break;
    }
    case engine::ValueKind::Bool: {
      // Both sides are read as flags, so two spellings that read_flag takes for the same value
      // agree. An actual value it cannot read is an empty optional and never equals the wanted
      // one.
      const auto a = read_flag(actual), b = read_flag(wanted);
      if (!b) return fail(quote_text(wanted) + " is not True or False");
      same = a == b;
      break;
    }
    default: break;
  }
  if (same) return pass();
  return fail(cm->type + "." + cm->member + " is " + quote_text(actual));
}

Outcome SessionRunner::Run::expect_position(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const engine::Vector3 want{static_cast<float>(*read_number(c.args[1])), static_cast<float>(*read_number(c.args[2])),
                             static_cast<float>(*read_number(c.args[3]))};
  // The fifth argument is optional and replaces the default tolerance.
  const double tolerance = c.args.size() > 4 ? *read_number(c.args[4]) : kPositionTolerance;
  const engine::Vector3 at = o->transform().position();
  // One distance covers all three axes: being off by 0.008 on both x and y is about 0.0113 away,
  // which fails the default 0.01 although each axis alone would pass.
  const float distance = glm::length(at - want);
  if (static_cast<double>(distance) <= tolerance) return pass();
  return fail("it is at " + engine::text::of(at.x) + " " + engine::text::of(at.y) + " " + engine::text::of(at.z) +
              ", " + engine::text::of(distance) + " away");
}

// ---- commands: expectations about the store, time and scenes --------------------------------

Outcome SessionRunner::Run::expect_pref(const Command& c) {
  const std::string& key = c.args[1];
  // Stays empty when no entry has the key, which is what `absent` asks for and what the typed
  // forms report as a failure.
  std::optional<engine::PrefEntry> found;
  for (engine::PrefEntry& e : w().prefs().entries())
    if (e.key == key) found = std::move(e);
  if (c.args[0] == "absent") {
    if (!found) return pass();
    return fail(quote_text(key) + " is in the store");
  }
  if (!found) return fail(quote_text(key) + " is absent");
  // Indexed by the variant's index(), so the names must stand in the order of the alternatives in
  // PrefEntry's value.
  static constexpr const char* kTypes[] = {"int", "float", "string"};
  const char* held = kTypes[found->value.index()];
  const std::string shown = std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return quote_text(v);
        else
          return engine::text::of(v);
      },
      found->value);
  // The type has to agree before the value is looked at: a stored int 1 does not satisfy an
  // expectation of float 1. Past this line args[2] can be read in the form of the type held.
  if (c.args[0] != held) return fail(quote_text(key) + " holds the " + held + " " + shown);
  bool same = false;
  if (const auto* i = std::get_if<std::int32_t>(&found->value))
    same = *i == *read_whole(c.args[2]);
  else if (const auto* f = std::get_if<float>(&found->value))
    same = std::abs(static_cast<double>(*f) - *read_number(c.args[2])) <= kTolerance;
  else
    same = std::get<std::string>(found->value) == c.args[2];
  if (same) return pass();
  return fail(quote_text(key) + " holds " + shown);
}

Outcome SessionRunner::Run::expect_timescale(const Command& c) {
  const double scale = static_cast<double>(w().time().time_scale());
  if (std::abs(scale - *read_number(c.args[0])) <= kScaleTolerance) return pass();
  return fail("the time scale is " + number_text(scale));
}

Outcome SessionRunner::Run::expect_scene(const Command& c) {
  std::string error;
  // Takes a build index or a name. A scene that does not exist fails with its own message, apart
  // from the one for a different scene being active.
  const auto index = scene_index(c.args[0], error);
  if (!index) return fail(error);
  const engine::Scenes& scenes = w().scenes();
  if (scenes.active_index() == *index) return pass();
  return fail("the active scene is " + std::to_string(scenes.active_index()) + " " + quote_text(scenes.active_name()));
}

// ---- commands: expectations about what was written ------------------------------------------

Outcome SessionRunner::Run::expect_log(const Command& c) {
  // Lines are matched in the order they were written. A match moves the cursor just past it, so
  // the lines skipped on the way can no longer be matched; a failure leaves the cursor where it
  // was. The text compared is the one on_log() stored, with real paths and not the "<data>" of the
  // transcript.
  for (std::size_t i = log_cursor_; i < log_.size(); ++i)
    if (log_[i] == c.args[0]) {
      log_cursor_ = i + 1;
      return pass();
    }
  // Looks only before the cursor, to tell a line that came too early from one that was never
  // written. After lines a, b, c, expecting b and then a gives the hint.
  const bool earlier = std::find(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(log_cursor_), c.args[0]) !=
                       log_.begin() + static_cast<std::ptrdiff_t>(log_cursor_);
  return fail("no such line was written since the last matched one" +
              std::string(earlier ? " (it was written before that one)" : ""));
}

Outcome SessionRunner::Run::expect_no_log(const Command& c) {
  // Covers the lines since the last one matched by expect_log and leaves the cursor alone, so what
  // it asserts depends on where it stands in the script.
  for (std::size_t i = log_cursor_; i < log_.size(); ++i)
    if (log_[i] == c.args[0]) return fail("the line was written");
  return pass();
}


Outcome SessionRunner::Run::expect_event(const Command& c) {
  const std::string& name = c.args[0];
  const std::span<const std::string> params(c.args.begin() + 1, c.args.end());
  const std::size_t n = journal_size();
  // The earliest match at or past its service's cursor.
  std::optional<std::size_t> match;
  // Indices run over the journals of all runs so far, the ended ones first. Because end_world()
  // moves a world's entries over in order, a cursor keeps its meaning across a restart.
  for (std::size_t i = 0; i < n && !match; ++i) {
    const SeenEntry e = journal_at(i);
    const int s = event_service(*e.entry);
    // Each service has its own cursor, so an entry already used up for one service does not hide
    // later positions of another.
    if (s < 0 || i < event_cursor_[static_cast<std::size_t>(s)]) continue;
    if (e.entry->field("name") == name && has_parameters(*e.entry, params)) match = i;
  }
  if (!match) {
    // Only for the failure message: lists events of the right name past the cursors, whose
    // parameters must then be what did not fit.
    std::string seen;
    for (std::size_t i = 0; i < n; ++i) {
      const SeenEntry e = journal_at(i);
      const int s = event_service(*e.entry);
      if (s >= 0 && i >= event_cursor_[static_cast<std::size_t>(s)] && e.entry->field("name") == name) {
        seen += "\n    " + e.entry->service + ":";
        for (const auto& [k, v] : e.entry->fields) seen += " " + k + "=" + v;
      }
    }
    return fail("no such event was sent since the last matched one" +
                (seen.empty() ? std::string() : "; sent with other parameters:" + seen));
  }
  const SeenEntry hit = journal_at(*match);
  const auto hit_service = static_cast<std::size_t>(event_service(*hit.entry));
  // Moves past the match, so earlier events of this service that no expectation named are passed
  // over for good.
  event_cursor_[hit_service] = *match + 1;
  // The same event sent to the other services in that frame is the same event: it is used up too.
  for (std::size_t s = 0; s < kEventServices.size(); ++s) {
    if (s == hit_service) continue;
    // Takes at most one copy per service. If the match is entry 10 and the copies are 11 and 12,
    // the cursors become 11, 12 and 13. Without this the next expectation of the same name would
    // be met by a copy. An event sent twice in one frame can still be expected twice.
    for (std::size_t i = event_cursor_[s]; i < n; ++i) {
      const SeenEntry e = journal_at(i);
      if (event_service(*e.entry) != static_cast<int>(s)) continue;
      // The run is compared as well as the frame, because frame numbers start again with each
      // world.
      if (e.run == hit.run && e.entry->frame == hit.entry->frame && e.entry->field("name") == name) {
        event_cursor_[s] = i + 1;
        break;
      }
    }
  }
  return pass(hit.entry->service);
}

// Any event of the name past its service's cursor fails this, whatever its parameters. No cursor
// moves, so a later expect_event can still match what comes next.
Outcome SessionRunner::Run::expect_no_event(const Command& c) {
  const std::size_t n = journal_size();
  for (std::size_t i = 0; i < n; ++i) {
    const SeenEntry e = journal_at(i);
    const int s = event_service(*e.entry);
    if (s >= 0 && i >= event_cursor_[static_cast<std::size_t>(s)] && e.entry->field("name") == c.args[0])
      return fail("it was sent to " + e.entry->service);
  }
  return pass();
}

Outcome SessionRunner::Run::expect_ad(const Command& c) {
  const auto network = static_cast<AdNetwork>(*read_whole(c.args[0]));
  const AdFormatName format = *read_ad_format(c.args[1]);
  // The other form the command takes is treated as a load request.
  const bool shown = c.args[2] == "shown";
  const std::size_t n = journal_size();
  // One cursor serves all networks and formats, and both shows and loads. Expectations therefore
  // have to follow the order of the journal: once a show at entry 20 is matched, a load at entry
  // 15 is out of reach.
  for (std::size_t i = ad_cursor_; i < n; ++i) {
    const platform::JournalEntry& e = *journal_at(i).entry;
    if (shown ? is_ad_show(e, network, format) : is_ad_request(e, network, format)) {
      ad_cursor_ = i + 1;
      return pass(e.service + " " + e.what);
    }
  }
  return fail(std::string("no ") + (shown ? "show" : "load") + " of that network and format since the last matched one");
}

}  // namespace app::session
