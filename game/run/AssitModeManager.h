#pragma once
// The assist level's hint panel: for the enemy nearest in range it shows whether to
// attack it, slide under it, jump over it or leave it alone.
//
//   SetMessages(jump, slide, attack, noAttack)   show or hide the four hints
//   Init()                                       hide them all and forget the enemy
//   HintFor(type, ...)                           the hint a kind of enemy asks for
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/EnemyType.h"

namespace engine {
class SceneObject;
}

namespace zanshin {

class Enemy;

class AssitModeManager : public engine::Component {
 public:
  enum class Hint { None, Jump, Slide, Attack, NoAttack };

  static inline AssitModeManager* instance = nullptr;
  engine::Ref<engine::SceneObject> jumpMsg, slideMsg, attackMsg, noAttackMsg;
  engine::Ref<Enemy> enemy;

  void Awake() override;
  void Start() override { Init(); }
  void Update() override;
  void OnDisable() override { Init(); }
  void OnDestroy() override;

  void SetMessages(bool jump, bool slide, bool attack, bool noAttack);
  void Init();
  // What a kind of enemy asks for; None for a value outside the enumeration.
  static Hint HintFor(EnemyType type);
  // The hint shown now (None when all are hidden).
  Hint Shown() const;

  std::string_view StateKey() const override { return "AssitModeManager"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
