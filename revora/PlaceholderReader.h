#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "revora/PlacementDocument.h"
#include "revora/Placeholders.h"

namespace engine {
class World;
}

namespace revora {

// Holds the placement document of one run: the built-in one read at start, possibly replaced
// by the remote one. Answers which entry a format reads and keeps the summary flags that say
// which SDKs must be started and which units loaded. The flags only ever turn on: a later
// document can add an SDK but never take one away for the rest of the run.
//
// One reader per world (`of(world)`), made on first use, so each new world starts empty.
class PlaceholderReader {
 public:
  explicit PlaceholderReader(engine::World& world);
  static PlaceholderReader& of(engine::World& world);

  // Name of the built-in text resource.
  std::string jsonFileName = "AdsConfig";
  // Lookup names of the shared entries ("Mrect" reaches the banner entry too).
  std::string SimpleBannerPlaceHolder = "BannerAds";
  std::string MrectPlaceHolder = "Mrect";
  std::string OpenAdPlaceHolder = "OpenAds";
  std::string RVInterPlaceholder = "RVInters";
  std::string ConfigName = "Configs";

  // A remote text shorter than this is ignored.
  static constexpr std::size_t kMinRemoteLength = 50;

  // Reads the built-in resource, takes it as the document, recomputes the flags and applies
  // its "Configs" settings (to the facade of this world, and as the last applied Config). A
  // resource that is missing or not a document leaves everything as it was.
  void getfromFile();
  // Takes a remote document in place of the current one and recomputes the flags; a text
  // shorter than kMinRemoteLength is ignored, one that is not a document brings the built-in
  // document back (getfromFile). The caller applies the settings afterwards.
  void setRemoteJson(std::string_view jsonStrVal);

  // The shared entry of a lookup name, or none (also with no document).
  const Placeholder* getPlceHolderObj(std::string_view placeholders) const;
  // The entry of a placement, or none with no document. A value outside the enumeration is
  // logged through the facade and answered with "Default".
  const Placeholder* getPlceHolderObj(Placeholders placeholders) const;

  // Recomputes the flags from a document: the entries in document order; an entry whose
  // interstitial asks for the double ad stops the walk there.
  void TraverseRoot(const Root* root);

  // Applies the current document's "Configs" settings to this world's facade and keeps them as
  // the last applied Config; false with no document.
  bool apply_config();
  // The settings applied last (at start or at remote completion), or none yet. Managers whose
  // own fields come from the document (review, analytics) read theirs from here.
  const AdType* last_applied_config() const { return last_config_ ? &*last_config_ : nullptr; }

  const Root* root() const { return _root ? &*_root : nullptr; }

  bool DoubleAdsEnabled() const { return flags_.DoubleAdsEnabled; }
  bool areInterAdNetwork() const { return flags_.areInterAdNetwork; }
  bool areInterMediation() const { return flags_.areInterMediation; }
  bool areRewardedAdNetwork() const { return flags_.areRewardedAdNetwork; }
  bool areRewardedMediation() const { return flags_.areRewardedMediation; }
  bool areBannerAdNetwork() const { return flags_.areBannerAdNetwork; }
  bool areBannerMediation() const { return flags_.areBannerMediation; }

 private:
  struct Flags {
    bool DoubleAdsEnabled = false;
    bool areInterAdNetwork = false;
    bool areInterMediation = false;
    bool areRewardedAdNetwork = false;
    bool areRewardedMediation = false;
    bool areBannerAdNetwork = false;
    bool areBannerMediation = false;
  };

  engine::World& world_;
  std::optional<Root> _root;
  std::optional<AdType> last_config_;
  Flags flags_;
};

}  // namespace revora
