/*
 * Each helper starts the sound first, then traces it through TraceSound, with pitch and volume
 * read back from the source where there is one.
 */
#include "game/audio/SoundTrace.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Trace.h"

namespace zanshin {

namespace {
// A missing clip gives an empty name, so the call is still traced.
std::string ClipName(const engine::AudioClipPtr& clip) { return clip ? clip->GetName() : std::string(); }
}  // namespace

void TraceSound(const char* op, const std::string& name, float pitch, float volume) {
  engine::Trace::Emit("sound", {{"op", op}, {"name", name}, {"pitch", pitch}, {"volume", volume}});
}

void PlayTraced(engine::AudioSource& source) {
  source.Play();
  TraceSound("play", ClipName(source.GetClip()), source.GetPitch(), source.GetVolume());
}

void PlayOneShotTraced(engine::AudioSource& source, const engine::AudioClipPtr& clip, float volumeScale) {
  source.PlayOneShot(clip, volumeScale);
  // The traced volume is the product: a source at 0.5 with scale 0.8 is logged as 0.4.
  TraceSound("oneshot", ClipName(clip), source.GetPitch(), source.GetVolume() * volumeScale);
}

void PlayClipAtPointTraced(const engine::AudioClipPtr& clip, glm::vec3 at, float volume) {
  engine::Audio::PlayClipAtPoint(clip, at, volume);
  TraceSound("atpoint", ClipName(clip), 1.0f, volume);
}

}  // namespace zanshin
