/*
 * Plays one main clip and any number of overlapping one-shots, each on a voice borrowed from the
 * audio service. StartMain and PlayOneShot prepare a voice record, and StartVoice acquires the
 * device voice, applies the settings and starts it. The setters store a value and push it to the
 * voices already playing. Voices go back when they finish, when the source is stopped or
 * destroyed, or when a more important sound takes them. A source's own pause and the global one
 * are separate, and a sound runs only when neither holds it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN becomes the lower bound, as std::clamp would let it through.
float Clamp(float value, float lo, float hi) {
  if (std::isnan(value)) return lo;
  return std::clamp(value, lo, hi);
}
}  // namespace

AudioSource::AudioSource() { Audio::Register(this); }

// Voices go back first, so none stays lent to a source that is no longer listed.
AudioSource::~AudioSource() {
  ReleaseAll();
  Audio::Unregister(this);
}

// Setting the same clip again leaves it playing. Otherwise the main voice is stopped while clip_
// still holds the old clip; one-shots play on.
void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  RemoveMainVoice();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp(volume, 0, 1);
  ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = Clamp(pitch, 0, kMaxPitch);
  ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  ApplySettings();
}

// Not a device setting, so nothing is applied: it counts the next time AcquireVoice compares
// sources.
void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, kHighestPriority, kLowestPriority); }

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplySettings();
}

void AudioSource::SetSpatial(bool spatial) {
  spatial_ = spatial;
  ApplySettings();
}

void AudioSource::SetPosition(glm::vec3 position) {
  position_ = position;
  ApplySettings();
}

void AudioSource::SetDistanceRange(float minDistance, float maxDistance) {
  // NaN falls back to the first argument of each max, so the argument order matters. A range of
  // (10, 5) becomes (10, 10).
  minDistance_ = std::max(0.0f, minDistance);
  maxDistance_ = std::max(minDistance_, maxDistance);
  ApplySettings();
}

VoiceSettings AudioSource::SettingsFor(const Voice& voice) const {
  VoiceSettings s;
  // The gain may exceed 1, since a one-shot's scale has no upper limit: volume 0.5 with scale 3
  // gives 1.5.
  s.gain = mute_ ? 0.0f : volume_ * voice.volumeScale;
  s.pitch = pitch_;
  s.loop = voice.main && loop_;  // one-shots never loop
  s.spatial = spatial_;
  s.position = position_;
  s.minDistance = minDistance_;
  s.maxDistance = maxDistance_;
  return s;
}

void AudioSource::ApplySettings() {
  AudioDevice* device = Audio::GetDevice();
  if (!device) return;
  for (const Voice& v : voices_) device->Apply(v.id, SettingsFor(v));
}

const AudioSource::Voice* AudioSource::MainVoice() const {
  for (const Voice& v : voices_)
    if (v.main) return &v;
  return nullptr;
}

void AudioSource::RemoveMainVoice() {
  auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.main; });
  if (it == voices_.end()) return;
  const VoiceId id = it->id;
  voices_.erase(it);
  Audio::ReleaseVoice(id);
}

void AudioSource::ReleaseAll() {
  // The local list holds the clips until their voices have been stopped.
  std::vector<Voice> voices = std::move(voices_);
  voices_.clear();
  for (const Voice& v : voices) Audio::ReleaseVoice(v.id);
}

void AudioSource::ReleaseFinished() {
  // Called for every source every frame; most are silent.
  if (voices_.empty()) return;
  AudioDevice* device = Audio::GetDevice();
  if (!device) return;
  std::vector<VoiceId> finished;
  std::erase_if(voices_, [&](const Voice& v) {
    // A paused voice is not Stopped, so a held sound keeps its voice.
    if (device->GetState(v.id) != VoiceState::Stopped) return false;
    finished.push_back(v.id);
    return true;
  });
  for (VoiceId id : finished) Audio::ReleaseVoice(id);
}

// Callers must have checked the clip and the device, as both are used here unchecked. AcquireVoice
// may remove finished voices from this very source, so the new one joins voices_ only once it is
// set up. If no voice is found, the sound is dropped, not queued.
void AudioSource::StartVoice(Voice voice) {
  AudioDevice* device = Audio::GetDevice();
  voice.id = Audio::AcquireVoice(*this, *voice.clip);
  if (voice.id == 0) return;
  voice.serial = Audio::NextSerial();
  device->Apply(voice.id, SettingsFor(voice));
  device->Start(voice.id, voice.clip);
  // Start sets the voice playing, so a hold has to follow it.
  if (paused_ || Audio::IsPausedAll()) device->Pause(voice.id);
  voices_.push_back(std::move(voice));
}

void AudioSource::StartMain(bool notify) {
  if (notify) Audio::Notify(AudioOp::Play, clip_, pitch_);
  if (!clip_) {
    Log::Warning("AudioSource.Play: the source has no clip");
    return;
  }
  AudioDevice* device = Audio::GetDevice();
  if (!device) return;
  // Play also ends the source's own pause, which lets held one-shots continue. Under PauseAll only
  // the flag is cleared, and PauseAll(false) resumes the voices later.
  if (paused_) {
    paused_ = false;
    if (!Audio::IsPausedAll())
      for (const Voice& v : voices_) device->Resume(v.id);
  }
  auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.main; });
  if (it != voices_.end()) {
    // Restart on the voice it already has.
    it->clip = clip_;
    // A fresh serial makes the restarted sound the newest, so older ones of equal priority lose
    // their voices first.
    it->serial = Audio::NextSerial();
    device->Apply(it->id, SettingsFor(*it));
    device->Start(it->id, clip_);
    if (Audio::IsPausedAll()) device->Pause(it->id);
    return;
  }
  Voice voice;
  voice.clip = clip_;
  voice.main = true;
  StartVoice(std::move(voice));
}

void AudioSource::Play() { StartMain(true); }

// Ends one-shots as well as the main clip. Clearing paused_ matters for a later PlayOneShot, which
// would otherwise start held.
void AudioSource::Stop() {
  Audio::Notify(AudioOp::Stop, clip_, pitch_);
  ReleaseAll();
  paused_ = false;
}

// The flag is set even when nothing plays, so one-shots started afterwards wait for UnPause or
// Play.
void AudioSource::Pause() {
  paused_ = true;
  if (AudioDevice* device = Audio::GetDevice())
    for (const Voice& v : voices_) device->Pause(v.id);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioDevice* device = Audio::GetDevice();
  if (!device || Audio::IsPausedAll()) return;
  for (const Voice& v : voices_) device->Resume(v.id);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  Audio::Notify(AudioOp::OneShot, clip, pitch_);
  if (!clip) {
    Log::Warning("AudioSource.PlayOneShot: no clip given");
    return;
  }
  if (!Audio::GetDevice()) return;
  Voice voice;
  voice.clip = std::move(clip);
  voice.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  StartVoice(std::move(voice));
}

// Differs between the two pauses: the source's own gives false, while voices held by PauseAll are
// merely not Stopped and still give true.
bool AudioSource::IsPlaying() const {
  if (paused_) return false;
  AudioDevice* device = Audio::GetDevice();
  if (!device) return false;
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return device->GetState(v.id) != VoiceState::Stopped; });
}

// Follows the main clip only; one-shots have no readable time. A finished clip reads 0 even before
// its voice is collected.
float AudioSource::GetTime() const {
  AudioDevice* device = Audio::GetDevice();
  const Voice* main = MainVoice();
  if (!device || !main || device->GetState(main->id) == VoiceState::Stopped) return 0;
  return device->GetOffset(main->id);
}

// Ignored unless the main clip is playing or paused; the time is not remembered for the next Play.
void AudioSource::SetTime(float seconds) {
  AudioDevice* device = Audio::GetDevice();
  const Voice* main = MainVoice();
  if (!device || !main || device->GetState(main->id) == VoiceState::Stopped) return;
  device->SetOffset(main->id, std::isnan(seconds) ? 0.0f : seconds);
}

}  // namespace engine
