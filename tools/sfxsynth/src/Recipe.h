#pragma once
// A sound recipe: layered voices, effects and an optional note sequence,
// parsed from JSON and checked so a typo fails the build with a clear message.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sfx {

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A value that may move over time: breakpoints (seconds from the voice's start, value),
// joined linearly or exponentially. One point is a constant.
struct Param {
  std::vector<std::pair<double, double>> points{{0.0, 0.0}};
  bool exponential = false;

  static Param constant(double v) { return Param{{{0.0, v}}, false}; }
  bool isConstant() const { return points.size() == 1; }
  double at(double t) const;
  void scaleTime(double k);
  void scaleValue(double k);
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck, Crackle };
enum class NoiseColor { White, Pink, Brown };
enum class FilterType { Lowpass, Highpass, Bandpass, OnePoleLow, OnePoleHigh };

struct Filter {
  FilterType type = FilterType::Lowpass;
  Param freq = Param::constant(1000.0);
  double q = 0.707;
};

struct Envelope {
  double attack = 0.002;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.02;
};

// An additive sine partial: frequency ratio, gain and its own decay time (0 = none).
struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 0.0;
};

struct Repeat {
  int count = 1;
  double interval = 0.1;
  double tune = 0.0;  // semitones added per repetition
  double gain = 1.0;  // gain factor per repetition
};

struct Voice {
  double start = 0.0;
  std::optional<double> duration;  // gate length; absent = until the end of the sound
  Wave wave = Wave::Sine;
  NoiseColor color = NoiseColor::White;
  double duty = 0.5;
  Param freq = Param::constant(440.0);
  Param detune = Param::constant(0.0);  // semitones
  double fmRatio = 0.0;
  Param fmIndex = Param::constant(0.0);
  double vibratoRate = 0.0;
  Param vibratoDepth = Param::constant(0.0);  // semitones
  std::vector<Partial> partials;
  double breath = 0.0;                                 // white noise mixed into the source
  double pluckDecay = 0.996;                           // string loss per period for "pluck"
  double density = 30.0;                               // crackles per second for "crackle"
  std::vector<std::pair<double, std::string>> vowels;  // formant morph (time, vowel)
  std::vector<Filter> filters;
  double drive = 0.0;
  Envelope env;
  Param gain = Param::constant(1.0);
  Repeat repeat;
};

enum class EffectType { Echo, Reverb, Lowpass, Highpass, Drive };

struct Effect {
  EffectType type = EffectType::Echo;
  double time = 0.2;      // echo delay
  double feedback = 0.3;  // echo feedback
  double size = 0.5;      // reverb room size 0..1
  double damp = 0.4;      // reverb damping 0..1
  double mix = 0.3;
  double freq = 1000.0;  // filter cut-off
  double q = 0.707;
  double amount = 1.0;  // drive
};

struct Note {
  double beat = 0.0;
  double beats = 1.0;
  double freq = 440.0;
  double velocity = 1.0;
};

struct Track {
  std::string instrument;
  double gain = 1.0;
  std::vector<Note> notes;
};

struct Music {
  double tempo = 90.0;
  int beatsPerBar = 4;
  int bars = 4;
  std::map<std::string, Voice> instruments;
  std::vector<Track> tracks;
  double seconds() const { return bars * beatsPerBar * 60.0 / tempo; }
};

struct Recipe {
  int sampleRate = 44100;
  std::uint32_t seed = 1;
  double duration = 0.0;  // seconds; for music, the length of the sequence
  double peakDb = -1.5;   // the rendered sound is normalised to this peak
  bool loop = false;
  double crossfade = 0.05;        // seconds folded over the loop point
  double loopStart = 0.0;         // seconds into a loop where its file begins (moves the seam, not the music)
  std::optional<double> fadeOut;  // seconds of fade at the end of a one-shot; unset: as its tail needs
  std::vector<Voice> voices;
  std::vector<Effect> effects;
  std::optional<Music> music;

  std::size_t frames() const;
};

// Parses a recipe. `variant` 0 is the recipe itself; 1..N applies the N-th entry of
// its "variants" list as a JSON merge patch first. Throws RecipeError.
Recipe parseRecipe(const nlohmann::json& j, int variant = 0);
Recipe parseRecipeText(const std::string& text, int variant = 0);
Recipe loadRecipe(const std::filesystem::path& file, int variant = 0);

// Frequency of a note name such as "A4", "C#3" or "Eb5".
double noteFrequency(const std::string& name);

}  // namespace sfx
