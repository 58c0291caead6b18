/*
 * Paints the laid-out UI, the frame round the highlighted button and the tuning overlay into one
 * ImGui draw list, and sends that to OpenGL. UiRenderer keeps an ImGui context of its own; draw()
 * makes it current, opens a frame, passes the elements through a Painter in list order and
 * renders. Painter draws in the element's own unturned frame: begin() notes where the draw list
 * stands and end() maps the vertices added since, so the two must bracket an element's drawing.
 * Creating, drawing and destroying all need the GL context current.
 */
#include "display/internal/UiRenderer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Overlay.h"

namespace display {

namespace {

using engine::Color;

// The element's alpha multiplies the colour's own: 0.8 under a group at 0.5 gives 0.4.
ImU32 col(const Color& c, float alpha = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Tints of a button's image by state, as UI toolkits draw them by default.
Color button_tint(const engine::Button& b, bool interactable, bool hovered, bool held) {
  // The order decides: a disabled button looks disabled even while held, and held wins over
  // hovered.
  if (!b.interactable || !interactable || !b.enabled()) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (held) return {0.78f, 0.78f, 0.78f, 1.0f};
  if (hovered) return {0.96f, 0.96f, 0.96f, 1.0f};
  return Color::white();
}

// Draws basic shapes into a borrowed draw list. `shapes` counts rectangles, sweeps and blocks of
// text, not triangles or lines.
struct Painter {
  ImDrawList& dl;
  ImFont* font;
  int shapes = 0;

  void rect(const PixelRect& r, ImU32 c) {
    // Empty or inverted rectangles are neither drawn nor counted, so an image filled to 0 adds
    // nothing.
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    dl.AddRectFilled({r.x0, r.y0}, {r.x1, r.y1}, c);
    ++shapes;
  }

  void image(const engine::Image& img, const PixelRect& r, ImU32 c) {
    // The filled part keeps one edge fixed. From x 100 to 300 at 0.25, LeftToRight covers 100 to
    // 150 and RightToLeft 250 to 300.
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

  // Clockwise from the top, cut to the rectangle: each ray from the middle ends where it leaves
  // the rectangle, so no scissor is needed and the sweep turns and scales with its element.
  void radial(const PixelRect& r, float f, ImU32 c) {
    if (f <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return;
    const ImVec2 centre{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
    const float hx = r.width() * 0.5f, hy = r.height() * 0.5f;
    // The point where the ray at angle `a` leaves the rectangle: the nearer of its crossings with
    // the side and the top or bottom. FLT_MAX stands for a side the ray runs along. With half
    // sizes 50 and 20 at 45 degrees the crossings are at 70.7 and 28.3, so the point lies 20 right
    // and 20 down.
    const auto edge = [&](float a) {
      const float dx = std::cos(a), dy = std::sin(a);
      const float tx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : FLT_MAX;
      const float ty = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : FLT_MAX;
      const float t = std::min(tx, ty);
      return ImVec2{centre.x + dx * t, centre.y + dy * t};
    };
    // A quarter turn back from the x axis is straight up. As y runs down, growing angles go
    // clockwise, and a fill of 0.25 ends pointing right.
    const float start = -1.5707963f, sweep = 6.2831853f * f;
    // The corners the sweep passes are points of the outline too.
    std::vector<float> angles{start};
    // Without these points a triangle would cut straight across a corner. atan2 can put the upper
    // left corner before the start, so it is moved on a full turn. In a square filled to 0.5 the
    // corners at -45 and 45 degrees are kept; those at 135 and 225 lie beyond the sweep.
    for (int k = 0; k < 4; ++k) {
      const float corner[] = {std::atan2(-hy, hx), std::atan2(hy, hx), std::atan2(hy, -hx), std::atan2(-hy, -hx)};
      float a = corner[k];
      while (a < start) a += 6.2831853f;
      if (a < start + sweep) angles.push_back(a);
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin(), angles.end());
    // A fan of triangles round the centre; equal neighbouring angles would give one without area.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
      if (angles[i + 1] > angles[i]) dl.AddTriangleFilled(centre, edge(angles[i]), edge(angles[i + 1]), c);
    ++shapes;
  }

  // Lines broken at their newlines and, where `wrap_width` is positive, between words so that
  // each fits it (a word longer than the width stands on a line of its own).
  std::vector<std::string_view> lines_of(std::string_view s, float size, float wrap_width) const {
    // The lines are views into `s`, so its characters must outlive them. A newline at the end
    // gives an empty last line, which still takes up height.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
      const std::size_t nl = s.find('\n', start);
      const std::string_view para = s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
      wrap(para, size, wrap_width, lines);
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
    return lines;
  }

  float width_of(std::string_view s, float size) const {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
  }

  // Greedy: words join the line until the next would overflow it. The space at a break belongs to
  // neither line.
  void wrap(std::string_view para, float size, float wrap_width, std::vector<std::string_view>& lines) const {
    if (wrap_width <= 0.0f || width_of(para, size) <= wrap_width) {
      lines.push_back(para);
      return;
    }
    std::size_t line_start = 0, line_end = 0;  // the words that fit so far: [line_start, line_end)
    std::size_t i = 0;
    // With "aa bb cc" and room for two words, the candidate grows to "aa bb"; "aa bb cc" is too
    // wide, so "aa bb" is stored and the line starts again at index 6. The loop ends there and
    // "cc" is added after it.
    while (i <= para.size()) {
      std::size_t word_end = para.find(' ', i);
      if (word_end == std::string_view::npos) word_end = para.size();
      const std::string_view candidate = para.substr(line_start, word_end - line_start);
      // The first test lets a line's first word through however wide it is; otherwise an empty
      // line would be stored before it.
      if (line_end > line_start && width_of(candidate, size) > wrap_width) {
        lines.push_back(para.substr(line_start, line_end - line_start));
        line_start = i;
      }
      line_end = word_end;
      i = word_end + 1;
    }
    lines.push_back(para.substr(line_start, para.size() - line_start));
  }

  void text(std::string_view s, float size, engine::Text::Alignment align, const PixelRect& r, ImU32 c,
            bool wrap_lines = true) {
    if (s.empty() || size <= 0.0f) return;
    const int a = static_cast<int>(align);
    // Relies on the enum running row by row from the upper left: value 5 gives column 2, row 1,
    // the middle right.
    const int column = a % 3, row = a / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
    const std::vector<std::string_view> lines = lines_of(s, size, wrap_lines ? r.width() : 0.0f);
    const float line_height = size * 1.15f;
    const float block = line_height * static_cast<float>(lines.size());
    // Two lines at size 20 are 23 high each, a block of 46; centred in 0 to 100 it starts at 27. A
    // block taller than the rectangle spills over it.
    float y = row == 0 ? r.y0 : (row == 1 ? (r.y0 + r.y1 - block) * 0.5f : r.y1 - block);
    for (std::string_view line : lines) {
      const float w = width_of(line, size);
      const float x = column == 0 ? r.x0 : (column == 1 ? (r.x0 + r.x1 - w) * 0.5f : r.x1 - w);
      dl.AddText(font, size, {x, y + (line_height - size) * 0.5f}, c, line.data(), line.data() + line.size());
      y += line_height;
    }
    ++shapes;
  }

  // What an element draws between begin() and end() is moved, turned and scaled by its map and
  // cut to its clip: drawn unclipped in its own frame, then its vertices are mapped and the
  // scissor set on the draw commands it made.
  int first_vertex = 0, first_command = 0;
  bool special = false;

  void begin(const UiElement& e) {
    // Elements that are neither mapped nor clipped skip this work and can share draw commands.
    special = !e.to_window.identity() || e.clipped;
    if (!special) return;
    // ImGui leaves out glyphs beyond the current clip as text is added. Here positions are not
    // mapped yet, so text now outside the window may still end up inside it.
    dl.PushClipRect({-1e7f, -1e7f}, {1e7f, 1e7f});
    // Starting on an empty command keeps end() from changing the clip of what earlier elements
    // drew.
    if (dl.CmdBuffer.back().ElemCount > 0) dl.AddDrawCmd();
    first_vertex = dl.VtxBuffer.Size;
    first_command = dl.CmdBuffer.Size - 1;
  }

  void end(const UiElement& e, const PixelRect& screen) {
    if (!special) return;
    const Affine& m = e.to_window;
    if (!m.identity())
      for (int i = first_vertex; i < dl.VtxBuffer.Size; ++i) {
        ImDrawVert& v = dl.VtxBuffer[i];
        const float x = v.pos.x, y = v.pos.y;
        v.pos = {m.x(x, y), m.y(x, y)};
      }
    const PixelRect cut = e.clipped ? e.clip : screen;
    // Replaces the huge clip from begin() with the real one. This comes before the pop, which can
    // open a command for whatever is drawn next.
    for (int i = first_command; i < dl.CmdBuffer.Size; ++i) dl.CmdBuffer[i].ClipRect = {cut.x0, cut.y0, cut.x1, cut.y1};
    dl.PopClipRect();
    special = false;
  }
};

}  // namespace

UiRenderer::UiRenderer() {
  IMGUI_CHECKVERSION();
  // A context already in use elsewhere is put back at the end, so creating this renderer does not
  // disturb it.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Glyphs are rasterised once, large, and scaled down to each text's size.
  ImFont* font = nullptr;
  std::error_code ec;
  if (std::filesystem::exists(TB_FONT_FILE, ec)) font = io.Fonts->AddFontFromFileTTF(TB_FONT_FILE, 48.0f);
  // Covers both a missing font file and one that fails to load.
  if (!font) font = io.Fonts->AddFontDefault();
  font_ = font;
  ImGui_ImplOpenGL3_Init("#version 330 core");
  if (previous) ImGui::SetCurrentContext(previous);
}

UiRenderer::~UiRenderer() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // The backend's data hangs off the current context, so it is shut down before that context is
  // destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
  if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

void UiRenderer::draw(engine::World& world, const std::vector<UiElement>& ui, Size screen,
                      const engine::GameObject* hovered, const std::vector<engine::GameObject*>& held,
                      const engine::GameObject* highlighted) {
  // This context stays current after the call.
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui wants a positive time step; nothing drawn here depends on its value.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  Painter p{*ImGui::GetBackgroundDrawList(), static_cast<ImFont*>(font_)};

  const PixelRect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  for (const UiElement& e : ui) {
    const engine::GameObject* o = e.object.get();
    // The object may have gone since the layout was made.
    if (!o) continue;
    p.begin(e);
    const auto* button = o->get<engine::Button>();
    // The keyboard's highlight tints like hovering. The tint applies to images and texts on the
    // button's own object, not on its children.
    Color tint = button ? button_tint(*button, e.interactable, o == hovered || o == highlighted,
                                      std::find(held.begin(), held.end(), o) != held.end())
                        : Color::white();
    for (auto* img : o->get_all<engine::Image>())
      if (img->enabled()) p.image(*img, e.rect, col(img->color * tint, e.alpha));
    // A slider or toggle with children leaves its look to them; without any it gets the plain one
    // below.
    const bool own_look = o->child_count() > 0;
    if (auto* slider = o->get<engine::Slider>(); slider && slider->enabled() && !own_look) {
      // A slider 20 pixels high gets a track 8 high and a knob 10 wide; the minimums keep thin
      // ones visible.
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
    // Texts come last so that they lie over the object's images and controls. Font sizes are in
    // canvas units, hence the scale.
    for (auto* t : o->get_all<engine::Text>())
      if (t->enabled())
        p.text(t->text, static_cast<float>(t->font_size) * e.scale, t->alignment, e.rect,
               col(t->color * tint, e.alpha));
    p.end(e, whole);
  }

  // The keyboard's highlight: a frame round the button, on top of everything it holds.
  for (const UiElement& e : ui) {
    if (!highlighted || e.object.get() != highlighted) continue;
    // The frame is upright even round a turned button, and being drawn outside begin() and end()
    // it ignores the element's clip.
    const PixelRect b = e.bounds();
    // The bright line is 4 thick and centred 3 pixels out, the dark one 2 thick and 6 out, so they
    // meet about 5 pixels from the button.
    p.dl.AddRect({b.x0 - 3, b.y0 - 3}, {b.x1 + 3, b.y1 + 3}, col({1.0f, 0.85f, 0.1f, 1.0f}), 0.0f, 0, 4.0f);
    p.dl.AddRect({b.x0 - 6, b.y0 - 6}, {b.x1 + 6, b.y1 + 6}, col({0.1f, 0.1f, 0.1f, 0.9f}), 0.0f, 0, 2.0f);
    break;
  }

  // The tuning overlay draws in window pixels, as immediate-mode panels do.
  for (const engine::Overlay::Call& c : engine::Overlay::of(world).calls()) {
    // z and w hold the width and height.
    const PixelRect r{c.rect.x, c.rect.y, c.rect.x + c.rect.z, c.rect.y + c.rect.w};
    switch (c.kind) {
      case engine::Overlay::Kind::Label: {
        const float size = c.style.font_size > 0 ? static_cast<float>(c.style.font_size) : 14.0f;
        p.text(c.text, size, engine::Text::Alignment::UpperLeft, r, col(c.style.text_color), false);
        break;
      }
      case engine::Overlay::Kind::HorizontalScrollbar: {
        p.rect(r, col({0.15f, 0.15f, 0.15f, 0.8f}));
        const float range = c.max - c.min;
        // With no range there is no position to show, so the track stays bare.
        if (range != 0.0f) {
          const float t0 = std::clamp((c.value - c.min) / range, 0.0f, 1.0f);
          // The end is not allowed before the start. For 0 to 10 with value 4 and size 2 the thumb
          // runs from 0.4 to 0.6; the line below widens a thinner one to 0.05.
          const float t1 = std::clamp((c.value + c.size - c.min) / range, t0, 1.0f);
          p.rect({r.x0 + r.width() * t0, r.y0, r.x0 + r.width() * std::max(t1, t0 + 0.05f), r.y1},
                 col({0.8f, 0.8f, 0.8f, 1.0f}));
        }
        break;
      }
      case engine::Overlay::Kind::Toggle: {
        // The box is as wide as the row is high: in a row of 20 the label has size 16 and starts
        // 26 from the left.
        const float side = r.height();
        p.rect({r.x0, r.y0, r.x0 + side, r.y1}, col({0.9f, 0.9f, 0.9f, 1.0f}));
        if (c.on)
          p.rect({r.x0 + side * 0.25f, r.y0 + side * 0.25f, r.x0 + side * 0.75f, r.y1 - side * 0.25f},
                 col({0.1f, 0.5f, 0.15f, 1.0f}));
        p.text(c.text, side * 0.8f, engine::Text::Alignment::MiddleLeft, {r.x0 + side * 1.3f, r.y0, r.x1, r.y1},
               col(Color::white()), false);
        break;
      }
    }
  }
  shapes_ = p.shapes;
  // Closes the frame and builds the draw data the next call sends, so all drawing must be done by
  // now.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace display
