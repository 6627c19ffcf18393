#pragma once
// A small world for the physics tests: an engine with its physics system, no gravity
// unless a test asks for it, helpers to build boxes and bodies, and the log's warnings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Table rows print as their name in test output.
template <class Case>
requires requires(const Case& c) { c.name; }
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Writes down every contact event it hears, as "Kind:OtherObjectName".
// `sink`, when set, gets a copy that outlives the recorder's object.
struct Recorder : Component {
  std::vector<std::string> events;
  std::vector<std::string>* sink = nullptr;
  std::vector<Collision2D> collisions;  // Enter collisions, as received
  void Add(std::string e) {
    if (sink) sink->push_back(e);
    events.push_back(std::move(e));
  }
  void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter:" + o.gameObject().name); }
  void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay:" + o.gameObject().name); }
  void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit:" + o.gameObject().name); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Add("CollisionEnter:" + c.gameObject->name);
    collisions.push_back(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay:" + c.gameObject->name); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit:" + c.gameObject->name); }
};

// The events with each run of identical Stay events written once.
inline std::vector<std::string> Summary(const std::vector<std::string>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    bool stay = e.find("Stay:") != std::string::npos;
    if (stay && !out.empty() && out.back() == e) continue;
    out.push_back(e);
  }
  return out;
}

// Keeps a body moving at one velocity, every fixed step.
struct Pusher : Component {
  glm::vec2 velocity{0.0f};
  void FixedUpdate() override {
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetVelocity(velocity);
  }
};

struct PhysicsFixture : ::testing::Test {
  Engine engine;
  PhysicsSystem physics;
  std::vector<std::string> warnings;
  int logToken = 0;

  PhysicsFixture() {
    Physics2D::ResetLayers();
    engine.AddSystem(&physics);
    physics.gravity = {0.0f, 0.0f};
    logToken = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
  }
  ~PhysicsFixture() override {
    Log::RemoveListener(logToken);
    Physics2D::ResetLayers();
  }

  // One frame of exactly one fixed step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(Time::fixedDeltaTime());
  }

  SceneObject* Box(const std::string& name, glm::vec2 pos, glm::vec2 size, bool trigger = false, int layer = 0) {
    auto* o = engine.CreateObject(name);
    o->layer = layer;
    o->transform.SetPosition(pos.x, pos.y);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }

  SceneObject* Polygon(const std::string& name, glm::vec2 pos, std::vector<glm::vec2> points) {
    auto* o = engine.CreateObject(name);
    o->transform.SetPosition(pos.x, pos.y);
    o->AddComponent<PolygonCollider2D>()->points = std::move(points);
    return o;
  }

  static Rigidbody2D* Body(SceneObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    return rb;
  }

  bool WarnedAbout(const std::string& name) const {
    for (const auto& w : warnings)
      if (w.find("'" + name + "'") != std::string::npos) return true;
    return false;
  }
};

}  // namespace physics_test
