/*
 * Turns the position and format codes of ad mediation into fixed text and sorts them into groups,
 * by plain switches and comparisons that keep no state.
 */
#include "platform/services/mediation/MediationTypes.h"

namespace platform {

const char* position_name(MediationPosition position) {
  switch (position) {
    case MediationPosition::TopLeft: return "top_left";
    case MediationPosition::TopCenter: return "top_center";
    case MediationPosition::TopRight: return "top_right";
    case MediationPosition::Centered: return "centered";
    case MediationPosition::CenterLeft: return "center_left";
    case MediationPosition::CenterRight: return "center_right";
    case MediationPosition::BottomLeft: return "bottom_left";
    case MediationPosition::BottomCenter: return "bottom_center";
    case MediationPosition::BottomRight: return "bottom_right";
  }
  // Reached when an integer outside the enumerators was cast to the type; the switch has no
  // default, so such a value falls through to here.
  return "invalid";
}

bool valid(MediationPosition position) {
  // The enum's underlying type is int, so it can hold a stray code: 8 passes, 9 and -1 fail. The
  // bounds must follow the enum if positions are added.
  const int code = static_cast<int>(position);
  return code >= 0 && code <= 8;
}

const char* format_label(MediationFormat format) {
  switch (format) {
    case MediationFormat::Banner: return "BANNER";
    case MediationFormat::MRec: return "MREC";
    case MediationFormat::Interstitial: return "INTER";
    case MediationFormat::Rewarded: return "REWARDED";
    case MediationFormat::AppOpen: return "APPOPEN";
  }
  return "UNKNOWN";
}

bool full_screen(MediationFormat format) {
  return format == MediationFormat::Interstitial || format == MediationFormat::Rewarded ||
         format == MediationFormat::AppOpen;
}

}  // namespace platform
