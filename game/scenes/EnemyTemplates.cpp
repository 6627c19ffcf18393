/*
 * Turns each named entry of EnemyKinds::All() into an engine template. When a template is built,
 * BuildEnemy puts together the hit box, body, sprite, animator and Enemy, and adds a JumpAttack_AI
 * to the kinds that need one. Graph describes the kind's animation as JSON: its events come back
 * to the Enemy as sound calls, and its hit tracks reshape the collider through the bindings made
 * in BuildEnemy. Trigger, clip and track names are plain strings shared between these functions,
 * so a rename must be made in each place.
 */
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
#include "game/world/EnemyKinds.h"
#include "game/world/InstantVelocity.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/SoundClips.h"

namespace zanshin {

namespace {

using nlohmann::json;

using Kind = EnemyKind;

// One sound call at t, in clip seconds. The name must be one that BuildEnemy binds, and the int
// carries an Enemy::SoundType.
json Event(float t, int sound) { return {{"t", t}, {"name", "PlaySound"}, {"int", sound}}; }

// The animation graph of a kind: its move loop, its attack and its death.
json Graph(const Kind& k) {
  using S = Enemy::SoundType;
  const SpriteClipInfo* move = FindSpriteClip(k.art + "/" + k.moveClip);
  // The fallback length only serves to place the second step: half of 0.5 puts it at 0.25.
  float moveLen = move ? move->length() : 0.5f;
  using A = EnemyKind::Attack;
  json g;
  g["name"] = k.name;
  g["parameters"] = json::array({{{"name", "Death"}, {"type", "trigger"}}});
  g["states"] = json::array({{{"name", "Move"}, {"clip", k.moveClip}}, {{"name", "Death"}, {"clip", "death"}}});
  g["defaultState"] = "Move";
  // Death can cut into whatever is playing. Barring the transition to itself keeps a second
  // trigger from restarting the clip, and no transition leads back out.
  g["transitions"] = json::array({{{"from", "Any State"},
                                   {"to", "Death"},
                                   {"conditions", json::array({{{"param", "Death"}}})},
                                   {"canTransitionToSelf", false}}});
  json events = json::object();
  // The hit box's height and lift follow the pose: every clip holds the standing box
  // unless its kind's attack says otherwise (below).
  json tracks = json::object();
  // Clips the kind never plays get tracks as well. The move and death clips need theirs so that
  // the box goes back to its standing shape after a leap or a low rush.
  for (const std::string& clip :
       {k.moveClip, std::string("death"), std::string("attack"), std::string("attack1"), std::string("attack2"),
        std::string("jumpattack"), std::string("windup"), std::string("dash")})
    tracks[clip] = {{"hitHeight", json::array({{{"t", 0}, {"v", k.colliderHeight}}})},
                    {"hitY", json::array({{{"t", 0}, {"v", 0}}})}};
  // A kind with a spin sound spins as it moves; the others step.
  if (!k.sounds.spin.empty())
    events[k.moveClip] = json::array({Event(0.0f, static_cast<int>(S::SPIN))});
  else
    events[k.moveClip] =
        json::array({Event(0.0f, static_cast<int>(S::STEP1)), Event(moveLen * 0.5f, static_cast<int>(S::STEP2))});
  auto addTrigger = [&](const std::string& name) { g["parameters"].push_back({{"name", name}, {"type", "trigger"}}); };
  auto addState = [&](const std::string& name, const std::string& clip) {
    g["states"].push_back({{"name", name}, {"clip", clip}});
  };
  // Leaves a state as soon as the trigger is set, without waiting for the clip to end.
  auto on = [&](const std::string& from, const std::string& to, const std::string& param) {
    g["transitions"].push_back({{"from", from}, {"to", to}, {"conditions", json::array({{{"param", param}}})}});
  };
  // Leaves a state by time alone, with no trigger, once its clip has played through.
  auto after = [&](const std::string& from, const std::string& to) {
    g["transitions"].push_back({{"from", from}, {"to", to}, {"exitTime", 1}});
  };
  switch (k.attack) {
    case A::Jump: {
      // A crouch (the tell), then a leap forward over the ninja's head height: the clip is
      // stretched over both, and the hit box rises and falls with the drawn body, so a
      // slide passes under it and a standing or jumping ninja meets it.
      const SpriteClipInfo* jump = FindSpriteClip(k.art + "/jumpattack");
      const float len = jump ? jump->length() : 0.375f;
      // Without a tuned leap time the leap takes what the clip has left after the windup. The two
      // then add up to len, and the rate below comes out as 1.
      const float windup = k.windupSeconds, leap = k.leapSeconds > 0.0f ? k.leapSeconds : len - windup;
      const float height = k.leapHeight > 0.0f ? k.leapHeight : 14.0f;
      // A clip of 0.375 s spread over a windup of 0.3 s and a leap of 0.45 s gives 0.375 / 0.75 =
      // 0.5, so it plays at half speed.
      const float rate = windup + leap > 0.0f ? len / (windup + leap) : 1.0f;  // clip seconds a second
      addTrigger("JumpAttack");
      addState("JumpAttack", "jumpattack");
      g["states"].back()["speed"] = rate;
      on("Move", "JumpAttack", "JumpAttack");
      after("JumpAttack", "Move");
      // Event times are in clip seconds, so real times are multiplied by the rate. With the
      // numbers above, the spin sounds at (0.3 + 0.18) x 0.5 = 0.24 and the landing at the clip's
      // end, 0.375.
      events["jumpattack"] = json::array({Event(0.0f, static_cast<int>(S::JUMP_TAKEOFF)),
                                          Event((windup + leap * 0.4f) * rate, static_cast<int>(S::JUMP_SPIN_AIR)),
                                          Event(len, static_cast<int>(S::JUMP_LAND))});
      // Two keys at zero hold the body on the ground until the windup is over; with only the
      // first, it would start to rise during the crouch.
      json arc = json::array({{{"t", 0}, {"v", 0}}, {{"t", windup * rate}, {"v", 0}}});
      constexpr int kArcKeys = 12;
      for (int i = 1; i <= kArcKeys; ++i) {
        const float u = static_cast<float>(i) / kArcKeys;
        // A parabola over the leap, zero at both ends and highest in the middle. For a height of
        // 14, key 3 (u = 0.25) gives 10.5, key 6 gives 14 and key 12 is back at 0.
        arc.push_back({{"t", (windup + leap * u) * rate}, {"v", 4.0f * height * u * (1.0f - u)}});
      }
      tracks["jumpattack"]["y"] = arc;
      // Replaces the flat hitY track set above with the curve used for y, so the box and the
      // drawing cannot drift apart.
      tracks["jumpattack"]["hitY"] = arc;
      break;
    }
    case A::Charge:
      addTrigger("PrepareCharge");
      addTrigger("ChargeAttack");
      addState("Windup", "windup");
      addState("Charge", "dash");
      on("Move", "Windup", "PrepareCharge");
      on("Windup", "Charge", "ChargeAttack");
      // ChargeAttack also works straight from Move, so the rush does not depend on PrepareCharge
      // having come first. Once in Charge, only Death leads out.
      on("Move", "Charge", "ChargeAttack");
      events["windup"] = json::array({Event(0.0f, static_cast<int>(S::CHARGE_START))});
      events["dash"] = json::array({Event(0.0f, static_cast<int>(S::CHARGING))});
      // The rush is low: a jump clears it, a slide does not get under it.
      if (k.rushHeight > 0.0f) tracks["dash"]["hitHeight"] = json::array({{{"t", 0}, {"v", k.rushHeight}}});
      break;
    // One trigger plays both strikes: the second follows the first by time, then the kind goes
    // back to moving.
    case A::Double:
      addTrigger("DoubleAttack");
      addState("Attack1", "attack1");
      addState("Attack2", "attack2");
      on("Move", "Attack1", "DoubleAttack");
      after("Attack1", "Attack2");
      after("Attack2", "Move");
      events["attack1"] = json::array({Event(0.0f, static_cast<int>(S::DOUBLE_ATTACK1))});
      events["attack2"] = json::array({Event(0.0f, static_cast<int>(S::DOUBLE_ATTACK2))});
      break;
    case A::Strike:
      addTrigger("Attack");
      addState("Attack", "attack");
      on("Move", "Attack", "Attack");
      after("Attack", "Move");
      break;
    case A::None: break;
  }
  g["events"] = events;
  g["tracks"] = tracks;
  return g;
}

// The trigger and clip of each attack behaviour.
struct AttackMoves {
  const char* trigger;
  const char* clip;
};
// These triggers must match the ones Graph declares for the same attack.
AttackMoves MovesOf(EnemyKind::Attack a) {
  switch (a) {
    case EnemyKind::Attack::Jump: return {"JumpAttack", "jumpattack"};
    case EnemyKind::Attack::Charge: return {"ChargeAttack", "dash"};
    // The clip is left empty because two clips make up this attack; BuildEnemy adds up their
    // lengths itself.
    case EnemyKind::Attack::Double: return {"DoubleAttack", ""};
    // Empty strings rather than null, since BuildEnemy appends the clip name to a path.
    default: return {"", ""};
  }
}

void BuildEnemy(engine::SceneObject& o, const Kind& base) {
  auto* box = o.AddComponent<engine::BoxCollider2D>();
  box->size = {base.colliderWidth, base.colliderHeight};
  // Half the height up, so the box stands on the object's origin and the origin marks the feet.
  box->offset = {0.0f, box->size.y * 0.5f};
  box->isTrigger = true;
  o.AddComponent<RecycleSceneObject>();
  auto* rb = o.AddComponent<engine::Rigidbody2D>();
  // A kinematic body is not moved by gravity or collisions; its motion comes from the velocity set
  // below, to the left at the kind's speed.
  rb->bodyType = engine::RigidbodyType2D::Kinematic;
  rb->gravityScale = 0.0f;
  rb->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  auto* iv = o.AddComponent<InstantVelocity>();
  iv->defaultVelocity = {-base.speed, 0.0f};
  o.AddComponent<DestroyOffscreen>()->offset = base.offscreenOffset;

  auto& e = engine::Engine::Get();
  // The sensor's marker point comes first: the double striker is measured from it.
  engine::SceneObject* center = e.CreateObject("CenterPos", &o);
  center->transform.localPosition = {-4.0f, 20.0f, 0.0f};
  engine::SceneObject* art = e.CreateObject("Sprite", &o);
  const SpriteClipInfo* move = FindSpriteClip(base.art + "/" + base.moveClip);
  SpriteSetup setup;
  // Shows the move clip's first frame from the start, or an empty sprite name when the clip is
  // missing or has no frames.
  setup.sprite = move && !move->frames.empty() ? move->frames[0] : std::string();
  setup.sortingOrder = 10;
  engine::SpriteRenderer* sprite = AddSprite(*art, setup);
  engine::Animator* anim = AddSpriteAnimator(*art, *sprite, BuildSpriteController(base.art, Graph(base)));
  auto boxRef = box->ref<engine::BoxCollider2D>();
  // Changes the height while the bottom edge stays put. A box 30 high with its offset at 29 has
  // its bottom at 14; at a height of 12 the offset becomes 14 + 6 = 20.
  anim->BindFloat("hitHeight", [boxRef](float h) {
    if (auto* b = boxRef.get()) {
      const float lift = b->offset.y - b->size.y * 0.5f;
      b->size.y = h;
      b->offset.y = lift + h * 0.5f;
    }
  });
  // Puts the bottom edge at y for the current height. Since each binding keeps what the other one
  // sets, the two can run in either order within a frame.
  anim->BindFloat("hitY", [boxRef](float y) {
    if (auto* b = boxRef.get()) b->offset.y = y + b->size.y * 0.5f;
  });

  auto* enemy = o.AddComponent<Enemy>();
  enemy->type = base.type;
  enemy->StopAttackDist = base.stopAttackDist;
  enemy->isAttackable = base.isAttackable;
  enemy->centerPos = center->ref();
  {
    using S = Enemy::SoundType;
    const EnemyKind::Sounds& k = base.sounds;
    // Both step types take the same sound; the other types each have their own entry in the kind's
    // sounds.
    const std::pair<S, const std::string*> sounds[] = {{S::STEP1, &k.step},
                                                       {S::STEP2, &k.step},
                                                       {S::SPIN, &k.spin},
                                                       {S::DOUBLE_ATTACK1, &k.attack1},
                                                       {S::DOUBLE_ATTACK2, &k.attack2},
                                                       {S::JUMP_TAKEOFF, &k.takeoff},
                                                       {S::JUMP_SPIN_AIR, &k.inAir},
                                                       {S::JUMP_LAND, &k.land},
                                                       {S::CHARGE_START, &k.chargeStart},
                                                       {S::CHARGING, &k.charging},
                                                       {S::CHARGE_END, &k.chargeEnd},
                                                       {S::DEATH, &k.death}};
    for (auto& [type, name] : sounds) enemy->Clip(type) = SoundClips::Get(*name);
  }
  // The clips live on the sprite's animator; their sound calls go to the enemy.
  auto enemyRef = enemy->ref<Enemy>();
  for (const char* op : {"PlaySound", "PlayClipAtPoint"})
    anim->BindEvent(op, [enemyRef, name = std::string(op)](const engine::AnimationEventArg& arg) {
      if (auto* en = enemyRef.get()) en->OnAnimationEvent(name, arg);
    });

  // Kinds without an attack AI are complete here, so anything every enemy needs must be set up
  // above this line.
  if (!base.HasAttackAI()) return;
  const AttackMoves moves = MovesOf(base.attack);
  auto* ai = o.AddComponent<JumpAttack_AI>();
  ai->triggerName = moves.trigger;
  ai->warningThreshold = base.warningThreshold;
  ai->distThreshold = base.distThreshold;
  ai->warningEnabled = base.warningEnabled;
  ai->chargeAttackSpeed = base.chargeSpeed;
  // Looked up each time an enemy is built, not when its template is registered, so the warning's
  // template has to be registered by then.
  ai->warningObj = e.FindTemplate(WorldTemplatePath(base.warning));
  // The attack lasts its clips: both strikes for the double striker.
  float attack = 0.0f;
  if (base.attack == EnemyKind::Attack::Double) {
    for (const char* c : {"/attack1", "/attack2"})
      if (auto* clip = FindSpriteClip(base.art + c)) attack += clip->length();
  } else if (auto* clip = FindSpriteClip(base.art + "/" + moves.clip)) {
    attack = clip->length();
  }
  // A tuned time wins, then the measured clip length, then 0.5 s when no clip was found. A double
  // striker with clips of 0.3 and 0.4 s gets 0.7.
  ai->jumpAttackAnimation = base.attackSeconds > 0.0f ? base.attackSeconds : (attack > 0.0f ? attack : 0.5f);
  ai->leapSpeed = base.leapSpeed;
  // Must come after the line above, whose value it replaces. A leaping kind's clip is stretched,
  // so its own length is not the attack's: a windup of 0.3 s and a leap of 0.45 s make 0.75 s.
  if (base.leapSpeed != 0.0f) {
    ai->windupSeconds = base.windupSeconds;
    ai->jumpAttackAnimation = base.windupSeconds + base.leapSeconds;
  }
}

}  // namespace

const std::vector<std::string>& EnemyTemplateNames() {
  // One list shared by all callers and refilled on each call. The reference stays valid, but
  // iterators and element references from an earlier call do not, so copy the names to keep them.
  static std::vector<std::string> names;
  names.clear();
  for (const EnemyKind& k : EnemyKinds::All())
    if (!k.name.empty()) names.push_back(k.name);
  return names;
}

// Registration builds its paths here too, so a lookup through this function finds the same key.
std::string EnemyTemplatePath(const std::string& name) { return "Prefabs/Enemies/" + name; }

void RegisterEnemyTemplates(engine::Engine& engine) {
  int layer = engine::Physics2D::NameToLayer("Enemy");
  // Skips unnamed kinds just as EnemyTemplateNames does, so each listed name has a template. The
  // lambda holds its own copy of the kind, and later changes to the table do not reach templates
  // already registered.
  for (const Kind& kind : EnemyKinds::All())
    if (!kind.name.empty())
      engine.RegisterTemplate(EnemyTemplatePath(kind.name),
                              std::make_shared<engine::Template>(
                                  kind.name, [kind](engine::SceneObject& o) { BuildEnemy(o, kind); }, "Enemy", layer));
}

}  // namespace zanshin
