#pragma once
// A banner size as text, for the registry: "320x50" (what AdSize::text() writes), or "banner" and
// "medium_rectangle" for the SDK's two standard sizes. A width and height that are a standard
// size read as that size.
#include <string>
#include <string_view>

#include "engine/registry/TextValue.h"
#include "platform/services/ads/AdNetworkTypes.h"

template <>
struct engine::TextCodec<platform::AdSize> {
  static constexpr ValueKind kind = ValueKind::String;
  static std::string write(const platform::AdSize& size) { return size.text(); }
  static bool read(std::string_view s, platform::AdSize& out, World& world) {
    s = detail::trim(s);
    if (s == "banner") {
      out = platform::AdSize::banner();
      return true;
    }
    if (s == "medium_rectangle") {
      out = platform::AdSize::medium_rectangle();
      return true;
    }
    const std::size_t x = s.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !TextCodec<int>::read(s.substr(0, x), w, world) ||
        !TextCodec<int>::read(s.substr(x + 1), h, world) || w <= 0 || h <= 0)
      return false;
    for (const platform::AdSize& standard : {platform::AdSize::banner(), platform::AdSize::medium_rectangle()})
      if (standard.width == w && standard.height == h) {
        out = standard;
        return true;
      }
    out = platform::AdSize::custom(w, h);
    return true;
  }
};
