/*
 * Resolves sound names to shared clips, trying a local cache, then the sound bank, then a WAV
 * file, and last a made-up silence. Whatever is found is cached, so later calls for that name
 * return the same clip.
 */
#include "game/world/SoundClips.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundManager.h"
#include "game/util/Assets.h"
#include "game/util/Manager.h"

namespace zanshin {

engine::AudioClipPtr SoundClips::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  static std::map<std::string, engine::AudioClipPtr> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  // The sound bank has read every generated sound already: share its clips.
  for (const Sound& s : GameSoundBank())
    if (s.name == name && s.clip) return cache.emplace(name, s.clip).first->second;
  std::filesystem::path path = std::filesystem::path(BuildAssetRoot()) / "sounds" / (name + ".wav");
  engine::AudioClipPtr clip;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) clip = engine::AudioClip::LoadWav(path);
  if (!clip) {
    engine::Log::Warning("Sound clip '" + name + "' is missing; playing silence");
    std::vector<std::int16_t> silence(441, 0);
    clip = engine::AudioClip::FromPcm(name, silence, 1, engine::AudioClip::kFrequency);
  }
  cache.emplace(name, clip);
  return clip;
}

float SoundClips::BankVolume(const engine::AudioClip* clip) {
  if (!clip) return 1.0f;
  // Matches by pointer, not by name, which works because Get hands out the bank's own clips; one
  // loaded from a file gets 1.
  for (const Sound& s : GameSoundBank())
    if (s.clip.get() == clip) return s.volume;
  return 1.0f;
}

float SoundClips::EffectsVolume() { return Manager<SoundManager>() ? Manager<SoundManager>()->sfxVol : 1.0f; }

}  // namespace zanshin
