// The engine's own classes in the registry: what scene data, scripts and the inspector may read,
// write and call on objects, transforms and the built-in components. Only public APIs are used,
// so these entries follow the components without reaching into them.
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"
#include "engine/registry/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

namespace {

// The main colour of a material, as materials name it.
constexpr std::string_view kMainColor = "_Color";
// The colours of a sky material.
constexpr std::string_view kSkyTint = "_SkyTint";
constexpr std::string_view kGroundColor = "_GroundColor";

// A collider field by its value; a write goes through the field, so the physics hears of it.
template <class C, class V, class B>
TypeBuilder<C>& collider_field(TypeBuilder<C>& t, std::string name, ColliderField<V> B::*member) {
  // B is deduced apart from C because &C::center has the type of a pointer into the class that
  // declares the member, which may be a base of C. The member pointer is captured by value, so the
  // two functions stay valid after this call returns.
  return t.field(
      std::move(name), [member](const C& c) { return (c.*member).get(); },
      [member](C& c, const V& v) { c.*member = v; });
}

// What every collider has.
template <class C>
void collider_fields(TypeBuilder<C>& t) {
  collider_field(t, "center", &C::center);
  collider_field(t, "is_trigger", &C::is_trigger);
  // Friction and bounciness live in one material, so a write to either assigns a whole new
  // PhysicMaterial that carries the other value over. With friction 0.4 and bounciness 0.2,
  // writing friction 0.9 assigns {0.9, 0.2}. Assigning to c.material, rather than changing a value
  // inside it, keeps the write going through the field like those above.
  t.field(
       "friction", [](const C& c) { return c.material->friction; },
       [](C& c, float v) { c.material = PhysicMaterial{v, c.material->bounciness}; })
      .field(
          "bounciness", [](const C& c) { return c.material->bounciness; },
          [](C& c, float v) { c.material = PhysicMaterial{c.material->friction, v}; });
}

// What every Graphic has.
template <class G>
void graphic_fields(TypeBuilder<G>& t) {
  t.field("color", &G::color);
}

}  // namespace

// Each add names a class and fills in its entry through the builder `t`. A field given one member
// pointer is read and written directly; one given a pair goes through those functions, which is
// how a setter gets to run; read_only has no write, and op makes a method callable from text. The
// strings are what call texts are matched against, so renaming one breaks the texts that use it.
void register_engine_types(Registry& r) {
  // Activity is offered twice: as a field to read and write, and as an operation so that a button
  // can be bound to "GameObject.set_active false". The field `active` reads the object's own
  // setting, while `active_in_hierarchy` can't be written.
  r.add<GameObject>("GameObject", [](auto& t) {
    t.field("name", &GameObject::name, [](GameObject& o, const std::string& v) { o.set_name(v); })
        .field("tag", &GameObject::tag, [](GameObject& o, const std::string& v) { o.set_tag(v); })
        .field("layer", &GameObject::layer, &GameObject::set_layer)
        .field("active", &GameObject::active_self, &GameObject::set_active)
        .read_only("active_in_hierarchy", &GameObject::active_in_hierarchy)
        .op("set_active", &GameObject::set_active);
  });

  // Scale is written only as local_scale; lossy_scale is there to be read. No operation is
  // registered, so an unqualified call never settles on the transform.
  r.add<Transform>("Transform", [](auto& t) {
    t.field("position", &Transform::position, &Transform::set_position)
        .field("local_position", &Transform::local_position, &Transform::set_local_position)
        .field("euler_angles", &Transform::euler_angles, &Transform::set_euler_angles)
        .field("local_euler_angles", &Transform::local_euler_angles, &Transform::set_local_euler_angles)
        .field("local_scale", &Transform::local_scale, &Transform::set_local_scale)
        .read_only("lossy_scale", &Transform::lossy_scale);
  });

  r.add<RectTransform>("RectTransform", [](auto& t) {
    t.field("anchored_position", &RectTransform::anchored_position)
        .field("size", &RectTransform::size)
        .field("pivot", &RectTransform::pivot);
  });

  // Only aspect has a setter to go through; the other values are set on the camera as they are.
  r.add<Camera>("Camera", [](auto& t) {
    t.field("depth", &Camera::depth)
        .field("near_clip_plane", &Camera::near_clip_plane)
        .field("far_clip_plane", &Camera::far_clip_plane)
        .field("field_of_view", &Camera::field_of_view)
        .field("orthographic", &Camera::orthographic)
        .field("orthographic_size", &Camera::orthographic_size)
        .field("background_color", &Camera::background_color)
        .field("culling_mask", &Camera::culling_mask)
        .field("aspect", &Camera::aspect, &Camera::set_aspect);
  });

  r.add<Light>("Light", [](auto& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spot_angle", &Light::spot_angle);
  });

  r.add<MeshRenderer>("MeshRenderer", [](auto& t) {
    // Read from the material in use without copying it; a write makes the renderer's own copy,
    // so other renderers sharing the material keep their colour.
    t.field(
        "material_color",
        [](const MeshRenderer& m) {
          const MaterialRef mat = m.shared_material();
          // Clear stands for "no material", so a reader can't tell that case from a material whose
          // colour is clear.
          return mat ? mat->get_color(kMainColor) : Color::clear();
        },
        [](MeshRenderer& m, const Color& c) {
          // With no material to colour, the write is dropped without an error.
          if (const MaterialRef mat = m.material()) mat->set_color(kMainColor, c);
        });
  });

  // These are registered by member pointer, not through collider_field. BodyRec in the physics
  // keeps the values the simulation last saw, apart from the ones written here.
  r.add<Rigidbody>("Rigidbody", [](auto& t) {
    t.field("is_kinematic", &Rigidbody::is_kinematic)
        .field("use_gravity", &Rigidbody::use_gravity)
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angular_drag", &Rigidbody::angular_drag)
        .field("velocity", &Rigidbody::velocity)
        .field("angular_velocity", &Rigidbody::angular_velocity);
  });

  r.add<Text>("Text", [](auto& t) {
    graphic_fields(t);
    t.field("text", &Text::text).field("font_size", &Text::font_size);
  });

  // fill_amount goes through its setter, so a write from data takes the same path as one from
  // code; sprite and preserve_aspect are set directly.
  r.add<Image>("Image", [](auto& t) {
    graphic_fields(t);
    t.field("sprite", &Image::sprite)
        .field("fill_amount", &Image::fill_amount, &Image::set_fill_amount)
        .field("preserve_aspect", &Image::preserve_aspect);
  });

  // With press as an operation, a call text such as "Button.press" can set off another button.
  r.add<Button>("Button", [](auto& t) {
    t.field("interactable", &Button::interactable).op("press", &Button::press);
  });

  // Only value runs a Slider method when written. Writing min_value or max_value does not call
  // set_value for the value already held, so the order in which data writes the three can matter.
  r.add<Slider>("Slider", [](auto& t) {
    t.field("value", &Slider::value, &Slider::set_value)
        .field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("whole_numbers", &Slider::whole_numbers)
        .field("interactable", &Slider::interactable);
  });

  // is_on is written through set_on, while interactable is set directly.
  r.add<Toggle>("Toggle", [](auto& t) {
    t.field("is_on", &Toggle::is_on, &Toggle::set_on).field("interactable", &Toggle::interactable);
  });

  r.add<CanvasGroup>("CanvasGroup", [](auto& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocks_raycasts", &CanvasGroup::blocks_raycasts);
  });

  // Whether it plays is read-only; text changes it by calling play or stop. Several classes here
  // have an operation named play, and an unqualified "play" goes to the first component on the
  // object that has one, so "AudioSource.play" is the sure way to name this one.
  r.add<AudioSource>("AudioSource", [](auto& t) {
    t.field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .read_only("is_playing", &AudioSource::is_playing)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
  });

  r.add<Animator>("Animator", [](auto& t) {
    t.field("speed", &Animator::speed)
        .op("set_trigger", &Animator::set_trigger)
        .op("reset_trigger", &Animator::reset_trigger)
        .op("play", &Animator::play);
  });

  // The volume is static, so both functions ignore the listener they are handed: a write through
  // one listener is read back through any other.
  r.add<AudioListener>("AudioListener", [](auto& t) {
    // One volume for every listener of the run.
    t.field(
        "volume", [](const AudioListener&) { return AudioListener::volume(); },
        [](AudioListener&, float v) { AudioListener::set_volume(v); });
  });

  r.add<BoxCollider>("BoxCollider", [](auto& t) {
    collider_fields(t);
    collider_field(t, "size", &BoxCollider::size);
  });

  r.add<SphereCollider>("SphereCollider", [](auto& t) {
    collider_fields(t);
    collider_field(t, "radius", &SphereCollider::radius);
  });

  // All three dimensions use collider_field, as a write that went round the field would not reach
  // the physics.
  r.add<CapsuleCollider>("CapsuleCollider", [](auto& t) {
    collider_fields(t);
    collider_field(t, "radius", &CapsuleCollider::radius);
    collider_field(t, "height", &CapsuleCollider::height);
    collider_field(t, "direction", &CapsuleCollider::direction);
  });

  r.add<MeshCollider>("MeshCollider", [](auto& t) {
    collider_fields(t);
    // Three indices make a triangle, so 36 indices read as 12. A collider without a mesh reads 0;
    // the cast and 0LL give both branches the same type.
    t.read_only("triangles", [](const MeshCollider& m) {
      return m.mesh ? static_cast<long long>(m.mesh->indices.size() / 3) : 0LL;
    });
  });

  // Both counts are cast from std::size_t to long long, as the triangle count is. grounded_count
  // tells what the last physics step found, not where the wheels are now. No drive, brake or steer
  // operation is registered, so text can look at a wheel set but not drive it.
  r.add<WheelSet>("WheelSet", [](auto& t) {
    t.read_only("wheel_count", [](const WheelSet& w) {
       return static_cast<long long>(w.wheels.size());
     }).read_only("grounded_count", [](const WheelSet& w) { return static_cast<long long>(w.grounded_count()); });
  });

  r.add<Canvas>("Canvas", [](auto& t) {
    t.field("scale_factor", &Canvas::scale_factor).field("pixel_perfect", &Canvas::pixel_perfect);
  });

  r.add<ParticleLook>("ParticleLook", [](auto& t) {
    t.field("start_color", &ParticleLook::start_color)
        .field("end_color", &ParticleLook::end_color)
        .field("size", &ParticleLook::size)
        .field("speed", &ParticleLook::speed)
        .field("rate", &ParticleLook::rate)
        .field("cone_angle", &ParticleLook::cone_angle)
        .field("gravity", &ParticleLook::gravity);
  });

  // The colour here belongs to the renderer itself, so unlike MeshRenderer's material_color it
  // needs no material to be read or written.
  r.add<SpriteRenderer>("SpriteRenderer", [](auto& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flip_x", &SpriteRenderer::flip_x)
        .field("flip_y", &SpriteRenderer::flip_y)
        .field("sorting_order", &SpriteRenderer::sorting_order);
  });

  r.add<Skybox>("Skybox", [](auto& t) {
    // The sky material's two colours, written to that material (skyboxes do not share theirs).
    for (const auto& entry : {std::pair{"sky_tint", kSkyTint}, std::pair{"ground_color", kGroundColor}}) {
      // Copied out so that the functions below capture a view of their own: they outlive the loop,
      // and a reference to `entry` would dangle. The characters it points at are constants that
      // last for the whole run.
      const std::string_view property = entry.second;
      t.field(
          entry.first,
          [property](const Skybox& s) { return s.material ? s.material->get_color(property) : Color::clear(); },
          [property](Skybox& s, const Color& c) {
            // A skybox without a material drops the write, and reads back as clear.
            if (s.material) s.material->set_color(property, c);
          });
    }
  });

  r.add<Animation>("Animation", [](auto& t) {
    t.field("play_automatically", &Animation::play_automatically)
        .field("speed", &Animation::speed)
        .read_only("is_playing", [](const Animation& a) { return a.is_playing(); })
        .read_only("current", &Animation::current)
        .op("play",
            [](Animation& a, std::string_view name) {
              // An empty name calls play() with no clip named; "Animation.play walk" calls
              // play("walk").
              if (name.empty())
                a.play();
              else
                a.play(name);
            })
        .op("stop", &Animation::stop);
  });

  // The lambdas take nothing but the particle system, so these operations have no parameters and a
  // text that gives one is refused when bound. On an object whose ParticleSystem comes before its
  // Animation, "play walk" therefore fails, while "Animation.play walk" reaches the clip.
  r.add<ParticleSystem>("ParticleSystem", [](auto& t) {
    t.read_only("is_playing", &ParticleSystem::is_playing)
        .op("play", [](ParticleSystem& p) { p.play(); })
        .op("stop", [](ParticleSystem& p) { p.stop(); });
  });
}

}  // namespace engine::detail
