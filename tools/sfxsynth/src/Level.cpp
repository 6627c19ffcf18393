#include "tools/sfxsynth/src/Level.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace sfx {
namespace {
double toDb(double amplitude) {
  return amplitude > 0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}
}  // namespace

double loudness(const Clip& clip) {
  const auto deleter = [](ebur128_state* s) { ebur128_destroy(&s); };
  std::unique_ptr<ebur128_state, decltype(deleter)> st(
      ebur128_init(1, static_cast<unsigned long>(clip.sampleRate), EBUR128_MODE_I), deleter);
  if (!st) return -std::numeric_limits<double>::infinity();
  ebur128_add_frames_float(st.get(), clip.samples.data(), clip.samples.size());
  const std::size_t block = static_cast<std::size_t>(clip.sampleRate) * 2 / 5;
  if (clip.samples.size() < block) {
    const std::vector<float> silence(block - clip.samples.size(), 0.0f);
    ebur128_add_frames_float(st.get(), silence.data(), silence.size());
  }
  double out = 0;
  if (ebur128_loudness_global(st.get(), &out) != EBUR128_SUCCESS) return -std::numeric_limits<double>::infinity();
  return out;
}

double peakDb(const Clip& clip) {
  float peak = 0;
  for (float x : clip.samples) peak = std::max(peak, std::abs(x));
  return toDb(peak);
}

double tailDb(const Clip& clip, double seconds) {
  const std::size_t n = std::min(clip.samples.size(), static_cast<std::size_t>(seconds * clip.sampleRate));
  if (n == 0) return toDb(0);
  double sum = 0;
  for (std::size_t i = clip.samples.size() - n; i < clip.samples.size(); ++i)
    sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
  return toDb(std::sqrt(sum / static_cast<double>(n)));
}

namespace {
// Per-sample gain that keeps |x| <= ceiling: the gain each sample needs, with a fast
// exponential approach before a peak (run backwards) and a slower recovery after it, so the
// gain never jumps. Both passes only lower the gain, so no sample ends above the ceiling.
void limit(std::vector<float>& x, double ceiling, int rate, bool loop) {
  const std::size_t n = x.size();
  if (n == 0) return;
  std::vector<double> g(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double a = std::abs(x[i]);
    g[i] = a > ceiling ? ceiling / a : 1.0;
  }
  const double release = std::exp(-1.0 / (0.06 * rate));
  const double attack = std::exp(-1.0 / (0.0015 * rate));
  const int rounds = loop ? 2 : 1;  // twice round a loop carries the recovery over its seam
  double held = 1.0;
  for (int k = 0; k < rounds; ++k)
    for (std::size_t i = 0; i < n; ++i) g[i] = held = std::min(g[i], 1.0 - (1.0 - held) * release);
  held = 1.0;
  for (int k = 0; k < rounds; ++k)
    for (std::size_t i = n; i-- > 0;) g[i] = held = std::min(g[i], 1.0 - (1.0 - held) * attack);
  for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<float>(x[i] * g[i]);
}
}  // namespace

void normalise(Clip& clip, double targetLufs, double ceilingDb, bool loop) {
  const double start = loudness(clip);
  if (!std::isfinite(start)) return;
  const std::vector<float> dry = clip.samples;
  const double ceiling = std::pow(10.0, ceilingDb / 20.0);
  // The limiter takes some loudness back, the more the harder it works: a few secant
  // steps on gain against loudness find the gain that lands on the target.
  double gainDb = targetLufs - start, lastGain = 0, lastLufs = start;
  for (int round = 0; round < 12; ++round) {
    const double gain = std::pow(10.0, gainDb / 20.0);
    for (std::size_t i = 0; i < dry.size(); ++i) clip.samples[i] = static_cast<float>(dry[i] * gain);
    limit(clip.samples, ceiling, clip.sampleRate, loop);
    const double now = loudness(clip);
    const double miss = targetLufs - now;
    if (std::abs(miss) < 0.02) break;
    const double slope = std::abs(gainDb - lastGain) > 1e-9 ? (now - lastLufs) / (gainDb - lastGain) : 1.0;
    lastGain = gainDb;
    lastLufs = now;
    gainDb += std::clamp(miss / std::max(slope, 0.05), -12.0, 12.0);
  }
}

Level measure(const std::string& name, const std::string& type, const Clip& clip) {
  return Level{name,         type,           static_cast<double>(clip.samples.size()) / clip.sampleRate,
               peakDb(clip), loudness(clip), tailDb(clip)};
}

std::string levelTable(const std::vector<Level>& levels) {
  std::string out = "name              type   length_s  peak_dBFS  loudness_LUFS  last10ms_dBFS\n";
  char line[160];
  for (const Level& l : levels) {
    std::snprintf(line, sizeof line, "%-17s %-6s %8.3f  %9.1f  %13.1f  %13.1f\n", l.name.c_str(), l.type.c_str(),
                  l.seconds, l.peak, l.lufs, l.tail);
    out += line;
  }
  return out;
}

}  // namespace sfx
