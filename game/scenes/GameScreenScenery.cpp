#include "game/scenes/GameScreenScenery.h"
#include "game/scenes/UiBuild.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/effects/AnimatedTexture.h"
#include "game/effects/CameraDeathEffect.h"
#include "game/effects/CameraShake.h"
#include "game/effects/CameraZoom.h"
#include "game/effects/DamageText.h"
#include "game/effects/DamageTextController.h"
#include "game/effects/DepthOfFieldEffect.h"
#include "game/effects/DustStorm.h"
#include "game/effects/GlassBreaker.h"
#include "game/effects/PresentationTuning.h"
#include "game/effects/ShatterManager.h"
#include "game/effects/ShatterSpawner.h"
#include "game/effects/SunLight.h"
#include "game/effects/TimeOfDay.h"
#include "game/run/GameManager.h"
#include "game/scenes/OneClipController.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/SoundClips.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::SpriteRenderer;

namespace {

constexpr float kGroundTop = -50.0f;
// The screen shatter's shards: only the shatter's own camera draws this layer.
constexpr int kShardLayer = 31;
// Draw order of the scenery, back to front; characters and effects draw from 0 up.
constexpr int kSkyOrder = -100, kSunOrder = -99, kFarOrder = -90, kGlowOrder = -85, kMidOrder = -80, kNearOrder = -70,
              kDustOrder = -60, kGroundOrder = -10;
// Copies of a picture laid side by side on one layer: enough to cover the widest view
// while the layer travels one picture's width before it jumps back.
constexpr float kCopies = 3.0f;
// Where every scrolling layer starts: beyond the left edge of the widest view (the
// Eight Mirror's, half-height 100 at 16:9). Each picture is wider than half of
// (that view + this margin), so kCopies pictures cover it at any phase.
constexpr float kLayerLeft = -185.0f;

float Tune(const char* path, float fallback) { return PresentationFloat(path, fallback); }

// How a layer looks with the light out: dimmed to `path`'s brightness, its blue lifted
// a little for a moonlit cast.
Color NightTint(const char* path, float fallback) {
  const float k = std::clamp(Tune(path, fallback), 0.0f, 1.0f);
  return {k, k, std::min(1.0f, k * std::max(Tune("night.blue", 1.6f), 0.0f)), 1.0f};
}

// A scrolling group: one renderer drawing the picture kCopies times, and an undrawn
// child that marks one copy's width for the wrap.
SceneObject* ScrollingLayer(const std::string& name, const std::string& sprite, glm::vec2 copySize, glm::vec2 pivot,
                            glm::vec3 at, float speed, int order, Color color) {
  auto& e = engine::Engine::Get();
  SceneObject* o = e.CreateObject(name);
  o->transform.SetPosition(at);
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = {copySize.x * kCopies, copySize.y};
  sr->tiling = {kCopies, 1.0f};
  sr->pivot = pivot;
  sr->sortingOrder = order;
  sr->color = color;

  SceneObject* tile = e.CreateObject(name + "_Tile", o);
  auto* one = tile->AddComponent<SpriteRenderer>();
  one->sprite = sprite;
  one->size = copySize;
  one->pivot = pivot;
  one->SetEnabled(false);  // measures, never draws

  auto* scroll = o->AddComponent<AnimatedTexture>();
  scroll->speed = {speed, 0.0f};
  scroll->backgroundChild = tile->ref();
  return o;
}

// The main camera: the world's view, blind to the shards (their own camera draws them).
SceneObject* MainCamera() {
  SceneObject* rig = engine::Engine::Get().CreateObject("Main Camera");
  rig->SetTag("MainCamera");
  rig->transform.SetPosition({0.0f, 0.0f, -10.0f});
  auto* cam = rig->AddComponent<engine::Camera>();
  cam->orthographicSize = 80.0f;
  cam->backgroundColor = Color::FromRGBA8(11, 12, 38);
  cam->cullingMask &= ~(1u << kShardLayer);
  return rig;
}

void BuildCameraRig() {
  auto& e = engine::Engine::Get();
  SceneObject* rig = MainCamera();

  // The play areas only carry bounds; without a picture they never draw.
  auto area = [&](const std::string& name, glm::vec2 size) {
    SceneObject* a = e.CreateObject(name, rig);
    a->transform.localPosition = {0.0f, 0.0f, 10.0f};
    auto* sr = a->AddComponent<SpriteRenderer>();
    sr->size = size;
    return sr->ref<SpriteRenderer>();
  };
  auto* zoom = rig->AddComponent<CameraZoom>();
  zoom->defaultArea = area(
      "PlayArea_Default", {Tune("camera.playAreaWidth", 160.0f * 16.0f / 9.0f), Tune("camera.playAreaHeight", 160.0f)});
  zoom->mirrorArea = area("PlayArea_Mirror", {Tune("camera.mirrorAreaWidth", 200.0f * 16.0f / 9.0f),
                                              Tune("camera.mirrorAreaHeight", 200.0f)});

  auto* shake = rig->AddComponent<CameraShake>();
  shake->unitsPerGain = Tune("shake.unitsPerGain", shake->unitsPerGain);
  shake->noiseFrequency = Tune("shake.frequency", shake->noiseFrequency);

  auto* death = rig->AddComponent<CameraDeathEffect>();
  death->duration = Tune("vignette.duration", death->duration);
  rig->AddComponent<DepthOfFieldEffect>();
}

SunLight* BuildSky() {
  auto& e = engine::Engine::Get();
  const float diameter = Tune("dayCycle.skyDiameter", 440.0f);
  SceneObject* sky = e.CreateObject("SkyDisc");
  sky->SetTag("TimeOfDay");
  sky->transform.SetPosition({0.0f, Tune("dayCycle.skyCenterY", -70.0f), 0.0f});
  sky->transform.localScale = {diameter, diameter, 1.0f};
  auto* disc = sky->AddComponent<SpriteRenderer>();
  disc->sprite = "scenery/sky_disc";
  disc->size = {1.0f, 1.0f};
  disc->sortingOrder = kSkyOrder;
  auto* tod = sky->AddComponent<TimeOfDay>();
  float turn = Tune("dayCycle.secondsPerTurn", 720.0f);
  if (turn > 0.0f) tod->speed = 360.0f / turn;

  // Sun and moon ride the disc: the sun low on the left, setting behind the ninja
  // as the disc turns, the moon rising on the right and arcing under the score.
  auto body = [&](const std::string& name, const std::string& sprite, glm::vec2 fromCentre, float size) {
    SceneObject* b = e.CreateObject(name, sky);
    b->transform.localPosition = {fromCentre.x / diameter, fromCentre.y / diameter, 0.0f};
    b->transform.localScale = {size / diameter, size / diameter, 1.0f};
    auto* sr = b->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = {1.0f, 1.0f};
    sr->sortingOrder = kSunOrder;
  };
  body("Sun", "scenery/sun", {Tune("dayCycle.sunX", -90.0f), Tune("dayCycle.sunY", 72.0f)},
       Tune("dayCycle.sunSize", 44.0f));
  body("Moon", "scenery/moon", {Tune("dayCycle.moonX", 98.5f), Tune("dayCycle.moonY", 17.4f)},
       Tune("dayCycle.moonSize", 24.0f));

  // The sun's light: a warm band along the horizon where the sun goes down, fading as
  // the light turns away, and the scenery dimming with it.
  SceneObject* light = e.CreateObject("SunLight");
  light->transform.SetPosition({-60.0f, kGroundTop + 12.0f, 0.0f});
  auto* glow = light->AddComponent<SpriteRenderer>();
  glow->sprite = "scenery/sun";
  glow->size = {340.0f, 56.0f};
  glow->sortingOrder = kGlowOrder;
  glow->color = Color::FromRGBA8(255, 170, 110);
  auto* sun = light->AddComponent<SunLight>();
  sun->maxAlpha = 0.4f;
  sun->rotationX = Tune("dayCycle.lightStartAngle", 20.0f);
  sun->shadedTag = "Cloud";
  sun->shadedTagNight = NightTint("night.clouds", 0.4f);
  return sun;
}

void BuildParallax(SunLight& sun) {
  const float left = kLayerLeft;
  const float nearAlpha = Tune("layers.nearAlpha", 0.9f);
  struct Spec {
    const char* name;
    const char* sprite;
    float height;
    float speed;
    int order;
    Color color;
    Color night;
  };
  const Spec layers[] = {
      {"Background_FarMountains", "scenery/bg_far_mountains", 96.0f, Tune("layers.farSpeed", 3.0f), kFarOrder,
       Color::White(), NightTint("night.far", 0.14f)},
      {"Background_MidHills", "scenery/bg_mid_hills", 72.0f, Tune("layers.midSpeed", 8.0f), kMidOrder, Color::White(),
       NightTint("night.mid", 0.6f)},
      {"Background_NearBamboo", "scenery/bg_near_bamboo", 80.0f, Tune("layers.nearSpeed", 18.0f), kNearOrder,
       Color(1.0f, 1.0f, 1.0f, nearAlpha), NightTint("night.near", 0.6f)},
  };
  for (const auto& l : layers) {
    // The strips are 2048 x 512: four heights wide.
    SceneObject* o = ScrollingLayer(l.name, l.sprite, {l.height * 4.0f, l.height}, {0.0f, 0.0f},
                                    {left, kGroundTop - 4.0f, 0.0f}, l.speed, l.order, l.color);
    o->SetTag("Background_Parallax_Groups");
    sun.shaded.push_back({o->GetComponent<SpriteRenderer>()->ref<SpriteRenderer>(), l.night});
  }
}

void BuildGround(SunLight& sun) {
  auto& e = engine::Engine::Get();
  // 2048 x 256 with the grass line 228 px up: 34 units of earth below the grass.
  const float height = 34.0f * 256.0f / 228.0f;
  SceneObject* ground = ScrollingLayer("Background_PlayerGround", "scenery/Background_PlayerGround",
                                       {height * 8.0f, height}, {0.0f, 0.890625f}, {kLayerLeft, kGroundTop, 0.0f},
                                       Tune("layers.groundSpeed", 40.0f), kGroundOrder, Color::White());
  ground->SetTag("Background_PlayerGround");
  // The earth below, seen only in the Eight-Span Mirror's taller view; it scrolls, hides
  // and shows with the strip it hangs under.
  SceneObject* deep = e.CreateObject("Background_PlayerGround_Deep", ground);
  deep->transform.localPosition = {0.0f, -34.0f + 0.5f, 0.0f};
  auto* deepArt = deep->AddComponent<SpriteRenderer>();
  deepArt->sprite = "scenery/ground_deep";
  deepArt->size = {height * 8.0f * kCopies, height};
  deepArt->tiling = {kCopies, 1.0f};
  deepArt->pivot = {0.0f, 1.0f};
  deepArt->sortingOrder = kGroundOrder - 1;
  sun.shaded.push_back({deepArt->ref<SpriteRenderer>(), NightTint("night.ground", 0.7f)});
  sun.shaded.push_back(
      {ground->GetComponent<SpriteRenderer>()->ref<SpriteRenderer>(), NightTint("night.ground", 0.7f)});

  // What the player stands and lands on: its top is the grass line.
  SceneObject* floor = e.CreateObject("PlayerGround");
  floor->SetTag("PlayerGround");
  floor->transform.SetPosition({0.0f, kGroundTop - 20.0f, 0.0f});
  floor->AddComponent<engine::BoxCollider2D>()->size = {800.0f, 40.0f};
}

void BuildDust() {
  auto& e = engine::Engine::Get();
  SceneObject* dust = e.CreateObject("FloatingDust");
  dust->SetTag("FloatingDust");
  // Low over the ground only: up in the sky, bright motes read as specks on the picture.
  const float bottom = Tune("dust.bottom", -52.0f), top = std::max(Tune("dust.top", -10.0f), bottom + 1.0f);
  dust->transform.SetPosition({0.0f, 0.5f * (bottom + top), 0.0f});
  dust->transform.localScale = {20.0f, 20.0f, 1.0f};
  auto* ps = dust->AddComponent<engine::ParticleSystem>();
  ps->sprite = "effects/dust_mote";
  ps->loop = true;
  ps->duration = 10.0f;
  ps->shape = engine::ParticleShape::Box;
  // Turned a quarter: the box's x spans the view's height, and motes drift left.
  ps->shapeRotation = 90.0f;
  const float scale = 20.0f;
  ps->boxSize = {(top - bottom) / scale, 15.0f};
  ps->rateOverTime = Tune("dust.rate", 7.0f);
  ps->startLifetime = {Tune("dust.lifetime", 9.0f) * 0.7f, Tune("dust.lifetime", 9.0f)};
  ps->startSpeed = {Tune("dust.speedMin", 2.0f) / scale, Tune("dust.speedMax", 7.0f) / scale};
  ps->startSize = {Tune("dust.sizeMin", 0.8f) / scale, Tune("dust.sizeMax", 2.2f) / scale};
  const float a = Tune("dust.alpha", 0.55f);
  ps->startColor = {Color::FromRGBA8(255, 214, 160).WithAlpha(a), Color::FromRGBA8(255, 240, 220).WithAlpha(a * 0.6f)};
  ps->colorOverLifetime = true;
  ps->colorStart = Color::White();
  ps->colorEnd = Color::White().WithAlpha(0.0f);
  ps->sortingOrder = kDustOrder;
  ps->maxParticles = 200;
  dust->AddComponent<DustStorm>();
}

void BuildScreenCanvas() {
  auto& e = engine::Engine::Get();
  SceneObject* c = e.CreateObject("ScreenCanvas");
  c->SetTag("ScreenCanvas");
  c->layer = ui::kUiLayer;
  c->AddComponent<engine::Canvas>()->sortOrder = -1;  // under the run's interface
}

// The rise and fade of a floating word: it pops in, floats up easing out, and fades
// before the copy goes back to the pool.
engine::AnimatorControllerPtr DamageTextAnimation(float length, float rise) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "DamageTextFloat";
  clip->length = length;
  clip->loop = false;
  clip->floats["rise"] = {{0.0f, 0.0f}, {0.2f * length, 0.55f * rise}, {0.5f * length, 0.85f * rise}, {length, rise}};
  clip->floats["alpha"] = {{0.0f, 0.0f}, {0.06f * length, 1.0f}, {0.55f * length, 1.0f}, {0.85f * length, 0.0f}};
  clip->floats["scale"] = {{0.0f, 0.6f}, {0.1f * length, 1.15f}, {0.2f * length, 1.0f}};
  return OneClipController("DamageText", "Float", clip);
}

void BuildShatterManager() {
  auto* manager = engine::Engine::Get().CreateObject("ShatterManager")->AddComponent<ShatterManager>();
  manager->ShatterTemplate = engine::Engine::Get().FindTemplate("Prefabs/Effects/Shatter");
}

// The shatter's settings: the geometry's web, a world size that makes the glass fall
// at a readable pace under the world's gravity, and the push and spin of the shards.
void BuildShatter(SceneObject& o) {
  auto* s = o.AddComponent<ShatterSpawner>();
  s->Layer = kShardLayer;
  s->ScreenMaterial = std::make_shared<engine::Material>();
  s->NumberOfRings = static_cast<int32_t>(Tune("shatter.rings", 10.0f));
  s->NumberOfRadials = static_cast<int32_t>(Tune("shatter.radials", 10.0f));
  s->Jitteryness = Tune("shatter.jitteryness", 0.5f);
  s->BreakQuadsChance = Tune("shatter.breakQuadsChance", 0.5f);
  s->PhysicsScale = Tune("shatter.physicsScale", 200.0f);
  // A push, not a speed: the shards' mass makes it large.
  s->PushForce = PresentationFloat("shatter.pushForce", 150000.0f, 0.0, 1e7);
  s->MaxSpin = Tune("shatter.maxSpin", 1.5f);
  s->MaxPlayTime = Tune("shatter.maxPlayTime", 4.0f);
  s->EdgeWidth = Tune("shatter.edgeWidth", 3.0f);
  s->EdgeColor = Color(1.0f, 1.0f, 1.0f, Tune("shatter.edgeAlpha", 0.6f));
  s->WorldOrigin = {0.0f, Tune("shatter.worldY", -5000.0f), 0.0f};
}

}  // namespace

void BuildCameraAndScenery(GameManager& /*gm*/) {
  BuildCameraRig();
  BuildShatterManager();
  SunLight& sun = *BuildSky();
  BuildParallax(sun);
  BuildGround(sun);
  BuildDust();
  BuildScreenCanvas();
}

// The shatter on its own: a picture of the game's scenery fills the view and each
// press breaks it where it lands, then shows the next one.
void BuildGlassBreakerDemo() {
  auto& e = engine::Engine::Get();
  MainCamera();
  SceneObject* o = e.CreateObject("GlassBreaker");
  o->AddComponent<engine::MeshRenderer>();
  auto* breaker = o->AddComponent<GlassBreaker>();
  breaker->BreakSounds = {SoundClips::Get("shatter")};
  for (const char* art : {"scenery/bg_far_mountains", "scenery/bg_mid_hills", "scenery/bg_near_bamboo"})
    breaker->Textures.push_back(SpriteName(art));
  breaker->ShatterTemplate = e.FindTemplate("Prefabs/Effects/Shatter");
}

void RegisterEffectTemplates(engine::Engine& engine) {
  engine.RegisterTemplate("Prefabs/Effects/Shatter", std::make_shared<engine::Template>("Shatter", BuildShatter));
  engine.RegisterScene("GlassBreaker", BuildGlassBreakerDemo);
  DamageTextController::offsetRange = Tune("damageText.offsetRange", 0.25f);
  const float lift = Tune("damageText.lift", 14.0f);
  const float fontSize = Tune("damageText.fontSize", 64.0f);
  const float perfectScale = Tune("damageText.perfectScale", 1.7f), perfectLift = Tune("damageText.perfectLift", 10.0f);
  auto animation = DamageTextAnimation(Tune("damageText.duration", 1.0f), Tune("damageText.rise", 16.0f));
  engine.RegisterTemplate("Prefabs/DamageTextParent",
                          std::make_shared<engine::Template>(
                              "DamageTextParent",
                              [animation, lift, fontSize, perfectScale, perfectLift](SceneObject& o) {
                                o.layer = ui::kUiLayer;
                                o.AddComponent<RecycleSceneObject>();
                                auto* rt = o.AddComponent<engine::RectTransform>();
                                rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
                                rt->offsetMin = {-320.0f, -50.0f};
                                rt->offsetMax = {320.0f, 50.0f};

                                SceneObject* under = engine::Engine::Get().CreateObject("DamageTextShadow", &o);
                                under->layer = ui::kUiLayer;
                                auto* urt = under->AddComponent<engine::RectTransform>();
                                urt->Stretch();
                                urt->offsetMin = urt->offsetMax = {4.0f, -4.0f};
                                auto* shade = under->AddComponent<engine::Text>();
                                shade->fontSize = fontSize;
                                shade->alignment = engine::TextAlign::MiddleCenter;
                                shade->color = Color::FromRGBA8(20, 10, 28);

                                SceneObject* label = engine::Engine::Get().CreateObject("DamageText", &o);
                                label->layer = ui::kUiLayer;
                                label->AddComponent<engine::RectTransform>()->Stretch();
                                auto* anim = label->AddComponent<engine::Animator>();
                                anim->controller = animation;
                                auto* text = label->AddComponent<engine::Text>();
                                text->fontSize = fontSize;
                                text->alignment = engine::TextAlign::MiddleCenter;
                                text->color = Color::FromRGBA8(255, 236, 186);

                                // Last, so the label's animator is awake before the text asks it for clips.
                                auto* dt = o.AddComponent<DamageText>();
                                dt->animator = anim->ref<engine::Animator>();
                                dt->shadow = shade->ref<engine::Text>();
                                dt->lift = lift;
                                dt->perfectScale = perfectScale;
                                dt->perfectLift = perfectLift;
                              },
                              "Untagged", ui::kUiLayer));
}

}  // namespace zanshin
