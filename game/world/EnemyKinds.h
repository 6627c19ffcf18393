#pragma once
// The enemy kinds: one row each, read from assets/tuning/enemies.json. A kind's
// type number is its row's place; everything the game does differently for a kind
// comes from its row's fields (and its attack behaviour, for the little code an
// attack truly needs), never from its name.
//
//   EnemyKinds::All()              every row, in type order
//   EnemyKinds::Of(type)           the row of a type number, or nullptr
//   EnemyKinds::Named(name)        the row of a template name ("Assassin_Walk"), or nullptr
//   EnemyKinds::Load(tuning)       replaces the rows (tests load a tuning of their own)
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "game/shared/EnemyType.h"

namespace zanshin {

struct EnemyKind {
  // What its attack needs of the code: none, a plain blow at contact, a leap, a
  // charge (a wind-up at its warning, then a rush), two strikes measured from its
  // marker point.
  enum class Attack { None, Strike, Jump, Charge, Double };
  // What it does once it is past the ninja: nothing, the dodge message, the saved message.
  enum class OnPass { Nothing, Dodge, Save };
  // How the ring shrinks over it: with the distance, along the cosine, or one drawn per ring.
  enum class RingCurve { Linear, Cosine, Random };

  EnemyType type{};
  std::string name;      // template, sprite owner and tier-list name
  std::string typeName;  // the state dump's name ("WALK")
  std::string art;       // the owner of its clips in the sprite manifest (its name by default)
  std::string moveClip = "walk";
  float speed = 12.0f;  // world units a second, leftwards
  float stopAttackDist = 2.0f;
  float offscreenOffset = 16.0f;
  float colliderWidth = 14.0f, colliderHeight = 34.0f;
  bool isAttackable = true;
  struct Sounds {
    std::string step, spin, attack1, attack2, takeoff, inAir, land, chargeStart, charging, chargeEnd, death;
  } sounds;

  Attack attack = Attack::None;
  std::string warning;  // warning template; empty: it gives none
  float warningThreshold = 0.0f, distThreshold = 0.0f;
  float chargeSpeed = -500.0f;
  bool warningEnabled = true;
  float attackSeconds = 0.0f;  // 0: as long as its attack clips
  // A leaper's attack: a crouch (the tell) of windupSeconds, then a leap of leapSeconds at
  // leapSpeed (0: it leaps on the spot), its hit box rising leapHeight with the drawn arc.
  float windupSeconds = 0.0f, leapSeconds = 0.0f, leapSpeed = 0.0f, leapHeight = 0.0f;
  // A charger's rush keeps its hit box this tall (0: its standing height): low, to be jumped.
  float rushHeight = 0.0f;
  // The move that beats its attack once warned ("jump", "slide"); empty: strike it.
  std::string answer;
  std::string hint;  // the assist hint: "attack", "slide", "jump", "noAttack"
  RingCurve ringCurve = RingCurve::Linear;
  std::string killStatistic, passStatistic;  // statistics keys
  OnPass onPass = OnPass::Nothing;
  int passSeconds = 0;
  std::string plate;      // the equipment slot whose plate blocks its blow; empty: none
  std::string bannedBy;   // the item id whose effect keeps it out of the tiers
  bool innocent = false;  // a passer-by
  std::string spawnRule;  // "spaced", "jumpCount", "dashCount" or none

  // An attacker with a warning and an attack of its own (JumpAttack_AI).
  bool HasAttackAI() const { return attack == Attack::Jump || attack == Attack::Charge || attack == Attack::Double; }
  // Its attack ends (JumpAttack_AI.Stop()) when it leaves the screen or kills the ninja.
  bool StopsAttackWhenDone() const { return attack == Attack::Jump || attack == Attack::Double; }
  // The sensor measures it from its marker point and sits on its box.
  bool MeasuredFromMarker() const { return attack == Attack::Double; }
};

class EnemyKinds {
 public:
  static const std::vector<EnemyKind>& All();
  static const EnemyKind* Of(EnemyType type);
  static const EnemyKind* Named(std::string_view name);
  // The kind whose warning template is `warning`, the first in type order; nullptr for none.
  static const EnemyKind* Warned(std::string_view warning);
  // The tags the warnings' templates carry (world.json's warnings), each once, in
  // the rows' order: what is stopped, frozen or looked for when warnings are.
  static const std::vector<std::string>& WarningTags();
  // Replaces the rows with those of `tuning` ({"kinds": [...]}); a row without a name
  // is left out with a warning. Later rows keep their place numbers.
  static void Load(const nlohmann::json& tuning);
  // Reads assets/tuning/enemies.json again (after a test's Load).
  static void Reload();
};

}  // namespace zanshin
