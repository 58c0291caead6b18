/*
 * Draws the world with GL as seen by each camera that rendered this frame. SceneRenderer::draw
 * drops stale caches, sorts the cameras so that those with a texture target come first, and runs
 * draw_camera for each: clear or sky, opaque meshes, see-through meshes far to near, then
 * particles. The draw lists and the particle list are shared by all cameras and refilled for each.
 * GL state is shared as well, so a step that changes the depth mask or blending puts it back. The
 * GL context must be current from construction to destruction.
 */
#include "display/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "display/internal/Framebuffer.h"
#include "display/internal/GlProgram.h"
#include "display/internal/MeshCache.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"

namespace display {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

// u_view and u_proj are set once a camera, the model, normal matrix and uv values once a mesh.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform mat3 u_normal_matrix;
uniform vec4 u_uv;  // scale xy, offset zw
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_view;  // interpolated as a point: a distance would be wrong across a large face
void main() {
  vec4 world = u_model * vec4(a_pos, 1.0);
  vec4 view = u_view * world;
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv * u_uv.xy + u_uv.zw;
  v_view = view.xyz;
  gl_Position = u_proj * view;
}
)";

// Light is applied before fog, so distant faces fade to the plain fog colour whatever their
// lighting. With density 0.01 at distance 100, f is exp(-1), so about 37% of the surface's own
// colour is left. Alpha passes through unchanged for blending.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_view;
uniform vec4 u_color;
uniform int u_textured;
uniform sampler2D u_texture;
uniform int u_lit;
uniform vec3 u_light_dir;    // towards the light
uniform vec3 u_light_color;  // colour times intensity; black without a light
uniform vec3 u_ambient;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform float u_fog_density;
out vec4 frag;
void main() {
  vec4 c = u_color;
  if (u_textured != 0) c *= texture(u_texture, v_uv);
  vec3 rgb = c.rgb;
  if (u_lit != 0) {
    float d = max(dot(normalize(v_normal), u_light_dir), 0.0);
    rgb = c.rgb * (u_ambient + u_light_color * d);
  }
  if (u_fog != 0) {
    float f = exp(-pow(u_fog_density * length(v_view), 2.0));
    rgb = mix(u_fog_color, rgb, clamp(f, 0.0, 1.0));
  }
  frag = vec4(rgb, c.a);
}
)";

// One triangle that covers the viewport; the fragment turns its position back into a view ray.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Subtracting the near point from the far one gives the ray for perspective and orthographic views
// alike. The powers below 1 make the colour leave the horizon quickly: at t 0.1 the sky is already
// about 25% of the way to u_top.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_proj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
out vec4 frag;
void main() {
  vec4 far_point = u_inverse_view_proj * vec4(v_ndc, 1.0, 1.0);
  vec4 near_point = u_inverse_view_proj * vec4(v_ndc, -1.0, 1.0);
  vec3 dir = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
  float t = dir.y;
  vec3 c = t >= 0.0 ? mix(u_horizon, u_top, pow(t, 0.6)) : mix(u_horizon, u_ground, pow(-t, 0.4));
  frag = vec4(c, 1.0);
}
)";

// a_size is in world units. With a vertical field of 90 degrees u_proj[1][1] is 1, so size 0.1 at
// depth 5 in a viewport 1000 high gives 0.1 * 1000 * 0.5 / 5 = 10 pixels. The lower bound on
// clip.w keeps points at or behind the eye from dividing by zero.
constexpr const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_size;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform float u_pixels;  // viewport height in pixels
out vec4 v_color;
void main() {
  vec4 clip = u_proj * u_view * vec4(a_pos, 1.0);
  gl_Position = clip;
  gl_PointSize = max(1.0, a_size * u_proj[1][1] * u_pixels * 0.5 / max(clip.w, 0.01));
  v_color = a_color;
}
)";

// Cuts the square point down to a disc.
constexpr const char* kPointFragment = R"(#version 330 core
in vec4 v_color;
out vec4 frag;
void main() {
  if (length(gl_PointCoord - vec2(0.5)) > 0.5) discard;
  frag = v_color;
}
)";

Vector3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// GL_FALSE because the matrix is already stored by columns, as GL expects.
void set_matrix(int location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]); }

// A small deterministic hash in 0..1, so a particle keeps its direction from frame to frame.
float hash01(std::uint32_t n) {
  // Unsigned arithmetic wraps round by definition, so overflow here is part of the mixing. The
  // mask leaves 31 bits, which the division maps to 0..1.
  n = (n << 13U) ^ n;
  n = n * (n * n * 15731U + 789221U) + 1376312589U;
  return static_cast<float>(n & 0x7fffffffU) / 2147483647.0f;
}

// The weak reference tells whether the texture that owns this framebuffer still exists; the map's
// key is only an address.
struct RenderTarget {
  std::weak_ptr<engine::RenderTexture> texture;
  Framebuffer fb;
};

// Particles are not stored between frames. These times, read from the clock the system follows,
// are all that is needed to work out where each one is.
struct ParticleClock {
  engine::Ref<engine::ParticleSystem> system;
  int play_count = -1;
  double started = 0;
  double stopped = -1;  // when emission was first seen to have ended
};

// Uploaded as it stands: the attribute offsets in the SceneRenderer constructor follow this order
// of 8 floats.
struct Particle {
  float x, y, z;
  float r, g, b, a;
  float size;
};

// One mesh with its material already resolved for the current camera. The gpu pointer is borrowed
// from the mesh cache, and the lists are refilled for the next camera.
struct Draw {
  engine::MeshRenderer* renderer;
  const MeshCache::Gpu* gpu;
  Matrix4x4 model;
  Color color;
  unsigned texture;  // 0: none
  Vector4 uv;
  bool lit;
  float distance;  // from the camera, for sorting what is see-through
};

}  // namespace

struct SceneRenderer::Impl {
  GlProgram mesh{kMeshVertex, kMeshFragment};
  GlProgram sky{kSkyVertex, kSkyFragment};
  GlProgram points{kPointVertex, kPointFragment};
  std::string error;
  MeshCache meshes;
  std::unordered_map<const engine::RenderTexture*, std::unique_ptr<RenderTarget>> targets;
  std::unordered_map<const engine::ParticleSystem*, ParticleClock> particle_clocks;
  unsigned empty_vao = 0, point_vao = 0, point_vbo = 0;
  int cameras_drawn = 0, meshes_drawn = 0;
  std::vector<Draw> opaque, see_through;
  std::vector<Particle> particles;

  Framebuffer* target_for(const engine::RenderTextureRef& texture) {
    auto& slot = targets[texture.get()];
    // A new texture can get the address of a freed one; it must not inherit the old picture.
    if (!slot || slot->texture.lock() != texture) {
      slot = std::make_unique<RenderTarget>();
      slot->texture = texture;
    }
    // Done on each call, so the framebuffer follows the texture's present size.
    slot->fb.resize({texture->width(), texture->height()});
    return &slot->fb;
  }

  // The picture a camera drew into this texture, if any did.
  unsigned sampled(const engine::TextureRef& texture, const Framebuffer* drawing_into) {
    // Any texture that is not a render texture gives 0, and the mesh is then drawn in its material
    // colour alone.
    auto* rt = dynamic_cast<engine::RenderTexture*>(texture.get());
    if (!rt) return 0;
    auto it = targets.find(rt);
    if (it == targets.end() || it->second->texture.lock().get() != rt) return 0;
    // Sampling the picture being drawn would read and write one texture at once.
    if (&it->second->fb == drawing_into) return 0;
    return it->second->fb.color_texture();
  }

  // Runs before the cameras are drawn, so entries are not dropped while a draw list still points
  // at them.
  void collect() {
    meshes.collect();
    std::erase_if(targets, [](const auto& e) { return e.second->texture.expired(); });
    std::erase_if(particle_clocks, [](const auto& e) { return !e.second.system; });
  }

  // The camera's own enabled Skybox with a material goes before the world's setting. Without any
  // material the built-in colours stay.
  void draw_sky(const engine::Camera& camera, const Matrix4x4& view, const Matrix4x4& proj) {
    engine::MaterialRef material;
    if (auto* own = camera.game_object().get<engine::Skybox>(); own && own->enabled() && own->material)
      material = own->material;
    else
      material = engine::RenderSettings::of(camera.world()).skybox;
    Vector3 top{0.33f, 0.55f, 0.85f}, ground{0.37f, 0.35f, 0.33f};
    if (material) {
      // The first colour name the material has wins, so _SkyTint hides _Tint and _Color.
      for (const char* p : {"_SkyTint", "_Tint", "_Color"})
        if (material->has_color(p)) {
          top = rgb(material->get_color(p));
          break;
        }
      if (material->has_color("_GroundColor")) ground = rgb(material->get_color("_GroundColor"));
    }
    // 45% of the way to white: a red of 0.33 becomes 0.33 * 0.55 + 0.45, about 0.63.
    const Vector3 horizon = glm::mix(top, Vector3(1.0f), 0.45f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky.use();
    // Has to invert the same product the mesh shader applies, projection after view, or the sky
    // would turn differently from the meshes.
    set_matrix(sky.uniform("u_inverse_view_proj"), engine::inverse(proj * view));
    glUniform3fv(sky.uniform("u_top"), 1, &top[0]);
    glUniform3fv(sky.uniform("u_horizon"), 1, &horizon[0]);
    glUniform3fv(sky.uniform("u_ground"), 1, &ground[0]);
    // A core profile draws nothing without a bound vertex array, even though the sky's corners
    // come from gl_VertexID alone.
    glBindVertexArray(empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The mask governs glClear too: left off, the next camera's depth clear would have no effect.
    // The depth test stays off here and draw_camera turns it on again.
    glDepthMask(GL_TRUE);
  }

  void gather(engine::World& world, const std::vector<engine::MeshRenderer*>& renderers, std::uint32_t mask,
              const Vector3& eye, const Framebuffer* drawing_into) {
    opaque.clear();
    see_through.clear();
    for (engine::MeshRenderer* r : renderers) {
      const engine::GameObject& o = r->game_object();
      // Layer 5 is bit 5, value 32, of the mask. The & 31 keeps the shift within the 32 bits.
      if (!(mask & (1u << (static_cast<unsigned>(o.layer()) & 31u)))) continue;
      const MeshCache::Gpu* gpu = meshes.get(r->mesh);
      if (!gpu) continue;
      // These defaults stand for a mesh without a material: white, untextured, lit.
      Draw d{r, gpu, o.transform().local_to_world(), Color::white(), 0, {1, 1, 0, 0}, true, 0.0f};
      if (engine::MaterialRef m = r->shared_material()) {
        if (m->has_color("_Color")) d.color = m->get_color("_Color");
        if (engine::TextureRef t = m->main_texture()) {
          d.texture = sampled(t, drawing_into);
          const auto s = m->main_texture_scale(), off = m->main_texture_offset();
          d.uv = {s.x, s.y, off.x, off.y};
        }
        // Either the keyword or "Unlit" anywhere in the shader's name switches the lighting off.
        d.lit = !m->is_keyword_enabled("UNLIT") && m->shader().name.find("Unlit") == std::string::npos;
      }
      // Column 3 of the model matrix is the object's origin, so sorting goes by origins and not by
      // nearest faces.
      d.distance = engine::distance(Vector3(d.model[3]), eye);
      (d.color.a < 0.999f ? see_through : opaque).push_back(d);
    }
    // Blending needs what lies behind to be drawn already. Opaque meshes need no order, because
    // the depth test settles them.
    std::sort(see_through.begin(), see_through.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    (void)world;
  }

  // Expects the mesh program in use and texture unit 0 active, both set by draw_camera. A mesh
  // seen by two cameras counts twice in meshes_drawn.
  void draw_meshes(const std::vector<Draw>& list) {
    for (const Draw& d : list) {
      set_matrix(mesh.uniform("u_model"), d.model);
      // The inverse transpose keeps normals at right angles to faces under uneven scaling: a scale
      // of 2 along x halves the normal's x. The shader restores the length.
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
      glUniformMatrix3fv(mesh.uniform("u_normal_matrix"), 1, GL_FALSE, &normal[0][0]);
      glUniform4f(mesh.uniform("u_color"), d.color.r, d.color.g, d.color.b, d.color.a);
      glUniform4fv(mesh.uniform("u_uv"), 1, &d.uv[0]);
      glUniform1i(mesh.uniform("u_textured"), d.texture ? 1 : 0);
      glUniform1i(mesh.uniform("u_lit"), d.lit ? 1 : 0);
      if (d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
      glBindVertexArray(d.gpu->vao);
      glDrawElements(GL_TRIANGLES, d.gpu->index_count, GL_UNSIGNED_INT, nullptr);
      ++meshes_drawn;
    }
  }

  // Particles of every live system: emitted at the look's rate from the system's start, each
  // living the start lifetime, moving from where the system is now.
  void gather_particles(engine::World& world, std::uint32_t mask) {
    particles.clear();
    for (engine::ParticleSystem* ps : world.find_components<engine::ParticleSystem>()) {
      const engine::GameObject& o = ps->game_object();
      if (!ps->enabled() || !(mask & (1u << (static_cast<unsigned>(o.layer()) & 31u)))) continue;
      auto& clock = particle_clocks[ps];
      const double now = ps->use_unscaled_time ? world.time().real_time() : world.time().game_time();
      // A fresh entry has no system and a new play has a new count; both start the clock now. This
      // comes before the is_alive test, so a restart is noted even if nothing is drawn yet.
      if (clock.play_count != ps->play_count() || !clock.system) {
        clock = {engine::Ref<engine::ParticleSystem>(ps), ps->play_count(), now, -1};
      }
      if (!ps->is_alive()) continue;
      // Only the first frame without emission sets the end; later frames must not move it.
      if (!ps->is_emitting() && clock.stopped < 0) clock.stopped = now;
      if (ps->is_emitting()) clock.stopped = -1;
      static const engine::ParticleLook kDefaultLook;
      const engine::ParticleLook* look = o.get<engine::ParticleLook>();
      if (!look) look = &kDefaultLook;
      const double speed_scale = static_cast<double>(ps->simulation_speed);
      const double elapsed = (now - clock.started) * speed_scale;
      const double emit_end = clock.stopped < 0 ? elapsed : (clock.stopped - clock.started) * speed_scale;
      // The lower bound keeps age / life below from dividing by zero.
      const double life = std::max(0.01, static_cast<double>(ps->start_lifetime));
      const double rate = std::max(0.0, static_cast<double>(look->rate));
      // Leaves before k / rate would divide by zero.
      if (rate <= 0) continue;
      // Particle k is born at k / rate. With rate 10, life 2 and elapsed 5, k runs from 30 to 50;
      // 30 is exactly 2 old and is skipped, so 31 to 50 are drawn. Had emission ended at 4, last
      // would be 40 and the ages would run from 1.9 to 1.
      const auto last = static_cast<std::int64_t>(std::floor(std::min(elapsed, emit_end) * rate));
      const auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((elapsed - life) * rate)));
      const Vector3 origin = o.transform().position();
      const Vector3 up = o.transform().up(), right = o.transform().right(), fwd = o.transform().forward();
      const float cone = std::tan(look->cone_angle * engine::kDeg2Rad);
      // Looks at no more than the newest 4001 births of a system, which bounds the work at high
      // rates.
      for (std::int64_t k = std::max(first, last - 4000); k <= last; ++k) {
        const double age = elapsed - static_cast<double>(k) / rate;
        if (age < 0 || age >= life) continue;
        // Built from the particle's number and the object's id alone, so the heading holds from
        // frame to frame and differs between systems.
        const auto seed = static_cast<std::uint32_t>(k) * 2654435761U + static_cast<std::uint32_t>(o.instance_id());
        // The square root spreads headings evenly over the cone's disc; the plain hash would crowd
        // them near the axis. The second seed keeps radius and angle apart.
        const float a = 6.2831853f * hash01(seed), radius = cone * std::sqrt(hash01(seed + 1U));
        const Vector3 dir = engine::normalized(up + (right * std::cos(a) + fwd * std::sin(a)) * radius);
        const auto t = static_cast<float>(age);
        // Gravity is added along world y, so a negative value pulls down: straight up at speed 2
        // with gravity -9.8, the particle is at 2 - 4.9 = -2.9 after 1.
        const Vector3 p = origin + dir * look->speed * t + Vector3(0, 0.5f * look->gravity * t * t, 0);
        const Color c = Color::lerp(look->start_color, look->end_color, static_cast<float>(age / life));
        particles.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, look->size});
      }
    }
  }

  void draw_particles(const Matrix4x4& view, const Matrix4x4& proj, int viewport_height) {
    if (particles.empty()) return;
    points.use();
    set_matrix(points.uniform("u_view"), view);
    set_matrix(points.uniform("u_proj"), proj);
    glUniform1f(points.uniform("u_pixels"), static_cast<float>(viewport_height));
    glBindVertexArray(point_vao);
    // The vertex array does not keep the GL_ARRAY_BUFFER binding, and glBufferData writes to
    // whatever is bound there.
    glBindBuffer(GL_ARRAY_BUFFER, point_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(Particle)), particles.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still tested against the depth of the meshes but write none, so they do not
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particles.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  void draw_camera(engine::World& world, engine::Camera& camera, const std::vector<engine::MeshRenderer*>& renderers,
                   Framebuffer& screen) {
    // draw passes only cameras that have a render record, so the dereference holds. View,
    // projection, mask and clear flags come from that record.
    const engine::Camera::RenderRecord& rec = *camera.last_render();
    Framebuffer* fb = rec.target ? target_for(rec.target) : &screen;
    fb->bind();
    const Size size = fb->size();
    const Vector4 r = camera.rect;
    // The rect is in fractions of the target. On a target 1000 wide, x 0.75 and width 0.5 give x
    // 750 and w 250, as the width is cut at the edge.
    const int x = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(size.width)));
    const int y = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(size.height)));
    const int w = std::min(size.width - x, static_cast<int>(std::lround(std::max(r.z, 0.0f) * static_cast<float>(size.width))));
    const int h = std::min(size.height - y, static_cast<int>(std::lround(std::max(r.w, 0.0f) * static_cast<float>(size.height))));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but keeps to the scissor box; without it a camera with a small
    // rect would wipe the whole target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const Matrix4x4& view = rec.world_to_camera;
    const Matrix4x4& proj = rec.projection;
    switch (rec.clear_flags) {
      case engine::CameraClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT);
        draw_sky(camera, view, proj);
        break;
      case engine::CameraClearFlags::SolidColor: {
        const Color& c = camera.background_color;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      // Colours stay, so this camera draws over the picture of an earlier one without being hidden
      // by its depth.
      case engine::CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case engine::CameraClearFlags::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (+Z forward) and the view matrix flips Z into GL's view space,
    // so outward faces reach the screen clockwise; a mirrored view turns them round again.
    glFrontFace(rec.invert_culling ? GL_CCW : GL_CW);

    // The last column of the inverse view matrix is the camera's position in the world.
    const Vector3 eye = Vector3(engine::inverse(view)[3]);
    gather(world, renderers, rec.culling_mask, eye, fb);
    mesh.use();
    set_matrix(mesh.uniform("u_view"), view);
    set_matrix(mesh.uniform("u_proj"), proj);
    glUniform1i(mesh.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Without a directional light the colour stays black and only the ambient term lights the
    // meshes.
    Vector3 light_dir{0, 1, 0}, light_color{0.0f};
    for (engine::Light* l : world.find_components<engine::Light>()) {
      if (l->enabled() && l->type == engine::LightType::Directional) {
        // A light's forward is the way it shines, while the shader wants the way towards it. Only
        // the first enabled directional light counts.
        light_dir = -l->transform().forward();
        light_color = rgb(l->color) * l->intensity;
        break;
      }
    }
    const auto& settings = engine::RenderSettings::of(world);
    const Vector3 ambient = rgb(settings.ambient_light) * settings.ambient_intensity;
    glUniform3fv(mesh.uniform("u_light_dir"), 1, &light_dir[0]);
    glUniform3fv(mesh.uniform("u_light_color"), 1, &light_color[0]);
    glUniform3fv(mesh.uniform("u_ambient"), 1, &ambient[0]);
    glUniform1i(mesh.uniform("u_fog"), settings.fog ? 1 : 0);
    const Vector3 fog = rgb(settings.fog_color);
    glUniform3fv(mesh.uniform("u_fog_color"), 1, &fog[0]);
    glUniform1f(mesh.uniform("u_fog_density"), settings.fog_density);
    draw_meshes(opaque);
    if (!see_through.empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // See-through meshes stay hidden behind opaque ones but write no depth, so they cannot hide
      // each other or the particles drawn next.
      glDepthMask(GL_FALSE);
      draw_meshes(see_through);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    gather_particles(world, rec.culling_mask);
    // Takes the viewport's height, not the target's, so points keep their size relative to meshes
    // in a partial rect.
    draw_particles(view, proj, h);
    // Culling stays on after a camera, and the sky's triangle runs counter-clockwise; under GL_CW
    // the next camera's sky would be culled.
    glFrontFace(GL_CCW);
    glDisable(GL_SCISSOR_TEST);
    ++cameras_drawn;
  }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {
  auto& i = *impl_;
  // Errors of all three programs are joined, and any text here makes valid() false, so draw leaves
  // early.
  for (const GlProgram* p : {&i.mesh, &i.sky, &i.points})
    if (!p->valid()) i.error += p->error();
  glGenVertexArrays(1, &i.empty_vao);
  glGenVertexArrays(1, &i.point_vao);
  glGenBuffers(1, &i.point_vbo);
  glBindVertexArray(i.point_vao);
  // glVertexAttribPointer records the buffer bound at that moment, so this comes before the
  // attribute calls.
  glBindBuffer(GL_ARRAY_BUFFER, i.point_vbo);
  constexpr GLsizei stride = sizeof(Particle);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
  glBindVertexArray(0);
  // Without this GL ignores the gl_PointSize that the particle shader writes.
  glEnable(GL_PROGRAM_POINT_SIZE);
}

// The programs, meshes and framebuffers go with impl_ after this body, so the context must outlast
// the whole destructor.
SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &impl_->empty_vao);
  glDeleteVertexArrays(1, &impl_->point_vao);
  glDeleteBuffers(1, &impl_->point_vbo);
}

bool SceneRenderer::valid() const { return impl_->error.empty(); }
const std::string& SceneRenderer::error() const { return impl_->error; }
int SceneRenderer::cameras_drawn() const { return impl_->cameras_drawn; }
int SceneRenderer::meshes_drawn() const { return impl_->meshes_drawn; }

void SceneRenderer::draw(engine::World& world, Framebuffer& screen) {
  auto& i = *impl_;
  // Reset before the validity test, so a renderer that failed to build reports zero and not old
  // counts.
  i.cameras_drawn = i.meshes_drawn = 0;
  if (!valid()) return;
  i.collect();
  const std::uint64_t frame = world.time().frame();
  std::vector<engine::Camera*> cameras;
  for (engine::Camera* c : world.find_components<engine::Camera>())
    if (c->last_render() && c->last_render()->frame == frame) cameras.push_back(c);
  // Cameras with a texture target come first, so that screen cameras can show this frame's
  // pictures: a target camera of depth 5 precedes a screen camera of depth 0. Within each group
  // lower depth goes first, and equal depths keep the order they were found in.
  std::stable_sort(cameras.begin(), cameras.end(), [](engine::Camera* a, engine::Camera* b) {
    const bool ta = a->last_render()->target != nullptr, tb = b->last_render()->target != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
  // Gathered once for all cameras; the layer mask is applied for each camera in gather.
  std::vector<engine::MeshRenderer*> renderers;
  for (engine::MeshRenderer* r : world.find_components<engine::MeshRenderer>())
    if (r->enabled() && r->mesh) renderers.push_back(r);
  for (engine::Camera* c : cameras) i.draw_camera(world, *c, renderers, screen);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace display
