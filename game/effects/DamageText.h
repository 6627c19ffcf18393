#pragma once
// One floating word: plays its animation once, then goes back to the pool. It stands at
// a world point on the screen canvas and follows the view (shake included).
#include <glm/vec3.hpp>

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace zanshin {

class DamageText : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> damageText;
  // A dark copy of the word under it, so it reads against the bright horizon.
  engine::Ref<engine::Text> shadow;
  float shadowAlpha = 0.8f;
  // The perfect kill's word: this many times the plain size, this much higher.
  float perfectScale = 1.7f, perfectLift = 10.0f;

  // Where the word stands in the world, and how far its animation has lifted it.
  glm::vec3 worldPosition{0.0f};
  float rise = 0.0f;
  // World units above the place the word is shown at (over the head, not the feet).
  float lift = 0.0f;
  // Seconds until this copy goes back to the pool, as scheduled when it was enabled.
  float lifetime = 0.0f;

 private:
  // The plain look, taken from the template the first time a word is set.
  float baseFontSize = 0.0f, plainShadowAlpha = 0.8f, plainLift = 0.0f;
  bool plainTaken_ = false, plainColorTaken_ = false;
  engine::Color plainColor;

 public:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  void SetText(const std::string& text);
  void SetColor(const std::string& msg);
  // The word's size, lift and colour by its kind: the perfect kill's is the large one.
  void SetStyle(const std::string& msg);
  void SetWorldPosition(const glm::vec3& p);

 private:
  void Place();
};

}  // namespace zanshin
