#pragma once
// The session language's view of the two simulated ad SDKs: what `ads NETWORK FORMAT ...`
// makes them do, and which journal entries `expect ad` counts as a request or a show.
#include <string_view>

#include "app/session/Commands.h"

namespace engine {
class World;
}
namespace platform {
struct JournalEntry;
}

namespace app::session {

enum class AdBehaviour { Fill, NoFill, FailShow, CloseEarly, Watch };
AdBehaviour read_ad_behaviour(std::string_view word);  // a word the parser has checked

// Sets the standing behaviour of that format on that SDK for every later load or show, with its
// length in real seconds: the load's answer delay (fill, nofill), how long a shown ad stays
// open (watch) or how long after it opened the user closes it, unrewarded (close-early).
// fill takes back an earlier nofill of the format; watch and close-early take back fail-show.
void set_ad_behaviour(engine::World& world, AdNetwork network, AdFormatName format, AdBehaviour behaviour,
                      double seconds);

// A load asked of that SDK and format (a mediation banner or medium rectangle loads when it
// is created).
bool is_ad_request(const platform::JournalEntry& entry, AdNetwork network, AdFormatName format);
// An ad of that SDK and format on screen: a full-screen ad opened (or displayed), a banner
// shown.
bool is_ad_show(const platform::JournalEntry& entry, AdNetwork network, AdFormatName format);

}  // namespace app::session
