#pragma once
// Particle effects: blood bursts, smoke, ripples, dust, speed streaks. Particles are
// simulated in the frame tick on game time (Time::deltaTime() x simulationSpeed), so
// they freeze at time scale 0 and slow down in slow motion; every random draw comes from
// engine::Random, so runs with one seed repeat exactly.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

struct MinMax {
  float min = 0.0f, max = 0.0f;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
  MinMax(float a, float b) : min(a), max(b) {}
  float Evaluate() const;  // uniform in [min, max]
};

struct ColorRange {
  Color a = Color::White(), b = Color::White();
  ColorRange() = default;
  ColorRange(const Color& c) : a(c), b(c) {}  // NOLINT
  ColorRange(const Color& x, const Color& y) : a(x), b(y) {}
  Color Evaluate() const;  // a random mix of the two
};

enum class ParticleShape { Point, Circle, Cone, Box, Edge };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

struct Particle {
  glm::vec2 position{0.0f};
  glm::vec2 velocity{0.0f};
  float rotation = 0.0f;  // degrees
  float angularVelocity = 0.0f;
  float size = 1.0f;
  Color color;
  float lifetime = 1.0f;
  float age = 0.0f;
};

class ParticleSystem : public Renderer {
 public:
  // ---- main
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  MinMax startDelay{0.0f};
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  MinMax startRotation{0.0f};    // degrees
  MinMax angularVelocity{0.0f};  // degrees per second
  ColorRange startColor;
  float gravityModifier = 0.0f;  // times `gravity`
  float simulationSpeed = 1.0f;
  // Velocity over lifetime: every particle's velocity is scaled by this when it moves.
  float speedMultiplier = 1.0f;
  float drag = 0.0f;  // fraction of speed lost per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;

  // ---- emission
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;

  // ---- shape (in the object's local space; directions turn with `shapeRotation`)
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1.0f;        // circle, cone base, half the edge's length
  bool emitFromEdge = false;  // circle: from its rim only
  float angle = 25.0f;        // cone: half-angle in degrees around +y
  glm::vec2 boxSize{1.0f, 1.0f};
  float shapeRotation = 0.0f;  // degrees

  // ---- over lifetime (linear from start to end of each particle's life)
  bool colorOverLifetime = false;
  Color colorStart = Color::White(), colorEnd = Color::White().WithAlpha(0.0f);
  bool sizeOverLifetime = false;
  float sizeStart = 1.0f, sizeEnd = 0.0f;

  // ---- rendering
  std::string sprite;  // empty: a soft round dot
  // Streaks: each particle is drawn this many seconds of its motion long, along its
  // velocity (0 = square).
  float velocityStretch = 0.0f;
  Color tint = Color::White();

  static glm::vec2 gravity;  // world units per second squared, scaled by gravityModifier

  void Play();
  // Stops emitting; isPlaying() stays true until the last particle has died.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances by `dt` seconds of effect time (what the frame tick does).
  void Simulate(float dt);

  bool isPlaying() const { return playing_ || !particles_.empty(); }
  bool isEmitting() const { return playing_; }
  bool isStopped() const { return !isPlaying(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Bounds bounds() const override;
  void Draw(const DrawContext& ctx) override;
  bool HasContent() const override { return !particles_.empty(); }

 private:
  void SpawnOne();
  glm::vec2 ToWorld(glm::vec2 p) const;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;  // seconds into the current cycle
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;  // fractional particles owed by the rate
  std::vector<int> burstsDone_;
};

}  // namespace engine
