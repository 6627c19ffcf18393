#include "game/scenes/EnemyTemplates.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/JumpAttack_AI.h"
#include "game/scenes/WorldTemplates.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/InstantVelocity.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/SoundClips.h"
#include "game/world/WorldTuning.h"

namespace zanshin {

namespace {

using nlohmann::json;
namespace tune = world_tuning;

struct Kind {
  std::string name;
  EnemyType type;
  std::string folder;  // sprite folder under enemies/
  std::string moveClip;
  float speed;  // world units per second, leftwards
  // Sounds from the bank: steps, and the kind's own.
  std::string step, spin, attack1, attack2, takeoff, inAir, land, chargeStart, charging, chargeEnd, death;
  // Attackers only.
  std::string trigger, attackClip, warning;
  float warningThreshold = 0, distThreshold = 0, chargeSpeed = 0;
};

// One row per kind: its art, its speed, its sounds from the bank and, for attackers,
// the attack and its warning.
std::vector<Kind> Kinds() {
  return {
      {.name = "Assassin_Walk",
       .type = EnemyType::WALK,
       .folder = "assassin_walk",
       .moveClip = "walk",
       .speed = 12,
       .step = "enemyWalkStep"},
      {.name = "Assassin_Run",
       .type = EnemyType::RUN,
       .folder = "assassin_run",
       .moveClip = "run",
       .speed = 14,
       .step = "enemyRun"},
      {.name = "Assassin_JumpAttack",
       .type = EnemyType::JUMP,
       .folder = "assassin_jumpattack",
       .moveClip = "walk",
       .speed = 12,
       .step = "enemyWalkStep",
       .takeoff = "enemyJump",
       .inAir = "enemyJump",
       .land = "bodyLand",
       .trigger = "JumpAttack",
       .attackClip = "jumpattack",
       .warning = "SlideWarning",
       .warningThreshold = 70,
       .distThreshold = 12},
      {.name = "Assassin_Dash",
       .type = EnemyType::DASH,
       .folder = "assassin_dash",
       .moveClip = "walk",
       .speed = 12,
       .step = "enemyWalkStep",
       .chargeStart = "enemyCharge",
       .charging = "enemyDash",
       .chargeEnd = "grassLand",
       .trigger = "ChargeAttack",
       .attackClip = "dash",
       .warning = "JumpWarning",
       .warningThreshold = 80,
       .distThreshold = 45,
       .chargeSpeed = -110},
      {.name = "Assassin_DoubleAttack",
       .type = EnemyType::DOUBLE_ATTACK,
       .folder = "assassin_doubleattack",
       .moveClip = "walk",
       .speed = 12,
       .step = "enemyWalkStep",
       .attack1 = "swordSlash1",
       .attack2 = "swordSlash2",
       .trigger = "DoubleAttack",
       .warning = "DoubleAttackWarning",
       .warningThreshold = 60,
       .distThreshold = 6},
      {.name = "Assassin_Spin",
       .type = EnemyType::SPIN,
       .folder = "assassin_spin",
       .moveClip = "spin",
       .speed = 13,
       .step = "enemyWalkStep",
       .spin = "enemySpin"},
      {.name = "Assassin_Citizen",
       .type = EnemyType::CITIZEN,
       .folder = "assassin_citizen",
       .moveClip = "walk",
       .speed = 10,
       .step = "citizenStep",
       .death = "citizenDeath"},
  };
}

json Event(float t, int sound) { return {{"t", t}, {"name", "PlaySound"}, {"int", sound}}; }

// The animation graph of a kind: its move loop, its attack and its death.
json Graph(const Kind& k) {
  using S = Enemy::SoundType;
  const json& t = tune::Section({"enemies", k.name.c_str()});
  const SpriteClipInfo* move = FindSpriteClip(k.name + "/" + k.moveClip);
  float moveLen = move ? move->length() : 0.5f;
  json g;
  g["name"] = k.name;
  g["parameters"] = json::array({{{"name", "Death"}, {"type", "trigger"}}});
  g["states"] = json::array({{{"name", "Move"}, {"clip", k.moveClip}}, {{"name", "Death"}, {"clip", "death"}}});
  g["defaultState"] = "Move";
  g["transitions"] = json::array({{{"from", "Any State"},
                                   {"to", "Death"},
                                   {"conditions", json::array({{{"param", "Death"}}})},
                                   {"canTransitionToSelf", false}}});
  json events = json::object();
  // The hit box's height and lift follow the pose: every clip holds the standing box
  // unless its kind's attack says otherwise (below).
  json tracks = json::object();
  const float standing = tune::Vec2(t, "colliderSize", {14.0f, 34.0f}).y;
  for (const std::string& clip :
       {k.moveClip, std::string("death"), std::string("attack"), std::string("attack1"), std::string("attack2"),
        std::string("jumpattack"), std::string("windup"), std::string("dash")})
    tracks[clip] = {{"hitHeight", json::array({{{"t", 0}, {"v", standing}}})},
                    {"hitY", json::array({{{"t", 0}, {"v", 0}}})}};
  if (k.type == EnemyType::SPIN)
    events[k.moveClip] = json::array({Event(0.0f, static_cast<int>(S::SPIN))});
  else
    events[k.moveClip] =
        json::array({Event(0.0f, static_cast<int>(S::STEP1)), Event(moveLen * 0.5f, static_cast<int>(S::STEP2))});
  auto addTrigger = [&](const std::string& name) { g["parameters"].push_back({{"name", name}, {"type", "trigger"}}); };
  auto addState = [&](const std::string& name, const std::string& clip) {
    g["states"].push_back({{"name", name}, {"clip", clip}});
  };
  auto on = [&](const std::string& from, const std::string& to, const std::string& param) {
    g["transitions"].push_back({{"from", from}, {"to", to}, {"conditions", json::array({{{"param", param}}})}});
  };
  auto after = [&](const std::string& from, const std::string& to) {
    g["transitions"].push_back({{"from", from}, {"to", to}, {"exitTime", 1}});
  };
  switch (k.type) {
    case EnemyType::JUMP: {
      // A crouch (the tell), then a leap forward over the ninja's head height: the clip is
      // stretched over both, and the hit box rises and falls with the drawn body, so a
      // slide passes under it and a standing or jumping ninja meets it.
      const SpriteClipInfo* jump = FindSpriteClip(k.name + "/jumpattack");
      const float len = jump ? jump->length() : 0.375f;
      const float windup = tune::Float(t, "windupSeconds", 0.3f), leap = tune::Float(t, "leapSeconds", 0.6f);
      const float height = tune::Float(t, "leapHeight", 22.0f);
      const float rate = len / (windup + leap);  // clip seconds per second of the attack
      addTrigger("JumpAttack");
      addState("JumpAttack", "jumpattack");
      g["states"].back()["speed"] = rate;
      on("Move", "JumpAttack", "JumpAttack");
      after("JumpAttack", "Move");
      events["jumpattack"] = json::array({Event(0.0f, static_cast<int>(S::JUMP_TAKEOFF)),
                                          Event((windup + leap * 0.4f) * rate, static_cast<int>(S::JUMP_SPIN_AIR)),
                                          Event(len, static_cast<int>(S::JUMP_LAND))});
      json arc = json::array({{{"t", 0}, {"v", 0}}, {{"t", windup * rate}, {"v", 0}}});
      constexpr int kArcKeys = 12;
      for (int i = 1; i <= kArcKeys; ++i) {
        const float u = static_cast<float>(i) / kArcKeys;
        arc.push_back({{"t", (windup + leap * u) * rate}, {"v", 4.0f * height * u * (1.0f - u)}});
      }
      tracks["jumpattack"]["y"] = arc;
      tracks["jumpattack"]["hitY"] = arc;
      break;
    }
    case EnemyType::DASH:
      addTrigger("PrepareCharge");
      addTrigger("ChargeAttack");
      addState("Windup", "windup");
      addState("Charge", "dash");
      on("Move", "Windup", "PrepareCharge");
      on("Windup", "Charge", "ChargeAttack");
      on("Move", "Charge", "ChargeAttack");
      events["windup"] = json::array({Event(0.0f, static_cast<int>(S::CHARGE_START))});
      events["dash"] = json::array({Event(0.0f, static_cast<int>(S::CHARGING))});
      // The rush is low: a jump clears it, a slide does not get under it.
      tracks["dash"]["hitHeight"] = json::array({{{"t", 0}, {"v", tune::Float(t, "rushHeight", 14.0f)}}});
      break;
    case EnemyType::DOUBLE_ATTACK:
      addTrigger("DoubleAttack");
      addState("Attack1", "attack1");
      addState("Attack2", "attack2");
      on("Move", "Attack1", "DoubleAttack");
      after("Attack1", "Attack2");
      after("Attack2", "Move");
      events["attack1"] = json::array({Event(0.0f, static_cast<int>(S::DOUBLE_ATTACK1))});
      events["attack2"] = json::array({Event(0.0f, static_cast<int>(S::DOUBLE_ATTACK2))});
      break;
    case EnemyType::WALK:
    case EnemyType::RUN:
      addTrigger("Attack");
      addState("Attack", "attack");
      on("Move", "Attack", "Attack");
      after("Attack", "Move");
      break;
    default: break;
  }
  g["events"] = events;
  g["tracks"] = tracks;
  return g;
}

void BuildEnemy(engine::SceneObject& o, const Kind& base) {
  const json& t = tune::Section({"enemies", base.name.c_str()});
  auto* box = o.AddComponent<engine::BoxCollider2D>();
  box->size = tune::Vec2(t, "colliderSize", {14.0f, 34.0f});
  box->offset = {0.0f, box->size.y * 0.5f};
  box->isTrigger = true;
  o.AddComponent<RecycleSceneObject>();
  auto* rb = o.AddComponent<engine::Rigidbody2D>();
  rb->bodyType = engine::RigidbodyType2D::Kinematic;
  rb->gravityScale = 0.0f;
  rb->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  auto* iv = o.AddComponent<InstantVelocity>();
  iv->defaultVelocity = {-tune::Float(t, "speed", base.speed), 0.0f};
  o.AddComponent<DestroyOffscreen>()->offset = tune::Float(t, "offscreenOffset", 16.0f);

  auto& e = engine::Engine::Get();
  // The sensor's marker point comes first: the double striker is measured from it.
  engine::SceneObject* center = e.CreateObject("CenterPos", &o);
  center->transform.localPosition = {-4.0f, 20.0f, 0.0f};
  engine::SceneObject* art = e.CreateObject("Sprite", &o);
  const SpriteClipInfo* move = FindSpriteClip(base.name + "/" + base.moveClip);
  SpriteSetup setup;
  setup.sprite = move && !move->frames.empty() ? move->frames[0] : std::string();
  setup.sortingOrder = 10;
  engine::SpriteRenderer* sprite = AddSprite(*art, setup);
  engine::Animator* anim = AddSpriteAnimator(*art, *sprite, BuildSpriteController(base.name, Graph(base)));
  auto boxRef = box->ref<engine::BoxCollider2D>();
  anim->BindFloat("hitHeight", [boxRef](float h) {
    if (auto* b = boxRef.get()) {
      const float lift = b->offset.y - b->size.y * 0.5f;
      b->size.y = h;
      b->offset.y = lift + h * 0.5f;
    }
  });
  anim->BindFloat("hitY", [boxRef](float y) {
    if (auto* b = boxRef.get()) b->offset.y = y + b->size.y * 0.5f;
  });

  auto* enemy = o.AddComponent<Enemy>();
  enemy->type = base.type;
  enemy->StopAttackDist = tune::Float(t, "stopAttackDist", 2.0f);
  enemy->isAttackable = tune::Bool(t, "isAttackable", true);
  enemy->centerPos = center->ref();
  {
    using S = Enemy::SoundType;
    const std::pair<S, const std::string*> sounds[] = {{S::STEP1, &base.step},
                                                       {S::STEP2, &base.step},
                                                       {S::SPIN, &base.spin},
                                                       {S::DOUBLE_ATTACK1, &base.attack1},
                                                       {S::DOUBLE_ATTACK2, &base.attack2},
                                                       {S::JUMP_TAKEOFF, &base.takeoff},
                                                       {S::JUMP_SPIN_AIR, &base.inAir},
                                                       {S::JUMP_LAND, &base.land},
                                                       {S::CHARGE_START, &base.chargeStart},
                                                       {S::CHARGING, &base.charging},
                                                       {S::CHARGE_END, &base.chargeEnd},
                                                       {S::DEATH, &base.death}};
    for (auto& [type, name] : sounds) enemy->Clip(type) = SoundClips::Get(*name);
  }
  // The clips live on the sprite's animator; their sound calls go to the enemy.
  auto enemyRef = enemy->ref<Enemy>();
  for (const char* op : {"PlaySound", "PlayClipAtPoint"})
    anim->BindEvent(op, [enemyRef, name = std::string(op)](const engine::AnimationEventArg& arg) {
      if (auto* en = enemyRef.get()) en->OnAnimationEvent(name, arg);
    });

  if (base.trigger.empty()) return;
  auto* ai = o.AddComponent<JumpAttack_AI>();
  ai->triggerName = base.trigger;
  ai->warningThreshold = tune::Float(t, "warningThreshold", base.warningThreshold);
  ai->distThreshold = tune::Float(t, "distThreshold", base.distThreshold);
  ai->warningEnabled = tune::Bool(t, "warningEnabled", true);
  ai->chargeAttackSpeed = tune::Float(t, "chargeSpeed", base.chargeSpeed != 0 ? base.chargeSpeed : -500.0f);
  ai->warningObj = e.FindTemplate(WorldTemplatePath(tune::String(t, "warning", base.warning)));
  // The attack lasts its clips: both strikes for the double striker.
  float attack = 0.0f;
  if (base.type == EnemyType::DOUBLE_ATTACK) {
    for (const char* c : {"/attack1", "/attack2"})
      if (auto* clip = FindSpriteClip(base.name + c)) attack += clip->length();
  } else if (auto* clip = FindSpriteClip(base.name + "/" + base.attackClip)) {
    attack = clip->length();
  }
  ai->jumpAttackAnimation = tune::Float(t, "attackSeconds", attack > 0.0f ? attack : 0.5f);
  ai->leapSpeed = tune::Float(t, "leapSpeed", 0.0f);
  if (ai->leapSpeed != 0.0f) {
    ai->windupSeconds = tune::Float(t, "windupSeconds", 0.3f);
    ai->jumpAttackAnimation = ai->windupSeconds + tune::Float(t, "leapSeconds", 0.6f);
  }
}

}  // namespace

const std::vector<std::string>& EnemyTemplateNames() {
  static const std::vector<std::string> names = {"Assassin_Walk",   "Assassin_Run",          "Assassin_JumpAttack",
                                                 "Assassin_Dash",   "Assassin_DoubleAttack", "Assassin_Spin",
                                                 "Assassin_Citizen"};
  return names;
}

std::string EnemyTemplatePath(const std::string& name) { return "Prefabs/Enemies/" + name; }

void RegisterEnemyTemplates(engine::Engine& engine) {
  int layer = engine::Physics2D::NameToLayer("Enemy");
  for (const Kind& kind : Kinds())
    engine.RegisterTemplate(EnemyTemplatePath(kind.name),
                            std::make_shared<engine::Template>(
                                kind.name, [kind](engine::SceneObject& o) { BuildEnemy(o, kind); }, "Enemy", layer));
}

}  // namespace zanshin
