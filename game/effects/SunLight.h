#pragma once
// The sun's light: sweeps about its x axis in step with the sky disc. Its strength is
// how much it faces the scene (cos of the sweep), which fades the warm glow it lights
// and dims the scenery it shades towards each one's night tint.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace zanshin {

class SunLight : public engine::Component {
 public:
  struct Shade {
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Color night;  // its colour with the light out; alpha is the sprite's own
  };

  float rotationX = 0.0f;  // degrees about the light's x axis
  float maxAlpha = 1.0f;   // the glow's opacity when the light faces the scene
  std::vector<Shade> shaded;
  // Objects of this tag come and go (pooled clouds): shaded by their own sprite.
  std::string shadedTag;
  engine::Color shadedTagNight = engine::Color::White();

  void Update() override;
  // 1 facing the scene, 0 from a quarter turn on (the light is behind the world).
  float intensity() const;
  // `night` lit by the light: white at full light, `night` with the light out.
  static engine::Color Lit(engine::Color night, float light, float alpha);
};

}  // namespace zanshin
