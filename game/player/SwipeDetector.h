#pragma once
// Four-way swipes on the left half of the screen, from the touches of each frame, and
// two listeners that only report them (a log line, a drawn line).
#include <glm/vec2.hpp>

#include <cstdint>

#include "engine/core/Component.h"
#include "game/util/CallbackList.h"

namespace engine {
class LineRenderer;
}

namespace zanshin {

enum class SwipeDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
const char* SwipeDirectionName(SwipeDirection d);

struct SwipeData {
  glm::vec2 StartPosition{0.0f};  // the newer point: where the finger is now
  glm::vec2 EndPosition{0.0f};    // where the movement began
  SwipeDirection Direction = SwipeDirection::Up;
};

class SwipeDetector : public engine::Component {
 public:
  static inline BasicCallbackList<const SwipeData&> OnSwipe;
  static inline BasicCallbackList<glm::vec2> OnTap;

  glm::vec2 fingerDownPosition{0.0f};
  glm::vec2 fingerUpPosition{0.0f};
  bool detectSwipeOnlyAfterRelease = false;
  float minDistanceForSwipe = 20.0f;
  float boundWidth = 0.0f;

  void Awake() override;
  void Update() override;

  float VerticalMovementDistance() const;
  float HorizontalMovementDistance() const;
  bool SwipeDistanceCheckMet() const;
  bool IsVerticalSwipe() const;
  bool IsSwipeWithinBoundWidth() const;
  void DetectSwipeBoundWidth();
  void DetectSwipe();
  void DetectTapSwipe();

 private:
  // Raises OnSwipe in the direction of the current movement and restarts it there.
  void SendSwipe();
};

class SwipeLogger : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

class SwipeDrawer : public engine::Component {
 public:
  engine::LineRenderer* lineRenderer = nullptr;
  float zOffset = 10.0f;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace zanshin
