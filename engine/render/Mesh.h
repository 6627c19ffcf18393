#pragma once
// A run-time triangle mesh and the material it is drawn with. Texture coordinates run
// 0..1 from the picture's bottom-left (v up).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

namespace engine {

class RenderTexture;

struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<Color> colors;  // optional, one per vertex
  std::vector<int> triangles;
  Bounds bounds;

  void RecalculateBounds() {
    if (vertices.empty()) {
      bounds = {};
      return;
    }
    bounds = {vertices[0], glm::vec3(0.0f)};
    for (auto& v : vertices) bounds.Encapsulate(v);
  }
};

// Shared by every renderer that uses it: changing the texture changes them all.
struct Material {
  std::string sprite;                          // a sprite asset as the main texture, or
  std::shared_ptr<RenderTexture> mainTexture;  // a render target (wins when set)
  Color color = Color::White();
};

}  // namespace engine
