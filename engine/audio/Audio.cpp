/*
 * Shares a limited set of device voices among the live sound sources and keeps the global sound
 * settings. Sources register themselves, ask AcquireVoice for a voice when a sound starts, and
 * hand it back through ReleaseVoice, which puts it on a free list for the next sound. Update moves
 * the device forward, then collects the voices whose sound has ended and the temporary sources
 * that are done. All of this works on one shared state without locking. With no device, the
 * volume, pause and listener settings are still stored, but no voice is lent.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SimulatedDevice.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// Shutdown resets the volume, pause and listener fields but leaves the observer, the serial
// counter and the remaining sources, so these carry on under the next device.
struct State {
  std::unique_ptr<AudioDevice> device;
  std::vector<VoiceId> freeVoices;    // created on the device, lent to no one
  std::vector<AudioSource*> sources;  // every live source, in creation order
  std::vector<std::unique_ptr<AudioSource>> temporaries;
  float masterVolume = 1;
  bool pausedAll = false;
  glm::vec3 listenerPosition{0.0f};
  AudioObserver observer;
  std::uint64_t serial = 0;
};

State& S() {
  // Never destroyed: sources and clips may outlive any static order at exit.
  static State& state = *new State;
  return state;
}

void ApplyListener() {
  State& s = S();
  if (s.device) s.device->SetListener(s.masterVolume, s.listenerPosition);
}

}  // namespace

void Audio::Init(Mode mode) {
  if (mode == Mode::Simulated) {
    Init(std::make_unique<SimulatedDevice>());
    return;
  }
  std::string error;
  std::unique_ptr<AudioDevice> device = OpenAlDevice::Open(error);
  if (!device) {
    Log::Warning("Audio: " + error + "; sound is off (simulated device)");
    device = std::make_unique<SimulatedDevice>();
  }
  Init(std::move(device));
}

// A volume or listener position set before the first Init reaches the device through
// ApplyListener. Replacing a running device goes through Shutdown, which puts those settings back
// to their defaults.
void Audio::Init(std::unique_ptr<AudioDevice> device) {
  if (S().device) Shutdown();
  State& s = S();
  s.device = std::move(device);
  ApplyListener();
}

void Audio::Shutdown() {
  State& s = S();
  if (!s.device) return;
  // Destroying a temporary unregisters it from sources, so this must come before the loop over
  // that list.
  s.temporaries.clear();
  for (AudioSource* source : s.sources) source->ReleaseAll();
  // Cleared after the releases, which push voices here. The ids belong to the device being closed
  // and must not reach the next one.
  s.freeVoices.clear();
  // Detached first so clips freed while the device closes do not call back into it.
  std::unique_ptr<AudioDevice> device = std::move(s.device);
  device.reset();
  s.masterVolume = 1;
  s.pausedAll = false;
  s.listenerPosition = glm::vec3(0.0f);
}

bool Audio::IsInitialized() { return S().device != nullptr; }

AudioDevice* Audio::GetDevice() { return S().device.get(); }

void Audio::Update(float unscaledDt) {
  State& s = S();
  if (!s.device) return;
  // Advanced first, so a sound that ends in this step gives its voice back in the same frame.
  s.device->Advance(unscaledDt);
  // Most sources are silent: only those holding voices are asked.
  for (AudioSource* source : s.sources)
    if (!source->voices_.empty()) source->ReleaseFinished();
  // Sounds held by PauseAll still count as playing, so their temporaries are kept.
  std::erase_if(s.temporaries, [](const std::unique_ptr<AudioSource>& t) { return !t->IsPlaying(); });
}

void Audio::SetMasterVolume(float volume) {
  // clamp would let NaN through, so it becomes silence here.
  S().masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  ApplyListener();
}

float Audio::GetMasterVolume() { return S().masterVolume; }

void Audio::PauseAll(bool paused) {
  State& s = S();
  if (s.pausedAll == paused) return;
  s.pausedAll = paused;
  if (!s.device) return;
  for (AudioSource* source : s.sources) {
    if (!paused && source->paused_) continue;  // its own pause outlasts the global one
    for (const AudioSource::Voice& v : source->voices_) {
      if (paused)
        s.device->Pause(v.id);
      else
        s.device->Resume(v.id);
    }
  }
}

bool Audio::IsPausedAll() { return S().pausedAll; }

void Audio::SetListenerPosition(glm::vec3 position) {
  S().listenerPosition = position;
  ApplyListener();
}

glm::vec3 Audio::GetListenerPosition() { return S().listenerPosition; }

// The event goes out before the checks, so the observer also hears of calls that play nothing.
void Audio::PlayClipAtPoint(AudioClipPtr clip, glm::vec3 position, float volume) {
  Notify(AudioOp::ClipAtPoint, clip, 1);
  if (!clip) {
    Log::Warning("Audio.PlayClipAtPoint: no clip given");
    return;
  }
  State& s = S();
  if (!s.device) return;
  auto source = std::make_unique<AudioSource>();
  source->SetClip(std::move(clip));
  source->SetSpatial(true);
  source->SetPosition(position);
  source->SetVolume(volume);
  // False, because a Play event would report the same sound a second time.
  source->StartMain(false);
  // A source that got no voice is destroyed on return; storing it would serve nothing.
  if (!source->voices_.empty()) s.temporaries.push_back(std::move(source));
}

void Audio::SetObserver(AudioObserver observer) { S().observer = std::move(observer); }

int Audio::GetTemporarySourceCount() { return static_cast<int>(S().temporaries.size()); }

std::vector<AudioSource*> Audio::Sources() { return S().sources; }

int Audio::GetActiveVoiceCount() {
  std::size_t count = 0;
  for (const AudioSource* source : S().sources) count += source->voices_.size();
  return static_cast<int>(count);
}

// The event's clip is a view into the clip's own name, so an observer that keeps it beyond the
// call must copy the text.
void Audio::Notify(AudioOp op, const AudioClipPtr& clip, float pitch) {
  State& s = S();
  if (!s.observer) return;
  s.observer(AudioEvent{op, clip ? std::string_view(clip->GetName()) : std::string_view(), pitch});
}

void Audio::Register(AudioSource* source) { S().sources.push_back(source); }

void Audio::Unregister(AudioSource* source) { std::erase(S().sources, source); }

// Tries a free voice, then a new one from the device, then one whose sound has just ended, and
// last takes one from another source. A larger priority number means less important: for a
// requester at 100 and sounds at 90, 150 and 150, the one at 90 is passed over and the older of
// the two at 150 loses its voice. On 0 the caller must not start the sound.
VoiceId Audio::AcquireVoice(const AudioSource& requester, const AudioClip& clip) {
  State& s = S();
  if (!s.device) return 0;
  auto takeFree = [&s]() -> VoiceId {
    if (s.freeVoices.empty()) return 0;
    VoiceId id = s.freeVoices.back();
    s.freeVoices.pop_back();
    return id;
  };
  if (VoiceId id = takeFree()) return id;
  if (VoiceId id = s.device->CreateVoice()) return id;
  // Voices whose sound ended since the last frame are free already.
  for (AudioSource* source : s.sources) source->ReleaseFinished();
  if (VoiceId id = takeFree()) return id;

  // Take the voice of the least important sound, the oldest among equals, but
  // only from a sound strictly less important than this one.
  AudioSource* victim = nullptr;
  std::size_t victimIndex = 0;
  for (AudioSource* source : s.sources) {
    if (source->priority_ <= requester.priority_) continue;
    for (std::size_t i = 0; i < source->voices_.size(); ++i) {
      const auto& v = source->voices_[i];
      if (!victim || source->priority_ > victim->priority_ ||
          (source->priority_ == victim->priority_ && v.serial < victim->voices_[victimIndex].serial)) {
        victim = source;
        victimIndex = i;
      }
    }
  }
  if (!victim) {
    Log::Warning("Audio: no free voice for '" + clip.GetName() + "' (priority " + std::to_string(requester.priority_) +
                 "); it is not played");
    return 0;
  }
  // The copy keeps the clip alive after the erase, for the log line and until the device has
  // stopped the voice.
  AudioSource::Voice taken = victim->voices_[victimIndex];
  victim->voices_.erase(victim->voices_.begin() + static_cast<std::ptrdiff_t>(victimIndex));
  Log::Debug("Audio: '" + taken.clip->GetName() + "' (priority " + std::to_string(victim->priority_) +
             ") gives its voice to '" + clip.GetName() + "'");
  s.device->Stop(taken.id);
  return taken.id;
}

// With no device the id is simply dropped, since it belonged to one that has closed.
void Audio::ReleaseVoice(VoiceId voice) {
  State& s = S();
  if (!s.device || voice == 0) return;
  s.device->Stop(voice);
  s.freeVoices.push_back(voice);
}

// Grows with each call, so the smaller serial marks the older sound when AcquireVoice breaks a
// tie.
std::uint64_t Audio::NextSerial() { return ++S().serial; }

void Audio::OnClipDestroyed(std::uint64_t clipId) {
  if (AudioDevice* device = S().device.get()) device->ForgetClip(clipId);
}

}  // namespace engine
