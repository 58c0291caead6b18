/*
 * Holds the compile-time time scales and waits of the gameplay code, grouped by clock so that a
 * game wait, which stretches when the time scale drops, is not mixed up with a real wait, which
 * does not.
 */
#pragma once
// The time scales and waits of the gameplay controller. Each wait names its clock.

namespace game::times {

// Time scales.
inline constexpr float kPlaying = 1.0f;
// Close to zero but not zero: the game clock still creeps, so a game wait of one second would take
// 100,000 real seconds at this scale.
inline constexpr float kObjectivesDialog = 0.00001f;
inline constexpr float kPaused = 0.00001f;
inline constexpr float kOutcome = 0.001f;

// Game seconds.
inline constexpr double kLoadingScreenSeconds = 1.0;
inline constexpr float kButtonsHiddenOnStartSeconds = 2.0f;
inline constexpr double kPauseScaleDelaySeconds = 0.5;
inline constexpr double kPauseDialogCloseSeconds = 1.1;
inline constexpr double kOutcomeScaleDelaySeconds = 1.5;
inline constexpr double kCompleteAnimationDelaySeconds = 1.0;
inline constexpr double kWinMessageSeconds = 5.0;
inline constexpr double kPlaneCountDownSeconds = 4.0;
inline constexpr double kBoostSeconds = 4.0;
inline constexpr double kBoostRefillStepSeconds = 1.0;
inline constexpr float kBoostRefillStep = 0.06f;

// Real seconds.
inline constexpr double kStuntCountDownStepSeconds = 1.2;
inline constexpr double kPauseInterstitialSeconds = 0.5;
inline constexpr double kSecondWinSoundSeconds = 2.0;
inline constexpr double kCompleteInterstitialSeconds = 0.5;
inline constexpr double kFailAdsSeconds = 1.0;
inline constexpr double kStuntFreezeSeconds = 5.0;
inline constexpr double kStuntDialogSeconds = 11.0;
inline constexpr double kStuntAdsSeconds = 1.5;
inline constexpr double kPlaneHealthButtonSeconds = 5.0;

}  // namespace game::times
