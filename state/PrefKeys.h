#pragma once
// Names of the progress-store keys outside GameConstant, so no caller retypes a literal.
// Each constant is named after the key it holds.
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view CurrentVehicle = "CurrentVehicle";
inline constexpr std::string_view selectedCar = "selectedCar";
inline constexpr std::string_view currentGun = "currentGun";
inline constexpr std::string_view UserRated = "UserRated";
inline constexpr std::string_view totalCoins_Earned = "totalCoins_Earned";
inline constexpr std::string_view isfps = "isfps";
inline constexpr std::string_view IsFirst = "IsFirst";
inline constexpr std::string_view FirstTimeShoot = "FirstTimeShoot";
inline constexpr std::string_view ParkF = "ParkF";
inline constexpr std::string_view CarF = "CarF";
inline constexpr std::string_view savedVolume = "savedVolume";
inline constexpr std::string_view savedMusicVolume = "savedMusicVolume";
// The keys a timed unlock uses unless it is given its own.
inline constexpr std::string_view TIMED_UNLOCK_ = "TIMED_UNLOCK_";
inline constexpr std::string_view UNLOCK_STATUS_ = "UNLOCK_STATUS_";
inline constexpr std::string_view SDKsessionNumber = "SDKsessionNumber";
inline constexpr std::string_view EnableNoInternetCheck = "EnableNoInternetCheck";
inline constexpr std::string_view userLevelLTV = "userLevelLTV";
inline constexpr std::string_view userhasreviewed = "userhasreviewed";

// Per-item keys: the base word followed by the index in decimal.
std::string Vehicle(int index);   // "Vehicle3": garage vehicle owned
std::string Gun(int index);       // "Gun2": gun owned
std::string Car(int index);       // "Car1": showroom car bought
std::string CarColor(int index);  // "Car2 Color": colour picker of that car opened

}  // namespace game::keys
