#pragma once
// Marks a template as pooled; on a copy it switches the copy on and off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

class IRecycle;

class RecycleSceneObject : public engine::Component {
 public:
  // The copy's components that reset themselves on reuse, in component order.
  std::vector<IRecycle*> recycleComponents;

  void Awake() override;
  // Activates the copy, then restarts its recyclable components.
  void Restart();
  // Deactivates the copy, then shuts its recyclable components down.
  void Shutdown();
  // The same after `duration` − 0.1 seconds of game time.
  void Shutdown(float duration);

  // Collects recycleComponents (done when the copy is made).
  void CollectRecycleComponents();

 private:
  bool collected_ = false;
  engine::Routine DelayedShutdown(float seconds);
};

}  // namespace zanshin
