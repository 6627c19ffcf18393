#pragma once
// One named sound of the manager's list and the category settings it is filed under.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace zanshin {

struct Sound {
  // "Null" stands for the unset category (NULL is taken by the C library).
  enum class SoundType : int32_t { Null = 0, SFX = 1, VOICE = 2, MUSIC = 3 };

  std::string name;
  engine::AudioClipPtr clip;
  int32_t priority = engine::AudioSource::kDefaultPriority;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // Set when the manager is created; shared so a fade routine can notice it is gone.
  std::shared_ptr<engine::AudioSource> source;
  SoundType soundType = SoundType::Null;
};

// The category volumes in the preference storage; the member's name is the key.
enum class SoundPrefs : int32_t { Null = 0, SfxVolume = 1, MusicVolume = 2, VoiceVolume = 3 };

const char* SoundPrefKey(SoundPrefs pref);

// "SFX", "VOICE", "MUSIC"; anything else (or nothing) files the sound under no category.
Sound::SoundType SoundTypeFromName(const std::string& name);

}  // namespace zanshin
