/*
 * Turns the touches of each frame into swipe events. The detector keeps two points,
 * fingerUpPosition where the current movement began and fingerDownPosition where the finger is
 * now, and the distance and direction tests compare them. Update moves the points and calls
 * DetectSwipeBoundWidth, which raises OnSwipe through SendSwipe when the movement is long enough
 * and began left of boundWidth. The callback lists are static, so listeners need no pointer to a
 * detector, but must remove themselves before they are destroyed.
 */
#include "game/player/SwipeDetector.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/util/Format.h"

namespace zanshin {

const char* SwipeDirectionName(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
  }
  return "Unknown";
}

void SwipeDetector::Awake() {
  const float width = engine::Input::screenSize().x;
  engine::Log::Info("Screen width = " + FormatFloat(width));
  // Must be set before touches are handled: at the initial 0, no movement that begins at x = 0 or
  // more passes the bound test.
  boundWidth = width * 0.5f;
}

void SwipeDetector::Update() {
  for (const engine::Touch& touch : engine::Input::touches()) {
    // Both points start together, so the distance is zero and nothing from an earlier touch counts
    // towards this one.
    if (touch.phase == engine::TouchPhase::Began) fingerUpPosition = fingerDownPosition = touch.position;
    // With detectSwipeOnlyAfterRelease set, the movement is measured only at release, so a touch
    // gives at most one swipe.
    if (!detectSwipeOnlyAfterRelease && touch.phase == engine::TouchPhase::Moved) {
      fingerDownPosition = touch.position;
      DetectSwipeBoundWidth();
    }
    if (touch.phase == engine::TouchPhase::Ended) {
      fingerDownPosition = touch.position;
      DetectSwipeBoundWidth();
    }
  }
}

float SwipeDetector::VerticalMovementDistance() const { return std::fabs(fingerDownPosition.y - fingerUpPosition.y); }
float SwipeDetector::HorizontalMovementDistance() const { return std::fabs(fingerDownPosition.x - fingerUpPosition.x); }
bool SwipeDetector::SwipeDistanceCheckMet() const {
  // Each axis is tested alone and must exceed the minimum. At 20, a move of 15 by 15 is no swipe
  // although its diagonal is about 21.
  return VerticalMovementDistance() > minDistanceForSwipe || HorizontalMovementDistance() > minDistanceForSwipe;
}
// An equal distance on both axes counts as horizontal.
bool SwipeDetector::IsVerticalSwipe() const { return VerticalMovementDistance() > HorizontalMovementDistance(); }
bool SwipeDetector::IsSwipeWithinBoundWidth() const { return fingerUpPosition.x < boundWidth; }

void SwipeDetector::SendSwipe() {
  SwipeDirection dir;
  if (IsVerticalSwipe())
    dir = fingerDownPosition.y - fingerUpPosition.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
  else
    dir = fingerDownPosition.x - fingerUpPosition.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
  OnSwipe.Raise(SwipeData{fingerDownPosition, fingerUpPosition, dir});
  // A long drag can therefore give several swipes. One that begins at x = 100 and is reported at
  // 125 must next pass 145 to be reported again, and its new start is what the bound test sees.
  fingerUpPosition = fingerDownPosition;
}

void SwipeDetector::DetectSwipeBoundWidth() {
  if (!SwipeDistanceCheckMet() || !IsSwipeWithinBoundWidth()) return;
  SendSwipe();
}

void SwipeDetector::DetectSwipe() {
  if (SwipeDistanceCheckMet()) SendSwipe();
}

// Unlike DetectSwipeBoundWidth, this accepts a movement that began anywhere on the screen.
void SwipeDetector::DetectTapSwipe() {
  if (SwipeDistanceCheckMet())
    SendSwipe();
  else
    OnTap.Raise(fingerDownPosition);
}

void SwipeLogger::Awake() {
  SwipeDetector::OnSwipe.Add(this, [](const SwipeData& d) {
    engine::Log::Info(std::string("Swipe in Direction: ") + SwipeDirectionName(d.Direction));
  });
  SwipeDetector::OnTap.Add(this, [](glm::vec2 p) {
    engine::Log::Info("Tapped at positon : (" + FormatFloat(p.x) + ", " + FormatFloat(p.y) + ")");
  });
}

void SwipeLogger::OnDestroy() {
  SwipeDetector::OnSwipe.Remove(this);
  SwipeDetector::OnTap.Remove(this);
}

void SwipeDrawer::Awake() {
  lineRenderer = GetComponent<engine::LineRenderer>();
  // The callback captures this, so the entry must be gone before the drawer is; OnDestroy removes
  // it by the same key.
  SwipeDetector::OnSwipe.Add(this, [this](const SwipeData& d) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !lineRenderer) return;
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, cam->ScreenToWorldPoint({d.StartPosition.x, d.StartPosition.y, zOffset}));
    lineRenderer->SetPosition(1, cam->ScreenToWorldPoint({d.EndPosition.x, d.EndPosition.y, zOffset}));
  });
}

void SwipeDrawer::OnDestroy() { SwipeDetector::OnSwipe.Remove(this); }

}  // namespace zanshin
