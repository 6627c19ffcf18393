#pragma once
// The front door for floating texts (grades, dodges, saves) at a world position.
#include <glm/vec3.hpp>

#include <string>

#include "engine/core/Ref.h"
#include "game/shared/PassOutcome.h"
#include "game/shared/StrikeOutcome.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace zanshin {

class DamageText;

class DamageTextController {
 public:
  static inline engine::Ref<engine::SceneObject> canvas;
  static inline const engine::Template* popupTextParent = nullptr;
  static inline const DamageText* popupText = nullptr;
  // Half the spread of the random offset, in world units, so texts at one place
  // do not sit exactly on top of each other.
  static inline float offsetRange = 0.25f;

  // Finds the canvas and the template; before any text is made.
  static void Initialize();
  static bool initialized();
  static const engine::Template* damageTextTemplate() { return popupTextParent; }

  // The number as decimal text.
  static DamageText* CreateDamageText(int val, const glm::vec3& location);
  static DamageText* CreateDamageText(const std::string& val, const glm::vec3& location);
  // Shows `msg`; `val` (the event's points) is not shown.
  static DamageText* CreateDamageText(const std::string& msg, int val, const glm::vec3& location);
  // A judged strike's floating grade (and its log line); nothing for an absorbed disgrace.
  static void TakeStrike(const StrikeOutcome& outcome);
  // A pass's floating "Dodged" / "Saved", at the moment the enemy is past the ninja.
  static void TakePass(const PassOutcome& outcome);
};

}  // namespace zanshin
