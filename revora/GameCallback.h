#pragma once
#include <functional>
#include <string_view>

namespace engine {
class World;
}

namespace revora {

// What the package logs, followed by the failure's message, when a game callback or a front-door
// call throws: one text per kind of ad.
inline constexpr std::string_view kInterFailure = "Exception While Showing Inter ";
inline constexpr std::string_view kRVFailure = "Exception While Showing RVs ";
inline constexpr std::string_view kRVInterFailure = "Exception While Showing RV Inter ";
inline constexpr std::string_view kBannerFailure = "Exception While Showing Banner ";
inline constexpr std::string_view kBigBannerFailure = "Exception While Showing BigBanner ";

// Runs one of the game's callbacks from a later step (a close, a reward, a break timer). A throw
// from it is logged as `failure` + its message and goes no further: the callback is the game's,
// and the frame that runs it must go on. An empty callback does nothing.
void run_game_callback(engine::World& world, const std::function<void()>& callback, std::string_view failure);

}  // namespace revora
