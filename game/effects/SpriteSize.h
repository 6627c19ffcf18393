#pragma once
// A sprite's world size and horizontal span, for the unrotated play areas and scenery
// strips. Read from the renderer's size and the object's scale rather than through
// engine::Bounds: the physics and render modules both define that type, and in an
// unoptimised build the linker may hand the render code the physics one.
#include <glm/vec2.hpp>

namespace engine {
class SpriteRenderer;
}

namespace zanshin {

glm::vec2 SpriteWorldSize(const engine::SpriteRenderer& sr);
// Left and right world x of the picture.
glm::vec2 SpriteWorldSpanX(const engine::SpriteRenderer& sr);

}  // namespace zanshin
