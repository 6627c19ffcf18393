#pragma once
// The clips that world objects play on their own sources (enemies, warnings, pickups),
// by sound name: the sound bank's own clips, shared by every copy.
#include <string>

#include "engine/audio/AudioClip.h"

namespace zanshin {

class SoundClips {
 public:
  // The clip of a sound name; an empty name gives no clip. A name whose file is missing
  // gives a short silent clip of that name (logged once), so the game runs on.
  static engine::AudioClipPtr Get(const std::string& name);
  // The effects volume for clips played on own sources.
  static float EffectsVolume();
  // The sound bank's own loudness of a clip (1 for a clip the bank does not know): a
  // footstep is mixed below a warning wherever it plays.
  static float BankVolume(const engine::AudioClip* clip);
};

}  // namespace zanshin
