#include "display/internal/UiRenderer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Overlay.h"

namespace display {

namespace {

using engine::Color;

ImU32 col(const Color& c, float alpha = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Tints of a button's image by state, as UI toolkits draw them by default.
Color button_tint(const engine::Button& b, bool interactable, bool hovered, bool held) {
  if (!b.interactable || !interactable || !b.enabled()) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (held) return {0.78f, 0.78f, 0.78f, 1.0f};
  if (hovered) return {0.96f, 0.96f, 0.96f, 1.0f};
  return Color::white();
}

struct Painter {
  ImDrawList& dl;
  ImFont* font;
  int shapes = 0;

  void rect(const PixelRect& r, ImU32 c) {
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    dl.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, c);
    ++shapes;
  }

  void image(const engine::Image& img, const PixelRect& r, ImU32 c) {
    const float f = img.fill_amount();
    using D = engine::Image::FillDirection;
    switch (img.fill_direction) {
      case D::LeftToRight: rect({r.x0, r.y0, r.x0 + r.width() * f, r.y1}, c); break;
      case D::RightToLeft: rect({r.x1 - r.width() * f, r.y0, r.x1, r.y1}, c); break;
      case D::BottomToTop: rect({r.x0, r.y1 - r.height() * f, r.x1, r.y1}, c); break;
      case D::TopToBottom: rect({r.x0, r.y0, r.x1, r.y0 + r.height() * f}, c); break;
      case D::Radial: radial(r, f, c); break;
    }
  }

  // Clockwise from the top, cut to the rectangle.
  void radial(const PixelRect& r, float f, ImU32 c) {
    if (f <= 0.0f) return;
    const ImVec2 centre{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
    const float radius = std::hypot(r.width(), r.height()) * 0.5f + 1.0f;
    const int steps = std::max(3, static_cast<int>(std::ceil(64.0f * f)));
    dl.PushClipRect({r.x0, r.y0}, {r.x1, r.y1}, true);
    const float start = -1.5707963f, sweep = 6.2831853f * f;
    for (int i = 0; i < steps; ++i) {
      const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
      const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
      dl.AddTriangleFilled(centre, {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                           {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, c);
    }
    dl.PopClipRect();
    ++shapes;
  }

  void text(std::string_view s, float size, engine::Text::Alignment align, const PixelRect& r, ImU32 c) {
    if (s.empty() || size <= 0.0f) return;
    const int a = static_cast<int>(align);
    const int column = a % 3, row = a / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
      const std::size_t nl = s.find('\n', start);
      lines.push_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
    const float line_height = size * 1.15f;
    const float block = line_height * static_cast<float>(lines.size());
    float y = row == 0 ? r.y0 : (row == 1 ? (r.y0 + r.y1 - block) * 0.5f : r.y1 - block);
    for (std::string_view line : lines) {
      const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size());
      const float x = column == 0 ? r.x0 : (column == 1 ? (r.x0 + r.x1 - extent.x) * 0.5f : r.x1 - extent.x);
      dl.AddText(font, size, {x, y + (line_height - size) * 0.5f}, c, line.data(), line.data() + line.size());
      y += line_height;
    }
    ++shapes;
  }
};

}  // namespace

UiRenderer::UiRenderer() {
  IMGUI_CHECKVERSION();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Glyphs are rasterised once, large, and scaled down to each text's size.
  ImFont* font = nullptr;
  std::error_code ec;
  if (std::filesystem::exists(TB_FONT_FILE, ec)) font = io.Fonts->AddFontFromFileTTF(TB_FONT_FILE, 48.0f);
  if (!font) font = io.Fonts->AddFontDefault();
  font_ = font;
  ImGui_ImplOpenGL3_Init("#version 330 core");
  if (previous) ImGui::SetCurrentContext(previous);
}

UiRenderer::~UiRenderer() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
  if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

void UiRenderer::draw(engine::World& world, const std::vector<UiElement>& ui, Size screen,
                      const engine::GameObject* hovered, const engine::GameObject* held) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  Painter p{*ImGui::GetBackgroundDrawList(), static_cast<ImFont*>(font_)};

  for (const UiElement& e : ui) {
    const engine::GameObject* o = e.object.get();
    if (!o) continue;
    const auto* button = o->get<engine::Button>();
    Color tint = button ? button_tint(*button, e.interactable, o == hovered, o == held) : Color::white();
    for (auto* img : o->get_all<engine::Image>())
      if (img->enabled()) p.image(*img, e.rect, col(img->color * tint, e.alpha));
    const bool own_look = o->child_count() > 0;
    if (auto* slider = o->get<engine::Slider>(); slider && slider->enabled() && !own_look) {
      const float mid = (e.rect.y0 + e.rect.y1) * 0.5f, half = std::max(2.0f, e.rect.height() * 0.2f);
      const float t = slider->normalized_value();
      const float x = e.rect.x0 + e.rect.width() * t;
      p.rect({e.rect.x0, mid - half, e.rect.x1, mid + half}, col({0.2f, 0.2f, 0.22f, 0.85f}, e.alpha));
      p.rect({e.rect.x0, mid - half, x, mid + half}, col({0.35f, 0.7f, 1.0f, 1.0f}, e.alpha));
      const float knob = std::max(4.0f, e.rect.height() * 0.5f);
      p.rect({x - knob * 0.5f, e.rect.y0, x + knob * 0.5f, e.rect.y1}, col(Color::white(), e.alpha));
    }
    if (auto* toggle = o->get<engine::Toggle>(); toggle && toggle->enabled() && !own_look) {
      const float side = std::min(e.rect.width(), e.rect.height());
      const PixelRect box{e.rect.x0, e.rect.y0, e.rect.x0 + side, e.rect.y0 + side};
      p.rect(box, col({0.9f, 0.9f, 0.9f, 1.0f}, e.alpha));
      if (toggle->is_on())
        p.rect({box.x0 + side * 0.25f, box.y0 + side * 0.25f, box.x1 - side * 0.25f, box.y1 - side * 0.25f},
               col({0.1f, 0.5f, 0.15f, 1.0f}, e.alpha));
    }
    for (auto* t : o->get_all<engine::Text>())
      if (t->enabled())
        p.text(t->text, static_cast<float>(t->font_size) * e.scale, t->alignment, e.rect, col(t->color * tint, e.alpha));
  }

  // The tuning overlay draws in window pixels, as immediate-mode panels do.
  for (const engine::Overlay::Call& c : engine::Overlay::of(world).calls()) {
    const PixelRect r{c.rect.x, c.rect.y, c.rect.x + c.rect.z, c.rect.y + c.rect.w};
    switch (c.kind) {
      case engine::Overlay::Kind::Label: {
        const float size = c.style.font_size > 0 ? static_cast<float>(c.style.font_size) : 14.0f;
        p.text(c.text, size, engine::Text::Alignment::UpperLeft, r, col(c.style.text_color));
        break;
      }
      case engine::Overlay::Kind::HorizontalScrollbar: {
        p.rect(r, col({0.15f, 0.15f, 0.15f, 0.8f}));
        const float range = c.max - c.min;
        if (range != 0.0f) {
          const float t0 = std::clamp((c.value - c.min) / range, 0.0f, 1.0f);
          const float t1 = std::clamp((c.value + c.size - c.min) / range, t0, 1.0f);
          p.rect({r.x0 + r.width() * t0, r.y0, r.x0 + r.width() * std::max(t1, t0 + 0.05f), r.y1},
                 col({0.8f, 0.8f, 0.8f, 1.0f}));
        }
        break;
      }
      case engine::Overlay::Kind::Toggle: {
        const float side = r.height();
        p.rect({r.x0, r.y0, r.x0 + side, r.y1}, col({0.9f, 0.9f, 0.9f, 1.0f}));
        if (c.on) p.rect({r.x0 + side * 0.25f, r.y0 + side * 0.25f, r.x0 + side * 0.75f, r.y1 - side * 0.25f},
                         col({0.1f, 0.5f, 0.15f, 1.0f}));
        p.text(c.text, side * 0.8f, engine::Text::Alignment::MiddleLeft, {r.x0 + side * 1.3f, r.y0, r.x1, r.y1},
               col(Color::white()));
        break;
      }
    }
  }
  shapes_ = p.shapes;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace display
