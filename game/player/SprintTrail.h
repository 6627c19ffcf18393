#pragma once
// The fading trail behind the sprinting player: a world-space line whose first point is
// the object's own position and whose older points drift away and expire.
//   AddPoint(p)    insert p as the newest point and note the game time it was made
//   RemovePoint()  drop the oldest point and its time
#include <glm/vec3.hpp>

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace zanshin {

class SprintTrail : public engine::Component {
 public:
  float lifetime = 2.0f;               // seconds of game time a point lives
  float minimumVertexDistance = 0.1f;  // how far the object moves before a new point
  glm::vec3 velocity{24.0f, 0.0f, 0.0f};  // drift of the points, subtracted each frame
  engine::Ref<engine::LineRenderer> line;
  // Index 0 is the object's position, then the newest to the oldest point.
  std::vector<glm::vec3> points;
  // Creation times of points 1 onwards, oldest first.
  std::deque<double> spawnTimes;

  void Awake() override;
  void LateUpdate() override;
  void AddPoint(const glm::vec3& position);
  void RemovePoint();

  std::string_view StateKey() const override { return "SprintTrail"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
