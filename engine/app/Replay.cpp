/*
 * Turns a play session into a replay and its JSON text, and reads such text back as outside input.
 * ReplayRecorder keeps one session: Begin resets it, FrameStep sets the frame number that Record
 * then stamps on events, and Cut copies out the part up to a given frame. ToJson writes a fixed
 * shape that ParseReplay checks field by field, so a change to one needs a matching change to the
 * other. LoadReplay adds the file reading, and BuildIdentity makes the text that tells builds
 * apart.
 */
#include "engine/app/Replay.h"

#include "engine/core/JsonDepth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#if __has_include("engine/app/SourceId.h")
#include "engine/app/SourceId.h"
#endif

namespace engine {

namespace {

// ToJson writes this word and ParseReplay demands it, so changing it makes earlier files
// unreadable. The refusal message in ParseReplay spells it out again.
constexpr const char* kFormat = "zanshin-replay";
constexpr size_t kMaxName = 64;
constexpr size_t kMaxStoreText = 256;
constexpr std::array<const char*, 5> kEventTypes{"key", "touch", "wheel", "click", "app"};
constexpr std::array<const char*, 4> kAppNotices{"pause", "resume", "focus-lost", "focus-gained"};

// The limit counts bytes, not letters. Reading each byte as unsigned char matters: as a signed
// char, a UTF-8 byte from 0x80 up would be negative, fall below 0x20 and be refused as a control
// character.
bool CleanName(const std::string& s, size_t max) {
  if (s.empty() || s.size() > max) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// A braced list of plain values becomes a JSON array, so a click on "Start" in frame 12 is written
// as [12,"click","Start"]. ParseEvent goes by the type word and the element count, so the order
// and number of elements here must match its branches.
nlohmann::json EventJson(const ReplayEvent& e) {
  using T = ReplayEvent::Type;
  switch (e.type) {
    case T::Key: return {e.frame, "key", e.key, e.down ? 1 : 0, e.scancode, e.shortcut ? 1 : 0};
    case T::Touch: return {e.frame, "touch", e.touchId, e.phase, e.x, e.y};
    case T::Wheel: return {e.frame, "wheel", e.x, e.y};
    case T::Click: return {e.frame, "click", e.name};
    case T::App: return {e.frame, "app", e.name};
  }
  // Reached only when the type holds none of the listed values. ParseEvent refuses a null, and
  // with it the whole file.
  return nullptr;
}

// Reads a whole number field held to [lo, hi].
template <class T>
bool Whole(const nlohmann::json& j, T lo, T hi, T& out) {
  if (!j.is_number_integer()) return false;
  // The parser stores whole numbers from 0 up as unsigned and negative ones as signed, so each
  // kind is compared in its own type. This lets a seed use all 64 bits, which the long long below
  // could not hold.
  if (j.is_number_unsigned()) {
    const auto v = j.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(hi)) return false;
    // The output is already overwritten when the low bound fails, as with a step of 0 where 1 is
    // the least, so callers may use it only after true.
    out = static_cast<T>(v);
    return out >= lo;
  }
  const auto v = j.get<long long>();
  if (v < static_cast<long long>(lo) || v > static_cast<long long>(hi)) return false;
  out = static_cast<T>(v);
  return true;
}

bool Finite(const nlohmann::json& j, float lo, float hi, float& out) {
  if (!j.is_number()) return false;
  // The range is tested as a double, before narrowing, so that 1e300 is refused instead of being
  // cast to a float that cannot hold it.
  const double v = j.get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) return false;
  out = static_cast<float>(v);
  return true;
}

bool Text(const nlohmann::json& obj, const char* key, std::string& out, size_t max, bool allowEmpty) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  // Decided before CleanName, which refuses empty text. Of the replay's fields only safeArea may
  // be empty.
  if (out.empty()) return allowEmpty;
  return CleanName(out, max);
}

// The returns use the comma operator: the reason is assigned to `why`, then false is returned. On
// failure `e` may be partly filled.
bool ParseEvent(const nlohmann::json& j, long long lastFrame, long long endFrame, ReplayEvent& e, std::string& why) {
  if (!j.is_array() || j.size() < 3 || j.size() > 6) return why = "an event is not [frame, type, ...]", false;
  if (!Whole<long long>(j[0], 1, endFrame, e.frame)) return why = "an event's frame is outside the replay", false;
  // Several events may share a frame, so frames 3, 3, 5 pass while 3, 5, 4 is refused.
  if (e.frame < lastFrame) return why = "events are not in frame order", false;
  if (!j[1].is_string()) return why = "an event has no type", false;
  const std::string type = j[1].get<std::string>();
  using T = ReplayEvent::Type;
  // The element count is part of each branch's test, so a key event with five elements ends in the
  // last branch as an unknown shape.
  if (type == "key" && j.size() == 6) {
    e.type = T::Key;
    int down = 0, shortcut = 0;
    if (!Whole<int32_t>(j[2], 1, INT32_MAX, e.key) || !Whole<int>(j[3], 0, 1, down) ||
        !Whole<int32_t>(j[4], 0, INT32_MAX, e.scancode) || !Whole<int>(j[5], 0, 1, shortcut))
      return why = "a key event is not [frame, \"key\", code, 0|1, place, 0|1]", false;
    e.down = down == 1;
    e.shortcut = shortcut == 1;
  } else if (type == "touch" && j.size() == 6) {
    e.type = T::Touch;
    if (!Whole<int>(j[2], 0, 63, e.touchId) || !Whole<int>(j[3], 0, 4, e.phase) || !Finite(j[4], -1e5f, 1e5f, e.x) ||
        !Finite(j[5], -1e5f, 1e5f, e.y))
      return why = "a touch event is not [frame, \"touch\", finger 0-63, phase 0-4, x, y]", false;
  } else if (type == "wheel" && j.size() == 4) {
    e.type = T::Wheel;
    if (!Finite(j[2], -1e4f, 1e4f, e.x) || !Finite(j[3], -1e4f, 1e4f, e.y))
      return why = "a wheel event's steps are out of range", false;
  } else if ((type == "click" || type == "app") && j.size() == 3) {
    e.type = type == "click" ? T::Click : T::App;
    if (!j[2].is_string() || !CleanName(j[2].get<std::string>(), kMaxName))
      return why = "a " + type + " event has no clean name", false;
    e.name = j[2].get<std::string>();
    if (e.type == T::App && std::find_if(kAppNotices.begin(), kAppNotices.end(),
                                         [&](const char* n) { return e.name == n; }) == kAppNotices.end())
      return why = "an app event is not one of pause, resume, focus-lost, focus-gained", false;
  } else {
    return why = "an event of an unknown type or shape", false;
  }
  return true;
}

bool ParseRow(const nlohmann::json& j, ReplayStoreRow& r, std::string& why) {
  if (!j.is_array() || j.size() != 4 || !j[0].is_string() || !j[1].is_string() || !j[2].is_string())
    return why = "a stored row is not [store, key, type, value]", false;
  r.store = j[0].get<std::string>();
  r.key = j[1].get<std::string>();
  r.type = j[2].get<std::string>();
  r.value = j[3];
  if (r.store != "save" && r.store != "prefs") return why = "a stored row names no known store", false;
  if (!CleanName(r.key, kMaxName)) return why = "a stored row's key is not clean", false;
  static const std::array<const char*, 7> kTypes{"int32", "int64", "bool", "float", "string", "int", "float"};
  if (std::find_if(kTypes.begin(), kTypes.end(), [&](const char* t) { return r.type == t; }) == kTypes.end())
    return why = "a stored row has an unknown type", false;
  // Every type but "string" needs a JSON number, so a bool row with a literal true is refused.
  // Text may be empty, since only its length is limited.
  const bool text = r.type == "string";
  if (text ? !(r.value.is_string() && r.value.get<std::string>().size() <= kMaxStoreText)
           : !(r.value.is_number() && std::isfinite(r.value.get<double>())))
    return why = "a stored row's value does not fit its type", false;
  return true;
}

}  // namespace

float QuantizeStep(float dt) {
  const double micros = std::round(static_cast<double>(dt) * 1e6);
  return static_cast<float>(std::max(1.0, micros) / 1e6);
}

std::string ToJson(const Replay& r) {
  nlohmann::json j = nlohmann::json::object();
  j["format"] = kFormat;
  j["version"] = Replay::kVersion;
  j["build"] = r.build;
  j["seed"] = r.seed;
  j["scene"] = r.scene;
  // Pairs that each begin with a string become a JSON object; the rows below are lists of plain
  // values and become arrays.
  j["options"] = {{"controls", r.controls},
                  {"safeArea", r.safeArea},
                  {"ads", r.ads},
                  {"services", r.services},
                  {"profile", r.profile}};
  j["fixedDt"] = r.fixedDt;
  j["stepsMicros"] = r.stepsMicros;
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : r.stores) rows.push_back({row.store, row.key, row.type, row.value});
  j["stores"] = std::move(rows);
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : r.events) events.push_back(EventJson(e));
  j["events"] = std::move(events);
  j["endFrame"] = r.endFrame;
  j["claim"] = r.claim;
  return j.dump();
}

// The byte size and the nesting are checked before the costlier parse. Fields are gathered in a
// local replay that is moved to `out` at the very end, so a refused text leaves the caller's
// replay as it was.
bool ParseReplay(const std::string& text, Replay& out, std::string& error) {
  error.clear();
  if (text.size() > Replay::kMaxBytes) return error = "the replay is larger than any session needs", false;
  // Flat by design: a replay nests at most four levels (the claim two more).
  if (!JsonNestsWithin(text, 6)) return error = "the replay nests deeper than its format", false;
  // The last argument turns parse exceptions off; broken text gives a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "the replay is not a JSON object", false;
  auto field = [&](const char* key) -> const nlohmann::json* {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  };
  const nlohmann::json* f = field("format");
  if (!f || *f != kFormat) return error = "not a replay (no \"format\": \"zanshin-replay\")", false;
  f = field("version");
  if (!f || *f != Replay::kVersion) return error = "a replay of another format version", false;
  Replay r;
  if (!Text(j, "build", r.build, 200, false)) return error = "the replay names no build", false;
  if (!(f = field("seed")) || !Whole<uint64_t>(*f, 0, UINT64_MAX, r.seed)) return error = "the replay's seed", false;
  if (!Text(j, "scene", r.scene, kMaxName, false)) return error = "the replay names no scene", false;
  f = field("options");
  if (!f || !f->is_object()) return error = "the replay has no options", false;
  if (!Text(*f, "controls", r.controls, 16, false) || (r.controls != "keyboard" && r.controls != "touch"))
    return error = "the replay's controls are neither keyboard nor touch", false;
  if (!Text(*f, "safeArea", r.safeArea, 40, true) || !Text(*f, "ads", r.ads, 8, false) ||
      !Text(*f, "services", r.services, 16, false) || !Text(*f, "profile", r.profile, 32, false))
    return error = "the replay's options are not clean", false;
  if (!(f = field("fixedDt")) || !Finite(*f, 1e-6f, 1.0f, r.fixedDt)) return error = "the replay's fixedDt", false;
  // The end frame must be read before the steps and the events, as both are checked against it.
  // The lower bound of 1 also refuses what Cut returns when there is nothing to replay.
  if (!(f = field("endFrame")) || !Whole<long long>(*f, 1, Replay::kMaxFrames, r.endFrame))
    return error = "the replay's endFrame is not 1 to " + std::to_string(Replay::kMaxFrames), false;
  f = field("stepsMicros");
  if (!f || !f->is_array()) return error = "the replay has no step list", false;
  // An empty list stands for a fixed step. Otherwise there must be one entry per frame: with
  // endFrame 3, a list of 2 or 4 is refused.
  if (!f->empty() && static_cast<long long>(f->size()) != r.endFrame)
    return error = "the replay's step list does not cover its frames", false;
  r.stepsMicros.reserve(f->size());
  for (const auto& s : *f) {
    uint32_t us = 0;
    if (!Whole<uint32_t>(s, 1, 1000000, us)) return error = "a step is not 1 to 1,000,000 microseconds", false;
    r.stepsMicros.push_back(us);
  }
  f = field("stores");
  if (!f || !f->is_array() || f->size() > Replay::kMaxStoreRows) return error = "the replay's stored rows", false;
  std::string why;
  for (const auto& row : *f) {
    ReplayStoreRow parsed;
    if (!ParseRow(row, parsed, why)) return error = why, false;
    r.stores.push_back(std::move(parsed));
  }
  f = field("events");
  if (!f || !f->is_array() || f->size() > Replay::kMaxEvents) return error = "the replay's events", false;
  r.events.reserve(f->size());
  long long last = 1;
  for (const auto& ev : *f) {
    ReplayEvent parsed;
    if (!ParseEvent(ev, last, r.endFrame, parsed, why)) return error = why, false;
    last = parsed.frame;
    r.events.push_back(std::move(parsed));
  }
  f = field("claim");
  if (!f || !f->is_object()) return error = "the replay has no claim", false;
  // Only the claim's outer shape is checked, so code reading its members has to expect missing
  // ones and other types.
  r.claim = *f;
  out = std::move(r);
  return true;
}

bool LoadReplay(const std::string& path, Replay& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return error = path + ": not a file", false;
  // The size is known to be within the cap before the buffer is allocated. An empty file gets
  // through the read and is refused by the parser.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > Replay::kMaxBytes) return error = path + ": larger than any replay", false;
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return error = path + ": cannot be read", false;
  if (!ParseReplay(text, out, error)) return error = path + ": " + error, false;
  return true;
}

void ReplayRecorder::Begin(const Replay& header) {
  session_ = header;
  session_.events.clear();
  session_.stepsMicros.clear();
  session_.endFrame = 0;
  // Events that arrive before the first FrameStep belong to frame 1, the lowest number ParseEvent
  // accepts.
  nextFrame_ = 1;
  overflowed_ = false;
  active_ = true;
}

void ReplayRecorder::SetStores(std::vector<ReplayStoreRow> rows) {
  // Rows beyond the cap are dropped, because ParseReplay refuses a file that has more.
  if (rows.size() > Replay::kMaxStoreRows) rows.resize(Replay::kMaxStoreRows);
  session_.stores = std::move(rows);
}

// Any frame number set by the caller is overwritten. The event after number 400,000 sets
// overflowed_, which stays set until the next Begin and makes Cut return endFrame 0.
void ReplayRecorder::Record(ReplayEvent event) {
  if (!active_ || overflowed_) return;
  if (session_.events.size() >= Replay::kMaxEvents) {
    overflowed_ = true;  // the session outgrew what a replay holds: no replay of it
    return;
  }
  event.frame = nextFrame_;
  session_.events.push_back(std::move(event));
}

void ReplayRecorder::FrameStep(long long frame, float dt, bool fixed) {
  if (!active_) return;
  // Set for fixed steps too, since Record stamps events with it until the next call.
  nextFrame_ = frame;
  if (frame > Replay::kMaxFrames) overflowed_ = true;
  if (fixed) {
    session_.fixedDt = dt;
    return;
  }
  // Entry i holds the step of frame i + 1, so a gap is filled before appending. With an empty list
  // and frame 5, four entries of 16667 are added and the real step becomes the fifth.
  if (session_.stepsMicros.size() + 1 < static_cast<size_t>(frame)) session_.stepsMicros.resize(frame - 1, 16667);
  session_.stepsMicros.push_back(static_cast<uint32_t>(std::lround(static_cast<double>(dt) * 1e6)));
}

// Works on a copy, so recording can go on and one session can give a replay for each of several
// runs, all starting at frame 1.
Replay ReplayRecorder::Cut(long long frame, nlohmann::json claim) const {
  Replay r = session_;
  if (!active_ || overflowed_ || frame < 1) {
    r.endFrame = 0;  // nothing to replay
    return r;
  }
  r.endFrame = frame;
  std::erase_if(r.events, [frame](const ReplayEvent& e) { return e.frame > frame; });
  // Gives the list the exact length ParseReplay demands: steps after `frame` are cut off, and a
  // short list is filled by repeating its last step.
  if (!r.stepsMicros.empty()) r.stepsMicros.resize(static_cast<size_t>(frame), r.stepsMicros.back());
  r.claim = std::move(claim);
  return r;
}

Replay ReplayRecorder::RunEnded(long long frame, const nlohmann::json& claim) {
  resultFrame_ = frame;
  result_ = claim;
  return Cut(frame, claim);
}

ReplayRecorder& Recorder() {
  static ReplayRecorder recorder;
  return recorder;
}

namespace {
// FNV-1a, 64 bits: a digest of the data files, not a defence against forgery (the
// server replays every run on its own build).
void Digest(uint64_t& h, const std::string& bytes) {
  // Unsigned bytes keep values from 0x80 up from being sign-extended into the upper bits of the
  // hash. The hash carries over between calls, so their order counts.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
}
}  // namespace

// The work is done once per process. Later calls return the first result, even when given another
// `assetRoot`.
std::string BuildIdentity(const std::string& assetRoot) {
  static std::once_flag once;
  static std::string identity;
  std::call_once(once, [&] {
    namespace fs = std::filesystem;
    uint64_t h = 1469598103934665603ull;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* dir : {"tuning", "anim"}) {
      // A folder that cannot be opened sets `ec` and adds no files, without throwing. Subfolders
      // are not entered.
      for (fs::directory_iterator it(fs::path(assetRoot) / dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    files.push_back(fs::path(assetRoot) / "sprites" / "manifest.json");
    // Directory order is unspecified, so without sorting the same files could give different
    // digests on two machines.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
      std::ifstream in(p, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      // Only the file name is hashed, not its folder, so the place of installation does not change
      // the identity while renaming a file does.
      Digest(h, p.filename().string());
      Digest(h, bytes.str());
    }
    // Sixteen hex digits and the closing zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
#ifdef ZANSHIN_SOURCE_ID
    identity = std::string(ZANSHIN_SOURCE_ID) + "+" + hex;
#else
    identity = std::string("unknown+") + hex;
#endif
  });
  return identity;
}

}  // namespace engine
