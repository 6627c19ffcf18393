#pragma once
// Plays every sound of the game by name. One per process: the first manager created
// registers and survives scene loads; a later one destroys its own object.
//
// Each named sound owns a source made at creation, so playing allocates none; the
// pool `sources` serves one-shots and bare clips. Category factors scale the named
// sounds' sources only; pool sources keep the default volume.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/audio/Sound.h"

namespace zanshin {

// A component that plays through a source of its own (the enemies): StopAllSound stops
// it too, on every object tagged "Enemy".
class OwnSoundSource {
 public:
  virtual ~OwnSoundSource() = default;
  virtual void StopSound() = 0;
};

class SoundManager : public engine::Component {
 public:
  // Editor: the sound list (the first of two equal names wins). Left empty, the
  // manager takes the game's bank (GameSoundBank()).
  std::vector<Sound> sounds;
  // Editor: the one-shot pool; each slot gets a new source at creation.
  std::vector<std::shared_ptr<engine::AudioSource>> sources = std::vector<std::shared_ptr<engine::AudioSource>>(16);

  std::vector<Sound*> sfxList, voiceList, musicList;
  float sfxVol = 1.0f, voicVol = 1.0f, musicVol = 1.0f;

  void Awake() override;
  void OnDestroy() override;

  void Play(const std::string& name, float pitch);
  void Stop(const std::string& name);
  void PlayOneShot(const std::string& name);
  void PlayOneShot(const engine::AudioClipPtr& clip);
  void Play(const engine::AudioClipPtr& clip);

  void StopAllSound();
  void StopSFX();
  void StopVoice();
  void StopMusic();
  void MuteSFX(bool val);
  void MuteVoice(bool val);
  void MuteMusic(bool val);
  void SetVolumeSFX(float val);
  void SetVolumeVoice(float val);
  void SetVolumeMusic(float val);

  // Linear fade on game time; stands still at time scale 0. The source may belong to
  // anyone: the fade ends quietly once it is gone.
  void Fade(const std::shared_ptr<engine::AudioSource>& source, float duration, float targetVolume);
  // Ends once the named sound has stopped playing, then restores the master volume
  // from the pause menu's mute switch.
  engine::Routine WaitUntilDone(std::string name);

  // The first sound of that name, or null (logged).
  Sound* FindSound(const std::string& name);

  std::string_view StateKey() const override { return "SoundManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  enum class PoolUse { OneShot, Play };
  void StopEnemySounds();
  void PlayOnPool(const engine::AudioClipPtr& clip, PoolUse use, float volumeScale = 1.0f);
  // The factor last applied to a category (1 for none).
  float CategoryFactor(Sound::SoundType type) const;
  void SetCategoryVolume(std::vector<Sound*>& list, float val, float& factor, const char* category, bool logEach);
  static engine::Routine FadeRoutine(std::weak_ptr<engine::AudioSource> source, float duration, float targetVolume);
  bool registered_ = false;
};

// Plays or stops a named sound through the game's sound manager, when there is one (a
// screen built in a test or a tool may have none).
void PlaySound(const std::string& name, float pitch = 1.0f);
void StopSound(const std::string& name);

}  // namespace zanshin
