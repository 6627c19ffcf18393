#pragma once
// Small signal-processing pieces the synthesiser is built from.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sfx::dsp {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small seeded generator (splitmix64): our recipes must render the same on every machine,
// which std's distributions do not promise.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double bipolar() { return uniform() * 2.0 - 1.0; }

 private:
  std::uint64_t state_;
};

// RBJ biquad. Band-pass is the constant 0 dB peak form, so formants keep their level.
class Biquad {
 public:
  enum class Kind { Low, High, Band };
  void set(Kind kind, double freq, double q, double rate) {
    freq = std::clamp(freq, 10.0, rate * 0.45);
    const double w = kTwoPi * freq / rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0, b1, b2;
    switch (kind) {
      case Kind::Low:
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
        break;
      case Kind::High:
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
        break;
      default:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
  }
  double process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

class OnePole {
 public:
  void set(double freq, double rate) { a_ = 1.0 - std::exp(-kTwoPi * freq / rate); }
  double low(double x) { return y_ += a_ * (x - y_); }
  double high(double x) { return x - low(x); }

 private:
  double a_ = 1, y_ = 0;
};

// White noise shaped to pink (Kellet's economy filter) or brown (leaky integral).
class Noise {
 public:
  double white(Rng& rng) { return rng.bipolar(); }
  double pink(Rng& rng) {
    const double w = rng.bipolar();
    b0_ = 0.99765 * b0_ + w * 0.0990460;
    b1_ = 0.96300 * b1_ + w * 0.2965164;
    b2_ = 0.57000 * b2_ + w * 1.0526913;
    return (b0_ + b1_ + b2_ + w * 0.1848) * 0.25;
  }
  double brown(Rng& rng) {
    brown_ = brown_ * 0.998 + rng.bipolar() * 0.06;
    return brown_;
  }

 private:
  double b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

// Removes the step a naive saw or square makes at its wrap, which would alias.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Freeverb-style room: four damped combs into two all-passes.
class Reverb {
 public:
  Reverb(double size, double damp, int rate) {
    const double scale = rate / 44100.0;
    for (int len : {1116, 1188, 1277, 1356})
      combs_.push_back(Comb{std::vector<double>(static_cast<std::size_t>(len * scale * (0.6 + 0.6 * size)) + 1)});
    for (int len : {556, 441}) allpasses_.push_back(std::vector<double>(static_cast<std::size_t>(len * scale) + 1));
    ap_.assign(allpasses_.size(), 0);
    feedback_ = 0.70 + 0.27 * size;
    damp_ = damp * 0.6;
  }
  double process(double x) {
    double out = 0;
    for (auto& c : combs_) {
      const double y = c.buf[c.i];
      c.lp = y * (1 - damp_) + c.lp * damp_;
      c.buf[c.i] = x * 0.25 + c.lp * feedback_;
      c.i = (c.i + 1) % c.buf.size();
      out += y;
    }
    for (std::size_t k = 0; k < allpasses_.size(); ++k) {
      auto& buf = allpasses_[k];
      const double b = buf[ap_[k]];
      buf[ap_[k]] = out + b * 0.5;
      out = b - out;
      ap_[k] = (ap_[k] + 1) % buf.size();
    }
    return out;
  }

 private:
  struct Comb {
    std::vector<double> buf;
    std::size_t i = 0;
    double lp = 0;
  };
  std::vector<Comb> combs_;
  std::vector<std::vector<double>> allpasses_;
  std::vector<std::size_t> ap_;
  double feedback_, damp_;
};

}  // namespace sfx::dsp
