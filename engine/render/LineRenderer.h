#pragma once
// A polyline of flat quads, `startWidth` to `endWidth` and `startColor` to `endColor`
// along its length. Points are world positions, or local to the object when
// `useWorldSpace` is false.
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetPosition(int i, const glm::vec3& p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
  }
  glm::vec3 GetPosition(int i) const { return positions.at(static_cast<size_t>(i)); }
  void SetColor(const Color& c) { startColor = endColor = c; }
  void SetWidth(float w) { startWidth = endWidth = w; }

  // The points in world space.
  std::vector<glm::vec3> WorldPoints() const;
  Bounds bounds() const override;
  void Draw(const DrawContext& ctx) override;
  bool HasContent() const override { return positions.size() >= 2; }
};

}  // namespace engine
