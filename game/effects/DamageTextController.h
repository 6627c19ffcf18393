#pragma once
// Floating texts for grades and bonuses.
#include <glm/vec3.hpp>

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace zanshin {

class DamageTextController {
 public:
  // Finds the canvas and the template; before any text is made.
  static void Initialize();
  static bool initialized();
  static const engine::Template* damageTextTemplate();
  // Shows `msg` over `place`; `val` (the points of the event) is not shown.
  static void CreateDamageText(const std::string& msg, int val, const glm::vec3& place);
};

}  // namespace zanshin
