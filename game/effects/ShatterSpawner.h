#pragma once
// One shatter: on its first frame it breaks the picture in ScreenMaterial into shards
// round ShatterOrigin (the geometry in ShatterGeometry.h), each a mesh, a collider and
// a body, pushed away from the impact, falling and spinning in front of the game under
// its own camera on its own layer. After MaxPlayTime seconds of game time it removes
// the shards and the camera.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/effects/ShatterGeometry.h"

namespace engine {
struct Material;
}

namespace zanshin {

class ShatterSpawner : public engine::Component {
 public:
  bool UseScreenSize = true;  // Width and Height from the screen when the shatter starts
  int32_t Width = 1920, Height = 1080;
  int32_t Layer = 31;             // the shards' layer; the shatter camera sees only it
  glm::vec2 ShatterOrigin{0.0f};  // impact, screen pixels from the bottom-left
  bool RandomizeShatterOrigin = false;
  std::shared_ptr<engine::Material> ScreenMaterial;  // its main texture is the broken picture
  int32_t NumberOfRings = 10;
  int32_t NumberOfRadials = 10;
  float Jitteryness = 0.5f;
  float BreakQuadsChance = 0.5f;
  float PhysicsScale = 10.0f;  // world width of the whole shatter
  float PushForce = 100.0f;    // outward push on each shard
  bool ClearCamera = false;
  engine::Color BackgroundColor = engine::Color::Black();
  bool DestroyObjectOnEnd = false;
  float MaxPlayTime = 4.0f;  // game seconds; 0 or less keeps it

  // Looks and placement (template data).
  float EdgeWidth = 0.0f;  // pixels of bright rim inside each shard's outline; 0 for none
  engine::Color EdgeColor = engine::Color::White();
  glm::vec3 WorldOrigin{0.0f};  // where the shatter lives, out of the play area's way
  float MaxSpin = 6.2831855f;   // radians per second either way

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Takes the shards and the camera off screen at once (a replaced shatter goes before
  // the next picture is taken).
  void Hide();

  int shardCount() const;  // shards alive now
  int builtCount() const { return built_; }
  float secondsActive() const { return secondsActive_; }
  const std::vector<engine::Ref<engine::SceneObject>>& shards() const { return shards_; }
  const std::vector<Polygon>& polygons() const { return polygons_; }
  engine::SceneObject* container() const { return container_.get(); }
  engine::SceneObject* temporaryCamera() const { return camera_.get(); }

  std::string_view StateKey() const override { return "ShatterSpawner"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void BuildShard(int index, const Polygon& piece);
  void SetUpCamera();
  void MakeShardsFall();

  std::vector<engine::Ref<engine::SceneObject>> shards_;
  std::vector<Polygon> polygons_;
  float secondsActive_ = 0.0f;
  int built_ = 0;
  engine::Ref<engine::SceneObject> container_;
  engine::Ref<engine::SceneObject> camera_;
};

}  // namespace zanshin
