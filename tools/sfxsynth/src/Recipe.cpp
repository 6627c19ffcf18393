/*
 * Turns recipe JSON into a checked Recipe and evaluates the time curves inside it. loadRecipe
 * reads the file, parseRecipeText parses the text, and parseRecipe merges the chosen variant
 * before it reads a field. The voice, effect and music parsers work through Node, which carries a
 * path for error messages and enforces types and ranges. Stretch and tune are folded into the
 * parsed voices, notes and duration here, so limits that depend on the final pitch or length are
 * tested after that step.
 */
#include "tools/sfxsynth/src/Recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sfx {

using nlohmann::json;

// Holds the first value before the first point and the last value after the last. Needs at least
// one point, with times in ascending order.
double Param::at(double t) const {
  if (points.size() == 1 || t <= points.front().first) return points.front().second;
  if (t >= points.back().first) return points.back().second;
  // Finds the first point strictly later than t. The early returns leave t between the first and
  // last times, so the result is neither begin() nor end() and the point before it exists. Where
  // two inner points share a time, the later one wins at that instant, which makes a clean step.
  auto it = std::upper_bound(points.begin(), points.end(), t, [](double v, const auto& p) { return v < p.first; });
  const auto& b = *it;
  const auto& a = *(it - 1);
  const double span = b.first - a.first;
  const double u = span > 0 ? (t - a.first) / span : 1.0;
  // Interpolates by ratio: from 100 to 400, halfway gives 200, where the linear form gives 250. A
  // ratio needs both ends above zero, otherwise the linear form applies.
  if (exponential && a.second > 0 && b.second > 0) return a.second * std::pow(b.second / a.second, u);
  return a.second + (b.second - a.second) * u;
}

// k must be positive to keep the points in the time order at() relies on; parseRecipe limits
// stretch to 0.1 through 10.
void Param::scaleTime(double k) {
  for (auto& p : points) p.first *= k;
}

void Param::scaleValue(double k) {
  for (auto& p : points) p.second *= k;
}

// Rounds to the nearest frame: 0.0335 s at 22050 Hz is 738.675, giving 739.
std::size_t Recipe::frames() const { return static_cast<std::size_t>(std::llround(duration * sampleRate)); }

namespace {

// Walks the JSON with a path for messages, and rejects keys nobody reads so that
// a misspelt field fails instead of being silently ignored.
class Node {
 public:
  // Keeps a reference to j, so the document must outlive the Node and stay unmodified while it is
  // read. Only the path is copied.
  Node(const json& j, std::string path) : j_(j), path_(std::move(path)) {}

  // The noreturn mark lets functions such as pickName end in fail() without a return value. An
  // empty path means the document root.
  [[noreturn]] void fail(const std::string& what) const {
    throw RecipeError((path_.empty() ? std::string("recipe") : path_) + ": " + what);
  }

  const json& raw() const { return j_; }
  const std::string& path() const { return path_; }

  void requireObject(std::initializer_list<const char*> allowed) const {
    if (!j_.is_object()) fail("expected an object");
    for (const auto& [key, value] : j_.items()) {
      (void)value;
      // A "comment" key is allowed in every object checked here, and its value is ignored.
      if (key == "comment") continue;
      if (std::find_if(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; }) == allowed.end())
        child(key).fail("unknown key '" + key + "'");
    }
  }

  // Answers false on a non-object instead of failing, so it can be asked before the type is known.
  // A key set to null still counts as present.
  bool has(const char* key) const { return j_.is_object() && j_.contains(key); }
  // A missing key makes the JSON library throw its own exception rather than RecipeError, so
  // callers test has() first or pass a key they have just iterated over. The path grows with each
  // step, as in "voices[0].freq".
  Node child(const std::string& key) const { return Node(j_.at(key), path_.empty() ? key : path_ + "." + key); }
  Node at(std::size_t i) const { return Node(j_.at(i), path_ + "[" + std::to_string(i) + "]"); }

  double number() const {
    if (!j_.is_number()) fail("expected a number");
    const double v = j_.get<double>();
    if (!std::isfinite(v)) fail("expected a finite number");
    return v;
  }
  // Both bounds are inclusive.
  double number(double lo, double hi) const {
    const double v = number();
    if (v < lo || v > hi) {
      std::ostringstream s;
      s << "value " << v << " is out of range [" << lo << ", " << hi << "]";
      fail(s.str());
    }
    return v;
  }
  std::string string() const {
    if (!j_.is_string()) fail("expected a string");
    return j_.get<std::string>();
  }
  bool boolean() const {
    if (!j_.is_boolean()) fail("expected true or false");
    return j_.get<bool>();
  }
  // Doubles as the array check: a loop bounded by size() fails with a message when the value is
  // not an array.
  std::size_t size() const {
    if (!j_.is_array()) fail("expected an array");
    return j_.size();
  }

  // The fallback applies only when the key is absent and is not range-checked itself. A present
  // value of the wrong type, null included, is an error.
  double get(const char* key, double fallback, double lo, double hi) const {
    return has(key) ? child(key).number(lo, hi) : fallback;
  }
  int getInt(const char* key, int fallback, int lo, int hi) const {
    if (!has(key)) return fallback;
    const Node n = child(key);
    // Rejects 4.0 as well as 4.5. The range test that follows keeps the value between two ints, so
    // the cast cannot overflow.
    if (!n.raw().is_number_integer()) n.fail("expected a whole number");
    return static_cast<int>(n.number(lo, hi));
  }

 private:
  const json& j_;
  std::string path_;
};

// Matches exactly, case included. The list of names builds up as candidates fail, so it is
// complete when the error needs it.
template <typename E>
E pickName(const Node& n, std::initializer_list<std::pair<const char*, E>> names) {
  const std::string s = n.string();
  std::string list;
  for (const auto& [name, value] : names) {
    if (s == name) return value;
    list += (list.empty() ? "" : ", ") + std::string(name);
  }
  n.fail("unknown name '" + s + "' (expected one of: " + list + ")");
}

// number | {"from", "to", "time", "curve"} | {"points": [[t, v], ...], "curve"}
Param parseParam(const Node& n, double lo, double hi) {
  // The range [lo, hi] is tested at the points only. That bounds the whole curve, since
  // interpolation stays between neighbouring values.
  Param p;
  if (n.raw().is_number()) return Param::constant(n.number(lo, hi));
  if (!n.raw().is_object()) n.fail("expected a number or an object with from/to/time or points");
  if (n.has("points")) {
    n.requireObject({"points", "curve"});
    const Node pts = n.child("points");
    if (pts.size() == 0) pts.fail("needs at least one point");
    // Drops any points a default Param holds, so that the order check below compares only points
    // from the recipe.
    p.points.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Node pt = pts.at(i);
      if (pt.size() != 2) pt.fail("a point is [time, value]");
      const double t = pt.at(0).number(0.0, 600.0);
      // Equal times are allowed and make a step: [[0, 1], [0.5, 1], [0.5, 0]] holds 1 and drops to
      // 0 at 0.5.
      if (!p.points.empty() && t < p.points.back().first) pt.fail("point times must not go backwards");
      p.points.emplace_back(t, pt.at(1).number(lo, hi));
    }
  } else {
    n.requireObject({"from", "to", "time", "curve"});
    for (const char* k : {"from", "to", "time"})
      if (!n.has(k)) n.fail(std::string("missing '") + k + "'");
    const double time = n.child("time").number(0.0, 600.0);
    // With a time of 0 both points sit at 0, so at(0) gives the "from" value and anything later
    // gives "to".
    p.points = {{0.0, n.child("from").number(lo, hi)}, {time, n.child("to").number(lo, hi)}};
  }
  if (n.has("curve")) p.exponential = pickName<bool>(n.child("curve"), {{"linear", false}, {"exp", true}});
  // The exponential form divides neighbouring values, so a fade towards silence has to end at a
  // small positive value such as 0.001, not at 0.
  if (p.exponential)
    for (const auto& pt : p.points)
      if (pt.second <= 0) n.fail("an exponential curve needs values above zero");
  return p;
}

const std::set<std::string>& vowelNames() {
  static const std::set<std::string> names{"a", "e", "i", "o", "u", "ae", "er"};
  return names;
}

// Serves both free-standing voices and the instruments of a sequence. Values are stored as
// written; parseRecipe applies stretch and tune to voices afterwards through retime.
Voice parseVoice(const Node& n, bool instrument, int sampleRate) {
  n.requireObject({"start", "duration", "wave", "color", "duty", "freq", "detune", "fm", "vibrato", "partials",
                   "breath", "pluckDecay", "density", "vowels", "filters", "drive", "env", "gain", "repeat"});
  Voice v;
  const double nyquist = sampleRate / 2.0;
  if (instrument && (n.has("start") || n.has("duration") || n.has("freq") || n.has("repeat")))
    n.fail("an instrument takes its start, duration and pitch from the notes");
  v.start = n.get("start", 0.0, 0.0, 600.0);
  // Stays unset when the recipe gives none; retime tests for that before scaling it.
  if (n.has("duration")) v.duration = n.child("duration").number(0.001, 600.0);
  if (n.has("wave"))
    v.wave = pickName<Wave>(n.child("wave"), {{"sine", Wave::Sine},
                                              {"square", Wave::Square},
                                              {"saw", Wave::Saw},
                                              {"triangle", Wave::Triangle},
                                              {"noise", Wave::Noise},
                                              {"pluck", Wave::Pluck},
                                              {"crackle", Wave::Crackle}});
  if (n.has("color"))
    v.color = pickName<NoiseColor>(
        n.child("color"), {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
  v.duty = n.get("duty", 0.5, 0.01, 0.99);
  // The limit here applies to the written pitch. parseRecipe tests again after tuning and then
  // also refuses a pitch exactly at half the sample rate.
  if (n.has("freq")) v.freq = parseParam(n.child("freq"), 1.0, nyquist);
  if (n.has("detune")) v.detune = parseParam(n.child("detune"), -96.0, 96.0);
  if (n.has("fm")) {
    const Node fm = n.child("fm");
    fm.requireObject({"ratio", "index"});
    if (!fm.has("ratio") || !fm.has("index")) fm.fail("needs 'ratio' and 'index'");
    v.fmRatio = fm.child("ratio").number(0.01, 32.0);
    v.fmIndex = parseParam(fm.child("index"), 0.0, 50.0);
  }
  if (n.has("vibrato")) {
    const Node vib = n.child("vibrato");
    vib.requireObject({"rate", "depth"});
    // The default rate of 5 applies only when a "vibrato" object is present; without one the Voice
    // keeps its own initial values.
    v.vibratoRate = vib.get("rate", 5.0, 0.0, 40.0);
    if (vib.has("depth")) v.vibratoDepth = parseParam(vib.child("depth"), 0.0, 24.0);
  }
  if (n.has("partials")) {
    const Node ps = n.child("partials");
    for (std::size_t i = 0; i < ps.size(); ++i) {
      const Node p = ps.at(i);
      if (p.size() < 2 || p.size() > 3) p.fail("a partial is [ratio, gain] or [ratio, gain, decay]");
      Partial part{p.at(0).number(0.01, 64.0), p.at(1).number(0.0, 4.0),
                   p.size() == 3 ? p.at(2).number(0.0, 60.0) : 0.0};
      v.partials.push_back(part);
    }
    // Depends on "wave" having been read above.
    if (v.wave != Wave::Sine) n.fail("partials are sine partials: use \"wave\": \"sine\"");
  }
  v.breath = n.get("breath", 0.0, 0.0, 4.0);
  v.pluckDecay = n.get("pluckDecay", 0.996, 0.5, 1.0);
  v.density = n.get("density", 30.0, 0.1, 5000.0);
  if (n.has("vowels")) {
    const Node vs = n.child("vowels");
    // Returns the name once it is known to be valid, so both forms below share one test and one
    // message.
    auto check = [&](const Node& name) {
      const std::string s = name.string();
      if (!vowelNames().count(s)) name.fail("unknown vowel '" + s + "' (expected a, e, i, o, u, ae, er)");
      return s;
    };
    // A plain string is one vowel placed at time 0; the array form lists changes, as in [[0, "a"],
    // [0.3, "o"]].
    if (vs.raw().is_string()) {
      v.vowels.emplace_back(0.0, check(vs));
    } else {
      for (std::size_t i = 0; i < vs.size(); ++i) {
        const Node p = vs.at(i);
        if (p.size() != 2) p.fail("a vowel point is [time, vowel]");
        const double t = p.at(0).number(0.0, 600.0);
        if (!v.vowels.empty() && t < v.vowels.back().first) p.fail("vowel times must not go backwards");
        v.vowels.emplace_back(t, check(p.at(1)));
      }
      if (v.vowels.empty()) vs.fail("needs at least one vowel");
    }
  }
  if (n.has("filters")) {
    const Node fs = n.child("filters");
    for (std::size_t i = 0; i < fs.size(); ++i) {
      const Node f = fs.at(i);
      f.requireObject({"type", "freq", "q"});
      if (!f.has("type") || !f.has("freq")) f.fail("a filter needs 'type' and 'freq'");
      Filter filter;
      filter.type = pickName<FilterType>(f.child("type"), {{"lowpass", FilterType::Lowpass},
                                                           {"highpass", FilterType::Highpass},
                                                           {"bandpass", FilterType::Bandpass},
                                                           {"onepole-low", FilterType::OnePoleLow},
                                                           {"onepole-high", FilterType::OnePoleHigh}});
      // The top is just under half the sample rate: 21829.5 Hz at 44100.
      filter.freq = parseParam(f.child("freq"), 10.0, nyquist * 0.99);
      filter.q = f.get("q", 0.707, 0.1, 40.0);
      v.filters.push_back(filter);
    }
  }
  v.drive = n.get("drive", 0.0, 0.0, 50.0);
  if (n.has("env")) {
    const Node e = n.child("env");
    e.requireObject({"a", "d", "s", "r"});
    // Each fallback is the envelope's own initial value, so an "env" that names only "r" leaves
    // the other three alone.
    v.env.attack = e.get("a", v.env.attack, 0.0, 60.0);
    v.env.decay = e.get("d", v.env.decay, 0.0, 60.0);
    v.env.sustain = e.get("s", v.env.sustain, 0.0, 1.0);
    v.env.release = e.get("r", v.env.release, 0.0, 60.0);
  }
  if (n.has("gain")) v.gain = parseParam(n.child("gain"), 0.0, 8.0);
  if (n.has("repeat")) {
    const Node r = n.child("repeat");
    r.requireObject({"count", "interval", "tune", "gain"});
    v.repeat.count = r.getInt("count", 1, 1, 256);
    v.repeat.interval = r.get("interval", 0.1, 0.001, 60.0);
    v.repeat.tune = r.get("tune", 0.0, -24.0, 24.0);
    v.repeat.gain = r.get("gain", 1.0, 0.0, 2.0);
  }
  return v;
}

Effect parseEffect(const Node& n, int sampleRate) {
  if (!n.raw().is_object() || !n.has("type")) n.fail("an effect needs a 'type'");
  Effect e;
  // The type is read first because it decides which other keys are legal: "size" is fine on a
  // reverb and an unknown key on an echo.
  e.type = pickName<EffectType>(n.child("type"), {{"echo", EffectType::Echo},
                                                  {"reverb", EffectType::Reverb},
                                                  {"lowpass", EffectType::Lowpass},
                                                  {"highpass", EffectType::Highpass},
                                                  {"drive", EffectType::Drive}});
  switch (e.type) {
    case EffectType::Echo:
      n.requireObject({"type", "time", "feedback", "mix"});
      e.time = n.get("time", 0.2, 0.001, 2.0);
      e.feedback = n.get("feedback", 0.3, 0.0, 0.95);
      e.mix = n.get("mix", 0.3, 0.0, 1.0);
      break;
    case EffectType::Reverb:
      n.requireObject({"type", "size", "damp", "mix"});
      e.size = n.get("size", 0.5, 0.0, 1.0);
      e.damp = n.get("damp", 0.4, 0.0, 1.0);
      e.mix = n.get("mix", 0.3, 0.0, 1.0);
      break;
    case EffectType::Lowpass:
    case EffectType::Highpass:
      n.requireObject({"type", "freq", "q"});
      if (!n.has("freq")) n.fail("a filter effect needs 'freq'");
      e.freq = n.child("freq").number(10.0, sampleRate * 0.49);
      e.q = n.get("q", 0.707, 0.1, 40.0);
      break;
    case EffectType::Drive:
      n.requireObject({"type", "amount"});
      e.amount = n.get("amount", 1.0, 0.01, 50.0);
      break;
  }
  return e;
}

// "D4:1 r:0.5 D3+A3:2:0.6" — note (or chord with +) : beats : velocity.
void parsePattern(const Node& n, double startBeat, Track& track, double& endBeat) {
  // The example above, started at beat 0, puts D4 at 0, moves on through the rest to 1.5, puts D3
  // and A3 together at 1.5 with velocity 0.6, and ends at 3.5.
  std::istringstream in(n.string());
  std::string token;
  double beat = startBeat;
  while (in >> token) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (true) {
      const std::size_t colon = token.find(':', pos);
      // With no colon left, npos - pos is at least as long as the remaining text, so substr takes
      // everything to the end.
      parts.push_back(token.substr(pos, colon - pos));
      if (colon == std::string::npos) break;
      pos = colon + 1;
    }
    if (parts.size() > 3 || parts[0].empty()) n.fail("bad pattern step '" + token + "'");
    double beats = 1.0, velocity = 1.0;
    // stod throws on text without a number but stops quietly at trailing characters: "1x" gives 1
    // with one character used, hence the comparison with the full length. The throws in this block
    // land in the same catch, so every bad step gets one kind of message.
    try {
      std::size_t used = 0;
      if (parts.size() > 1) {
        beats = std::stod(parts[1], &used);
        if (used != parts[1].size() || !(beats > 0)) throw std::invalid_argument("beats");
      }
      if (parts.size() > 2) {
        velocity = std::stod(parts[2], &used);
        if (used != parts[2].size() || velocity < 0 || velocity > 2) throw std::invalid_argument("vel");
      }
    } catch (const std::exception&) {
      n.fail("bad length or velocity in pattern step '" + token + "'");
    }
    if (parts[0] != "r") {
      std::size_t p = 0;
      const std::string& chord = parts[0];
      // The bound is <= so that a trailing plus is caught: "D4+" leaves an empty last name, which
      // noteFrequency rejects. After a proper last name p is size + 1 and the loop ends.
      while (p <= chord.size()) {
        const std::size_t plus = std::min(chord.find('+', p), chord.size());
        const std::string name = chord.substr(p, plus - p);
        double f = 0;
        try {
          f = noteFrequency(name);
        } catch (const RecipeError& err) {
          // Rethrown through the node so the message gains the track's path and the offending
          // step.
          n.fail(std::string(err.what()) + " in pattern step '" + token + "'");
        }
        track.notes.push_back(Note{beat, beats, f, velocity});
        p = plus + 1;
      }
    }
    // Advances once per step, after the whole chord, so its notes share a start; a rest only
    // advances.
    beat += beats;
  }
  endBeat = beat;
}

Music parseMusic(const Node& n, int sampleRate) {
  n.requireObject({"tempo", "beatsPerBar", "bars", "instruments", "tracks"});
  Music m;
  m.tempo = n.get("tempo", 90.0, 20.0, 300.0);
  m.beatsPerBar = n.getInt("beatsPerBar", 4, 1, 16);
  m.bars = n.getInt("bars", 4, 1, 128);
  if (!n.has("instruments")) n.fail("missing 'instruments'");
  // Instruments are parsed before the tracks so that each track's instrument name can be looked up
  // as it is read.
  const Node insts = n.child("instruments");
  if (!insts.raw().is_object() || insts.raw().empty()) insts.fail("expected an object of instruments");
  for (const auto& [name, value] : insts.raw().items()) {
    (void)value;
    m.instruments.emplace(name, parseVoice(insts.child(name), true, sampleRate));
  }
  if (!n.has("tracks")) n.fail("missing 'tracks'");
  const Node tracks = n.child("tracks");
  if (tracks.size() == 0) tracks.fail("needs at least one track");
  // Four bars of four beats give 16, and valid start positions run from 0 to just below that.
  const double totalBeats = static_cast<double>(m.bars) * m.beatsPerBar;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const Node t = tracks.at(i);
    t.requireObject({"instrument", "gain", "transpose", "start", "pattern", "repeat"});
    Track track;
    if (!t.has("instrument")) t.fail("missing 'instrument'");
    track.instrument = t.child("instrument").string();
    if (!m.instruments.count(track.instrument))
      t.child("instrument").fail("no instrument named '" + track.instrument + "'");
    track.gain = t.get("gain", 1.0, 0.0, 8.0);
    const double transpose = t.get("transpose", 0.0, -48.0, 48.0);
    double beat = t.get("start", 0.0, 0.0, totalBeats);
    const int repeat = t.getInt("repeat", 1, 1, 256);
    if (!t.has("pattern")) t.fail("missing 'pattern'");
    // beat is both the start, passed by value, and the end, passed by reference, so each pass
    // begins where the last one stopped. A 4-beat pattern with start 2 and repeat 3 begins at 2, 6
    // and 10.
    for (int r = 0; r < repeat; ++r) parsePattern(t.child("pattern"), beat, track, beat);
    for (auto& note : track.notes) {
      // The small tolerance catches a note meant for the very end whose summed fractional lengths
      // fall a hair short of it. Only the start is tested; a note may be held past the last beat.
      if (note.beat >= totalBeats - 1e-9)
        t.fail("a note starts at beat " + std::to_string(note.beat) + ", past the end of the " +
               std::to_string(static_cast<int>(totalBeats)) + "-beat sequence");
      // Twelve semitones double the pitch, so a transpose of -12 takes 440 Hz to 220. The limit
      // below is tested on the result.
      note.freq *= std::pow(2.0, transpose / 12.0);
      if (note.freq >= sampleRate / 2.0) t.fail("a note is above the sample rate's limit");
    }
    m.tracks.push_back(std::move(track));
  }
  return m;
}

// Times are multiplied by stretch, so 2 turns an attack of 0.01 s into 0.02 s. Among values, only
// freq takes the tuning. A new field measured in seconds needs a line here, or it will not follow
// the stretch.
void retime(Voice& v, double stretch, double tuneFactor) {
  v.start *= stretch;
  if (v.duration) *v.duration *= stretch;
  v.env.attack *= stretch;
  v.env.decay *= stretch;
  v.env.release *= stretch;
  for (Param* p : {&v.freq, &v.detune, &v.fmIndex, &v.vibratoDepth, &v.gain}) p->scaleTime(stretch);
  for (auto& f : v.filters) f.freq.scaleTime(stretch);
  for (auto& p : v.partials) p.decay *= stretch;
  for (auto& vw : v.vowels) vw.first *= stretch;
  v.repeat.interval *= stretch;
  v.freq.scaleValue(tuneFactor);
}

}  // namespace

Recipe parseRecipe(const json& input, int variant) {
  // merge_patch edits in place, so it works on a copy. The Nodes below refer into this copy, which
  // lives until the function returns.
  json j = input;
  if (!j.is_object()) throw RecipeError("recipe: expected a JSON object");
  if (variant < 0) throw RecipeError("recipe: variant must not be negative");
  if (variant > 0) {
    // Variants count from 1, with 0 as the plain recipe: variant 2 is variants[1].
    if (!j.contains("variants") || !j["variants"].is_array() || j["variants"].size() < std::size_t(variant))
      throw RecipeError("recipe: has no variant " + std::to_string(variant));
    const json patch = j["variants"][variant - 1];
    if (!patch.is_object()) throw RecipeError("variants[" + std::to_string(variant - 1) + "]: expected an object");
    if (patch.contains("variants"))
      throw RecipeError("variants[" + std::to_string(variant - 1) + "]: cannot nest variants");
    // A merge patch joins objects key by key, deletes a key whose patch value is null, and
    // replaces arrays whole. A variant can therefore change one named voice, but must restate an
    // array of voices in full.
    j.merge_patch(patch);
  }
  const Node n(j, "");
  // "variants" has to stay in the list because the merged document still carries it.
  n.requireObject({"sampleRate", "seed", "duration", "peak", "loop", "crossfade", "loopStart", "fadeOut", "tune",
                   "stretch", "voices", "effects", "music", "variants"});
  Recipe r;
  if (n.has("sampleRate")) {
    // The wide range only keeps the value within an int; the next line accepts the two supported
    // rates.
    r.sampleRate = n.getInt("sampleRate", 44100, 0, 1000000);
    if (r.sampleRate != 44100 && r.sampleRate != 22050) n.child("sampleRate").fail("must be 44100 or 22050");
  }
  if (!n.has("seed")) n.fail("missing 'seed' (every recipe has a fixed seed so builds are reproducible)");
  if (!n.child("seed").raw().is_number_unsigned()) n.child("seed").fail("expected a whole number >= 0");
  r.seed = static_cast<std::uint32_t>(n.child("seed").raw().get<std::uint64_t>());
  r.peakDb = n.get("peak", -1.5, -40.0, 0.0);
  if (n.has("loop")) r.loop = n.child("loop").boolean();
  r.crossfade = n.get("crossfade", 0.05, 0.0, 2.0);
  const double tune = n.get("tune", 0.0, -48.0, 48.0);
  const double stretch = n.get("stretch", 1.0, 0.1, 10.0);
  // A tune of 12 gives a factor of 2, and -12 gives 0.5.
  const double tuneFactor = std::pow(2.0, tune / 12.0);

  if (n.has("music")) {
    if (n.has("duration")) n.child("duration").fail("a sequence sets its own length: remove 'duration'");
    r.music = parseMusic(n.child("music"), r.sampleRate);
    // A longer stretch means a slower tempo: 120 with a stretch of 2 becomes 60. This comes before
    // seconds() is asked for the duration.
    r.music->tempo /= stretch;
    for (auto& t : r.music->tracks)
      for (auto& note : t.notes) note.freq *= tuneFactor;
    r.duration = r.music->seconds();
  } else {
    if (!n.has("duration")) n.fail("missing 'duration'");
    // The range covers the written length. A duration of 40 with a stretch of 2 passes here and is
    // refused as 80 by the 60-second test below.
    r.duration = n.child("duration").number(0.005, 60.0) * stretch;
  }
  if (n.has("loopStart")) {
    if (!r.loop) n.child("loopStart").fail("only a loop can begin part-way through");
    // loopStart, like fadeOut, is not stretched itself but is limited by the stretched duration.
    r.loopStart = n.child("loopStart").number(0.0, r.duration);
  }
  if (n.has("fadeOut")) {
    if (r.loop) n.child("fadeOut").fail("a loop has no end to fade");
    r.fadeOut = n.child("fadeOut").number(0.001, r.duration);
  }
  if (r.duration > 60.0) n.fail("longer than 60 seconds");
  if (n.has("voices")) {
    // An array, or an object of named voices so that a variant can patch one voice.
    const Node vs = n.child("voices");
    std::vector<Node> list;
    if (vs.raw().is_object()) {
      // The JSON object iterates in key order, not in the order written, so named voices are added
      // alphabetically.
      for (const auto& [key, value] : vs.raw().items()) {
        (void)value;
        // A null voice is skipped, so a base recipe can hold an empty slot that a variant fills.
        if (!vs.raw()[key].is_null()) list.push_back(vs.child(key));
      }
    } else {
      for (std::size_t i = 0; i < vs.size(); ++i) list.push_back(vs.at(i));
    }
    for (const Node& vn : list) {
      Voice v = parseVoice(vn, false, r.sampleRate);
      // Runs before the checks below so that they see final values: 15000 Hz tuned up by 12 is
      // 30000 and fails at either sample rate.
      retime(v, stretch, tuneFactor);
      for (const auto& p : v.freq.points)
        if (p.second >= r.sampleRate / 2.0) vn.fail("tuned above the sample rate's limit");
      if (v.start >= r.duration) vn.fail("starts after the end of the sound");
      r.voices.push_back(std::move(v));
    }
  }
  if (r.voices.empty() && !r.music) n.fail("needs at least one voice or a music sequence");
  // With the default crossfade of 0.05 a loop must last at least 0.1 s. The crossfade is not
  // stretched.
  if (r.loop && r.crossfade * 2 > r.duration) n.fail("the loop crossfade is longer than half the sound");
  if (n.has("effects")) {
    const Node es = n.child("effects");
    for (std::size_t i = 0; i < es.size(); ++i) r.effects.push_back(parseEffect(es.at(i), r.sampleRate));
  }
  return r;
}

Recipe parseRecipeText(const std::string& text, int variant) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    throw RecipeError(std::string("recipe: not valid JSON: ") + e.what());
  }
  return parseRecipe(j, variant);
}

Recipe loadRecipe(const std::filesystem::path& file, int variant) {
  std::ifstream in(file);
  if (!in) throw RecipeError("cannot open recipe '" + file.string() + "'");
  std::stringstream s;
  // An empty file leaves an empty string, which is then reported as invalid JSON.
  s << in.rdbuf();
  try {
    return parseRecipeText(s.str(), variant);
  } catch (const RecipeError& e) {
    throw RecipeError(file.filename().string() + ": " + e.what());
  }
}

// Takes a letter, an optional # or b, and an octave from 0 to 9. "D4" is semitone 2, number 62 and
// about 293.7 Hz; "Bb3" is 10, number 58 and about 233.1 Hz.
double noteFrequency(const std::string& name) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) throw RecipeError("bad note '" + name + "'");
  // The letter may be in either case, but only a lower-case b after it means flat, so "bb3" is B
  // flat.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw RecipeError("bad note '" + name + "'");
  // May leave 0 to 11 once the accidental is applied, and the sum below carries it into the next
  // octave: "Cb4" gives -1 and number 59, the same as "B3".
  int semi = semis[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semi;
    ++i;
  } else if (name[i] == 'b') {
    --semi;
    ++i;
  }
  // Catches a note such as "C#", which has an accidental but no octave.
  if (i >= name.size()) throw RecipeError("bad note '" + name + "'");
  int octave = 0;
  try {
    std::size_t used = 0;
    octave = std::stoi(name.substr(i), &used);
    // Refuses trailing text such as "C4x". This throw and those of stoi share the catch below.
    if (used != name.size() - i || octave < 0 || octave > 9) throw std::invalid_argument("octave");
  } catch (const std::exception&) {
    throw RecipeError("bad note '" + name + "'");
  }
  // Octave 4 starts at 60, which puts A4 at 69, the 440 Hz reference used in the next line.
  const int midi = (octave + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace sfx
