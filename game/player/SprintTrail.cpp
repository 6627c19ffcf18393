#include "game/player/SprintTrail.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace zanshin {

namespace {
bool IsPositiveZero(float v) { return v == 0.0f && !std::signbit(v); }
}  // namespace

void SprintTrail::Awake() {
  auto* lr = GetComponent<engine::LineRenderer>();
  if (!lr) lr = gameObject().AddComponent<engine::LineRenderer>();
  lr->useWorldSpace = true;
  line = lr->ref<engine::LineRenderer>();
  points = {transform().position()};
  spawnTimes.clear();
  lr->positions = points;
}

// Runs after the frame's moves so that point 0 is where the object ends the frame.
void SprintTrail::LateUpdate() {
  const double now = engine::Time::time();
  while (!spawnTimes.empty() && spawnTimes.front() + lifetime < now) RemovePoint();

  const glm::vec3 drift = velocity * engine::Time::deltaTime();
  // Subtracting +0 leaves every value as it was (even -0 and NaN), so a frozen world
  // skips the walk; a -0 component would turn -0 points into +0 and still walks.
  const bool still = IsPositiveZero(drift.x) && IsPositiveZero(drift.y) && IsPositiveZero(drift.z);
  if (!still) {
    for (size_t i = 1; i < points.size(); ++i) {
      glm::vec3& p = points[i];
      p.x -= drift.x;
      p.y -= drift.y;
      p.z -= drift.z;
    }
  }

  const glm::vec3 here = transform().position();
  if (points.size() < 2 || glm::distance(here, points[1]) > minimumVertexDistance) AddPoint(here);
  points[0] = here;
  if (auto* lr = line.get()) lr->positions = points;
}

void SprintTrail::AddPoint(const glm::vec3& position) {
  if (points.empty()) points.push_back(position);
  points.insert(points.begin() + 1, position);
  spawnTimes.push_back(engine::Time::time());
}

void SprintTrail::RemovePoint() {
  if (spawnTimes.empty() || points.size() < 2) return;
  spawnTimes.pop_front();
  points.pop_back();
}

void SprintTrail::WriteState(nlohmann::json& out) const {
  out["lifetime"] = lifetime;
  out["minimumVertexDistance"] = minimumVertexDistance;
  out["velocity"] = {velocity.x, velocity.y, velocity.z};
  auto pts = nlohmann::json::array();
  for (const auto& p : points) pts.push_back({p.x, p.y});
  out["points"] = std::move(pts);
  out["spawnTimes"] = spawnTimes;
}

}  // namespace zanshin
