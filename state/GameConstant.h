#pragma once
// The core progress-store key names, the mode numbers and the in-memory values that carry
// a choice from the front end into the gameplay scene and back.
#include <optional>
#include <string_view>

#include "engine/core/Statics.h"

namespace game {

// Values stored under "Mode".
struct ModeNumber {
  static constexpr int level = 0;
  static constexpr int free = 1;
  static constexpr int stunt = 2;
  static constexpr int shoot = 3;
  static constexpr int transformation = 4;
  static constexpr int challenge = -1;  // always written with "show_challange_mode" = "yes"
};

// The numbering of modes in analytics event names ("User_Started_Mode3" is free mode).
// Stunt and shoot modes have none.
struct AnalyticsModeNumber {
  static constexpr int level = 1;
  static constexpr int challenge = 2;
  static constexpr int free = 3;
  static constexpr int transformation = 4;
};

// The selected-level key and the unlocked-count key of a mode with numbered levels.
struct LevelKeys {
  std::string_view selected;
  std::string_view unlocked;
};

class GameConstant {
 public:
  static constexpr std::string_view ModePref = "Mode";
  static constexpr std::string_view challengeModePref = "show_challange_mode";
  static constexpr std::string_view VehicleModePref = "VehicleMode";
  static constexpr std::string_view currentLevelpref = "Selected Level";
  static constexpr std::string_view unlockLevelsPref = "Levels Unlocked";
  static constexpr std::string_view challenge_currentLevelPref = "Selected Challenge";
  static constexpr std::string_view unlockLevel_challengPrefs = "Challenges Unlocked";
  static constexpr std::string_view currentStuntLevelpref = "Selected Stunt Level";
  static constexpr std::string_view unlockStuntLevelsPref = "Stunt Levels Unlocked";
  static constexpr std::string_view currentShootLevelPref = "Selected Shoot Level";
  static constexpr std::string_view unlockShootLevelsPref = "Shoot Levels Unlocked";
  static constexpr std::string_view currentTransformationLevelPref = "Selected Transformation Level";
  static constexpr std::string_view unlockTransformationLevelsPref = "Transformation Levels Unlocked";
  static constexpr std::string_view Score = "Score";
  static constexpr std::string_view Going_MainMenuPrefs = "Coming_From_GP";

  // The values of "show_challange_mode" and of "Coming_From_GP".
  static constexpr std::string_view challengeModeYes = "yes";
  static constexpr std::string_view challengeModeNo = "no";
  static constexpr std::string_view comingFromGameplayYes = "Yes";

  // Never stored: they live for one run of the application and survive scene loads.
  static engine::ProcessValue<int> challengeVehicleNo;
  static engine::ProcessValue<int> vehicleNo;
  static engine::ProcessValue<bool> isModeScreen;
  static engine::ProcessValue<bool> isHomeScreen;

  // The key pair of a "Mode" value; none for free mode and for numbers of no mode.
  static constexpr std::optional<LevelKeys> level_keys(int mode) {
    switch (mode) {
      case ModeNumber::level: return LevelKeys{currentLevelpref, unlockLevelsPref};
      case ModeNumber::stunt: return LevelKeys{currentStuntLevelpref, unlockStuntLevelsPref};
      case ModeNumber::shoot: return LevelKeys{currentShootLevelPref, unlockShootLevelsPref};
      case ModeNumber::transformation:
        return LevelKeys{currentTransformationLevelPref, unlockTransformationLevelsPref};
      case ModeNumber::challenge: return LevelKeys{challenge_currentLevelPref, unlockLevel_challengPrefs};
      default: return std::nullopt;
    }
  }
};

}  // namespace game
