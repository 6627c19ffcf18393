/*
 * Cuts the screen into textured pieces and lets physics throw them outwards. Start generates the
 * polygons in screen pixels, builds a mesh object for each under one container, adds a camera for
 * their layer, gives them bodies, and scales the container down to world units. polygons_ and
 * shards_ run in parallel by index, so their order must match. Update ends the effect after
 * MaxPlayTime, and OnDestroy removes the container and camera, which are not children of this
 * object.
 */
#include "game/effects/ShatterSpawner.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace zanshin {

using engine::SceneObject;

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Shards never touch anything, each other included: they start edge to edge, and
// Box2D's skin would pop them apart; the game's bodies must not feel them either.
void KeepLayerApart(int layer) {
  // The loop includes the layer itself, which keeps shards off one another. The setting belongs to
  // Physics2D as a whole and nothing here turns it back, so Layer should be one that no other body
  // needs for collisions.
  if (layer < 0 || layer >= engine::Physics2D::kLayerCount) return;
  for (int other = 0; other < engine::Physics2D::kLayerCount; ++other)
    if (!engine::Physics2D::GetIgnoreLayerCollision(layer, other))
      engine::Physics2D::IgnoreLayerCollision(layer, other, true);
}

// A rim just inside the outline: opaque at the edge, fading inwards.
std::shared_ptr<engine::Mesh> RimMesh(const Polygon& piece, float width, engine::Color color) {
  // Vertices go in pairs, the outer one at an even index and its inner partner right after it; the
  // triangle indices below rely on that.
  auto mesh = std::make_shared<engine::Mesh>();
  const size_t n = piece.points.size();
  mesh->vertices.reserve(2 * n);
  mesh->colors.reserve(2 * n);
  mesh->triangles.reserve(6 * n);
  for (const glm::vec2& p : piece.points) {
    glm::vec2 out = p - piece.center;
    float len = glm::length(out);
    // The inner vertex moves towards the centre by width: a corner 50 away with width 2 is scaled
    // by 0.96 and lands at 48. A corner no farther than width collapses onto the centre instead of
    // crossing to the far side.
    glm::vec2 in = len > width ? out * (1.0f - width / len) : glm::vec2(0.0f);
    mesh->vertices.emplace_back(out, 0.0f);
    mesh->vertices.emplace_back(in, 0.0f);
    mesh->colors.push_back(color);
    mesh->colors.push_back(color.WithAlpha(0.0f));
  }
  for (size_t i = 0; i < n; ++i) {
    int o0 = static_cast<int>(2 * i), i0 = o0 + 1;
    // The modulo closes the ring: with 4 corners, i = 3 joins pair 6, 7 to pair 0, 1, giving
    // triangles 6, 0, 1 and 6, 1, 7.
    int o1 = static_cast<int>(2 * ((i + 1) % n)), i1 = o1 + 1;
    mesh->triangles.insert(mesh->triangles.end(), {o0, o1, i1, o0, i1, i0});
  }
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

void ShatterSpawner::Start() {
  if (UseScreenSize) {
    if (engine::Camera* main = engine::Camera::main()) {
      Width = main->pixelWidth();
      Height = main->pixelHeight();
    }
  }
  // The sizes are divisors further down, so a screen without area builds nothing.
  if (Width <= 0 || Height <= 0) return;
  const float W = static_cast<float>(Width), H = static_cast<float>(Height);
  if (RandomizeShatterOrigin) ShatterOrigin = {engine::Random::value() * W, engine::Random::value() * H};

  ShatterGenerator generator(Width, Height, ShatterOrigin, NumberOfRadials, NumberOfRings, Jitteryness,
                             BreakQuadsChance);
  // One draw from the game's source seeds the pattern, so seeded runs break alike.
  generator.Seed(engine::Random::NextU32());
  // Must come before GenerateShatter, which fits the pieces to this size, and must match the
  // container's scale set below.
  generator.SetPhysicsScale(PhysicsScale);
  generator.GenerateShatter();
  polygons_ = generator.Polygons();

  auto& e = engine::Engine::Get();
  SceneObject* container = e.CreateObject("Shatter Container");
  // WorldOrigin is where the screen's bottom-left corner lands, since shard positions are pixels
  // counted from there.
  container->transform.SetPosition(WorldOrigin);
  container_ = container->ref();
  shards_.reserve(polygons_.size());
  for (size_t i = 0; i < polygons_.size(); ++i) BuildShard(static_cast<int>(i), polygons_[i]);
  SetUpCamera();
  MakeShardsFall();
  // Meshes and positions stay in pixels and this one scale converts them: with PhysicsScale 10 and
  // a 1280 by 720 screen it is 1/128, so the screen becomes 10 by 5.625 units.
  container->transform.localScale = glm::vec3(PhysicsScale / W);
  built_ = static_cast<int>(shards_.size());
  engine::Trace::Emit("shatterBuilt", {{"shards", built_},
                                       {"origin", {ShatterOrigin.x, ShatterOrigin.y}},
                                       {"merged", generator.merges()},
                                       {"cut", generator.splits()},
                                       {"leftOut", generator.dropped()}});
}

// Vertices are stored relative to the piece's centre and the shard is placed at that centre, so it
// turns about its own middle. They keep the outline's order, which lets the triangulator's indices
// be used unchanged.
void ShatterSpawner::BuildShard(int index, const Polygon& piece) {
  auto& e = engine::Engine::Get();
  const float W = static_cast<float>(Width), H = static_cast<float>(Height);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->triangles = Triangulator(piece.points).Triangulate();
  mesh->vertices.reserve(piece.points.size());
  mesh->uv.reserve(piece.points.size());
  for (const glm::vec2& p : piece.points) {
    mesh->vertices.emplace_back(p - piece.center, 0.0f);
    mesh->uv.emplace_back(p.x / W, p.y / H);  // exactly its own part of the picture
  }
  mesh->RecalculateBounds();

  SceneObject* shard = e.CreateObject("Shard #" + std::to_string(index), container_.get());
  shard->transform.localPosition = {piece.center.x, piece.center.y, 0.0f};
  shard->layer = Layer;
  auto* renderer = shard->AddComponent<engine::MeshRenderer>();
  renderer->material = ScreenMaterial;
  renderer->mesh = std::move(mesh);
  if (EdgeWidth > 0.0f) {
    // Rims draw after every shard's picture, so the pictures go out as one batch.
    auto* rim = shard->AddComponent<engine::MeshRenderer>();
    rim->mesh = RimMesh(piece, EdgeWidth, EdgeColor);
    // The rim mesh has colours but no uv, so it gets a material of its own rather than the one
    // holding the screen picture.
    rim->material = std::make_shared<engine::Material>();
    rim->sortingOrder = 1;
  }
  shards_.push_back(shard->ref());
}

void ShatterSpawner::SetUpCamera() {
  auto& e = engine::Engine::Get();
  const float W = static_cast<float>(Width), H = static_cast<float>(Height);
  engine::Camera* main = engine::Camera::main();
  SceneObject* obj = e.CreateObject("Temporary Camera");
  auto* cam = obj->AddComponent<engine::Camera>();
  // This is half the view's height: 10 * (720 / 1280) * 0.5 = 2.8125, so the unbroken shards fill
  // the view exactly as the picture did.
  cam->orthographicSize = PhysicsScale * (H / W) * 0.5f;
  // A layer outside 0 to 31 gives an empty mask, as shifting a 32-bit value by 32 or more is
  // undefined.
  cam->cullingMask = (Layer >= 0 && Layer < 32) ? (1u << Layer) : 0u;
  cam->clearFlags = ClearCamera ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::DepthOnly;
  cam->backgroundColor = BackgroundColor;
  cam->depth = (main ? main->depth : 0.0f) + 1.0f;  // after the game's picture
  // Centres the view on the scaled screen, at 5 and 2.8125 from WorldOrigin in the same example,
  // one unit back along z.
  obj->transform.SetPosition(WorldOrigin + glm::vec3(PhysicsScale * 0.5f, PhysicsScale / W * H * 0.5f, -1.0f));
  camera_ = obj->ref();
}

void ShatterSpawner::MakeShardsFall() {
  KeepLayerApart(Layer);
  for (size_t i = 0; i < shards_.size(); ++i) {
    SceneObject* shard = shards_[i].get();
    const Polygon& piece = polygons_[i];
    auto* collider = shard->AddComponent<engine::PolygonCollider2D>();
    collider->points.reserve(piece.points.size());
    // The same centre offset as in the mesh, so the collider and the picture coincide.
    for (const glm::vec2& p : piece.points) collider->points.push_back(p - piece.center);
    auto* body = shard->AddComponent<engine::Rigidbody2D>();
    // MaxSpin is in radians: a value of 2 gives a spin of up to about 115 degrees either way.
    body->SetAngularVelocity(engine::Random::Range(-MaxSpin, MaxSpin) * kRadToDeg);
    glm::vec2 away = piece.center - ShatterOrigin;
    float len = glm::length(away);
    // The push has the same strength at any distance from the impact. A piece centred exactly on
    // the origin has no direction and gets none, which also avoids dividing by zero.
    if (len > 0.0f) body->AddForce(away / len * PushForce);
  }
}

void ShatterSpawner::Update() {
  secondsActive_ += engine::Time::deltaTime();
  // A MaxPlayTime of zero or less means no time limit.
  if (MaxPlayTime > 0.0f && secondsActive_ > MaxPlayTime) {
    auto& e = engine::Engine::Get();
    // With the flag off just this component goes, and its object stays.
    if (DestroyObjectOnEnd)
      e.Destroy(&gameObject());
    else
      e.Destroy(this);
  }
}

// Takes the shards and their camera out of view at once, for a caller that cannot wait for
// destruction. Both references may be empty, as they are before Start has built anything.
void ShatterSpawner::Hide() {
  if (auto* c = container_.get()) c->SetActive(false);
  if (auto* c = camera_.get()) c->SetActive(false);
}

void ShatterSpawner::OnDestroy() {
  auto& e = engine::Engine::Get();
  // Emitted before the teardown, because shardCount leaves out shards that are being destroyed.
  if (built_ > 0) engine::Trace::Emit("shatterEnded", {{"seconds", secondsActive_}, {"shards", shardCount()}});
  if (auto* c = container_.get()) e.Destroy(c);
  if (auto* c = camera_.get()) e.Destroy(c);
  container_ = {};
  camera_ = {};
  shards_.clear();
}

// Shards that are gone keep their slot in shards_, so the live ones have to be counted rather than
// read from its size.
int ShatterSpawner::shardCount() const {
  return static_cast<int>(std::count_if(shards_.begin(), shards_.end(), [](const auto& s) {
    const SceneObject* o = s.get();
    return o && !o->isDestroying();
  }));
}

void ShatterSpawner::WriteState(nlohmann::json& out) const {
  out["Width"] = Width;
  out["Height"] = Height;
  out["ShatterOrigin"] = {ShatterOrigin.x, ShatterOrigin.y};
  out["PhysicsScale"] = PhysicsScale;
  out["MaxPlayTime"] = MaxPlayTime;
  out["secondsActive"] = secondsActive_;
  out["shards"] = shardCount();
}

}  // namespace zanshin
