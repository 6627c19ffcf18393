#pragma once
// Draws a Mesh (in the object's local space) with a Material's texture and colour.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  Color color = Color::White();  // multiplies the material's colour

  Bounds bounds() const override;
  void Draw(const DrawContext& ctx) override;
  bool HasContent() const override { return mesh && !mesh->triangles.empty(); }
};

}  // namespace engine
