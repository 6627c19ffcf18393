#pragma once
// Where a frame's time goes: the engine marks the end of each phase of Frame() on an
// attached recorder (the app's --frame-stats). Nothing is timed without one.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class FramePhase : int {
  Events,  // before the engine's frame: window events, scripted input and app notices
           // (a pause saves), the game's own frame hook (the app opens the frame)
  Input,   // the systems' BeginFrame
  Fixed,   // fixed ticks and the physics steps
  Update,  // Start and Update
  Routines,
  LateUpdate,
  Animation,
  Ui,  // the UI system's layout and events (its Animate)
  Render,
  Destruction,  // deferred destruction, a scene load, the systems' EndFrame
  Count
};

constexpr std::array<std::string_view, static_cast<size_t>(FramePhase::Count)> kFramePhaseNames{
    "events", "input", "fixed", "update", "routines", "lateUpdate", "animation", "ui", "render", "destruction"};

class FramePhaseRecorder {
 public:
  virtual ~FramePhaseRecorder() = default;
  // The engine's frame starts; a recorder whose frame the app opened earlier counts
  // the time since as the events phase.
  virtual void FrameBegins() = 0;
  // `phase` has just ended.
  virtual void PhaseEnds(FramePhase phase) = 0;
};

}  // namespace engine
