/*
 * Turns placement text, built-in or remote, into the one parsed document that lookups answer from.
 * Both entry points parse into a local and replace the stored document after a successful parse,
 * then walk the new one to raise the SDK flags. The built-in path also applies the "Configs"
 * settings, while the remote path leaves that to a separate apply_config call. Lookups return
 * pointers into the stored document, so what a kept pointer shows changes with the next load.
 */
#include "revora/PlaceholderReader.h"

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "revora/Revora.h"

namespace revora {

PlaceholderReader::PlaceholderReader(engine::World& world) : world_(world) {}

PlaceholderReader& PlaceholderReader::of(engine::World& world) { return world.extension<PlaceholderReader>(); }

void PlaceholderReader::getfromFile() {
  const std::optional<std::string> text = engine::TextResources::of(world_).read(jsonFileName);
  if (!text) return;  // the resources have logged what is missing
  std::optional<Root> doc = read_placement_document(*text);
  if (!doc) {
    world_.log().error("Revora: the placement document \"" + jsonFileName +
                       "\" is not a JSON object; the previous document stays in force");
    return;
  }
  _root = std::move(doc);
  TraverseRoot(root());
  apply_config();
}

void PlaceholderReader::setRemoteJson(std::string_view jsonStrVal) {
  // A text of 49 characters ends here with nothing parsed or logged; one of 50 goes on to the
  // parser.
  if (jsonStrVal.size() < kMinRemoteLength) return;
  std::optional<Root> doc = read_placement_document(jsonStrVal);
  if (!doc) {
    world_.log().error("Revora: the remote placement document is not a JSON object; reading the built-in one again");
    // The earlier document is still in _root here, so it stays in force if the built-in resource
    // cannot be read either. If it can, getfromFile also applies its settings.
    getfromFile();
    return;
  }
  _root = std::move(doc);
  TraverseRoot(root());
}

const Placeholder* PlaceholderReader::getPlceHolderObj(std::string_view placeholders) const {
  if (!_root) return nullptr;
  // Both names lead to one entry; the caller then picks the slot, SimpleBanner or MedRect, inside
  // it.
  if (placeholders == SimpleBannerPlaceHolder || placeholders == MrectPlaceHolder) return &_root->BannerAds;
  if (placeholders == OpenAdPlaceHolder) return &_root->OpenAds;
  if (placeholders == RVInterPlaceholder) return &_root->RVInters;
  if (placeholders == ConfigName) return &_root->Configs;
  return nullptr;
}

const Placeholder* PlaceholderReader::getPlceHolderObj(Placeholders placeholders) const {
  if (!_root) return nullptr;
  // The value is the table index: Revive is 10, and kRootMembers[10] points at Root::Revive. The
  // range check must come first, as a cast value such as 42 would read past the table.
  if (is_named(placeholders)) return &(*_root.*kRootMembers[static_cast<std::size_t>(placeholders)].entry);
  package_log(world_,
              "There is an issue with yout Ads JSON please verify it if it contains all the placeholders. Meanwhile "
              "returning Default Placeholder: Exception is the document has no entry named \"" +
                  to_string(placeholders) + "\"");
  return &_root->Default;
}

void PlaceholderReader::TraverseRoot(const Root* root) {
  if (!root) {
    world_.log().error("Root is null");
    return;
  }
  for (const RootMember& member : kRootMembers) {
    const Placeholder& entry = root->*member.entry;
    // The double ad needs the second mediation unit; the walk ends at the first entry asking
    // for it, so later entries add no flags from this document.
    if (entry.Inter.DoubleAds || entry.Inter.Network == 3) {
      // Flags raised by earlier entries stay up. Returning here also skips this entry's own
      // rewarded and banner networks.
      flags_.DoubleAdsEnabled = true;
      return;
    }
    if (entry.Inter.Network == 2) flags_.areInterAdNetwork = true;
    if (entry.Inter.Network == 1) flags_.areInterMediation = true;
    if (entry.RV.Network == 2) flags_.areRewardedAdNetwork = true;
    if (entry.RV.Network == 1) flags_.areRewardedMediation = true;
    if (entry.SimpleBanner.Network == 1 || entry.MedRect.Network == 1)
      flags_.areBannerMediation = true;
    else if (entry.SimpleBanner.Network == 2 || entry.MedRect.Network == 2)
      flags_.areBannerAdNetwork = true;
  }
}

bool PlaceholderReader::apply_config() {
  if (!_root) return false;
  // A copy, so the applied settings survive when setRemoteJson replaces the document before they
  // are applied again.
  last_config_ = _root->Configs.Config;
  // The facade instance is shared between worlds, so one that belongs to another world must not
  // receive these settings.
  if (Revora* facade = Revora::Instance(); facade && &facade->world() == &world_) facade->apply_config(*last_config_);
  return true;
}

}  // namespace revora
