/*
 * Keeps the game's sounds playable by name and their volumes grouped by category. Awake must run
 * first: it gives each entry of `sounds` a source, files pointers to the entries in the category
 * lists and applies the stored volumes. Named calls then go through FindSound to that entry's own
 * source, while one-shots and bare clips borrow an idle source from the pool. The category calls
 * walk the lists, and the last factor set is kept so that named one-shots can use it too.
 */
#include "game/audio/SoundManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundTrace.h"
#include "game/shared/GameStatics.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
// A stored factor comes from outside: keep it a volume.
float AsFactor(float val) {
  if (!(val >= 0.0f)) return 0.0f;  // NaN too
  return val > 1.0f ? 1.0f : val;
}
}  // namespace

void SoundManager::Awake() {
  // A manager that fails to register leaves before building anything, and registered_ stays false
  // so that its OnDestroy releases nothing.
  if (!ClaimManager(this)) return;
  registered_ = true;
  engine::Audio::SetMasterVolume(0.25f);
  engine::Log::Info("Master volume: " + FormatFloat(engine::Audio::GetMasterVolume()));

  // This copies the bank, so the sources made below belong to this manager's entries and not to
  // the shared list.
  if (sounds.empty()) sounds = GameSoundBank();
  for (Sound& s : sounds) {
    s.source = std::make_shared<engine::AudioSource>();
    s.source->SetClip(s.clip);
    s.source->SetVolume(s.volume);
    s.source->SetPitch(s.pitch);
    s.source->SetLoop(s.loop);
    s.source->SetPriority(s.priority);
    switch (s.soundType) {
      // The lists point into `sounds`, so that vector must not grow, shrink or be reordered after
      // this loop.
      case Sound::SoundType::MUSIC: musicList.push_back(&s); break;
      case Sound::SoundType::VOICE: voiceList.push_back(&s); break;
      case Sound::SoundType::SFX: sfxList.push_back(&s); break;
      // Such a sound can still be played by name, but the category stop, mute and volume calls do
      // not reach it.
      default: engine::Log::Warning(s.name + " does not have a SoundType"); break;
    }
  }

  engine::PrefStorage& prefs = engine::Storage::Prefs();
  // Has to come after the loop above: these calls scale the sources through the lists it fills.
  SetVolumeSFX(prefs.GetFloatIn(SoundPrefKey(SoundPrefs::SfxVolume), 0.0f, 1.0f, 1.0f));
  SetVolumeVoice(prefs.GetFloatIn(SoundPrefKey(SoundPrefs::VoiceVolume), 0.0f, 1.0f, 1.0f));
  SetVolumeMusic(prefs.GetFloatIn(SoundPrefKey(SoundPrefs::MusicVolume), 0.0f, 1.0f, 1.0f));

  for (auto& slot : sources) slot = std::make_shared<engine::AudioSource>();
}

void SoundManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

Sound* SoundManager::FindSound(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  // Without a bank (its one line said why) no sound exists: not said per sound.
  if (!sounds.empty()) engine::Log::Error("Sound '" + name + "' does not exist");
  return nullptr;
}

void SoundManager::Play(const std::string& name, float pitch) {
  Sound* s = FindSound(name);
  if (!s || !s->source) return;
  // Replaces the pitch that Awake took from the sound's entry, so the caller's value decides,
  // including the default 1 of PlaySound.
  s->source->SetPitch(pitch);
  s->source->Play();
  TraceSound("play", name, s->source->GetPitch(), s->source->GetVolume());
  engine::Log::Info("Playing " + name + " at volume " + FormatFloat(s->source->GetVolume()));
}

void SoundManager::Stop(const std::string& name) {
  Sound* s = FindSound(name);
  if (!s) return;
  if (!s->source) {
    engine::Log::Warning(name + " does not have an audio source");
    return;
  }
  // Reaches the sound's own source only; a one-shot of the same name runs on a pool source and
  // plays on.
  s->source->Stop();
  TraceSound("stop", name, s->source->GetPitch(), s->source->GetVolume());
}

void SoundManager::PlayOneShot(const std::string& name) {
  Sound* s = FindSound(name);
  if (!s) return;
  // A pool source keeps its default volume; the sound's category factor still applies,
  // so a category set to 0 is silent on every path.
  PlayOnPool(s->clip, PoolUse::OneShot, CategoryFactor(s->soundType));
}

float SoundManager::CategoryFactor(Sound::SoundType type) const {
  switch (type) {
    case Sound::SoundType::SFX: return sfxVol;
    case Sound::SoundType::VOICE: return voicVol;
    case Sound::SoundType::MUSIC: return musicVol;
    default: return 1.0f;
  }
}

void SoundManager::PlayOneShot(const engine::AudioClipPtr& clip) { PlayOnPool(clip, PoolUse::OneShot); }

void SoundManager::Play(const engine::AudioClipPtr& clip) { PlayOnPool(clip, PoolUse::Play); }

// Takes the first idle slot. When all are busy the new sound is dropped rather than cutting one
// off: with 16 slots, a 17th simultaneous sound is not heard.
void SoundManager::PlayOnPool(const engine::AudioClipPtr& clip, PoolUse use, float volumeScale) {
  for (size_t i = 0; i < sources.size(); ++i) {
    const auto& src = sources[i];
    if (!src || src->IsPlaying()) continue;
    engine::Log::Info("Playing on audio source " + std::to_string(i));
    if (use == PoolUse::OneShot) {
      PlayOneShotTraced(*src, clip, volumeScale);
    } else {
      // Here the clip is assigned to the slot's source and stays there, and volumeScale is not
      // used; a one-shot instead passes its clip and scale along with the call.
      src->SetClip(clip);
      PlayTraced(*src);
    }
    return;
  }
  engine::Log::Warning("All audio sources are currently playing. Will not play this sound");
}

void SoundManager::StopEnemySounds() {
  // Enemies are looked up by tag on each call, so the manager keeps no list of them that could go
  // stale.
  for (auto* obj : engine::Engine::Get().FindGameObjectsWithTag("Enemy"))
    if (auto* own = obj->GetComponent<OwnSoundSource>()) own->StopSound();
}

void SoundManager::StopAllSound() {
  StopEnemySounds();
  StopSFX();
  StopVoice();
  StopMusic();
}

namespace {
void StopAll(const std::vector<Sound*>& list) {
  for (Sound* s : list)
    if (s->source) s->source->Stop();
}
void MuteAll(const std::vector<Sound*>& list, bool val) {
  for (Sound* s : list)
    if (s->source) s->source->SetMute(val);
}
}  // namespace

void SoundManager::StopSFX() { StopAll(sfxList); }
void SoundManager::StopVoice() { StopAll(voiceList); }
void SoundManager::StopMusic() { StopAll(musicList); }
void SoundManager::MuteSFX(bool val) { MuteAll(sfxList, val); }
void SoundManager::MuteVoice(bool val) { MuteAll(voiceList, val); }
void SoundManager::MuteMusic(bool val) { MuteAll(musicList, val); }

// Scales from the entry's own volume, not the source's current one, so repeated changes do not add
// up: a sound of 0.8 goes to 0.4 at factor 0.5 and back to 0.8 at factor 1. It also overwrites
// whatever volume a fade left on these sources.
void SoundManager::SetCategoryVolume(std::vector<Sound*>& list, float val, float& factor, const char* category,
                                     bool logEach) {
  val = AsFactor(val);
  for (Sound* s : list) {
    if (!s->source) continue;
    s->source->SetVolume(s->volume * val);
    if (logEach) engine::Log::Info(s->name + " volume: " + FormatFloat(s->source->GetVolume()));
  }
  engine::Log::Info(std::string(category) + " volume set to " + FormatFloat(val));
  // The clamped value is stored, so CategoryFactor returns between 0 and 1 for one-shots once this
  // has run.
  factor = val;
}

void SoundManager::SetVolumeSFX(float val) { SetCategoryVolume(sfxList, val, sfxVol, "SFX", true); }
void SoundManager::SetVolumeVoice(float val) { SetCategoryVolume(voiceList, val, voicVol, "Voice", false); }
void SoundManager::SetVolumeMusic(float val) { SetCategoryVolume(musicList, val, musicVol, "Music", false); }

void SoundManager::Fade(const std::shared_ptr<engine::AudioSource>& source, float duration, float targetVolume) {
  if (!source) return;
  StartRoutine(FadeRoutine(source, duration, targetVolume));
}

engine::Routine SoundManager::FadeRoutine(std::weak_ptr<engine::AudioSource> source, float duration,
                                          float targetVolume) {
  float currentTime = 0.0f;
  float start = 0.0f;
  // The fade begins at the volume the source has now, so it does not jump at the start.
  if (auto s = source.lock()) start = s->GetVolume();
  while (currentTime < duration) {
    currentTime += engine::Time::deltaTime();
    float t = currentTime / duration;
    // The clamp makes a last frame that overshoots the duration land on the target. Fading 0.8 to
    // 0.2 over 2 s gives t = 0.25 and volume 0.65 after 0.5 s; at 2.01 s t is held at 1.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    auto s = source.lock();
    if (!s) co_return;
    s->SetVolume(start + (targetVolume - start) * t);
    co_await engine::NextFrame{};
  }
}

// The name is taken by value because the coroutine may outlive the caller's string. An unknown
// name ends it at once and leaves the master volume alone.
engine::Routine SoundManager::WaitUntilDone(std::string name) {
  Sound* s = FindSound(name);
  if (!s || !s->source) co_return;
  std::weak_ptr<engine::AudioSource> source = s->source;
  for (;;) {
    auto src = source.lock();
    // A source that no longer exists counts as finished, so the master volume is set in that case
    // too.
    if (!src || !src->IsPlaying()) {
      engine::Audio::SetMasterVolume(GameStatics::isMuted ? 0.0f : 1.0f);
      co_return;
    }
    // Drops the strong reference before suspending, so that waiting does not itself keep the
    // source alive.
    src.reset();
    co_await engine::NextFrame{};
  }
}

void SoundManager::WriteState(nlohmann::json& out) const {
  out["sfxVol"] = sfxVol;
  out["voicVol"] = voicVol;
  out["musicVol"] = musicVol;
  out["masterVolume"] = engine::Audio::GetMasterVolume();
  nlohmann::json playing = nlohmann::json::array();
  // Lists named sounds playing on their own sources; sounds on the pool do not appear.
  for (const Sound& s : sounds)
    if (s.source && s.source->IsPlaying()) playing.push_back(s.name);
  out["playing"] = playing;
}

void PlaySound(const std::string& name, float pitch) {
  if (SoundManager* sm = Manager<SoundManager>()) sm->Play(name, pitch);
}

void StopSound(const std::string& name) {
  if (SoundManager* sm = Manager<SoundManager>()) sm->Stop(name);
}

}  // namespace zanshin
