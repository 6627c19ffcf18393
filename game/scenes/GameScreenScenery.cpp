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
#include "game/effects/ShatterManager.h"
#include "game/effects/ShatterSpawner.h"
#include "game/effects/SunLight.h"
#include "game/effects/TimeOfDay.h"
#include "game/run/GameManager.h"
#include "game/scenes/OneClipController.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"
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

// The scenery's tuning (assets/tuning/presentation.json): these initialisers are the
// defaults, and they agree with what the file sets.
struct SceneryDef {
  glm::vec2 playArea{284.4444f, 160.0f};    // the default view, 16:9
  glm::vec2 mirrorArea{355.5556f, 200.0f};  // the Eight Mirror's wider view
  float secondsPerTurn = 720.0f;
  float skyDiameter = 440.0f, skyCenterY = -70.0f;
  glm::vec2 sun{-90.0f, 72.0f}, moon{98.5f, 17.4f};  // from the sky's centre
  float sunSize = 44.0f, moonSize = 24.0f;
  float lightStartAngle = 20.0f;
  float farSpeed = 3.0f, midSpeed = 8.0f, nearSpeed = 18.0f, groundSpeed = 40.0f, nearAlpha = 0.6f;
  // Each layer's brightness with the light out, and the blue lift of that tint.
  float nightFar = 0.14f, nightMid = 0.6f, nightNear = 0.6f, nightGround = 0.7f, nightClouds = 0.4f, nightBlue = 1.6f;
  float dustRate = 4.0f, dustLifetime = 9.0f, dustSpeedMin = 2.0f, dustSpeedMax = 7.0f, dustSizeMin = 1.5f,
        dustSizeMax = 3.5f, dustAlpha = 0.5f, dustBottom = -52.0f, dustTop = -10.0f;
};

SceneryDef ReadSceneryDef() {
  const DefReader r(Tuning("presentation"), "presentation");
  SceneryDef d;
  const DefReader camera = r.Section("camera");
  camera.Read("playAreaWidth", d.playArea.x);
  camera.Read("playAreaHeight", d.playArea.y);
  camera.Read("mirrorAreaWidth", d.mirrorArea.x);
  camera.Read("mirrorAreaHeight", d.mirrorArea.y);
  const DefReader day = r.Section("dayCycle");
  day.Read("secondsPerTurn", d.secondsPerTurn);
  day.Read("skyDiameter", d.skyDiameter);
  day.Read("skyCenterY", d.skyCenterY);
  day.Read("sunX", d.sun.x);
  day.Read("sunY", d.sun.y);
  day.Read("sunSize", d.sunSize);
  day.Read("moonX", d.moon.x);
  day.Read("moonY", d.moon.y);
  day.Read("moonSize", d.moonSize);
  day.Read("lightStartAngle", d.lightStartAngle);
  const DefReader layers = r.Section("layers");
  layers.Read("farSpeed", d.farSpeed);
  layers.Read("midSpeed", d.midSpeed);
  layers.Read("nearSpeed", d.nearSpeed);
  layers.Read("groundSpeed", d.groundSpeed);
  layers.Read("nearAlpha", d.nearAlpha);
  const DefReader night = r.Section("night");
  night.Read("far", d.nightFar);
  night.Read("mid", d.nightMid);
  night.Read("near", d.nightNear);
  night.Read("ground", d.nightGround);
  night.Read("clouds", d.nightClouds);
  night.Read("blue", d.nightBlue);
  const DefReader dust = r.Section("dust");
  dust.Read("rate", d.dustRate);
  dust.Read("lifetime", d.dustLifetime);
  dust.Read("speedMin", d.dustSpeedMin);
  dust.Read("speedMax", d.dustSpeedMax);
  dust.Read("sizeMin", d.dustSizeMin);
  dust.Read("sizeMax", d.dustSizeMax);
  dust.Read("alpha", d.dustAlpha);
  dust.Read("bottom", d.dustBottom);
  dust.Read("top", d.dustTop);
  return d;
}

// The perfect kill's broken screen, as presentation.json's "shatter" tunes it.
struct ShatterDef {
  int rings = 10, radials = 10;
  float jitteryness = 0.5f, breakQuadsChance = 0.5f;
  float physicsScale = 200.0f;
  float pushForce = 150000.0f;  // a push, not a speed: the shards' mass makes it large
  float maxSpin = 1.5f, maxPlayTime = 4.0f, edgeWidth = 3.0f, edgeAlpha = 0.6f, worldY = -5000.0f;
};

// The floating words of a grade.
struct DamageTextDef {
  float lift = 14.0f, rise = 16.0f, duration = 1.0f, fontSize = 64.0f, perfectScale = 1.7f, perfectLift = 10.0f;
};

// How a layer looks with the light out: dimmed to `brightness`, its blue lifted a
// little for a moonlit cast.
Color NightTint(float brightness, const SceneryDef& d) {
  const float k = std::clamp(brightness, 0.0f, 1.0f);
  return {k, k, std::min(1.0f, k * std::max(d.nightBlue, 0.0f)), 1.0f};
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

void BuildCameraRig(const SceneryDef& d) {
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
  zoom->defaultArea = area("PlayArea_Default", d.playArea);
  zoom->mirrorArea = area("PlayArea_Mirror", d.mirrorArea);

  const DefReader r(Tuning("presentation"), "presentation");
  auto* shake = rig->AddComponent<CameraShake>();
  r.Section("shake").Read("unitsPerGain", shake->unitsPerGain);
  r.Section("shake").Read("frequency", shake->noiseFrequency);

  auto* death = rig->AddComponent<CameraDeathEffect>();
  r.Section("vignette").Read("duration", death->duration);
  rig->AddComponent<DepthOfFieldEffect>();
}

SunLight* BuildSky(const SceneryDef& d) {
  auto& e = engine::Engine::Get();
  const float diameter = d.skyDiameter;
  SceneObject* sky = e.CreateObject("SkyDisc");
  sky->SetTag("TimeOfDay");
  sky->transform.SetPosition({0.0f, d.skyCenterY, 0.0f});
  sky->transform.localScale = {diameter, diameter, 1.0f};
  auto* disc = sky->AddComponent<SpriteRenderer>();
  disc->sprite = "scenery/sky_disc";
  disc->size = {1.0f, 1.0f};
  disc->sortingOrder = kSkyOrder;
  auto* tod = sky->AddComponent<TimeOfDay>();
  const float turn = d.secondsPerTurn;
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
  body("Sun", "scenery/sun", d.sun, d.sunSize);
  body("Moon", "scenery/moon", d.moon, d.moonSize);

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
  sun->rotationX = d.lightStartAngle;
  sun->shadedTag = "Cloud";
  sun->shadedTagNight = NightTint(d.nightClouds, d);
  return sun;
}

void BuildParallax(SunLight& sun, const SceneryDef& d) {
  const float left = kLayerLeft;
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
      {"Background_FarMountains", "scenery/bg_far_mountains", 96.0f, d.farSpeed, kFarOrder, Color::White(),
       NightTint(d.nightFar, d)},
      {"Background_MidHills", "scenery/bg_mid_hills", 72.0f, d.midSpeed, kMidOrder, Color::White(),
       NightTint(d.nightMid, d)},
      {"Background_NearBamboo", "scenery/bg_near_bamboo", 80.0f, d.nearSpeed, kNearOrder,
       Color(1.0f, 1.0f, 1.0f, d.nearAlpha), NightTint(d.nightNear, d)},
  };
  for (const auto& l : layers) {
    // The strips are 2048 x 512: four heights wide.
    SceneObject* o = ScrollingLayer(l.name, l.sprite, {l.height * 4.0f, l.height}, {0.0f, 0.0f},
                                    {left, kGroundTop - 4.0f, 0.0f}, l.speed, l.order, l.color);
    o->SetTag("Background_Parallax_Groups");
    sun.shaded.push_back({o->GetComponent<SpriteRenderer>()->ref<SpriteRenderer>(), l.night});
  }
}

void BuildGround(SunLight& sun, const SceneryDef& d) {
  auto& e = engine::Engine::Get();
  // 2048 x 256 with the grass line 228 px up: 34 units of earth below the grass.
  const float height = 34.0f * 256.0f / 228.0f;
  SceneObject* ground =
      ScrollingLayer("Background_PlayerGround", "scenery/Background_PlayerGround", {height * 8.0f, height},
                     {0.0f, 0.890625f}, {kLayerLeft, kGroundTop, 0.0f}, d.groundSpeed, kGroundOrder, Color::White());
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
  sun.shaded.push_back({deepArt->ref<SpriteRenderer>(), NightTint(d.nightGround, d)});
  sun.shaded.push_back({ground->GetComponent<SpriteRenderer>()->ref<SpriteRenderer>(), NightTint(d.nightGround, d)});

  // What the player stands and lands on: its top is the grass line.
  SceneObject* floor = e.CreateObject("PlayerGround");
  floor->SetTag("PlayerGround");
  floor->transform.SetPosition({0.0f, kGroundTop - 20.0f, 0.0f});
  floor->AddComponent<engine::BoxCollider2D>()->size = {800.0f, 40.0f};
}

void BuildDust(const SceneryDef& d) {
  auto& e = engine::Engine::Get();
  SceneObject* dust = e.CreateObject("FloatingDust");
  dust->SetTag("FloatingDust");
  // Low over the ground only: up in the sky, bright motes read as specks on the picture.
  const float bottom = d.dustBottom, top = std::max(d.dustTop, bottom + 1.0f);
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
  ps->rateOverTime = d.dustRate;
  ps->startLifetime = {d.dustLifetime * 0.7f, d.dustLifetime};
  ps->startSpeed = {d.dustSpeedMin / scale, d.dustSpeedMax / scale};
  ps->startSize = {d.dustSizeMin / scale, d.dustSizeMax / scale};
  const float a = d.dustAlpha;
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
  ShatterDef d;
  const DefReader r(Tuning("presentation"), "presentation");
  const DefReader t = r.Section("shatter");
  t.Read("rings", d.rings);
  t.Read("radials", d.radials);
  t.Read("jitteryness", d.jitteryness);
  t.Read("breakQuadsChance", d.breakQuadsChance);
  t.Read("physicsScale", d.physicsScale);
  t.Read("pushForce", d.pushForce, 0.0, 1e7);
  t.Read("maxSpin", d.maxSpin);
  t.Read("maxPlayTime", d.maxPlayTime);
  t.Read("edgeWidth", d.edgeWidth);
  t.Read("edgeAlpha", d.edgeAlpha);
  t.Read("worldY", d.worldY);
  s->NumberOfRings = d.rings;
  s->NumberOfRadials = d.radials;
  s->Jitteryness = d.jitteryness;
  s->BreakQuadsChance = d.breakQuadsChance;
  s->PhysicsScale = d.physicsScale;
  s->PushForce = d.pushForce;
  s->MaxSpin = d.maxSpin;
  s->MaxPlayTime = d.maxPlayTime;
  s->EdgeWidth = d.edgeWidth;
  s->EdgeColor = Color(1.0f, 1.0f, 1.0f, d.edgeAlpha);
  s->WorldOrigin = {0.0f, d.worldY, 0.0f};
}

}  // namespace

void BuildCameraAndScenery(GameManager& /*gm*/) {
  const SceneryDef d = ReadSceneryDef();
  BuildCameraRig(d);
  BuildShatterManager();
  SunLight& sun = *BuildSky(d);
  BuildParallax(sun, d);
  BuildGround(sun, d);
  BuildDust(d);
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
  const DefReader t = DefReader(Tuning("presentation"), "presentation").Section("damageText");
  t.Read("offsetRange", DamageTextController::offsetRange);
  DamageTextDef d;
  t.Read("lift", d.lift);
  t.Read("rise", d.rise);
  t.Read("duration", d.duration);
  t.Read("fontSize", d.fontSize);
  t.Read("perfectScale", d.perfectScale);
  t.Read("perfectLift", d.perfectLift);
  const float lift = d.lift, fontSize = d.fontSize, perfectScale = d.perfectScale, perfectLift = d.perfectLift;
  auto animation = DamageTextAnimation(d.duration, d.rise);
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
