#pragma once
// How loud a rendered sound is, and how it ends: what the mix is balanced and checked by.

#include <string>
#include <vector>

#include "tools/sfxsynth/src/Synth.h"

namespace sfx {

// Integrated loudness in LUFS (ITU-R BS.1770: K-weighted and gated, as libebur128 measures
// it). A clip shorter than one 400 ms block counts as that block with silence after it, so
// a short click is as loud as it sounds rather than as its peak. Silence gives -inf.
double loudness(const Clip& clip);
double peakDb(const Clip& clip);                         // highest sample magnitude, dBFS
double tailDb(const Clip& clip, double seconds = 0.01);  // RMS of the last `seconds`, dBFS

// Brings the clip to `targetLufs`, holding every sample at or under `ceilingDb` with a
// smooth limiter where the two disagree (short clicks and hits have little body for their
// peak). A loop is treated as circular, so its seam stays seamless.
void normalise(Clip& clip, double targetLufs, double ceilingDb, bool loop);

struct Level {
  std::string name, type;
  double seconds = 0, peak = 0, lufs = 0, tail = 0;
};
Level measure(const std::string& name, const std::string& type, const Clip& clip);
// One line per sound: name, category, length (s), peak (dBFS), loudness (LUFS), last 10 ms (dBFS).
std::string levelTable(const std::vector<Level>& levels);

}  // namespace sfx
