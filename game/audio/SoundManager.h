#pragma once
// Plays every sound of the game by name.
#include <string>

#include "engine/core/Component.h"

namespace zanshin {

class SoundManager : public engine::Component {
 public:
  static inline SoundManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Play(const std::string& name, float pitch);
  void Stop(const std::string& name);
};

}  // namespace zanshin
