/*
 * Presents a full-screen ad with an empty reward handler, since this kind of ad pays the user
 * nothing.
 */
#pragma once
#include "platform/services/ads/FullScreenAd.h"

namespace platform {

class InterstitialAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  void show() { present(nullptr); }
};

}  // namespace platform
