/*
 * Emits, moves and draws a set of short-lived particles. Update scales the frame time and passes
 * it to Simulate, which first ages, moves and removes the living particles and then advances the
 * emission clock, spawning new ones through Emit. Play resets that clock: the start delay, the
 * time within the cycle, the fraction of a particle still owed and the count of bursts fired.
 * Stopping ends emission only, so particles already out live on unless they are cleared. In local
 * simulation space positions stay relative to the object and are converted on reading, in bounds
 * and Draw.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
glm::vec2 Rotate(glm::vec2 v, float degrees) {
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

glm::vec2 ParticleSystem::gravity{0.0f, -9.81f};

// Equal ends return without drawing a random number, so a constant setting does not advance the
// random sequence.
float MinMax::Evaluate() const { return min == max ? min : Random::Effects::Range(min, max); }

Color ColorRange::Evaluate() const { return a == b ? a : Lerp(a, b, Random::Effects::value()); }

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // A pooled effect plays again from the start each time it is taken out.
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // Clearing playing_ here is also what lets the Play in OnEnable start afresh, since Play ignores
  // a system that is already playing.
  Stop(true);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  delayLeft_ = startDelay.Evaluate();
  // One counter per burst, indexed in step with bursts by Simulate, so bursts must not grow while
  // the system is playing.
  burstsDone_.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Particles beyond maxParticles are dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) SpawnOne();
}

glm::vec2 ParticleSystem::ToWorld(glm::vec2 p) const {
  if (simulationSpace == SimulationSpace::World) return p;
  return glm::vec2(transform().TransformPoint(glm::vec3(p, 0.0f)));
}

void ParticleSystem::SpawnOne() {
  glm::vec2 pos(0.0f), dir(0.0f, 1.0f);
  switch (shape) {
    case ParticleShape::Point: {
      float a = Random::Effects::Range(0.0f, 360.0f);
      dir = Rotate({1.0f, 0.0f}, a);
      break;
    }
    case ParticleShape::Circle: {
      float a = Random::Effects::Range(0.0f, 360.0f);
      dir = Rotate({1.0f, 0.0f}, a);
      // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half
      // the radius, and that inner disc holds a quarter of the area.
      float r = emitFromEdge ? radius : radius * std::sqrt(Random::Effects::value());
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      // The angle is measured to either side of straight up, so 25 gives a fan 50 degrees wide.
      float a = Random::Effects::Range(-angle, angle);
      dir = Rotate({0.0f, 1.0f}, a);
      pos = {Random::Effects::Range(-radius, radius), 0.0f};
      break;
    }
    case ParticleShape::Box:
      // Box and Edge keep the initial upward direction, which shapeRotation then turns along with
      // the position.
      pos = {Random::Effects::Range(-0.5f, 0.5f) * boxSize.x, Random::Effects::Range(-0.5f, 0.5f) * boxSize.y};
      break;
    case ParticleShape::Edge: pos = {Random::Effects::Range(-radius, radius), 0.0f}; break;
  }
  pos = Rotate(pos, shapeRotation);
  dir = Rotate(dir, shapeRotation);
  Particle p;
  // The floor keeps the age / lifetime division in Draw away from zero.
  p.lifetime = std::max(startLifetime.Evaluate(), 1e-4f);
  p.velocity = dir * startSpeed.Evaluate();
  p.size = startSize.Evaluate();
  p.rotation = startRotation.Evaluate();
  p.angularVelocity = angularVelocity.Evaluate();
  p.color = startColor.Evaluate();
  if (simulationSpace == SimulationSpace::World) {
    // Born where the emitter is now; later emitter motion leaves it behind.
    p.position = ToWorld(pos);
    glm::vec2 o = ToWorld({0.0f, 0.0f});
    p.velocity = ToWorld(p.velocity) - o;
  } else {
    p.position = pos;
  }
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Simulate(dt * simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
  // A paused clock or a zero simulationSpeed freezes everything here, emission included.
  if (dt <= 0.0f) return;
  // Age and move the living.
  glm::vec2 g = gravity * gravityModifier;
  if (simulationSpace == SimulationSpace::Local) {
    // Gravity pulls down in the world, whatever the emitter's turn.
    glm::vec2 o = glm::vec2(transform().InverseTransformPoint(glm::vec3(0.0f)));
    // Subtracting the converted origin removes the object's translation, leaving only its turn and
    // scale on the gravity vector.
    g = glm::vec2(transform().InverseTransformPoint(glm::vec3(g, 0.0f))) - o;
  }
  // Clamped at zero so that strong drag over a long step stops a particle instead of reversing it:
  // drag 5 over 0.5 s would otherwise give -1.5.
  float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + g * dt;
    p.position += p.velocity * speedMultiplier * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Expired particles go before emission, so their places under maxParticles are free for this
  // step's newcomers.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // Only the time past the end of the delay is emitted for: 0.05 s of delay and a 0.08 s step
    // leave 0.03 s.
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  float left = dt;
  // A step of many cycles (a huge frame time) runs as its last cycle and a bit:
  // the same phase, and float seconds taken off one cycle at a time would never
  // wear a huge `left` down.
  if (loop && duration > 0.0f && left > 2.0f * duration) left = duration + std::fmod(left, duration);
  while (left > 0.0f && playing_) {
    // A step never crosses the end of a cycle. With duration 1, time_ 0.9 and 0.3 left, it runs
    // 0.1, wraps, then runs the other 0.2.
    float step = std::min(left, std::max(duration - time_, 0.0f));
    float t1 = time_ + step;
    // Bursts due in (t0, t1]; the one at 0 fires on the first step.
    for (size_t i = 0; i < bursts.size(); ++i) {
      const auto& b = bursts[i];
      int cycles = std::max(1, b.cycles);
      while (burstsDone_[i] < cycles) {
        // Time 0.5, interval 0.2 and 3 cycles fire at 0.5, 0.7 and 0.9; a firing due after
        // duration is not reached.
        float at = b.time + burstsDone_[i] * b.interval;
        if (at > t1) break;
        Emit(b.count);
        ++burstsDone_[i];
      }
    }
    emitCarry_ += rateOverTime * step;
    int n = static_cast<int>(emitCarry_);
    // The fraction is carried over so that low rates still emit: 10 per second over 0.25 s gives 2
    // now and keeps 0.5.
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    time_ = t1;
    left -= step;
    if (time_ >= duration) {
      if (loop) {
        time_ = 0.0f;
        burstsDone_.assign(bursts.size(), 0);
        // With no duration each step is zero long and left would never shrink, so the loop has to
        // be left here.
        if (step <= 0.0f && duration <= 0.0f) break;
      } else {
        playing_ = false;
      }
    }
  }
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), glm::vec3(0.0f)};
  // Particle sizes are in local units in local space, so they need the object's scale as the
  // positions do.
  float scale = simulationSpace == SimulationSpace::Local ? std::abs(transform().lossyScale().x) : 1.0f;
  glm::vec2 first = ToWorld(particles_[0].position);
  Bounds b{glm::vec3(first, 0.0f), glm::vec3(0.0f)};
  float biggest = 0.0f;
  for (auto& p : particles_) {
    b.Encapsulate(glm::vec3(ToWorld(p.position), 0.0f));
    biggest = std::max(biggest, p.size);
  }
  b.extents += glm::vec3(biggest * scale, biggest * scale, 0.0f) * 0.5f;
  return b;
}

void ParticleSystem::Draw(const DrawContext& ctx) {
  if (particles_.empty()) return;
  float scale = simulationSpace == SimulationSpace::Local ? std::abs(transform().lossyScale().x) : 1.0f;
  float turn = simulationSpace == SimulationSpace::Local ? transform().rotation() : 0.0f;
  float biggest = 0.0f;
  // The whole system is drawn with one texture, so the sprite is requested at the largest
  // particle's size.
  for (auto& p : particles_) biggest = std::max(biggest, p.size);
  SDL_Texture* tex = nullptr;
  if (!sprite.empty())
    tex = ctx.system->SpriteTexture(sprite, biggest * scale * ctx.pixelsPerUnit).texture;
  else
    tex = ctx.system->DiscTexture();

  static thread_local GeometryBatch batch;
  // The batch is kept between calls and shared by the systems drawn on this thread, so the
  // previous quads must go first.
  batch.Clear();
  // Matches the corner order of q, starting at the bottom-left; v is 1 along the bottom edge.
  const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (auto& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = p.color;
    if (colorOverLifetime) {
      Color k = Lerp(colorStart, colorEnd, t);
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (c.a <= 0.0f) continue;
    // Going from sizeStart 1 to sizeEnd 0, a particle a quarter through its life is drawn at 0.75
    // of its size.
    float size = p.size * scale * (sizeOverLifetime ? sizeStart + (sizeEnd - sizeStart) * t : 1.0f);
    if (size <= 0.0f) continue;
    glm::vec2 centre = ToWorld(p.position);
    float h = size * 0.5f;
    glm::vec2 q[4];
    glm::vec2 v = p.velocity * speedMultiplier * scale;
    float speed = std::sqrt(v.x * v.x + v.y * v.y);
    // The speed test also guards the division by speed below; slower particles are drawn as plain
    // turned squares.
    if (velocityStretch > 0.0f && speed > 1e-4f) {
      if (simulationSpace == SimulationSpace::Local) v = Rotate(v, turn);
      // The quad lies along the motion and ignores the particle's own rotation. Size 2, speed 10
      // and stretch 0.1 give a half-length of 1 + 0.5, so it is 3 long and still 2 wide.
      glm::vec2 along = v / speed * (h + speed * velocityStretch * 0.5f), across(-v.y / speed * h, v.x / speed * h);
      q[0] = centre - along - across;
      q[1] = centre + along - across;
      q[2] = centre + along + across;
      q[3] = centre - along + across;
    } else {
      const glm::vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
      for (int i = 0; i < 4; ++i) q[i] = centre + Rotate(local[i], p.rotation + turn);
    }
    batch.AddQuad(ctx, q, uv, ToSdl(c));
  }
  batch.Draw(ctx, tex);
}

}  // namespace engine
