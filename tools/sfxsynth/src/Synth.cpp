/*
 * Turns a recipe into one mono buffer. Each voice repeat is added to a bed, a loop's overrun is
 * folded over its start, and notes are rendered into a buffer of their own and added on top. The
 * master effects then run over the sum, a one-shot is faded, a loop may be rotated, and scaling
 * comes last because the steps before it change the level. Noise is seeded from the recipe seed
 * plus voice and repeat, or track and note, indexes, so one voice's randomness does not depend on
 * what was rendered before it.
 */
#include "tools/sfxsynth/src/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "tools/sfxsynth/src/Dsp.h"

namespace sfx {
namespace {

using dsp::kTwoPi;

// One resonance: freq in Hz, q its sharpness, gain relative to the first formant, which has 1.0 in
// each row of the table.
struct Formant {
  double freq, q, gain;
};
using Vowel = std::array<Formant, 3>;

// Three formants of a male voice per vowel: what turns a buzz into "hah" or "ugh".
const std::map<std::string, Vowel>& vowelTable() {
  // Built once, on the first call. Lookups use at(), so a vowel name without a row here throws
  // std::out_of_range.
  static const std::map<std::string, Vowel> table{
      {"a", {{{800, 10, 1.0}, {1150, 12, 0.6}, {2900, 24, 0.25}}}},
      {"ae", {{{660, 9, 1.0}, {1700, 14, 0.5}, {2400, 20, 0.25}}}},
      {"e", {{{400, 6, 1.0}, {1700, 14, 0.4}, {2600, 20, 0.3}}}},
      {"i", {{{280, 5, 1.0}, {2250, 18, 0.3}, {2900, 22, 0.25}}}},
      {"o", {{{450, 6, 1.0}, {800, 9, 0.6}, {2830, 24, 0.12}}}},
      {"u", {{{325, 5, 1.0}, {700, 8, 0.35}, {2530, 22, 0.06}}}},
      {"er", {{{500, 7, 1.0}, {1350, 12, 0.5}, {1700, 14, 0.3}}}},
  };
  return table;
}

// Holds the first vowel before its time and the last one after its time, and blends between
// neighbours otherwise. Frequency moves by ratio, q and gain linearly: halfway from "a" to "i" the
// first formant is 800 * sqrt(280 / 800), about 473 Hz, with q 7.5. The list must not be empty and
// its times must rise.
Vowel vowelAt(const std::vector<std::pair<double, std::string>>& vowels, double t) {
  const auto& table = vowelTable();
  if (vowels.size() == 1 || t <= vowels.front().first) return table.at(vowels.front().second);
  if (t >= vowels.back().first) return table.at(vowels.back().second);
  // t now lies strictly between the first and last times, so the search stops inside the list and
  // k - 1 is valid.
  std::size_t k = 1;
  while (vowels[k].first < t) ++k;
  const Vowel& a = table.at(vowels[k - 1].second);
  const Vowel& b = table.at(vowels[k].second);
  const double span = vowels[k].first - vowels[k - 1].first;
  const double u = span > 0 ? (t - vowels[k - 1].first) / span : 1.0;
  Vowel out{};
  for (std::size_t i = 0; i < 3; ++i)
    out[i] = {a[i].freq * std::pow(b[i].freq / a[i].freq, u), a[i].q + (b[i].q - a[i].q) * u,
              a[i].gain + (b[i].gain - a[i].gain) * u};
  return out;
}

// Linear attack, squared decay to sustain, squared release to zero. With sustain 0.5, half the
// decay gives 0.5 + 0.5 * 0.25 = 0.625. Zero attack or decay skips its branch, so neither is
// divided by.
double envelopeAt(const Envelope& e, double t, double gate) {
  auto held = [&](double time) {
    if (time < e.attack) return time / e.attack;
    const double d = time - e.attack;
    if (d < e.decay) {
      const double u = 1.0 - d / e.decay;
      return e.sustain + (1.0 - e.sustain) * u * u;
    }
    return e.sustain;
  };
  if (t < gate) return held(t);
  if (e.release <= 0) return 0.0;
  const double r = (t - gate) / e.release;
  if (r >= 1) return 0.0;
  // The release starts from the level reached at the gate, not from sustain: a gate of 1 ms in a 2
  // ms attack releases from 0.5, which avoids a jump.
  return held(gate) * (1 - r) * (1 - r);
}

// One sounding of a voice. Repeats leave noteHz empty and set tune; notes set noteHz and keep tune
// at 1.
struct VoiceCall {
  double start;                  // seconds in the output buffer
  double gate;                   // seconds
  std::optional<double> noteHz;  // instruments: the note replaces the voice's pitch
  double tune = 1.0;             // frequency factor
  double gain = 1.0;
  std::uint64_t seed;
};

// Adds one sounding to out, sample by sample: source, breath, formants, filters, drive, then
// envelope and gains. All state is local, so each call starts from rest. Start, duration and
// repeat of the voice are not read here; the caller puts them into the call.
void renderVoice(const Voice& v, const VoiceCall& call, int rate, std::vector<float>& out) {
  const double len = call.gate + v.env.release;
  const auto first = static_cast<std::size_t>(std::llround(call.start * rate));
  // Besides saving work, this keeps out.size() - first from wrapping round below. Sound past the
  // end of the buffer is cut.
  if (first >= out.size()) return;
  const std::size_t count = std::min(static_cast<std::size_t>(std::ceil(len * rate)), out.size() - first);

  // The one source of randomness in a call: adding, removing or reordering a draw changes what
  // later draws return.
  dsp::Rng rng(call.seed);
  dsp::Noise noise;
  std::vector<double> phases(std::max<std::size_t>(1, v.partials.size()), 0.0);
  double modPhase = 0;
  std::vector<dsp::Biquad> filters(v.filters.size());
  std::vector<dsp::OnePole> onePoles(v.filters.size());
  std::array<dsp::Biquad, 3> formants;
  std::vector<double> pluck;
  std::size_t pluckPos = 0;
  double crackleEnv = 0, crackleDecay = 0;
  const double dt = 1.0 / rate;
  const double driveNorm = v.drive > 0 ? std::tanh(v.drive) : 1.0;
  constexpr std::size_t kControl = 16;  // samples between coefficient updates of swept filters

  auto baseFreq = [&](double t) { return call.noteHz ? *call.noteHz : v.freq.at(t); };

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * dt;
    double semis = v.detune.at(t);
    if (v.vibratoRate > 0) semis += v.vibratoDepth.at(t) * std::sin(kTwoPi * v.vibratoRate * t);
    const double f = baseFreq(t) * call.tune * std::pow(2.0, semis / 12.0);
    // Keeps the phase step under half a cycle per sample, however high tuning pushes the pitch.
    const double inc = std::min(f * dt, 0.49);
    const double fmIndex = v.fmRatio > 0 ? v.fmIndex.at(t) : 0.0;
    // In radians, so the sine adds it directly while the shapes below divide by kTwoPi to get
    // cycles.
    const double pm = fmIndex * std::sin(kTwoPi * modPhase);
    modPhase = std::fmod(modPhase + f * v.fmRatio * dt, 1.0);

    double s = 0;
    switch (v.wave) {
      case Wave::Sine:
        if (v.partials.empty()) {
          s = std::sin(kTwoPi * phases[0] + pm);
          phases[0] = std::fmod(phases[0] + inc, 1.0);
        } else {
          for (std::size_t k = 0; k < v.partials.size(); ++k) {
            const Partial& p = v.partials[k];
            const double amp = p.decay > 0 ? p.gain * std::exp(-t / p.decay) : p.gain;
            // A partial near the Nyquist limit is muted (above 19845 Hz at 44100), but its phase
            // keeps running so it can return in step.
            if (f * p.ratio < rate * 0.45) s += amp * std::sin(kTwoPi * phases[k] + pm);
            phases[k] = std::fmod(phases[k] + f * p.ratio * dt, 1.0);
          }
        }
        break;
      case Wave::Square:
      case Wave::Saw:
      case Wave::Triangle: {
        double ph = phases[0] + pm / kTwoPi;
        ph -= std::floor(ph);
        if (v.wave == Wave::Saw) {
          s = 2.0 * ph - 1.0 - dsp::polyBlep(ph, inc);
        } else if (v.wave == Wave::Square) {
          // p2 is the phase counted from the falling edge: with duty 0.25 it is 0 when ph is 0.25.
          // Each of the two jumps gets its own polyBlep correction, with opposite signs.
          double p2 = ph + 1.0 - v.duty;
          p2 -= std::floor(p2);
          s = (ph < v.duty ? 1.0 : -1.0) + dsp::polyBlep(ph, inc) - dsp::polyBlep(p2, inc);
        } else {
          // From -1 at phase 0 to 1 at 0.5 and back; the value never jumps, so it takes no
          // polyBlep.
          s = 1.0 - 4.0 * std::abs(ph - 0.5);
        }
        phases[0] = std::fmod(phases[0] + inc, 1.0);
        break;
      }
      case Wave::Noise:
        s = v.color == NoiseColor::White  ? noise.white(rng)
            : v.color == NoiseColor::Pink ? noise.pink(rng)
                                          : noise.brown(rng);
        break;
      case Wave::Pluck: {
        if (pluck.empty()) {
          // A burst of filtered noise in a delay line one period long: a plucked string.
          pluck.resize(std::max<std::size_t>(2, static_cast<std::size_t>(std::llround(rate / f))));
          double lp = 0;
          for (auto& x : pluck) x = lp = lp * 0.5 + rng.bipolar() * 0.5;
        }
        const std::size_t next = (pluckPos + 1) % pluck.size();
        s = pluck[pluckPos];
        // Averaging neighbours dulls the high partials first, and pluckDecay takes a little off
        // the whole on each trip round.
        pluck[pluckPos] = v.pluckDecay * 0.5 * (pluck[pluckPos] + pluck[next]);
        pluckPos = next;
        break;
      }
      case Wave::Crackle:
        // Chance per sample: 30 a second at 44100 is about 0.00068. Squaring a makes quiet
        // crackles commoner, and a new one replaces whatever is still decaying.
        if (rng.uniform() < v.density * dt) {
          const double a = rng.uniform();
          crackleEnv = a * a * (rng.uniform() < 0.5 ? -1.0 : 1.0);
          crackleDecay = std::exp(-dt / (0.0005 + 0.004 * rng.uniform()));
        }
        s = crackleEnv * (0.6 + 0.4 * noise.white(rng));
        crackleEnv *= crackleDecay;
        break;
    }
    if (v.breath > 0) s += v.breath * noise.white(rng);

    if (!v.vowels.empty()) {
      // Coefficients are refreshed every 16 samples, while the formant gains below follow t at
      // each sample.
      if (i % kControl == 0) {
        const Vowel vw = vowelAt(v.vowels, t);
        for (std::size_t k = 0; k < 3; ++k) formants[k].set(dsp::Biquad::Kind::Band, vw[k].freq, vw[k].q, rate);
      }
      const Vowel vw = vowelAt(v.vowels, t);
      double sum = 0;
      for (std::size_t k = 0; k < 3; ++k) sum += vw[k].gain * formants[k].process(s);
      s = sum * 1.5;
    }
    for (std::size_t k = 0; k < v.filters.size(); ++k) {
      const Filter& fl = v.filters[k];
      // A constant cut-off is set once; only moving ones are recomputed. Slot k exists in both
      // filter lists, and the type decides which is used.
      if (i == 0 || (!fl.freq.isConstant() && i % kControl == 0)) {
        const double fc = fl.freq.at(t);
        switch (fl.type) {
          case FilterType::Lowpass: filters[k].set(dsp::Biquad::Kind::Low, fc, fl.q, rate); break;
          case FilterType::Highpass: filters[k].set(dsp::Biquad::Kind::High, fc, fl.q, rate); break;
          case FilterType::Bandpass: filters[k].set(dsp::Biquad::Kind::Band, fc, fl.q, rate); break;
          default: onePoles[k].set(fc, rate); break;
        }
      }
      switch (fl.type) {
        case FilterType::OnePoleLow: s = onePoles[k].low(s); break;
        case FilterType::OnePoleHigh: s = onePoles[k].high(s); break;
        default: s = filters[k].process(s); break;
      }
    }
    // Dividing by tanh(drive) maps full scale to full scale: with drive 2, 1 stays 1 and 0.5
    // becomes about 0.79. Coming before the envelope, the distortion does not thin out as the
    // sound fades.
    if (v.drive > 0) s = std::tanh(v.drive * s) / driveNorm;
    s *= envelopeAt(v.env, t, call.gate) * v.gain.at(t) * call.gain;
    out[first + i] += static_cast<float>(s);
  }
}

// Hashes two numbers into a seed. Callers pass b from 1 up, since b = 0 would leave a unchanged
// going in.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) { return dsp::Rng(a ^ (b * 0xD1B54A32D192ED03ULL)).next(); }

// Runs the master effects. A loop is processed twice round and the second pass kept,
// so echoes and reverb that spill over the end come back in at the start.
void applyEffects(const Recipe& r, std::vector<float>& buf) {
  const int rate = r.sampleRate;
  const int passes = r.loop ? 2 : 1;
  const std::size_t n = buf.size();
  for (const Effect& e : r.effects) {
    std::vector<float> out(n);
    std::vector<double> delay;
    std::size_t dpos = 0;
    std::optional<dsp::Reverb> reverb;
    dsp::Biquad bq;
    switch (e.type) {
      // The extra sample keeps the line from being empty, as the modulo below needs. 0.2 s at
      // 44100 makes 8821 samples.
      case EffectType::Echo: delay.assign(static_cast<std::size_t>(e.time * rate) + 1, 0.0); break;
      case EffectType::Reverb: reverb.emplace(e.size, e.damp, rate); break;
      case EffectType::Lowpass: bq.set(dsp::Biquad::Kind::Low, e.freq, e.q, rate); break;
      case EffectType::Highpass: bq.set(dsp::Biquad::Kind::High, e.freq, e.q, rate); break;
      case EffectType::Drive: break;
    }
    const double driveNorm = std::tanh(e.amount);
    // Both passes read the same buf, and the second overwrites out while the delay, reverb and
    // filter state carries over.
    for (int pass = 0; pass < passes; ++pass) {
      for (std::size_t i = 0; i < n; ++i) {
        const double x = buf[i];
        double y = x;
        switch (e.type) {
          case EffectType::Echo: {
            const double d = delay[dpos];
            delay[dpos] = x + d * e.feedback;
            dpos = (dpos + 1) % delay.size();
            // The dry signal stays at full level, unlike in the reverb. With mix and feedback both
            // 0.3 the echoes come at 0.3, then 0.09.
            y = x + d * e.mix;
            break;
          }
          case EffectType::Reverb: y = x * (1 - e.mix) + reverb->process(x) * e.mix; break;
          case EffectType::Lowpass:
          case EffectType::Highpass: y = bq.process(x); break;
          case EffectType::Drive: y = std::tanh(e.amount * x) / driveNorm; break;
        }
        out[i] = static_cast<float>(y);
      }
    }
    buf.swap(out);
  }
  // Keep every sound centred on zero: brown noise and asymmetric drive leave an offset.
  dsp::OnePole dc;
  dc.set(12.0, rate);
  std::vector<float> out(n);
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(dc.high(buf[i]));
  buf.swap(out);
}

// A one-shot ends in silence. A tail still ringing when the duration runs out (a reverb,
// a long release) is faded over its last stretch, as it would have died away; one that
// has already decayed only needs a few milliseconds against a click.
void fadeOutEnd(const Recipe& r, std::vector<float>& buf) {
  const std::size_t n = buf.size();
  double seconds = 0.004;
  if (r.fadeOut) {
    seconds = *r.fadeOut;
  } else {
    float peak = 0;
    for (float x : buf) peak = std::max(peak, std::abs(x));
    // Measures the RMS of the last 20 ms, or of the whole sound if shorter.
    const std::size_t last = std::min<std::size_t>(n, static_cast<std::size_t>(0.02 * r.sampleRate));
    double sum = 0;
    for (std::size_t i = n - last; i < n; ++i) sum += static_cast<double>(buf[i]) * buf[i];
    const double tail = last ? std::sqrt(sum / static_cast<double>(last)) : 0.0;
    constexpr double kStillRinging = 0.00316;  // -50 dB under the peak
    // A ringing tail fades over a quarter of the duration, up to 0.3 s: 0.8 s of sound gets 0.2 s.
    if (tail > kStillRinging * peak) seconds = std::min(0.3, 0.25 * r.duration);
  }
  const std::size_t len = std::min(n, static_cast<std::size_t>(std::llround(seconds * r.sampleRate)));
  for (std::size_t i = 0; i < len; ++i) {
    // Cubic: about -60 dB at nine tenths of the way, and exactly zero at the end.
    const double left = static_cast<double>(i) / static_cast<double>(len);  // 1 where the fade starts
    buf[n - 1 - i] *= static_cast<float>(left * left * left);
  }
}

}  // namespace

Clip render(const Recipe& r) {
  const int rate = r.sampleRate;
  const std::size_t n = r.frames();
  const std::size_t fade = r.loop ? static_cast<std::size_t>(std::llround(r.crossfade * rate)) : 0;

  // Layered voices: a loop renders `fade` samples past its end to fold over the start.
  std::vector<float> bed(n + fade, 0.0f);
  const double bedSeconds = static_cast<double>(bed.size()) / rate;
  for (std::size_t vi = 0; vi < r.voices.size(); ++vi) {
    const Voice& v = r.voices[vi];
    for (int k = 0; k < v.repeat.count; ++k) {
      VoiceCall call;
      call.start = v.start + k * v.repeat.interval;
      // Without a duration the gate closes early enough for the release to finish at the bed's
      // end: 2 s of bed, start 0.5 and release 0.02 give 1.48.
      call.gate = v.duration ? *v.duration : bedSeconds - call.start - v.env.release;
      call.gate = std::max(call.gate, 0.0);
      call.tune = std::pow(2.0, k * v.repeat.tune / 12.0);
      call.gain = std::pow(v.repeat.gain, k);
      call.seed = mix(mix(r.seed, vi + 1), static_cast<std::uint64_t>(k) + 1);
      renderVoice(v, call, rate, bed);
    }
  }

  std::vector<float> buf(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) buf[i] = bed[i];
  if (fade > 0) {
    // Equal-power crossfade of the overrun into the start: beds are mostly noise.
    for (std::size_t i = 0; i < fade; ++i) {
      // bed[n + i] follows on from the bed's last sample and dominates at i = 0, so the seam has
      // no step. The squared weights sum to 1.
      const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) * std::numbers::pi / 2;
      buf[i] = static_cast<float>(bed[i] * std::sin(w) + bed[n + i] * std::cos(w));
    }
  }

  if (r.music) {
    const Music& m = *r.music;
    const double spb = 60.0 / m.tempo;
    double end = 0;
    for (const auto& t : m.tracks) {
      const Voice& inst = m.instruments.at(t.instrument);
      for (const auto& note : t.notes) end = std::max(end, (note.beat + note.beats) * spb + inst.env.release);
    }
    // Long enough for the last release to ring out, even past the end of the sound.
    std::vector<float> notes(std::max(n, static_cast<std::size_t>(std::ceil(end * rate)) + 1), 0.0f);
    for (std::size_t ti = 0; ti < m.tracks.size(); ++ti) {
      const Track& t = m.tracks[ti];
      const Voice& inst = m.instruments.at(t.instrument);
      for (std::size_t ni = 0; ni < t.notes.size(); ++ni) {
        const Note& note = t.notes[ni];
        VoiceCall call;
        call.start = note.beat * spb;
        call.gate = note.beats * spb;
        call.noteHz = note.freq;
        call.gain = t.gain * note.velocity;
        // Starting at 1000 keeps track seeds apart from those of the first 999 voices.
        call.seed = mix(mix(r.seed, 1000 + ti), ni + 1);
        renderVoice(inst, call, rate, notes);
      }
    }
    // A loop wraps ringing notes round to the start, exactly as the loop will play them.
    for (std::size_t i = 0; i < notes.size(); ++i) {
      // A one-shot drops what lies past n; in a loop the modulo also handles tails longer than a
      // whole round.
      if (i < n)
        buf[i] += notes[i];
      else if (r.loop)
        buf[i % n] += notes[i];
    }
  }

  applyEffects(r, buf);

  if (!r.loop) fadeOutEnd(r, buf);
  if (r.loop && r.loopStart > 0) {
    // A loop is a circle: starting it elsewhere moves the seam and changes nothing else.
    const auto shift = static_cast<std::size_t>(std::llround(r.loopStart * rate)) % n;
    std::rotate(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(shift), buf.end());
  }

  float peak = 0;
  for (float x : buf) peak = std::max(peak, std::abs(x));
  // Also guards the division by peak below.
  if (!(peak > 1e-6f)) throw RecipeError("recipe renders silence");
  const float scale = static_cast<float>(std::pow(10.0, r.peakDb / 20.0)) / peak;
  for (float& x : buf) x *= scale;
  return Clip{rate, std::move(buf)};
}

}  // namespace sfx
