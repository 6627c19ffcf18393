#pragma once
// Releases copies of its templates (clouds, time orbs) every few seconds while active.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}

namespace zanshin {

class Spawner : public engine::Component {
 public:
  std::vector<const engine::Template*> templates;
  float delay = 2.0f;
  bool isActive = true;
  glm::vec2 delayRange{1.0f, 2.0f};
  float tigerSenseMult = 1.0f;
  glm::vec2 cloudRandomRange{0.0f, 0.0f};
  engine::Ref<engine::SceneObject> mainCam;
  glm::vec3 position{1.0f, 0.5f, 0.0f};
  float positionOffset = 1.0f;
  engine::Ref<engine::SceneObject> spawnObj;
  glm::vec3 spawnPos{0.0f};
  int resetCount = 0;  // runs this spawner was placed for

  void Start() override;
  // Places the spawner for a new run (a placement, not a restart: the wait goes on).
  void ResetSpawner();
  void ResetDelay();
  engine::Routine spawnObjGenerator();

  std::string_view StateKey() const override { return stateKey_; }
  void WriteState(nlohmann::json& out) const override;

 private:
  std::string stateKey_;
};

}  // namespace zanshin
