#pragma once
// Private to engine/physics: the one place where world units meet Box2D's metres.
// Box2D caps a body's movement at 2 m per step and tunes its tolerances for objects
// of 0.1 to 10 m; the game's world is measured in units of which 10 make a metre.
#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

#include <numbers>

namespace engine::physics_units {

inline constexpr float kUnitsPerMetre = 10.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

inline float ToMetres(float units) { return units / kUnitsPerMetre; }
inline float ToUnits(float metres) { return metres * kUnitsPerMetre; }
inline b2Vec2 ToB2(glm::vec2 units) { return {units.x / kUnitsPerMetre, units.y / kUnitsPerMetre}; }
inline glm::vec2 FromB2(const b2Vec2& m) { return {m.x * kUnitsPerMetre, m.y * kUnitsPerMetre}; }
// Mass keeps its unit (density is per square world unit), so forces and impulses
// scale by length once and torques and inertia by length twice.
inline float DensityToB2(float perSquareUnit) { return perSquareUnit * kUnitsPerMetre * kUnitsPerMetre; }
inline float ForceToB2(float f) { return f / kUnitsPerMetre; }
inline b2Vec2 ForceToB2(glm::vec2 f) { return ToB2(f); }
inline float TorqueToB2(float t) { return t / (kUnitsPerMetre * kUnitsPerMetre); }
inline float InertiaFromB2(float i) { return i * kUnitsPerMetre * kUnitsPerMetre; }

}  // namespace engine::physics_units
