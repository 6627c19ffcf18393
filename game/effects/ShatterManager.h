#pragma once
// The screen shatter's entry point on the game screen:
//   Shatter(position)    breaks the screen at a world position: the picture of the
//                        screen is taken, the previous shatter goes at once and a new
//                        one is made from ShatterTemplate (a ShatterSpawner)
//   SetColorGrading(on)  the slow-motion colour grading on or off
// Reached as Manager<ShatterManager>() (game/util/Manager.h); it goes with its screen.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PostEffects.h"

namespace engine {
class RenderTexture;
class Template;
}  // namespace engine

namespace zanshin {

class ShatterSpawner;

class ShatterManager : public engine::Component {
 public:
  const engine::Template* ShatterTemplate = nullptr;     // carries a ShatterSpawner
  std::shared_ptr<engine::RenderTexture> renderTexture;  // the picture to break; screen-sized unless set
  engine::PostEffects* profile = nullptr;                // the screen's stack unless the scene sets one
  engine::Ref<engine::SceneObject> lastShatter;
  engine::PostEffects::ColorGrading* colorEffect = nullptr;
  int32_t numShatters = 0;              // shatters so far on this screen
  glm::vec3 lastShatterPosition{0.0f};  // world position of the last impact
  bool isColorGradingOn = false;

  void Awake() override;
  void OnDestroy() override;
  // Eases the grading in and out with reduced flashes.
  void Update() override;

  void Shatter(glm::vec3 position);
  void SetColorGrading(bool on);

  // The spawner of the current shatter while it runs, else nullptr.
  ShatterSpawner* currentSpawner() const;
  int liveShards() const;

  std::string_view StateKey() const override { return "ShatterManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  glm::vec2 lastOrigin_{0.0f};

 private:
  bool gradingWanted_ = false;
  float sinceFlash_ = 1e9f;    // real seconds since the last flash began
  float sinceShatter_ = 1e9f;  // and since the last break
};

}  // namespace zanshin
