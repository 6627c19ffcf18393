#pragma once
// Floating texts for grades and bonuses.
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
};

}  // namespace zanshin
