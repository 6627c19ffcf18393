/*
 * Turns the tuning in world.json into templates and a configured game screen, in two stages.
 * RegisterWorldTemplates comes first: it names the physics layers and gives the engine a builder
 * function for each warning, orb, cloud and effect, which puts one object together from
 * components. BuildWorldObjects must come after it, because it looks those templates up by path
 * and stores plain pointers to them in the spawners. As a rule a local struct or a member holds
 * the default and a Read by key may replace it, so a key missing from the tuning leaves the value
 * written here.
 */
#include "game/scenes/WorldTemplates.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/SelfDestruct.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/Warning.h"
#include "game/run/GameManager.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/EnemyKinds.h"
#include "game/world/InstantVelocity.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/SoundClips.h"
#include "game/world/Spawner.h"
#include "game/world/TimeOrb.h"

namespace zanshin {

namespace {

using engine::SceneObject;
using nlohmann::json;

// A section of the world's tuning (assets/tuning/world.json), read by the one reader.
DefReader World(const char* section) { return DefReader(Tuning("world"), "world").Section(section); }

// The body is kinematic, without gravity or rotation, so nothing but the velocity handed to
// InstantVelocity is meant to move the object. Negative x travels left.
engine::Rigidbody2D* AddMover(SceneObject& o, glm::vec2 velocity) {
  auto* rb = o.AddComponent<engine::Rigidbody2D>();
  rb->bodyType = engine::RigidbodyType2D::Kinematic;
  rb->gravityScale = 0.0f;
  rb->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  o.AddComponent<InstantVelocity>()->defaultVelocity = velocity;
  return rb;
}

// Hidden until raised: "isVisible" shows it, "Warning" pulses it.
json WarningGraph() {
  // Both clips key only the alpha: "hidden" holds it at 0, while "pulse" loops from 1 down to 0.55
  // at 0.2 s and back to 1 at 0.4 s. The two transitions test the same bool in opposite senses, so
  // clearing isVisible returns the graph to Hidden.
  return {
      {"name", "Warning"},
      {"parameters",
       json::array({{{"name", "isVisible"}, {"type", "bool"}}, {{"name", "Warning"}, {"type", "trigger"}}})},
      {"extraClips",
       json::array(
           {{{"name", "hidden"}, {"length", 0.1}, {"tracks", {{"alpha", json::array({{{"t", 0}, {"v", 0}}})}}}},
            {{"name", "pulse"},
             {"length", 0.4},
             {"loop", true},
             {"tracks",
              {{"alpha", json::array({{{"t", 0}, {"v", 1}}, {{"t", 0.2}, {"v", 0.55}}, {{"t", 0.4}, {"v", 1}}})}}}}})},
      {"states", json::array({{{"name", "Hidden"}, {"clip", "hidden"}}, {{"name", "Shown"}, {"clip", "pulse"}}})},
      {"defaultState", "Hidden"},
      {"transitions",
       json::array({{{"from", "Hidden"}, {"to", "Shown"}, {"conditions", json::array({{{"param", "isVisible"}}})}},
                    {{"from", "Shown"},
                     {"to", "Hidden"},
                     {"conditions", json::array({{{"param", "isVisible"}, {"is", false}}})}}})},
  };
}

// One row of the warnings' tuning, filled at registration and copied into that template's builder.
// The name is also the key of the row's section, which BuildWarning opens again for the pitch and
// headroom.
struct WarningKind {
  std::string name, tag, sprite, sound;
  engine::Color spark;
  float size = 20.0f;  // the picture's width and height
};

void BuildWarning(SceneObject& o, const WarningKind& k) {
  const DefReader t = World("warnings").Section(k.name.c_str());
  o.AddComponent<RecycleSceneObject>();
  AddMover(o, {0.0f, 0.0f});
  o.AddComponent<DestroyOffscreen>();
  // The picture is a child: the warning travels as the enemy does, while its picture
  // sits on the warned enemy's head (Warning::Follow).
  SceneObject* icon = engine::Engine::Get().CreateObject("Icon", &o);
  SpriteSetup s;
  s.sprite = SpriteName(k.sprite);
  s.size = {k.size, k.size};
  // The pivot is at the bottom centre, so the icon's position is the point it stands on and a
  // larger size grows upwards from there.
  s.pivot = {0.5f, 0.0f};
  s.sortingOrder = 30;
  // Starts transparent, matching the graph's default Hidden state, so the icon does not show
  // before the animator has first set its alpha.
  s.color = engine::Color::White().WithAlpha(0.0f);
  engine::SpriteRenderer* sprite = AddSprite(*icon, s);
  AddSpriteAnimator(*icon, *sprite, BuildSpriteController("warning", WarningGraph()));
  AddSparks(*icon, k.spark);
  auto* w = o.AddComponent<Warning>();
  w->soundEffect = SoundClips::Get(k.sound);
  // Pitch and headroom are read straight into the component, so the Warning class's own defaults
  // stand when the row leaves them out.
  t.Read("pitch", w->defaultPitch);
  t.Read("headroom", w->headroom);
}

// An orb's flight and picture (world.json "timeOrbs").
struct TimeOrbDef {
  // Negative, so orbs fly left; unlike the enemy rush speed, the tuning gives this one with its
  // sign.
  float speed = -30.0f;
  float size = 36.0f;
};

void BuildTimeOrb(SceneObject& o) {
  TimeOrbDef d;
  const DefReader t = World("timeOrbs");
  t.Read("speed", d.speed);
  t.Read("size", d.size);
  o.AddComponent<RecycleSceneObject>();
  auto* box = o.AddComponent<engine::BoxCollider2D>();
  // The trigger is much smaller than the picture, 8 units against a default of 36, and stays 8
  // when the tuning changes the picture's size.
  box->size = {8.0f, 8.0f};
  box->isTrigger = true;
  AddMover(o, {d.speed, 0.0f});
  o.AddComponent<DestroyOffscreen>();
  o.AddComponent<TimeOrb>();
  SpriteSetup s;
  s.size = glm::vec2(d.size);
  s.pivot = {0.5f, 0.5f};
  // Behind the enemies (10) and the ninja (15): an orb never hides who is coming.
  s.sortingOrder = 5;
  AddClipSprite(o, "effects", "time_orb", s, "effects/time_orb_00");
}

// The burst where an orb was taken: pooled, it sparks again each time it is handed out.
void BuildOrbPickup(SceneObject& o) {
  o.AddComponent<RecycleSceneObject>();
  engine::ParticleSystem* sparks = AddSparks(o, engine::Color::FromRGBA8(255, 236, 160));
  sparks->playOnAwake = true;
}

// A cloud's drift and size (world.json "cloudTemplates"), one per picture.
struct CloudDef {
  float speed;
  glm::vec2 size;
};
// The position in this table is the cloud's number: entry 2 is template "Cloud2", section "Cloud2"
// and picture "scenery/cloud_02", by default 60 by 30 and drifting at -8. A new entry is
// registered without further code but needs its picture, and the name built with "cloud_0" keeps
// two digits only up to index 9.
constexpr CloudDef kClouds[] = {
    {-5.0f, {44.0f, 22.0f}}, {-6.0f, {52.0f, 26.0f}}, {-8.0f, {60.0f, 30.0f}}, {-7.0f, {56.0f, 28.0f}}};
constexpr int kCloudKinds = static_cast<int>(std::size(kClouds));

// The index must lie between 0 and kCloudKinds - 1, as the table is read without a check; the
// registration loop keeps to that range.
void BuildCloud(SceneObject& o, int index) {
  std::string name = "Cloud" + std::to_string(index);
  // A copy, so the tuning changes this cloud's values and leaves the constant table as the
  // defaults.
  CloudDef d = kClouds[index];
  const DefReader t = World("cloudTemplates").Section(name.c_str());
  t.Read("speed", d.speed);
  t.Read("size", d.size);
  o.AddComponent<RecycleSceneObject>();
  AddMover(o, {d.speed, 0.0f});
  o.AddComponent<DestroyOffscreen>()->offset = 45.0f;
  SpriteSetup s;
  s.sprite = SpriteName("scenery/cloud_0" + std::to_string(index));
  s.size = d.size;
  s.pivot = {0.5f, 0.5f};
  // Solid, in front of the sun and moon (-99): a cloud crossing the moon always hides it.
  s.sortingOrder = -50;
  AddSprite(o, s);
}

// The projectile and the slash it leaves (world.json "ghost").
struct GhostDef {
  glm::vec2 velocity{400.0f, 0.0f};
  float slashLifetime = 0.5f;  // seconds the slash shows
};

void BuildSlash(SceneObject& o) {
  SpriteSetup s;
  s.size = {40.0f, 40.0f};
  s.pivot = {0.5f, 0.5f};
  s.sortingOrder = 40;
  AddClipSprite(o, "effects", "slash", s, "effects/slash_00");
  // A plain copy that goes once its flash is over.
  GhostDef d;
  // Only the lifetime is read here; the velocity in the same struct belongs to BuildGhost.
  World("ghost").Read("slashLifetime", d.slashLifetime);
  o.AddComponent<SelfDestruct>()->selfdestruct_in = d.slashLifetime;
}

void BuildGhost(SceneObject& o) {
  GhostDef d;
  World("ghost").Read("velocity", d.velocity);
  // Set up without AddMover: the ghost's speed goes to Projectile::defaultVelocity below, so it
  // carries no InstantVelocity.
  auto* rb = o.AddComponent<engine::Rigidbody2D>();
  rb->bodyType = engine::RigidbodyType2D::Kinematic;
  rb->gravityScale = 0.0f;
  auto* box = o.AddComponent<engine::BoxCollider2D>();
  box->size = {14.0f, 34.0f};
  // Half of the height of 34, which puts the bottom edge of the box at the object's origin and its
  // top 34 above it.
  box->offset = {0.0f, 17.0f};
  box->isTrigger = true;
  SpriteSetup s;
  s.sortingOrder = 35;
  AddClipSprite(o, "ghost", "fly", s, "ghost/ghost_00");
  auto* p = o.AddComponent<Projectile>();
  p->defaultVelocity = d.velocity;
  // Looked up while a ghost is being built, so "Slash" has to be registered by then. If it is not
  // found, both slash lists are left as Projectile made them; otherwise the ordinary and the
  // perfect hit share the one template.
  const engine::Template* slash = engine::Engine::Get().FindTemplate(WorldTemplatePath("Slash"));
  if (slash) p->slashes = p->perfectSlashes = {slash};
}

// Returns null after logging when the path is unknown, so a misspelt name in the tuning shows up
// in the log and the caller decides whether to drop it.
const engine::Template* Find(const std::string& path) {
  const engine::Template* t = engine::Engine::Get().FindTemplate(path);
  if (!t) engine::Log::Error("World template '" + path + "' is not registered");
  return t;
}

// The names come in by value as the fallback and are replaced if the tuning has the key. Names
// without a template are logged by Find and dropped, so the list can be shorter than the tuning's,
// or empty.
EnemySpawner::TierList TierFrom(const DefReader& tiers, const char* key, std::vector<std::string> names) {
  tiers.Read(key, names);
  EnemySpawner::TierList list;
  for (auto& name : names)
    if (auto* t = Find(EnemyTemplatePath(name))) list.push_back(t);
  return list;
}

}  // namespace

// Can be called repeatedly, as both entry points do: a layer is named only if the name is unused
// and its slot is still empty. A name already given to another index is kept, which is why the
// code asks NameToLayer for the index and does not assume 8 to 11.
void NameWorldLayers() {
  const std::pair<int, const char*> layers[] = {{8, "Player"}, {9, "Enemy"}, {10, "RingBox"}, {11, "Pickup"}};
  for (auto& [index, name] : layers)
    if (engine::Physics2D::NameToLayer(name) < 0 && engine::Physics2D::LayerToName(index).empty())
      engine::Physics2D::SetLayerName(index, name);
}

std::string WorldTemplatePath(const std::string& name) { return "Prefabs/World/" + name; }

void RegisterWorldTemplates(engine::Engine& engine) {
  NameWorldLayers();
  int pickup = engine::Physics2D::NameToLayer("Pickup");
  // One template per row of the warnings' tuning: its tag (what the bot and the tests
  // look for), picture, sound and spark colour.
  static const json kNone = json::object();
  // A missing or malformed "warnings" section falls back to the empty object, so the loop
  // registers no warnings. That fallback is static because items() refers to the object it walks,
  // which must outlive the loop.
  const json* rows = DefReader(Tuning("world"), "world").Find("warnings");
  for (const auto& [name, row] : (rows && rows->is_object() ? *rows : kNone).items()) {
    // Defaults for a row that gives nothing: it is tagged with its own name, shows the jump
    // picture at size 20 and has yellow sparks.
    WarningKind w{name, name, "ui/warning_jump", "", engine::Color::FromRGBA8(255, 210, 31)};
    const DefReader r(row, "world.warnings." + name);
    r.Read("tag", w.tag);
    r.Read("sprite", w.sprite);
    r.Read("sound", w.sound);
    r.Read("size", w.size);
    // The colour is replaced only by an array of exactly three entries; [255, 80] keeps the
    // default yellow. The bounds 0 and 255 given to RangedInt match what the uint8_t casts below
    // can hold.
    if (const nlohmann::json* spark = r.Find("spark"); spark && spark->is_array() && spark->size() == 3) {
      int c[3];
      for (int i = 0; i < 3; ++i) c[i] = RangedInt(&(*spark)[i], "world.warnings." + name + ".spark", 255, 0, 255);
      w.spark =
          engine::Color::FromRGBA8(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
    }
    // The builder captures w by value, since the local is gone after this turn of the loop while
    // the template lives on.
    engine.RegisterTemplate(WorldTemplatePath(w.name), std::make_shared<engine::Template>(
                                                           w.name, [w](SceneObject& o) { BuildWarning(o, w); }, w.tag));
  }
  engine.RegisterTemplate(WorldTemplatePath("TimeOrb"),
                          std::make_shared<engine::Template>("TimeOrb", BuildTimeOrb, "Pickup", pickup));
  for (int i = 0; i < kCloudKinds; ++i)
    engine.RegisterTemplate(WorldTemplatePath("Cloud" + std::to_string(i)),
                            std::make_shared<engine::Template>(
                                "Cloud" + std::to_string(i), [i](SceneObject& o) { BuildCloud(o, i); }, "Cloud"));
  engine.RegisterTemplate(WorldTemplatePath("OrbPickup"),
                          std::make_shared<engine::Template>("OrbPickup", BuildOrbPickup, "ParticleEffects"));
  engine.RegisterTemplate(WorldTemplatePath("Slash"),
                          std::make_shared<engine::Template>("Slash", BuildSlash, "ParticleEffects"));
  engine.RegisterTemplate(WorldTemplatePath("Ghost"), std::make_shared<engine::Template>("Ghost", BuildGhost, "Ghost"));
  RegisterEnemyTemplates(engine);
}

// Needs RegisterWorldTemplates to have run, or the lookups below log errors and the tiers come out
// empty. Spawners that the manager does not have are skipped, so a scene may carry only some of
// them.
void BuildWorldObjects(GameManager& gm) {
  auto& e = engine::Engine::Get();
  NameWorldLayers();
  int enemyLayer = engine::Physics2D::NameToLayer("Enemy");
  int ringLayer = engine::Physics2D::NameToLayer("RingBox");
  // Enemies and the strike zone only meet through the rays that measure them.
  engine::Physics2D::IgnoreLayerCollision(enemyLayer, ringLayer, true);
  // Enemies also ignore one another, so those that overlap do not collide.
  engine::Physics2D::IgnoreLayerCollision(enemyLayer, enemyLayer, true);

  // An existing main camera is kept with its own settings; the position and size below apply only
  // to one created here. Either way the spawners below get a reference to it.
  SceneObject* camObj = e.FindWithTag("MainCamera");
  if (!camObj) {
    camObj = e.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform.SetPosition({0.0f, 0.0f, -10.0f});
    camObj->AddComponent<engine::Camera>()->orthographicSize = 80.0f;
  }

  // The strike zone: where the ring box stands and its size (world.json "ringBox").
  struct RingBoxDef {
    glm::vec2 center{-80.0f, -30.0f};
    glm::vec2 size{10.0f, 40.0f};
  } ringDef;
  const DefReader ring = World("ringBox");
  ring.Read("center", ringDef.center);
  ring.Read("size", ringDef.size, 0.0);
  SceneObject* ringBox = e.CreateObject("RingBox");
  ringBox->SetTag("RingBox");
  ringBox->layer = ringLayer;
  ringBox->transform.SetPosition({ringDef.center.x, ringDef.center.y, 0.0f});
  auto* ringCollider = ringBox->AddComponent<engine::BoxCollider2D>();
  ringCollider->size = ringDef.size;
  ringCollider->isTrigger = true;
  gm.ringBox = ringBox->ref();

  if (EnemySpawner* spawner = gm.enemySpawner.get()) {
    const DefReader spawnerTune = World("enemySpawner");
    // The spawner's height: where the enemies' feet come in, on the ground.
    struct EnemySpawnerDef {
      float y = -50.0f;
    } spawnerDef;
    spawnerTune.Read("y", spawnerDef.y);
    SceneObject& so = spawner->gameObject();
    // Only the height is taken from the tuning; the x the scene gave the spawner stays, and z is
    // set to 0.
    so.transform.SetPosition({so.transform.position().x, spawnerDef.y, 0.0f});
    spawner->mainCam = camObj->ref();
    spawnerTune.Read("startDelay", spawner->startDelay);
    // The tuning gives the rush's speed leftwards as a positive number.
    float rushSpeed = -spawner->entryRushSpeed;
    const DefReader rush = spawnerTune.Section("entryRush");
    rush.Read("speed", rushSpeed);
    spawner->entryRushSpeed = -rushSpeed;
    rush.Read("untilX", spawner->entryRushUntilX);
    spawnerTune.Read("position", spawner->position.x);
    spawnerTune.Read("positionOffset", spawner->positionOffset);
    spawnerTune.Read("dashThresholdX", spawner->dashThresholdX);
    // An object standing at the threshold's x, so it has to be made after dashThresholdX has been
    // read.
    SceneObject* line = e.CreateObject("DashThreshold");
    line->transform.SetPosition({spawner->dashThresholdX, -50.0f, 0.0f});
    spawner->dashThreshold = line->ref();
    // The kinds the leaper-charger alternation swaps in: named in the tuning, else the
    // kinds whose rows count the other's turns.
    auto swapKind = [](const char* rule) {
      for (const EnemyKind& k : EnemyKinds::All())
        if (!k.name.empty() && k.spawnRule == rule) return k.name;
      return std::string();
    };
    auto swapIn = [&](const char* key, const char* rule) {
      // The kind found by rule is only the fallback, which the tuning's key overrides. A name
      // without a template is logged and gives a null pointer.
      std::string name = swapKind(rule);
      spawnerTune.Read(key, name);
      return Find(EnemyTemplatePath(name));
    };
    spawner->dashEnemy = swapIn("dashEnemy", "dashCount");
    spawner->jumpEnemy = swapIn("jumpEnemy", "jumpCount");
    // Uses the same rule as jumpEnemy, so without tuning keys both fields get the same kind.
    spawner->jumpEnemyHard = swapIn("jumpEnemyHard", "jumpCount");
    const DefReader tiers = spawnerTune.Section("tiers");
    // A tier the tuning leaves out releases every kind.
    const std::vector<std::string> all = EnemyTemplateNames();
    for (int i = 0; i < EnemySpawner::kTierCount; ++i) {
      // Keys count from 1 and the array from 0: "tier1" fills tiers[0].
      const std::string key = "tier" + std::to_string(i + 1);
      spawner->tiers[i] = TierFrom(tiers, key.c_str(), all);
    }
    spawner->tier6_Hard = TierFrom(tiers, "tier6_Hard", all);
    spawner->tier8_Hard = TierFrom(tiers, "tier8_Hard", all);
    // The assist level's thresholds (every other level steps up after each count).
    const DefReader assist = spawnerTune.Section("assistThresholds");
    // One threshold fewer than there are tiers, because the last tier has no next one to step up
    // to.
    for (int i = 0; i < EnemySpawner::kTierCount - 1; ++i)
      assist.Read(("tier" + std::to_string(i + 1)).c_str(), spawner->tierThreshold[i]);
  }

  if (Spawner* s = gm.TimeOrbSpawner.get()) {
    // The orbs' release (world.json "timeOrbs"): the spawner's defaults are a cloud's too,
    // so the orbs' own are here.
    struct OrbSpawnerDef {
      float y = -30.0f;
      float positionOffset = 12.0f;
      float firstDelay = 2.0f;
      glm::vec2 delayRange{6.0f, 9.0f};
    } orbDef;
    const DefReader orbs = World("timeOrbs");
    orbs.Read("y", orbDef.y);
    orbs.Read("positionOffset", orbDef.positionOffset);
    orbs.Read("firstDelay", orbDef.firstDelay, 0.0);
    orbs.Read("delayRange", orbDef.delayRange, 0.0);
    SceneObject& so = s->gameObject();
    // As with the enemy spawner, x is left to the scene and only the height is set.
    so.transform.SetPosition({so.transform.position().x, orbDef.y, 0.0f});
    s->templates = {Find(WorldTemplatePath("TimeOrb"))};
    s->mainCam = camObj->ref();
    s->position = {1.0f, 0.5f, 0.0f};
    s->positionOffset = orbDef.positionOffset;
    s->delay = orbDef.firstDelay;
    s->delayRange = orbDef.delayRange;
  }

  // Higher spawners carry the smaller, slower clouds of the far sky (world.json
  // "clouds"): each spawner's height, pictures and pace.
  struct CloudSpawnerDef {
    float y;
    std::vector<std::string> templates;
    glm::vec2 cloudRandomRange;
    float firstDelay;
    glm::vec2 delayRange;
    // The rows below leave this out, so all three spawners start from 35 unless the tuning says
    // otherwise.
    float positionOffset = 35.0f;
  };
  // Listed from the highest down, with first delays of 1, 8 and 14 so that the three do not begin
  // together.
  const CloudSpawnerDef cloudDefs[] = {{64.0f, {"Cloud0", "Cloud1"}, {-4.0f, 6.0f}, 1.0f, {26.0f, 38.0f}},
                                       {50.0f, {"Cloud1", "Cloud3"}, {-5.0f, 5.0f}, 8.0f, {22.0f, 34.0f}},
                                       {38.0f, {"Cloud2", "Cloud3"}, {-5.0f, 5.0f}, 14.0f, {20.0f, 30.0f}}};
  const DefReader clouds = World("clouds");
  // Stops at the shorter of the two lists, so spawners beyond the third keep their own settings.
  // An empty slot is skipped but still counts: the third spawner reads "CloudSpawner3" even if the
  // second is gone.
  for (size_t i = 0; i < gm.cloudSpawners.size() && i < std::size(cloudDefs); ++i) {
    Spawner* s = gm.cloudSpawners[i].get();
    if (!s) continue;
    std::string name = "CloudSpawner" + std::to_string(i + 1);
    CloudSpawnerDef d = cloudDefs[i];
    const DefReader c = clouds.Section(name.c_str());
    c.Read("y", d.y);
    c.Read("templates", d.templates);
    c.Read("positionOffset", d.positionOffset);
    c.Read("cloudRandomRange", d.cloudRandomRange);
    c.Read("firstDelay", d.firstDelay);
    c.Read("delayRange", d.delayRange);
    SceneObject& so = s->gameObject();
    so.transform.SetPosition({so.transform.position().x, d.y, 0.0f});
    // Emptied first, so configuring the same spawner again does not double its pictures. Unknown
    // names are logged and left out.
    s->templates.clear();
    for (auto& t : d.templates)
      if (auto* tmpl = Find(WorldTemplatePath(t))) s->templates.push_back(tmpl);
    s->mainCam = camObj->ref();
    s->position = {1.0f, 0.5f, 0.0f};
    s->positionOffset = d.positionOffset;
    s->cloudRandomRange = d.cloudRandomRange;
    s->delay = d.firstDelay;
    s->delayRange = d.delayRange;
  }
}

}  // namespace zanshin
