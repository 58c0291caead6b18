// The session runner against a small scene of its own (a probe that logs, sends events, loads
// ads and reads the device), and against the game's scenes for a boot and its determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/SessionRunner.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/Registry.h"
#include "engine/resources/ContentFolder.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/services/Journal.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/ads/InterstitialAd.h"
#include "platform/vehicles/CarTouchPanel.h"

namespace {

namespace fs = std::filesystem;
using app::session::RunOptions;
using app::session::RunResult;
using app::session::SessionRunner;
using engine::GameObject;
using engine::World;

// What a script can observe and make happen in the probe scene.
class Probe : public engine::Behaviour<Probe> {
 public:
  // Scripts read these back with `expect field Probe Probe.NAME`. Nothing resets them, so they
  // hold totals since this probe was created, and a scene load that builds a new probe starts from
  // zero again.
  int backs = 0, focus_losses = 0, focus_gains = 0;
  int loads_ok = 0, loads_failed = 0;
  std::string fetch_result, remote_value;

  // The key is polled once a frame, so a press that stayed visible for two frames would count
  // twice. The back key test relies on this by expecting exactly 1.
  void on_update() override {
    if (world().device().back_pressed()) ++backs;
  }
  // The conditional yields one of the two counters itself, not a copy, so the increment lands in
  // the member it chose.
  void on_application_focus(bool focused) override { ++(focused ? focus_gains : focus_losses); }

  void say(const std::string& text) { world().log().info(text); }
  // The line break sits inside a single log message. The transcript test expects it to come out as
  // one line with the break written as `\n`, after the prefix `warning: `.
  void say_two_lines() { world().log().warning("first\nsecond"); }
  void count_to(int n) { world().log().info("counted to " + std::to_string(n)); }
  // One event, sent to the three analytics services in one frame, as the package does.
  void send(const std::string& name) {
    // All three records are made with no frame between them, which is what lets the runner take
    // them for one event. Only the `analytics` record carries `level`, so `expect event E level=1`
    // holds through that one alone.
    platform::Journal& j = platform::Journal::of(world());
    j.record("telemetry", "custom_event", {{"name", name}});
    j.record("analytics", "event", {{"name", name}, {"level", "1"}});
    j.record("attribution", "event", {{"name", name}});
  }
  void load() {
    // The result can arrive some frames after the call, so the callback holds a Ref and tests it
    // before touching the probe, which may be gone by then.
    engine::Ref<Probe> self(this);
    platform::AdNetworkSdk::of(world()).load_interstitial(
        "probe-unit", {}, [self](std::shared_ptr<platform::InterstitialAd> ad, const std::optional<platform::AdError>&) {
          if (!self) return;
          if (ad) {
            ++self->loads_ok;
            // The ad is kept for a later `show`. Another successful load replaces it, while a
            // failed load leaves the earlier one in place.
            self->ad_ = std::move(ad);
          } else {
            ++self->loads_failed;
          }
        });
  }
  void show() {
    // Without a loaded ad this does nothing and reports nothing, so a script has to notice it
    // through `expect ad ... shown`. The ad is not dropped afterwards, and a second call shows the
    // same object again.
    if (ad_) ad_->show();
  }
  // Works in two steps: the fetch result is noted first, and only a successful fetch goes on to
  // activate the values and read `Greeting`. After a failed fetch `remote_value` keeps what it
  // held before.
  void fetch() {
    engine::Ref<Probe> self(this);
    platform::RemoteConfig::of(world()).fetch(0, [self](const platform::FetchResult& r) {
      if (!self) return;
      self->fetch_result = r.success ? "ok" : "failed";
      if (!r.success) return;
      // Activation answers through a callback of its own, so the probe is tested once more there.
      // Reading the value outside that callback could come before the fetched values are active.
      platform::RemoteConfig::of(self->world()).activate([self](const platform::ActivateResult&) {
        if (self) self->remote_value = platform::RemoteConfig::of(self->world()).get_value("Greeting").as_string();
      });
    });
  }
  // Stops game time while real time runs on. A following `wait-game` can then end only at its
  // bound in real time, which the waiting test uses.
  void pause() { world().time().set_time_scale(0.0f); }

  int memory() const { return world().device().system_memory_mb; }
  // Anything other than NotReachable reads as "on", so scripts can't tell one kind of connection
  // from another here.
  std::string network() const {
    return world().device().reachability == engine::NetworkReachability::NotReachable ? "off" : "on";
  }
  std::string platform_name() const { return world().device().platform; }
  // Seconds of wall clock since the start moment of a first run.
  double clock() const {
    // The subtraction is done in whole milliseconds and the division comes last: 10034 ms after
    // the start reads as 10.034.
    return static_cast<double>(world().time().now_utc().unix_ms - 1'767'225'600'000) / 1000.0;
  }

 private:
  // Empty until a load succeeds. The probe shares ownership, so the ad outlives the callback that
  // delivered it.
  std::shared_ptr<platform::InterstitialAd> ad_;
};

// Runs during static initialisation, before any test starts. The quoted names are what the scripts
// use, so renaming one breaks the scripts at run time and not at compile time. Entries made with
// `read_only` are computed by a method on each read and have no setter.
const engine::Registration<Probe> probe_registration("Probe", [](auto& t) {
  t.field("backs", &Probe::backs)
      .field("focus_losses", &Probe::focus_losses)
      .field("focus_gains", &Probe::focus_gains)
      .field("loads_ok", &Probe::loads_ok)
      .field("loads_failed", &Probe::loads_failed)
      .field("fetch_result", &Probe::fetch_result)
      .field("remote_value", &Probe::remote_value)
      .read_only("memory", &Probe::memory)
      .read_only("network", &Probe::network)
      .read_only("platform", &Probe::platform_name)
      .read_only("clock", &Probe::clock)
      .op("say", &Probe::say)
      .op("say_two_lines", &Probe::say_two_lines)
      .op("count_to", &Probe::count_to)
      .op("say_times",
          [](Probe& p, const std::string& text, int n) {
            // A count of zero or less writes nothing. With 2 it writes two separate lines, so two
            // `expect log` commands in a row can each match one.
            for (int i = 0; i < n; ++i) p.say(text);
          })
      .op("read_out", [](Probe& p, engine::Text& label) { p.say("it reads " + label.text); })
      .op("send", &Probe::send)
      .op("load", &Probe::load)
      .op("show", &Probe::show)
      .op("fetch", &Probe::fetch)
      .op("pause", &Probe::pause);
});

// A goal that counts what drives into it.
class Goal : public engine::Behaviour<Goal> {
 public:
  int entered = 0;
  // Counts entries and not time spent inside. Colliders whose object lacks the Player tag are
  // passed over, so only the car of the probe scene raises the counter.
  void on_trigger_enter(engine::Collider& other) override {
    if (other.game_object().compare_tag("Player")) ++entered;
  }
};

const engine::Registration<Goal> goal_registration("Goal", [](auto& t) { t.field("entered", &Goal::entered); });

// Probe            the probe
// Panel            Ok (button: say "pressed"), Locked (not interactable), Off (hidden button),
//                  Label (text "hello"), Bar (image, fill 0.25)
// Box              a plain object
void probe_scene(World& w) {
  // The tests depend on these names, on their parents and on the starting values. Changing one
  // changes the paths and numbers quoted in the expected reasons further down.
  GameObject& probe = w.create("Probe");
  probe.add<Probe>();
  GameObject& panel = w.create("Panel");
  // The button's action is given as text, the same `Probe.say pressed` that `dump` prints after
  // "runs". Pressing it therefore leaves the log line "pressed".
  engine::bind(w.create("Ok", &panel).add<engine::Button>(), probe, "Probe.say pressed");
  // Stays active, so a press is refused for not being interactable and not for being off.
  w.create("Locked", &panel).add<engine::Button>().interactable = false;
  // It has a real button, so the refusal to press it can come only from the object being inactive.
  GameObject& off = w.create("Off", &panel);
  off.add<engine::Button>();
  off.set_active(false);
  w.create("Label", &panel).add<engine::Text>().text = "hello";
  // 0.25 is exact in binary, so the tolerance tests compare against it without a rounding error of
  // its own.
  w.create("Bar", &panel).add<engine::Image>().set_fill_amount(0.25f);
  w.create("Box");
  // A car on no ground (no gravity) away from a goal standing 20 units down the road.
  GameObject& car = w.create("Car");
  // The tag matters twice: the goal counts only tagged objects, and `place` looks for an active
  // object with this tag.
  car.set_tag("Player");
  car.transform().set_position({0.0f, 1.0f, 0.0f});
  // The pitch of 10 and roll of 5 are there to be removed. After `place` the test expects 0 90 0,
  // so only the heading survives.
  car.transform().set_rotation(engine::euler(10.0f, 90.0f, 5.0f));
  auto& body = car.add<engine::Rigidbody>();
  // Nothing lies under the car, so with gravity on it would fall while a script lets frames pass.
  body.use_gravity = false;
  // It moves along x while the goal lies along z, so it doesn't reach the goal by itself. The
  // speed also gives `place` something to bring to rest.
  body.velocity = {3.0f, 0.0f, 0.0f};
  car.add<engine::BoxCollider>().size = {1.0f, 1.0f, 2.0f};
  GameObject& goal = w.create("Goal");
  goal.transform().set_position({0.0f, 0.0f, 20.0f});
  auto& zone = goal.add<engine::BoxCollider>();
  // As a trigger the box reports an overlap instead of pushing the car out, and on_trigger_enter
  // depends on that.
  zone.is_trigger = true;
  // The centre is relative to the object, so the zone spans x -2 to 2, y 0 to 2 and z 18 to 22.
  // Its middle, 0 1 20, is where `place Goal` is expected to put the car.
  zone.center = {0.0f, 1.0f, 0.0f};
  zone.size = {4.0f, 2.0f, 4.0f};
  goal.add<Goal>();
}

// Each call builds new options, so a test can change its copy without touching another test.
RunOptions probe_options() {
  RunOptions o;
  o.scenes = [](World& w) {
    // The order sets the build index: Bootstrap gets 0 and Probe gets 1, which `expect scene 1`
    // relies on. The reason "(2 scenes)" also depends on there being just these two.
    w.scenes().add("Bootstrap", [](World& b) { b.create("Nothing"); });
    w.scenes().add("Probe", probe_scene);
  };
  return o;
}

// Holds what remains of a run once its runner is gone. `reason` is empty for a run without a
// failure, so it can go into any message without a check first.
struct Played {
  RunResult result;
  std::string transcript;
  std::string reason() const { return result.failure ? result.failure->reason : std::string(); }
};

// Parses and runs a script from text. The name `t.session` is the one that appears in failure
// texts. A script that doesn't parse marks the test as failed and returns an empty result, so the
// caller's own checks still run.
Played play(const std::string& text, const RunOptions& options = probe_options()) {
  app::session::ScriptError error;
  const auto script = app::session::parse_script(text, "t.session", fs::temp_directory_path(), error);
  if (!script) {
    ADD_FAILURE() << "line " << error.line << ": " << error.reason;
    return {};
  }
  // The runner and its world end with this function. Tests that look at objects after the run
  // therefore create a runner of their own.
  SessionRunner runner(options);
  std::ostringstream out;
  Played p;
  p.result = runner.run(*script, out);
  p.transcript = out.str();
  return p;
}

// ---- the run and its report ------------------------------------------------------------------

TEST(SessionRunner, StopsAtTheFirstUnmetExpectationWithFileLineAndReason) {
  const Played p = play("scene Probe\nexpect text Label \"hello\"\nexpect text Label \"bye\"\nframes 5\n");
  EXPECT_EQ(p.result.exit_code, app::session::kSessionFailed);
  ASSERT_TRUE(p.result.failure);
  EXPECT_EQ(p.result.failure->text(), "t.session:3: expect text Label \"bye\": the text is \"hello\"");
  EXPECT_NE(p.transcript.find("FAILED t.session:3: "), std::string::npos);
  EXPECT_EQ(p.transcript.find("L4 frames 5"), std::string::npos) << "a command after the failure ran";
}

TEST(SessionRunner, TheTranscriptShowsFrameRealAndGameTimeOfEachLine) {
  const Played p = play("scene Probe\nframes 59\ncall Probe.say hi\ncall Probe.say_two_lines\n");
  EXPECT_EQ(p.result.exit_code, 0) << p.reason();
  EXPECT_NE(p.transcript.find("       60     1.000     1.000  L3 call Probe.say hi\n"), std::string::npos) << p.transcript;
  EXPECT_NE(p.transcript.find("       60     1.000     1.000      | hi\n"), std::string::npos) << p.transcript;
  EXPECT_NE(p.transcript.find("      | warning: first\\nsecond\n"), std::string::npos) << p.transcript;
  EXPECT_NE(p.transcript.find("passed: 4 commands"), std::string::npos);
}

struct LineCase {
  const char* lines;   // run after "scene Probe"
  const char* reason;  // empty: every line holds; else a part of the first failure's reason
};

// Each case gets a new runner, so nothing set by one case reaches the next. A reason is matched as
// a part of the text, which lets a case quote only the piece it is about.
void run_cases(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    const Played p = play(std::string("scene Probe\n") + c.lines + "\n");
    if (*c.reason == '\0') {
      EXPECT_EQ(p.result.exit_code, 0) << c.lines << "\n  failed: " << p.reason();
    } else {
      EXPECT_EQ(p.result.exit_code, app::session::kSessionFailed) << c.lines;
      EXPECT_NE(p.reason().find(c.reason), std::string::npos) << c.lines << "\n  gave: " << p.reason();
    }
  }
}

TEST(SessionRunner, ExpectationsAboutObjects) {
  // Tolerances are pinned from both sides. A fill of 0.25 accepts 0.25005 but not 0.2502. A
  // position 0.02 away fails by default and holds once 0.05 is given as a fourth number. In the
  // Panel case the button's own flag stays on, so the reason has to name the parent that is off.
  run_cases({
      {"expect active Off false\nexpect active Ok true", ""},
      {"expect active Off true", "it is not active"},
      {"set Panel GameObject.active False\nexpect active Ok false\nexpect active Ok true", "it is not active ('Panel' is off)"},
      {"expect interactable Locked false\nexpect interactable Ok true", ""},
      {"expect interactable Label true", "'Panel/Label' has no button, slider or toggle"},
      {"expect text Label \"hello\"", ""},
      {"expect text Bar \"hello\"", "'Panel/Bar' has no text"},
      {"expect fill Bar 0.25005", ""},
      {"expect fill Bar 0.2502", "the fill is 0.25"},
      {"expect field Bar Image.fill_amount 0.25", ""},
      {"expect field Off GameObject.active false", ""},  // flags in any case
      {"expect field Bar Text.text hi", "'Panel/Bar' has no Text"},
      {"set Box Transform.position \"1 2 3\"\nexpect position Box 1 2 3\nexpect field Box Transform.position \"1.00001 2 3\"", ""},
      {"set Box Transform.position \"1 2 3\"\nexpect position Box 1 2 3.02", "it is at 1 2 3, 0.01999998 away"},
      {"set Box Transform.position \"1 2 3\"\nexpect position Box 1 2 3.02 0.05", ""},
      {"expect field Box Transform.position \"1 2\"", "Transform.position is \"0 0 0\""},
      {"set Box Transform.position \"a b c\"", "refused 'a b c'"},
      {"set Box Image.color \"1 1 1 1\"", "'Box' has no Image"},
      {"expect scene Probe\nexpect scene 1", ""},
      {"expect scene Bootstrap", "the active scene is 1 \"Probe\""},
      {"scene Nowhere", "no scene is named \"Nowhere\""},
      {"scene 7", "no scene has the build index 7 (2 scenes)"},
      {"expect timescale 1\ncall Probe.pause\nexpect timescale 0", ""},
      {"expect timescale 0.5", "the time scale is 1"},
  });
}

// What a script wrote reaches the terminal escaped, and a long argument is not repeated whole.
TEST(SessionRunner, ControlBytesAreEscapedAndLongArgumentsCut) {
  // A million digits with the `x` added below make 1000001 bytes, the size the cut quotation must
  // state. The `x` also makes the argument no number, so the command is refused.
  const std::string huge(1'000'000, '9');
  // A hex escape in C++ takes in every hex digit that follows. Here `[` and the backslash end the
  // two escapes; a letter such as `b` right after one would become part of it.
  const Played p = play("scene Probe\ncall Probe.say \"a\x1b[2Jb\x07\"\nset Label Text.font_size " + huge + "x\n");
  EXPECT_EQ(p.transcript.find('\x1b'), std::string::npos);
  EXPECT_EQ(p.transcript.find('\x07'), std::string::npos);
  EXPECT_NE(p.transcript.find("L2 call Probe.say \"a\\x1b[2Jb\\x07\""), std::string::npos)
      << p.transcript.substr(0, 2000);
  EXPECT_NE(p.transcript.find("    | a\\x1b[2Jb\\x07\n"), std::string::npos);
  ASSERT_EQ(p.result.exit_code, app::session::kSessionFailed);
  // The bound is far below the million bytes of the argument, so a reason that quoted it whole
  // would fail here.
  EXPECT_LT(p.reason().size(), 600u) << p.reason().substr(0, 600);
  EXPECT_NE(p.reason().find("refused '9999"), std::string::npos) << p.reason().substr(0, 600);
  EXPECT_NE(p.reason().find("... (1000001 bytes)"), std::string::npos) << p.reason().substr(0, 600);
  // The command is shown once as written; its failure and the log line quote it cut.
  EXPECT_LT(p.transcript.size(), huge.size() + 4000);
}

TEST(SessionRunner, PressAndCallReachOnlyWhatIsThereAndLive) {
  // The refusals separate the conditions for a press: the object exists, has a button, is active
  // and is interactable. The `read_out` pair shows an argument turned into a component: a path to
  // an object with Text is accepted, while one to a button alone is refused with the operation and
  // object named.
  run_cases({
      {"press Ok\nexpect log \"pressed\"", ""},
      {"press Nowhere", "no object is named 'Nowhere'"},
      {"press Label", "'Panel/Label' has no button"},
      {"press Off", "'Panel/Off' is not active"},
      {"press Locked", "'Panel/Locked' is not interactable"},
      {"call Probe.count_to 3\nexpect log \"counted to 3\"", ""},
      {"call Probe.say_times \"two words\" 2\nexpect log \"two words\"\nexpect log \"two words\"", ""},
      {"call Probe.read_out Panel/Label\nexpect log \"it reads hello\"", ""},
      {"call Probe.read_out Ok",
       "Operation 'read_out' of Probe on 'Probe' refused 'Ok': it takes the path of an object with Text"},
      {"call Rotate.StopRotation", "no active Rotate"},
      {"set Probe Probe.enabled False\ncall Probe.say hi", "no active Probe (1 inactive or disabled)"},
  });
  // Two live probes: the call names both instead of choosing.
  RunOptions two = probe_options();
  // Replaces the whole scene list, so Probe is the only scene of this run. The second probe is
  // created after the usual content, which gives the order of the two paths in the reason.
  two.scenes = [](World& w) {
    w.scenes().add("Probe", [](World& s) {
      probe_scene(s);
      s.create("Second").add<Probe>();
    });
  };
  const Played p = play("scene Probe\ncall Probe.say hi\n", two);
  EXPECT_EQ(p.reason(), "call Probe.say hi: 2 active Probe components:\n    Probe\n    Second");
}

TEST(SessionRunner, WaitsEndWhenTheyHoldOrFailAtTheirBound) {
  // A number after the state is the longest wait in real time. With the time scale at 0,
  // `wait-game 1` gains no game time and ends at its bound of 120 s. A missing object does not end
  // `until ... active` early; the missing name is added to the reason when the bound is reached.
  run_cases({
      {"until Off inactive\nuntil Ok active 0.1", ""},
      {"until Nowhere inactive", ""},  // gone counts as inactive
      {"until Off active 0.5", "Off active: still not so after 0.500 s of real time"},
      {"until Nowhere active 0.5", "still not so after 0.500 s of real time; no object is named 'Nowhere'"},
      {"wait-game 1\nwait 0.5", ""},
      {"call Probe.pause\nwait-game 1", "only 0.000 s of game time passed in 120.000 s of real time (time scale 0)"},
  });
}

// ---- the log, event and ad cursors -----------------------------------------------------------

TEST(SessionRunner, LogExpectationsFollowTheOrderLinesWereWritten) {
  // A match moves the cursor past the matched line. With A, B, A written, the first `expect log A`
  // takes line one and B takes line two; `no-log B` then looks only at what follows, and the last
  // A takes line three. When B is matched first, the earlier A is already behind the cursor and
  // can't be matched.
  run_cases({
      {"call Probe.say A\ncall Probe.say B\ncall Probe.say A\n"
       "expect log A\nexpect log B\nexpect no-log B\nexpect log A",
       ""},
      {"call Probe.say A\ncall Probe.say B\nexpect log B\nexpect log A", "(it was written before that one)"},
      {"call Probe.say A\nexpect log A\nexpect log A", "no such line was written since the last matched one"},
      {"call Probe.say A\nexpect no-log A", "the line was written"},
      {"call Probe.say A\nexpect log \"A \"", "no such line"},  // exact lines only
  });
}

TEST(SessionRunner, AnEventSentToSeveralServicesIsOneEvent) {
  // One `expect event` uses up all three records of a send, so a second one finds nothing. With a
  // frame between two sends they count as two events. When the parameters don't fit, the reason
  // lists what each service received.
  run_cases({
      {"call Probe.send E\nexpect event E level=1\nexpect no-event E", ""},
      {"call Probe.send E\nexpect event E\nexpect event E", "no such event was sent since the last matched one"},
      {"call Probe.send E\nframes 1\ncall Probe.send E\nexpect event E\nexpect event E", ""},
      {"call Probe.send E\nexpect event E level=2",
       "sent with other parameters:\n    telemetry: name=E\n    analytics: name=E level=1\n    attribution: name=E"},
      {"call Probe.send E\nexpect no-event E", "it was sent to telemetry"},
  });
}

TEST(SessionRunner, AdBehaviourIsWhatTheSimulatorsDoForLaterLoadsAndShows) {
  // The no-fill answer takes 0.2 s: after 0.1 s no failure is counted, and after 0.25 s there is
  // one. Each `ads` command comes before the load or show it is meant for. The last case loads
  // normally but fails to show, so the expectation of a show is what fails.
  run_cases({
      {"ads 2 Interestitial nofill 0.2\ncall Probe.load\nexpect ad 2 Interestitial requested\n"
       "wait 0.1\nexpect field Probe Probe.loads_failed 0\nwait 0.15\nexpect field Probe Probe.loads_failed 1\n"
       "ads 2 Interestitial fill 0\ncall Probe.load\nframes 2\nexpect field Probe Probe.loads_ok 1\n"
       "ads 2 Interestitial watch 0.5\ncall Probe.show\nframes 2\nexpect ad 2 Interestitial shown",
       ""},
      {"call Probe.load\nexpect ad 1 Interestitial requested", "no load of that network and format"},
      {"call Probe.load\nexpect ad 2 Interestitial requested\nexpect ad 2 Interestitial requested",
       "no load of that network and format since the last matched one"},
      {"ads 2 Interestitial fail-show\ncall Probe.load\nwait 1\ncall Probe.show\nwait 1\nexpect ad 2 Interestitial shown",
       "no show of that network and format"},
  });
}

// ---- runs, installations and what carries over -----------------------------------------------

TEST(SessionRunner, RestartKeepsTheStoreDeviceAndClockFreshEmptiesTheStore) {
  // `restart` keeps the stored values, the device settings and the running clock, while `fresh`
  // drops the stored values and keeps the device. Two scene loads at 1/60 s add about 0.033 s to
  // the ten seconds. The pref cases show that the stored type has to match: a float is not
  // accepted as an int.
  run_cases({
      {"device memory 1024\ndevice network off\ndevice platform ios\npref set int K 1\nwait 10\n"
       "restart\nscene Probe\nexpect pref int K 1\nexpect field Probe Probe.memory 1024\n"
       "expect field Probe Probe.network off\nexpect field Probe Probe.platform iOS\n"
       // Ten seconds waited and a frame of loading in each run.
       "expect field Probe Probe.clock 10.034\n"
       "fresh\nscene Probe\nexpect pref absent K\nexpect field Probe Probe.memory 1024",
       ""},
      {"pref set float F 1.5\nexpect pref float F 1.50001\nexpect pref int F 1", "\"F\" holds the float 1.5"},
      {"pref set string S hi\npref delete S\nexpect pref absent S\nexpect pref string S hi", "\"S\" is absent"},
  });
}

TEST(SessionRunner, RemoteValuesAndFailuresWaitForTheNextFetchAcrossARestart) {
  // The failure is used up by one fetch: the first after the restart fails, and the second
  // succeeds and brings the value set before the restart. Each `wait 2` gives the callbacks time
  // to arrive.
  run_cases({{"remote set Greeting hello\nremote fail\nrestart\nscene Probe\ncall Probe.fetch\nwait 2\n"
              "expect field Probe Probe.fetch_result failed\ncall Probe.fetch\nwait 2\n"
              "expect field Probe Probe.fetch_result ok\nexpect field Probe Probe.remote_value hello",
              ""}});
}

// `hold` keeps a control down as a finger does, several at once, for a time or until `release`;
// the demo's touch panel reads them.
TEST(SessionRunner, HoldKeepsControlsDownForATimeOrUntilReleased) {
  const RunOptions game;  // the game's scenes and the demo
  // Created here and not through `play`, because the panel is read from the runner's world after
  // the script has ended.
  SessionRunner runner(game);
  std::ostringstream out;
  app::session::ScriptError error;
  const auto script = app::session::parse_script(
      "scene Demo\nhold Canvas/CarControls/gas 0.5\nhold Canvas/CarControls/left\nhold Canvas/CarControls/brake\n"
      "wait-game 1\nrelease Canvas/CarControls/brake\n",
      "t.session", fs::temp_directory_path(), error);
  ASSERT_TRUE(script) << error.reason;
  ASSERT_EQ(runner.run(*script, out).exit_code, 0) << out.str();
  auto* panel = runner.world()->find_component<platform::CarTouchPanel>();
  ASSERT_NE(panel, nullptr);
  using Control = platform::CarTouchPanel::Control;
  // Gas was held for 0.5 s and a full second of game time has passed, so it is up again. Left was
  // given no time and no release, so it outlasts the script. Brake had no time either and was let
  // go by the last command.
  EXPECT_FALSE(panel->is_down(Control::Gas)) << "its half second is over";
  EXPECT_TRUE(panel->is_down(Control::Left)) << "held until released";
  EXPECT_FALSE(panel->is_down(Control::Brake));
  EXPECT_NE(out.str().find("-> held for 0.500 s of game time"), std::string::npos);

  const struct {
    const char* lines;
    const char* reason;
  } refused[] = {
      {"press Canvas/CarControls/gas",
       "'Canvas/CarControls/gas' acts while it is held, not when pressed: `hold Canvas/CarControls/gas [SECONDS]`"},
      {"release Canvas/CarControls/gas", "'Canvas/CarControls/gas' is not held"},
      {"hold Speed", "'Canvas/Speed' is no control a pointer can hold"},
  };
  // Each refusal needs a run of its own, since a run stops at its first failure.
  for (const auto& c : refused) {
    const Played p = play(std::string("scene Demo\n") + c.lines + "\n", game);
    EXPECT_EQ(p.result.exit_code, app::session::kSessionFailed) << c.lines;
    EXPECT_NE(p.reason().find(c.reason), std::string::npos) << c.lines << "\n  gave: " << p.reason();
  }
}

// The gameplay HUD's touch panels: a held gas pedal drives the level's car; its pedals and the
// walking pad's buttons are refused as presses.
TEST(SessionRunner, TheGameplayPedalsDriveWhenHeldAndRefuseAPress) {
  // The content has to be registered before the gameplay scene loads its level. This test is
  // outside the fixture that does so for its suite, so it registers the folder itself.
  engine::register_content_folder(TB_CONTENT_DIR);  // the level files
  const RunOptions game;
  // LEVEL is a placeholder that `at` fills in. The remaining lines wait for the objective dialog,
  // close it and let three seconds pass before the controls are used.
  const std::string level = "boot\npref set int \"Selected Level\" LEVEL\nscene Gameplay\n"
                            "until GameplayCanvas/objective_dailoug active 10\n"
                            "press GameplayCanvas/objective_dailoug/OkButton\nwait 3\n";
  const auto at = [&](const char* number) {
    std::string text = level;
    // The search is case-sensitive, so it skips "Selected Level" and finds the placeholder. The 5
    // is the length of LEVEL, and the work is done on a copy so the template can be used again.
    text.replace(text.find("LEVEL"), 5, number);
    return text;
  };
  SessionRunner runner(game);
  std::ostringstream out;
  app::session::ScriptError error;
  // `hold` returns at once and the pedal stays down while the script waits, so `wait 3` is what
  // lets the car drive.
  const auto script = app::session::parse_script(at("4") + "hold GameplayCanvas/carControls/CarCanvas/gas 3\nwait 3\n",
                                                 "t.session", fs::temp_directory_path(), error);
  ASSERT_TRUE(script) << error.reason;
  ASSERT_EQ(runner.run(*script, out).exit_code, 0) << out.str();
  // The path contains the level number, so it has to change together with the number passed to
  // `at`.
  const engine::GameObject* car = runner.world()->find_path("Levels/totalLevels_Parent/Level 4/VehicleNo[0]");
  ASSERT_NE(car, nullptr);
  EXPECT_GT(car->transform().position().z, 10.0f) << "three seconds of gas";

  // Level 4 is used for the car's pedals and level 1 for the walking pad, so each control is tried
  // in a level that shows it.
  for (const auto& [number, path] : {std::pair{"4", "GameplayCanvas/carControls/CarCanvas/brake"},
                                     std::pair{"1", "GameplayCanvas/robotControls/forward"}}) {
    const Played p = play(at(number) + "press " + path + "\n", game);
    EXPECT_EQ(p.result.exit_code, app::session::kSessionFailed) << path;
    EXPECT_NE(p.reason().find("acts while it is held, not when pressed"), std::string::npos) << p.reason();
  }
}

// A field of a named enumeration is expected by name or number, as it is set.
TEST(SessionRunner, NamedEnumerationsAreExpectedByNameOrNumber) {
  const RunOptions game;
  // Ends in a space so that a name or number can be added directly as the value.
  const std::string panel = "Canvas/CarControls CarTouchPanel.steering_scheme ";
  const struct {
    std::string lines;
    const char* reason;
  } cases[] = {
      {"expect field " + panel + "ArrowButtons\nexpect field " + panel + "0", ""},
      {"set " + panel + "2\nexpect field " + panel + "SteeringWheel", ""},
      {"expect field " + panel + "Tilt", "CarTouchPanel.steering_scheme is \"ArrowButtons\""},
      {"expect field " + panel + "1", "CarTouchPanel.steering_scheme is \"ArrowButtons\""},
      {"expect field " + panel + "Sideways", "\"Sideways\" is not a value of CarTouchPanel.steering_scheme"},
  };
  // Every case loads the scene anew, so the one that sets the scheme to 2 doesn't affect those
  // after it, which expect ArrowButtons again.
  for (const auto& c : cases) {
    const Played p = play("scene Demo\n" + c.lines + "\n", game);
    if (*c.reason == '\0') {
      EXPECT_EQ(p.result.exit_code, 0) << c.lines << "\n  failed: " << p.reason();
    } else {
      EXPECT_EQ(p.result.exit_code, app::session::kSessionFailed) << c.lines;
      EXPECT_NE(p.reason().find(c.reason), std::string::npos) << c.lines << "\n  gave: " << p.reason();
    }
  }
}

TEST(SessionRunner, PlacePutsThePlayerUprightAtRestInTheTriggerAndStepsUntilItReacts) {
  // No `frames` command stands between `place` and the check of `entered`, so `place` itself must
  // step until the trigger has fired. In the third case the car still exists but is inactive,
  // which counts as no player.
  run_cases({
      {"expect field Goal Goal.entered 0\nplace Goal\nexpect field Goal Goal.entered 1\n"
       "expect position Car 0 1 20 0.05\nexpect field Car Transform.euler_angles \"0 90 0\"\n"
       "expect field Car Rigidbody.velocity \"0 0 0\"",
       ""},
      {"place Box", "'Box' has no collider to place a vehicle in"},
      {"set Car GameObject.active False\nplace Goal", "no active object is tagged \"Player\""},
      // Driving needs a route to the goal, which only the gameplay scene's levels give.
      {"drive Goal", "no route of the level leads to 'Goal'"},
  });
}

TEST(SessionRunner, BackKeyAndFocusArriveInTheFrameTheyRun) {
  // There is no `frames` command here either: `back` and `focus` must each run the frame that
  // delivers them, or the counters would still be 0 when they are read.
  run_cases({{"back\nexpect field Probe Probe.backs 1\nfocus lost\nfocus gained\n"
              "expect field Probe Probe.focus_losses 1\nexpect field Probe Probe.focus_gains 1",
              ""}});
}

TEST(SessionRunner, ShotReachesThePictureHookAndIsIgnoredWithoutOne) {
  RunOptions options = probe_options();
  std::vector<std::string> pictures;
  // Stores the frame number beside the name, so the test checks when the picture was taken as well
  // as that it was.
  options.picture = [&](World& w, const std::string& name) {
    pictures.push_back(name + "@" + std::to_string(w.time().frame()));
  };
  const Played with = play("scene Probe\nframes 2\nshot menu-1\n", options);
  EXPECT_EQ(with.result.exit_code, 0) << with.reason();
  // One frame for loading the scene and two from `frames 2` put the shot at frame 3.
  EXPECT_EQ(pictures, std::vector<std::string>{"menu-1@3"});
  const Played without = play("scene Probe\nshot menu-1\n");
  EXPECT_NE(without.transcript.find("no picture hook: ignored"), std::string::npos);
}

TEST(SessionRunner, DumpPrintsTheTreeWithFlagsTextsFillsAndBoundCalls) {
  // The parts are looked up one by one, so their order is not checked. The two leading spaces are
  // the indentation of a child below Panel.
  const Played p = play("scene Probe\ndump Panel\n");
  EXPECT_EQ(p.result.exit_code, 0) << p.reason();
  for (const char* part : {"Panel  [active]\n", "  Off  [off]\n", "  Label  [active]  text=\"hello\"\n",
                           "  Bar  [active]  fill=0.25\n", "runs Probe.say pressed;"})
    EXPECT_NE(p.transcript.find(part), std::string::npos) << part << "\n" << p.transcript;
}

TEST(SessionRunner, InstallationsKeepTheirStoreAndServicesJournalInTheWorkFolder) {
  // The process id keeps test processes that run at the same time out of each other's folder. The
  // removal that follows clears what an earlier process with the same id may have left.
  const fs::path work = fs::temp_directory_path() / ("tb-session-work-" + std::to_string(::getpid()));
  fs::remove_all(work);
  RunOptions options = probe_options();
  options.work_dir = work;
  // `fresh` begins the second installation, so the pref and the load before it belong to install-1
  // and the last pref to install-2.
  const Played p = play("pref set int K 1\nscene Probe\ncall Probe.load\nfresh\npref set int K 2\n", options);
  EXPECT_EQ(p.result.exit_code, 0) << p.reason();
  for (const char* install : {"install-1", "install-2"}) {
    EXPECT_TRUE(fs::exists(work / install / "prefs.db")) << install;
    EXPECT_TRUE(fs::exists(work / install / platform::Journal::kFileName)) << install;
  }
  // The load ran before `fresh`, so its record has to be in the first installation's journal.
  std::ifstream journal(work / "install-1" / platform::Journal::kFileName);
  const std::string text((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"what\":\"load\""), std::string::npos) << text;
  fs::remove_all(work);
}

TEST(SessionRunner, ATemporaryWorkFolderIsRemovedWithTheRunner) {
  fs::path data;
  {
    RunOptions options = probe_options();
    // The folder's name isn't known beforehand, so the hook notes it when the runner hands over
    // its world. `data` is declared outside the block because it is read after the run is over.
    options.on_world = [&](World& w) { data = *w.data_dir(); };
    const Played p = play("pref set int K 1\n", options);
    EXPECT_EQ(p.result.exit_code, 0) << p.reason();
  }
  // Needed before the next check: if the hook never ran, the path would be empty, and an empty
  // path doesn't exist either, so the test would pass without showing anything.
  ASSERT_FALSE(data.empty());
  EXPECT_FALSE(fs::exists(data.parent_path()));
}

// ---- the command ---------------------------------------------------------------------------

TEST(SessionRunner, TheFileCommandExitsByOutcomeAndReportsOnTheErrorStream) {
  const fs::path dir = fs::temp_directory_path() / ("tb-session-files-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    const char* text;  // none: the file is not written
    int exit_code;
    const char* error;
  };
  const Case cases[] = {
      {"passes.session", "expect pref absent K\n", 0, ""},
      {"fails.session", "# one\nexpect pref int K 1\n", 1, "fails.session:2: expect pref int K 1: \"K\" is absent\n"},
      {"refused.session", "fresh\nfrobnicate\n", 2, "refused.session:2: unknown command 'frobnicate'\n"},
      {"missing.session", nullptr, 2, "missing.session:0: cannot read the script\n"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / c.name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the command reads the file.
    if (c.text) std::ofstream(file) << c.text;
    std::ostringstream out, err;
    EXPECT_EQ(app::session::run_session_file(file, probe_options(), out, err), c.exit_code) << c.name;
    const std::string e = err.str();
    // Only the end is compared, because the message starts with the folder, which differs from one
    // process to the next.
    EXPECT_TRUE(e.size() >= std::string(c.error).size() && e.ends_with(c.error)) << c.name << ": " << e;
  }
  fs::remove_all(dir);
}

// ---- the game's scenes -----------------------------------------------------------------------

class GameSession : public ::testing::Test {
 protected:
  // Runs once before the first test of this suite, so the tests using the fixture share the
  // registration.
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }
};

TEST_F(GameSession, TheSameScriptAndSeedGiveTheSameTranscript) {
  // The script boots twice in one installation, so the session number stored by the first boot
  // must survive `restart` to reach 2.
  const std::string script =
      "fresh\nboot\npress playButton\nwait 2\npress raceMod\nexpect interactable level[0] true\n"
      "restart\nboot\nexpect pref int SDKsessionNumber 2\n";
  RunOptions options;
  options.seed = 7;
  const Played first = play(script, options);
  const Played second = play(script, options);
  EXPECT_EQ(first.result.exit_code, 0) << first.reason() << first.transcript;
  // The whole text is compared, with its frame and time columns, so a shift by a single frame
  // would show up as well.
  EXPECT_EQ(first.transcript, second.transcript);
  // Two runs can use different temporary folders, so a path in the transcript would make equal
  // runs look different.
  EXPECT_EQ(first.transcript.find(fs::temp_directory_path().string()), std::string::npos)
      << "the transcript names the temporary folder";
}

TEST_F(GameSession, BootFailsWhenTheMenuNeverComesAndSaysWhy) {
  RunOptions options;
  options.on_world = [](World& w) {
    // The splash never leaves: no video flag and no menu load.
    w.scenes().set_background_load_seconds(1000);
  };
  const Played p = play("boot\n", options);
  EXPECT_EQ(p.reason(), "boot: the main menu was not up after 60.000 s: the active scene is \"Bootstrap\", the "
                        "package's init call was not made");
}

}  // namespace
