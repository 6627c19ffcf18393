/*
 * Registers the templates for the player, the ring, the lock marker and the bursts, and builds the
 * strike's own objects in a run's scene. RegisterStrikeTemplates has to come first, because
 * BuildStrike and the player's builder look templates up by name. BuildStrike also reads the
 * spawners from the GameManager it is given, and writes the ring and the two main touch buttons
 * back to it. Numbers come from the strike tuning laid over each component's own defaults.
 * Animation graphs are assembled as JSON, and the values and events they produce reach the game
 * through bound callbacks that check a reference before using it.
 */
#include "game/scenes/StrikeScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/player/AttackMovement.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/InputState.h"
#include "game/player/Jump.h"
#include "game/player/PickUp.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/player/PlayerButtons.h"
#include "game/player/SprintTrail.h"
#include "game/player/SwipeDetector.h"
#include "game/run/GameManager.h"
#include "game/scenes/OneClipController.h"
#include "game/scenes/RunMenus.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/WorldTemplates.h"
#include "game/strike/AttackButton.h"
#include "game/strike/NinjaSensorAnimationController.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"
#include "game/util/Manager.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/SoundClips.h"

namespace zanshin {

namespace {

using engine::Color;
using engine::SceneObject;
using nlohmann::json;

// A section of the strike's tuning (assets/tuning/strike.json), read by the one reader.
DefReader Strike(const char* section) { return DefReader(Tuning("strike"), "strike").Section(section); }

// Used both to register and to look up, so the two sides cannot disagree on the prefix.
std::string StrikePath(const std::string& name) { return "Prefabs/Strike/" + name; }

// A touch control answers its press at once; a click that comes without a press (a
// click by name, Return on keyboard focus) is answered too, but the click that ends a
// press already answered is not a second one. `release` (a held control) ends the press.
void OnPressOrClick(engine::Button* b, std::function<void()> press, std::function<void()> release = {}) {
  // The frame of the last release, shared by the two listeners below. It starts at -1 so that a
  // click before any release matches no frame.
  auto releasedOn = std::make_shared<long long>(-1);
  // Copied and not moved, because the click listener needs `press` as well.
  b->onPointerDown.AddListener(press);
  // This relies on the pointer-up arriving before the click it causes, in the same frame. A press
  // at frame 100 acts at once; the release at 104 stores 104, and the click at 104 is skipped.
  // Return at frame 200 finds no match and acts.
  b->onPointerUp.AddListener([release, releasedOn] {
    *releasedOn = engine::Time::frameCount();
    if (release) release();
  });
  b->onClick.AddListener([press, releasedOn] {
    if (*releasedOn != engine::Time::frameCount()) press();
  });
}

// Falls back to `def` when the clip is missing or has no length, so a move's timing is not zero
// for want of art. The jump, for one, falls back to 0.375 seconds.
float ClipLength(const char* key, float def) {
  const SpriteClipInfo* c = FindSpriteClip(key);
  return c && c->length() > 0.0f ? c->length() : def;
}

// The ninja's body and clips (strike.json "player"), the numbers that are no single
// component's own: these initialisers are their only defaults.
struct NinjaDef {
  // In world units, like the heights below. The box stands on the object's origin, so only the
  // heights move its centre.
  float colliderWidth = 12.0f;
  float colliderHeight = 30.0f;       // standing; the clips' hit height
  float slideColliderHeight = 12.0f;  // the slide's hit height
  float deathShakeAt = 0.6f;          // share of the death clip at which the camera shakes
  float gravityScale = 5.3f;
  // Each move's clip speed (the graph's states and the moves' own timing).
  struct ClipSpeeds {
    // Below 1 a clip is stretched: a jump clip of 0.375 seconds at 0.41 lasts about 0.91. The
    // graph and PlayerAnimationManager both take their speeds from here, which keeps picture and
    // move in step.
    float attack = 1.0f, attack2 = 1.0f, hardAttack = 1.0f, dash = 0.33f, jump = 0.41f, smoke = 1.0f, death = 1.0f,
          resurrect = 1.0f;
  } clipSpeeds;
};

// Starts from the initialisers and overwrites what the tuning supplies. Sizes and the shake's
// share have limits here; gravity and the clip speeds are read without any.
NinjaDef ReadNinjaDef(const DefReader& r) {
  NinjaDef d;
  r.Read("colliderWidth", d.colliderWidth, 1.0, 200.0);
  r.Read("colliderHeight", d.colliderHeight, 1.0, 200.0);
  r.Read("slideColliderHeight", d.slideColliderHeight, 1.0, 200.0);
  r.Read("deathShakeAt", d.deathShakeAt, 0.0, 1.0);
  r.Read("gravityScale", d.gravityScale);
  const DefReader speeds = r.Section("clipSpeeds");
  NinjaDef::ClipSpeeds& s = d.clipSpeeds;
  // Pairs each key with a pointer into `d`, so one loop reads them all. The first entry spells out
  // std::pair to give the list its type. A new move needs a member above and a line here.
  for (auto [key, v] : {std::pair{"attack", &s.attack},
                        {"attack2", &s.attack2},
                        {"hardAttack", &s.hardAttack},
                        {"dash", &s.dash},
                        {"jump", &s.jump},
                        {"smoke", &s.smoke},
                        {"death", &s.death},
                        {"resurrect", &s.resurrect}})
    speeds.Read(key, *v);
  return d;
}

// The ninja's graph: a run (or sprint) loop, each move on its trigger and back to the
// run when its clip ends; death and resurrection.
json NinjaGraph(const NinjaDef& def) {
  // Returns the graph as data, in five parts: parameters, states, transitions, tracks and events.
  // Clip names are the short ones, without the "ninja/" folder.
  auto trig = [](const char* n) { return json{{"name", n}, {"type", "trigger"}}; };
  json g;
  g["name"] = "Ninja";
  g["parameters"] = json::array({trig("PlayerAttack"),
                                 trig("PlayerAttack2"),
                                 trig("PlayerHardAttack"),
                                 trig("PlayerDash"),
                                 trig("PlayerJump"),
                                 trig("PlayerSmoke"),
                                 trig("PlayerRun"),
                                 trig("PlayerDead"),
                                 trig("PlayerResurrect"),
                                 {{"name", "SprintMultiplier"}, {"type", "float"}, {"default", 1.0}},
                                 {{"name", "isSlowMo"}, {"type", "bool"}}});
  auto state = [&](const char* name, const char* clip, float speed) {
    json s = {{"name", name}, {"clip", clip}, {"speed", speed}};
    return s;
  };
  const NinjaDef::ClipSpeeds& speed = def.clipSpeeds;
  // Run and Sprint take their playback speed from a parameter, so the legs follow the sprint's
  // strength; the moves have a fixed speed.
  json run = {{"name", "Run"}, {"clip", "run"}, {"speedParameter", "SprintMultiplier"}};
  json sprint = {{"name", "Sprint"}, {"clip", "sprint"}, {"speedParameter", "SprintMultiplier"}};
  g["states"] =
      json::array({run, sprint, state("Attack", "attack1", speed.attack), state("Attack2", "attack2", speed.attack2),
                   state("HardAttack", "hardattack", speed.hardAttack), state("Slide", "slide", speed.dash),
                   state("Jump", "jump", speed.jump), state("Smoke", "smoke", speed.smoke),
                   state("Death", "death", speed.death), state("Resurrect", "resurrect", speed.resurrect)});
  g["defaultState"] = "Run";
  json tr = json::array();
  // Each trigger leads in from any state, so one move can cut into another without passing through
  // the run.
  auto on = [&](const char* to, const char* param) {
    tr.push_back({{"from", "Any State"}, {"to", to}, {"conditions", json::array({{{"param", param}}})}});
  };
  on("Attack", "PlayerAttack");
  on("Attack2", "PlayerAttack2");
  on("HardAttack", "PlayerHardAttack");
  on("Slide", "PlayerDash");
  on("Jump", "PlayerJump");
  on("Smoke", "PlayerSmoke");
  on("Death", "PlayerDead");
  on("Resurrect", "PlayerResurrect");
  // Lets code send him back to the run before a clip has ended.
  on("Run", "PlayerRun");
  // Death is left out on purpose of the graph: with no way out at the clip's end, he stays down
  // until a trigger such as PlayerResurrect or PlayerRun moves him. HardAttack has its own rule
  // below.
  for (const char* s : {"Attack", "Attack2", "Slide", "Jump", "Smoke", "Resurrect"})
    tr.push_back({{"from", s}, {"to", "Run"}, {"exitTime", 1}});
  // The hard attack holds its last pose through the slow motion.
  tr.push_back({{"from", "HardAttack"},
                {"to", "Run"},
                {"exitTime", 1},
                {"conditions", json::array({{{"param", "isSlowMo"}, {"is", false}}})}});
  // Splits at 1.01 and not at 1, so the default multiplier of 1.0 stays in Run. At 1.5 he changes
  // to Sprint, and once it drops under 1.01 he returns.
  tr.push_back({{"from", "Run"},
                {"to", "Sprint"},
                {"conditions", json::array({{{"param", "SprintMultiplier"}, {"greater", 1.01}}})}});
  tr.push_back({{"from", "Sprint"},
                {"to", "Run"},
                {"conditions", json::array({{{"param", "SprintMultiplier"}, {"less", 1.01}}})}});
  g["transitions"] = tr;
  // The slide ducks the body: the hit box follows the pose.
  const float full = def.colliderHeight, low = def.slideColliderHeight;
  // Each clip a state uses sets the hit height with a single key at its start. The clips that
  // stand tall need it too: without theirs, nothing here would raise the box again after a slide.
  json tracks = json::object();
  for (const char* clip : {"run", "sprint", "attack1", "attack2", "hardattack", "jump", "smoke", "death", "resurrect"})
    tracks[clip] = {{"hitHeight", json::array({{{"t", 0}, {"v", full}}})}};
  tracks["slide"] = {{"hitHeight", json::array({{{"t", 0}, {"v", low}}})}};
  g["tracks"] = tracks;
  // A footstep as each foot lands in the run and the sprint loops.
  json events = json::object();
  for (const char* clip : {"ninja/run", "ninja/sprint"}) {
    // Steps at a quarter and three quarters of the loop are half a loop apart, also across the
    // point where it repeats. A loop of 0.5 seconds sounds at 0.125 and 0.375.
    const float len = ClipLength(clip, 0.5f);
    // Drops the six characters of "ninja/", leaving the clip name that the states use.
    events[std::string(clip).substr(6)] =
        json::array({{{"t", len * 0.25f}, {"name", "PlayFootStep"}}, {{"t", len * 0.75f}, {"name", "PlayFootStep"}}});
  }
  // The body hits the ground a little past the middle of the death: the camera shakes.
  events["death"] =
      json::array({{{"t", ClipLength("ninja/death", 1.0f) * def.deathShakeAt}, {"name", "CameraShakeEvent"}}});
  g["events"] = events;
  return g;
}

// The template's builder for the player. The body and the components sit on the root, the picture
// and its animator on a child. Values that two parts share are read once and copied, so the order
// of the lines below matters.
void BuildPlayer(SceneObject& o) {
  const DefReader p = Strike("player");
  const NinjaDef def = ReadNinjaDef(p);
  // The layer is looked up by name; RegisterStrikeTemplates calls NameWorldLayers before this
  // builder is registered.
  o.layer = engine::Physics2D::NameToLayer("Player");
  o.AddComponent<RecycleSceneObject>();
  // A body that gravity brings back to the ground after a jump; enemies and orbs are
  // triggers, so nothing but the ground pushes it.
  auto* box = o.AddComponent<engine::BoxCollider2D>();
  box->size = {def.colliderWidth, def.colliderHeight};
  // Half the height up, so the bottom of the box rests on the origin: 30 high gives a centre at
  // 15.
  box->offset = {0.0f, box->size.y * 0.5f};
  auto* body = o.AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Dynamic;
  body->gravityScale = def.gravityScale;
  // Keeps the physics from tipping him over; only position is left to it.
  body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;

  auto& e = engine::Engine::Get();
  SceneObject* art = e.CreateObject("Sprite", &o);
  SpriteSetup setup;
  setup.sortingOrder = 15;  // above the enemies (10): however many crowd him, he stays in front
  const SpriteClipInfo* run = FindSpriteClip("ninja/run");
  // The run's first frame until the animator takes over, or that frame by its usual name if the
  // clip is not found.
  setup.sprite = run && !run->frames.empty() ? run->frames[0] : SpriteName("ninja/run_00");
  engine::SpriteRenderer* sprite = AddSprite(*art, setup);
  engine::Animator* anim = AddSpriteAnimator(*art, *sprite, BuildSpriteController("ninja", NinjaGraph(def)));
  // Size and offset change together so the feet stay put: in the slide the height is 12 and the
  // centre drops to 6. Changing the size alone would lift the lower edge off the ground.
  anim->BindFloat("hitHeight", [ref = box->ref<engine::BoxCollider2D>()](float h) {
    if (auto* b = ref.get()) {
      b->size.y = h;
      b->offset.y = h * 0.5f;
    }
  });
  auto* sounds = o.AddComponent<PlayerSoundController>();
  // The event name has to match the one written in NinjaGraph; the same goes for CameraShakeEvent
  // below.
  anim->BindEvent("PlayFootStep", [ref = sounds->ref<PlayerSoundController>()](const engine::AnimationEventArg&) {
    if (auto* s = ref.get()) s->PlayFootStep();
  });
  SceneObject* smokeAt = e.CreateObject("SmokeExplosionSpawner", &o);
  smokeAt->SetTag("SmokeExplosionSpawner");
  // A fixed 15, half the default standing height. It does not follow the tuned collider height.
  smokeAt->transform.localPosition = {0.0f, 15.0f, 0.0f};

  auto* input = o.AddComponent<InputState>();
  p.Read("standingThreshold", input->standingThreshold);
  auto* jump = o.AddComponent<Jump>();
  auto* pam = o.AddComponent<PlayerAnimationManager>();
  auto* death = o.AddComponent<DestroyByEnemy>();
  anim->BindEvent("CameraShakeEvent", [ref = death->ref<DestroyByEnemy>()](const engine::AnimationEventArg&) {
    if (auto* d = ref.get()) d->CameraShakeEvent();
  });
  o.AddComponent<DestroyOffscreen>();
  auto* pickUp = o.AddComponent<PickUp>();
  pickUp->pickupSound = SoundClips::Get("orbPickup");
  pickUp->pickUpEffect = engine::Engine::Get().FindTemplate(WorldTemplatePath("OrbPickup"));
  // The one value here that comes from the world's tuning and not the strike's.
  DefReader(Tuning("world"), "world").Section("timeOrbs").Read("pickUpVal", pickUp->pickUpVal);
  auto* lunge = o.AddComponent<AttackMovement>();
  p.Read("lungeForwardVelocity", lunge->forwardVelocity);
  p.Read("lungeReverseVelocity", lunge->reverseVelocity);
  p.Read("lungeForwardDuration", lunge->forwardDuration);
  p.Read("lungeReverseDuration", lunge->reverseDuration);
  auto* sprintFx = o.AddComponent<SprintEffect>();
  p.Read("sprintLineLowY", sprintFx->lowYPos);
  p.Read("sprintLinePeakY", sprintFx->peakYPos);

  pam->projectile = e.FindTemplate(WorldTemplatePath("Ghost"));
  pam->smokeExplosion = e.FindTemplate(StrikePath("SmokeExplosion"));
  p.Read("smokeDuration", pam->smokeDuration);
  // Read into Jump first and copied to the animation manager a few lines down, so both work with
  // the same speeds. If the tuning has no value, both use Jump's default.
  p.Read("jumpSpeed", jump->jumpSpeed);
  p.Read("forwardSpeed", jump->forwardSpeed);
  pam->jumpSpeed = jump->jumpSpeed;
  pam->forwardSpeed = jump->forwardSpeed;
  p.Read("forwardJumpBelowX", pam->forwardJumpBelowX);
  // The manager gets the length and speed of each clip as numbers, from the same sources as the
  // graph. A length or speed changed in only one place would let the move and its picture drift
  // apart.
  pam->attackAnimation = ClipLength("ninja/attack1", 0.2f);
  pam->attackAnimationSpeed = def.clipSpeeds.attack;
  pam->attack2Animation = ClipLength("ninja/attack2", 0.2f);
  pam->attack2AnimationSpeed = def.clipSpeeds.attack2;
  pam->hardAttackAnimation = ClipLength("ninja/hardattack", 0.25f);
  pam->hardAttackAnimationSpeed = def.clipSpeeds.hardAttack;
  pam->dashAnimation = ClipLength("ninja/slide", 0.2f);
  pam->dashAnimationSpeed = def.clipSpeeds.dash;
  pam->jumpAnimation = jump->jumpAnimation = ClipLength("ninja/jump", 0.375f);
  pam->jumpAnimationSpeed = jump->jumpAnimationSpeed = def.clipSpeeds.jump;
  // Called last, when the components above are on the object and have their values.
  AddPlayerDeathAndAbilities(o);
}

// A sprite that grows and fades over `seconds` (its particle effect's duration is
// what the kill routines wait for).
void BuildBurst(SceneObject& o, const std::string& sprite, Color color, float size, float seconds, float grow,
                Color sparks) {
  // The picture is a child, so the animation scales it alone and leaves the root and its sparks at
  // their own size.
  o.AddComponent<RecycleSceneObject>();
  SceneObject* art = engine::Engine::Get().CreateObject("Art", &o);
  SpriteSetup s;
  s.sprite = SpriteName(sprite);
  s.size = {size, size};
  s.pivot = {0.5f, 0.5f};
  s.sortingOrder = 45;
  s.color = color;
  engine::SpriteRenderer* r = AddSprite(*art, s);
  // The graph's name joins the sprite and the time in hundredths: half a second of
  // "effects/ripple" gives "burst_effects/ripple50". This keeps the graphs of different bursts
  // apart. The one clip is written out in place, with alpha going from the colour's own value to
  // 0.
  json graph = {{"name", "burst_" + sprite + std::to_string(static_cast<int>(seconds * 100))},
                {"extraClips",
                 json::array({{{"name", "burst"},
                               {"length", seconds},
                               {"tracks",
                                {{"alpha", json::array({{{"t", 0}, {"v", color.a}}, {{"t", seconds}, {"v", 0}}})},
                                 {"scale", json::array({{{"t", 0}, {"v", 1}}, {{"t", seconds}, {"v", grow}}})}}}}})},
                {"states", json::array({{{"name", "Burst"}, {"clip", "burst"}}})}};
  engine::Animator* anim = AddSpriteAnimator(*art, *r, BuildSpriteController("effects", graph));
  // Scales width and height but leaves depth at 1.
  anim->BindFloat("scale", [ref = art->ref()](float v) {
    if (auto* a = ref.get()) a->transform.localScale = {v, v, 1.0f};
  });
  auto* ps = AddSparks(o, sparks);
  // Set to the same time as the fade, so the picture and the effect end together.
  ps->duration = seconds;
}

void RegisterBursts(engine::Engine& engine) {
  struct Burst {
    const char* name;
    // The three ripples share one tag, so a search by tag can return any of them.
    const char* tag;
    const char* sprite;
    Color color, sparks;
    // `size` is in world units at the start and `grow` is the scale at the end: the plain Ripple
    // goes from 14 units to 30.8 in half a second.
    float size, seconds, grow;
  };
  const Burst bursts[] = {
      {"Ripple", "Ripple", "effects/ripple", Color::FromRGBA8(190, 235, 255), Color::FromRGBA8(190, 235, 255), 14.0f,
       0.5f, 2.2f},
      {"PerfectRipple", "Ripple", "effects/ripple_perfect", Color::FromRGBA8(255, 214, 90),
       Color::FromRGBA8(255, 240, 160), 18.0f, 1.2f, 3.5f},
      {"AwfulRipple", "Ripple", "effects/ripple_awful", Color::FromRGBA8(190, 50, 70), Color::FromRGBA8(120, 40, 50),
       16.0f, 0.6f, 1.4f},
      {"BloodExplosion", "BloodExplosion", "effects/blood_00", Color::FromRGBA8(200, 20, 30),
       Color::FromRGBA8(170, 0, 10), 26.0f, 0.8f, 1.6f},
      {"SmokeExplosion", "ParticleEffects", "effects/smoke_00", Color::White().WithAlpha(0.9f),
       Color::FromRGBA8(220, 220, 230), 40.0f, 0.7f, 1.8f},
  };
  // Each builder captures its row by value. The table is gone once this function returns, while
  // the builders run later; the text pointers in the copy stay valid because they point at
  // literals.
  for (const Burst& b : bursts)
    engine.RegisterTemplate(StrikePath(b.name), std::make_shared<engine::Template>(
                                                    b.name,
                                                    [b](SceneObject& o) {
                                                      BuildBurst(o, b.sprite, b.color, b.size, b.seconds, b.grow,
                                                                 b.sparks);
                                                      // Compared as std::string, since comparing two char
                                                      // pointers would compare addresses. Only the smoke
                                                      // gets the speed component.
                                                      if (std::string(b.name) == "SmokeExplosion")
                                                        o.AddComponent<SmokeEffectSpeed>()->speed = 0.4f;
                                                    },
                                                    b.tag));
}

// The ring's picture at its tuned size, centred; the shrinking ring and the perfect
// window's mark share it.
struct RingPictureDef {
  float spriteSize = 11.0f;  // world units across at scale 1
};

// Reads the size on each call, so both users get the same picture and differ only in drawing
// order: 41 for the perfect mark, 42 for the ring over it. The lock marker at 43 and the bursts at
// 45 draw above both.
SpriteSetup RingSprite(int sortingOrder) {
  SpriteSetup s;
  s.sprite = SpriteName("ui/ring");
  RingPictureDef d;
  Strike("ring").Read("spriteSize", d.spriteSize);
  s.size = {d.spriteSize, d.spriteSize};
  s.pivot = {0.5f, 0.5f};
  s.sortingOrder = sortingOrder;
  return s;
}

void BuildRing(SceneObject& o) {
  o.AddComponent<RecycleSceneObject>();
  AddSprite(o, RingSprite(42));
}

// The lock marker breathes: it swells and dims a little and settles, over and over, at
// the pace its controller sets. The pulse runs on game time, so it slows in slow motion.
engine::AnimatorControllerPtr MarkerPulse() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "MarkerPulse";
  clip->length = 0.8f;
  clip->loop = true;
  // The swell takes 0.3 seconds and the settling 0.5. First and last keys are equal in both
  // tracks, so the loop has no jump.
  clip->floats["scale"] = {{0.0f, 1.0f}, {0.3f, 1.22f}, {0.8f, 1.0f}};
  clip->floats["alpha"] = {{0.0f, 1.0f}, {0.3f, 0.7f}, {0.8f, 1.0f}};
  return OneClipController("Marker", "Pulse", clip);
}

// At the top of the pulse the 9 unit marker is about 11 units across.
void BuildMarker(SceneObject& o) {
  o.AddComponent<RecycleSceneObject>();
  SpriteSetup s;
  s.sprite = SpriteName("ui/ring_box");
  s.size = {9.0f, 9.0f};
  s.pivot = {0.5f, 0.5f};
  s.sortingOrder = 43;
  s.color = Color::FromRGBA8(255, 70, 50, 255);
  engine::SpriteRenderer* sprite = AddSprite(o, s);
  // Made once, when the first marker is built, and shared by the later ones.
  static engine::AnimatorControllerPtr pulse = MarkerPulse();
  auto* anim = o.AddComponent<engine::Animator>();
  anim->controller = pulse;
  // The pulse writes the marker's own scale, so a scale set on it from elsewhere is overwritten
  // while the animator runs.
  anim->BindFloat("scale", [ref = o.ref()](float v) {
    if (auto* obj = ref.get()) obj->transform.localScale = {v, v, 1.0f};
  });
  anim->BindFloat("alpha", [ref = sprite->ref<engine::SpriteRenderer>()](float a) {
    if (auto* r = ref.get()) r->color.a = a;
  });
  auto* pace = o.AddComponent<NinjaSensorAnimationController>();
  Strike("marker").Read("animationSpeed", pace->speed, 0.0, 100.0);
}

}  // namespace

// Names the layers first, since the player's builder looks one up. What is registered here are
// builders; the objects come into being when a template is used.
void RegisterStrikeTemplates(engine::Engine& engine) {
  NameWorldLayers();
  RegisterBursts(engine);
  engine.RegisterTemplate(StrikePath("Ring"), std::make_shared<engine::Template>("Ring", BuildRing, "Ring"));
  engine.RegisterTemplate(StrikePath("Marker"), std::make_shared<engine::Template>("Marker", BuildMarker, "Sensor"));
  engine.RegisterTemplate("Prefabs/Player", std::make_shared<engine::Template>("Player", BuildPlayer, "Player", 0));
}

// Call it with the manager's enemy and time orb spawners already set: they are copied into the
// ring below, and a later change on the manager would not reach it. The world objects come first
// and the touch controls last.
void BuildStrike(GameManager& gm) {
  auto& e = engine::Engine::Get();

  // Made once and kept hidden; the ring's kill data gets a reference to it and shows it as needed.
  SceneObject* perfect = e.CreateObject("PerfectRing");
  {
    SpriteSetup s = RingSprite(41);
    s.color = Color::FromRGBA8(255, 214, 90, 220);
    AddSprite(*perfect, s);
    perfect->SetActive(false);
  }

  SceneObject* so = e.CreateObject("NinjaSensorSpawner");
  so->transform.SetPosition({-60.0f, -20.0f, 0.0f});
  // The sensor and the ring live on one object and read different keys of the same "ring" section.
  auto* sensor = so->AddComponent<NinjaSesnor_Spawner>();
  // The components' own initialisers are the defaults the tuning overrides.
  const DefReader ringTune = Strike("ring");
  ringTune.Read("raycastDist", sensor->raycastDist, 0.0, 10000.0);
  ringTune.Read("rayHeight", sensor->rayHeight);
  sensor->sensorTemplate = e.FindTemplate(StrikePath("Marker"));
  auto* ring = so->AddComponent<RingShrink>();
  ringTune.Read("startScale", ring->startScale, 0.01, 100.0);
  ringTune.Read("goalDist", ring->goalDist, 0.0, 10000.0);
  ring->ringTemplate = e.FindTemplate(StrikePath("Ring"));
  ring->kills.perfectRing = perfect->ref();
  ring->kills.rippleEffect = e.FindTemplate(StrikePath("Ripple"));
  ring->kills.perfectRippleEffect = e.FindTemplate(StrikePath("PerfectRipple"));
  ring->kills.awfulRippleEffect = e.FindTemplate(StrikePath("AwfulRipple"));
  ring->kills.bloodExplosion = e.FindTemplate(StrikePath("BloodExplosion"));
  ringTune.Read("forcedFunction", ring->forcedFunction, -1, 2);
  ring->enemySpawner = gm.enemySpawner;
  ring->timeOrbSpawner = gm.TimeOrbSpawner;
  // Gives the finished ring back to the manager, closing the link in the other direction.
  gm.ringShrinkSpawner = ring->ref<RingShrink>();

  // The sprint line behind the player, a trail that drifts back and fades, and the
  // screen-wide streaks. The trail starts a little behind the player's centre, so the
  // line's tilt lifts or lowers its head.
  const DefReader trailTune = Strike("sprintTrail");
  // Two lines built alike and told apart only by their tags.
  for (const char* tag : {"SprintEffect_Player", "SprintEffect_Player_UndyingLight"}) {
    SceneObject* line = e.CreateObject(tag);
    line->SetTag(tag);
    SceneObject* head = e.CreateObject("SprintTrail", line);
    head->transform.localPosition = {-4.0f, 0.0f, 0.0f};
    auto* lr = head->AddComponent<engine::LineRenderer>();
    auto* trail = head->AddComponent<SprintTrail>();
    trailTune.Read("lifetime", trail->lifetime);
    trailTune.Read("minimumVertexDistance", trail->minimumVertexDistance);
    // The tuning holds two numbers and the component three, so x and y go through a vec2 that
    // starts with the defaults. Depth is then set to 0.
    glm::vec2 v{trail->velocity.x, trail->velocity.y};
    trailTune.Read("velocity", v);
    trail->velocity = {v.x, v.y, 0.0f};
    // Tapers from 3 units to 0.3. Order 9 puts it behind the player at 15 and the enemies at 10.
    lr->startWidth = 3.0f;
    lr->endWidth = 0.3f;
    lr->sortingOrder = 9;
    // Fully transparent at first, so nothing is drawn until a colour is set.
    lr->SetColor(Color(0, 0, 0, 0));
  }
  SceneObject* screen = e.CreateObject("SprintEffect_Screen");
  screen->SetTag("SprintEffect_Screen");
  screen->transform.SetPosition({150.0f, 0.0f, 0.0f});
  auto* streaks = screen->AddComponent<engine::ParticleSystem>();
  // Waits to be started; merely building the scene shows no streaks.
  streaks->playOnAwake = false;
  streaks->sprite = "effects/sprint_streak";
  streaks->shape = engine::ParticleShape::Box;
  streaks->boxSize = {1.0f, 150.0f};
  streaks->shapeRotation = 90.0f;
  streaks->rateOverTime = 30.0f;
  // With the speeds below, a streak covers between 160 units (0.4 seconds at 400) and 420 (0.7
  // seconds at 600) before it dies.
  streaks->startLifetime = {0.4f, 0.7f};
  streaks->startSpeed = {400.0f, 600.0f};
  streaks->startSize = {8.0f, 14.0f};
  streaks->startColor = Color::White().WithAlpha(0.35f);
  streaks->sortingOrder = 60;

  SceneObject* swipes = e.CreateObject("SwipeDetector");
  swipes->AddComponent<SwipeDetector>();
  swipes->AddComponent<SwipeLogger>();

  // The touch controls, each built with its handler: strike bottom right with the smoke
  // bomb beside it, sprint bottom left. The run shows and hides them.
  SceneObject* canvas = e.Find("GameCanvas");
  // Without the canvas the world objects above still stand, but no buttons are made and the
  // manager's two button references are left as they were.
  if (!canvas) return;
  // The click handler is left empty, because OnPressOrClick adds the listeners itself. A handler
  // here as well would make one tap count twice.
  engine::Button* attack = ui::PushButton(canvas, "AttackButton", ui::At({0.935f, 0.0f}, {200, 200}, {0, 101.5f}),
                                          "ui/hud/btn_attack", Color(1, 1, 1, 0.92f), {});
  attack->gameObject().SetTag("AttackButton");
  auto* ab = attack->gameObject().AddComponent<AttackButton>();
  ab->ring = ring->ref<RingShrink>();
  OnPressOrClick(attack, [ref = ab->ref<AttackButton>()] {
    if (auto* a = ref.get()) a->Attack();
  });
  // A child of the attack button, so it appears and disappears with it and is placed from its left
  // edge.
  engine::Button* smoke =
      ui::PushButton(&attack->gameObject(), "SmokeBombButton", ui::At({0.0f, 0.5f}, {150, 150}, {-150, 40}),
                     "ui/hud/btn_smoke", Color(1, 1, 1, 0.9f), {});
  auto* bomb = smoke->gameObject().AddComponent<SmokeBomb>();
  // The count of smoke bombs: nothing limits them.
  engine::Text* count = ui::Label(&smoke->gameObject(), "SmokeBombCount", ui::At({0.8f, 0.18f}, {70, 50}), "", 40.0f);
  bomb->countText = count->gameObject().ref();
  OnPressOrClick(smoke, [ref = bomb->ref<SmokeBomb>()] {
    if (auto* b = ref.get()) b->SmokeButton();
  });
  engine::Button* sprint = ui::PushButton(canvas, "SprintButton", ui::At({0.062f, 0.12f}, {180, 180}),
                                          "ui/hud/btn_sprint", Color(1, 1, 1, 0.85f), {});
  sprint->gameObject().SetTag("SprintButton");
  auto* sb = sprint->gameObject().AddComponent<SprintButton>();
  // Held by a finger; a click without a press turns it on or off.
  auto sprintRef = sb->ref<SprintButton>();
  // The only control here that passes a release handler, which ends the sprint when the finger
  // lifts.
  OnPressOrClick(
      sprint,
      [sprintRef, sprint] {
        auto* b = sprintRef.get();
        if (!b) return;
        // While a finger is down this starts the sprint, whatever came before. A click without a
        // press finds isPressed false, so the held state decides: the first click starts the
        // sprint, the second stops it.
        if (sprint->isPressed() || !b->IsHeld())
          b->StartSprint();
        else
          b->StopSprint();
      },
      [sprintRef] {
        if (auto* b = sprintRef.get()) b->StopSprint();
      });
  gm.attackButton = attack->gameObject().ref();
  gm.sprintButton = sprint->gameObject().ref();
  // Hidden only after the manager has its references, so it can show them later without a search.
  attack->gameObject().SetActive(false);
  sprint->gameObject().SetActive(false);
}

}  // namespace zanshin
