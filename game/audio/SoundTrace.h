#pragma once
// Every sound that starts, by whatever path, is traced as
// {"kind":"sound","op":...,"name":...,"pitch":...,"volume":...}. Components that play
// through a source of their own start their sounds with these calls.
//
//   TraceSound(op, name, pitch, volume)      one trace line ("play", "oneshot", "atpoint", "stop")
//   PlayTraced(source)                       source.Play() of the clip it holds
//   PlayOneShotTraced(source, clip, scale)   source.PlayOneShot(clip, scale)
//   PlayClipAtPointTraced(clip, at, volume)  a temporary source at `at`
#include <glm/vec3.hpp>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace zanshin {

void TraceSound(const char* op, const std::string& name, float pitch, float volume);
void PlayTraced(engine::AudioSource& source);
void PlayOneShotTraced(engine::AudioSource& source, const engine::AudioClipPtr& clip, float volumeScale);
void PlayClipAtPointTraced(const engine::AudioClipPtr& clip, glm::vec3 at, float volume);

}  // namespace zanshin
