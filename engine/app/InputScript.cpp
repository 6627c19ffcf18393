/*
 * Turns a JSON Lines script into input events grouped by frame, and refuses the whole script at
 * its first bad line. Load checks the file's size, reads it in one go and hands the text to Parse.
 * Parse bounds each line before the JSON parser sees it, then has ReadEvent check the fields and
 * fill one ScriptEvent. Accepted events go into byFrame_, which EventsFor reads; a refusal gains
 * its source name and line number in Fail.
 */
#include "engine/app/InputScript.h"

#include "engine/core/JsonDepth.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

namespace {
const std::vector<ScriptEvent> kNone;

// An event line is a few dozen bytes; these bounds keep a hostile file from
// costing more than a moment and a little memory.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr int kMaxDepth = 8;
// 64 MiB (64 * 1048576 bytes). Load holds the whole file in memory, so it tests this before it
// allocates.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;
constexpr std::size_t kMaxShownName = 40;

bool Fail(std::string& error, const std::string& src, int line, const std::string& what) {
  error = src + ":" + std::to_string(line) + ": " + what;
  return false;
}

// A name from the script as it may appear in a one-line message: JSON-quoted (so
// newlines, escapes and NULs show as escapes) and cut short.
std::string Quoted(std::string_view name) {
  // Shortened by what is shown: a control character shows as six bytes (\u001b).
  std::string shown = "\"";
  std::size_t i = 0;
  // The size tested includes the opening quote, so 40 plain letters fit and a 41st becomes "...".
  // Control characters at six bytes each stop after seven: 1 + 6 * 6 = 37 still passes the test,
  // 43 does not.
  for (; i < name.size() && shown.size() <= kMaxShownName; ++i) {
    const std::string one =
        nlohmann::json(std::string(1, name[i])).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    shown += one.substr(1, one.size() - 2);
  }
  if (i < name.size()) shown += "...";
  return shown + "\"";
}

// Names are plain text: no control characters (a NUL would cut them short).
bool PlainName(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool OnlyKeys(const nlohmann::json& j, const std::set<std::string>& allowed, std::string& bad) {
  for (auto& [k, v] : j.items())
    if (!allowed.count(k)) {
      bad = k;
      return false;
    }
  return true;
}

// A string field, or empty when absent or not a string.
std::string StringField(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool FloatField(const nlohmann::json& j, const char* name, float& out) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number()) return false;
  // Read as a double first: 1e39 is a valid double but beyond the largest float (about 3.4e38).
  // `out` is written only on success.
  const double v = it->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

// One event from one parsed line; false with `what` on a bad one.
bool ReadEvent(const nlohmann::json& j, ScriptEvent& ev, std::string& what) {
  if (!j.is_object()) return what = "an event must be a JSON object", false;
  auto frame = j.find("frame");
  if (frame == j.end() || !frame->is_number_integer()) return what = "\"frame\" must be an integer", false;
  // The parser stores a non-negative integer as unsigned 64-bit, so 9223372036854775808 passes the
  // integer test above but would turn negative as a long long.
  if (frame->is_number_unsigned() && frame->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
    return what = "\"frame\" is too large", false;
  ev.frame = frame->get<long long>();
  if (ev.frame < 0) return what = "\"frame\" must not be negative", false;
  // Each contains() adds 0 or 1, so a line with both "key" and "click" sums to 2 and is refused
  // instead of being read as whichever branch comes first.
  int kinds = j.contains("key") + j.contains("touch") + j.contains("click") + j.contains("app") + j.contains("wheel");
  if (kinds != 1)
    return what = "an event needs exactly one of \"key\", \"touch\", \"click\", \"wheel\", \"app\"", false;
  std::string bad;
  if (j.contains("key")) {
    if (!OnlyKeys(j, {"frame", "key", "action"}, bad)) return what = "unknown field " + Quoted(bad), false;
    if (!j["key"].is_string()) return what = "\"key\" must be a key name", false;
    ev.type = ScriptEvent::Type::Key;
    ev.name = j["key"].get<std::string>();
    if (!PlainName(ev.name) || Input::KeyFromName(ev.name) == 0)
      return what = "unknown key name " + Quoted(ev.name), false;
    // An absent action comes back empty and fails the next test, so a key event has no default
    // direction.
    const std::string action = StringField(j, "action");
    if (action != "down" && action != "up") return what = "\"action\" must be \"down\" or \"up\"", false;
    ev.down = action == "down";
  } else if (j.contains("touch")) {
    if (!OnlyKeys(j, {"frame", "touch"}, bad)) return what = "unknown field " + Quoted(bad), false;
    const auto& t = j["touch"];
    if (!t.is_object()) return what = "\"touch\" must be an object", false;
    if (!OnlyKeys(t, {"id", "phase", "x", "y"}, bad)) return what = "unknown touch field " + Quoted(bad), false;
    // An id above LLONG_MAX turns negative in get<long long>() and is caught by the test against
    // 0. The INT_MAX bound keeps the later cast to int exact.
    auto id = t.find("id");
    if (id == t.end() || !id->is_number_integer() || id->get<long long>() < 0 || id->get<long long>() > INT_MAX)
      return what = "touch \"id\" must be a non-negative integer", false;
    if (!FloatField(t, "x", ev.x) || !FloatField(t, "y", ev.y))
      return what = "touch needs numeric \"x\" and \"y\" within range", false;
    ev.type = ScriptEvent::Type::Touch;
    ev.touchId = static_cast<int>(id->get<long long>());
    auto phase = t.find("phase");
    if (phase == t.end() || !phase->is_string()) return what = "touch \"phase\" must be a phase name", false;
    ev.phase = phase->get<std::string>();
    static const std::set<std::string> phases{"began", "moved", "stationary", "ended", "canceled"};
    if (!phases.count(ev.phase)) return what = "unknown touch phase " + Quoted(ev.phase), false;
  } else if (j.contains("click")) {
    if (!OnlyKeys(j, {"frame", "click"}, bad)) return what = "unknown field " + Quoted(bad), false;
    ev.name = StringField(j, "click");
    if (ev.name.empty() || !PlainName(ev.name)) return what = "\"click\" must name an object", false;
    ev.type = ScriptEvent::Type::Click;
  } else if (j.contains("wheel")) {
    if (!OnlyKeys(j, {"frame", "wheel"}, bad)) return what = "unknown field " + Quoted(bad), false;
    if (!FloatField(j, "wheel", ev.y)) return what = "\"wheel\" must be a number of steps", false;
    ev.type = ScriptEvent::Type::Wheel;
  } else {
    if (!OnlyKeys(j, {"frame", "app"}, bad)) return what = "unknown field " + Quoted(bad), false;
    ev.type = ScriptEvent::Type::App;
    ev.name = StringField(j, "app");
    if (ev.name != "pause" && ev.name != "resume" && ev.name != "quit" && ev.name != "focus-lost" &&
        ev.name != "focus-gained")
      return what = "\"app\" must be \"pause\", \"resume\", \"quit\", \"focus-lost\" or \"focus-gained\"", false;
  }
  return true;
}
}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // On failure file_size returns the largest uintmax_t, so without the `ec` test a missing file
  // would be reported as too large.
  if (!ec && size > kMaxScriptBytes) {
    error = path + ": the input script is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in || ec) {
    error = path + ": cannot read the input script";
    return false;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  // Binary mode keeps the byte count equal to file_size. A file that shrank in between gives a
  // short read, which sets the fail state tested next. An empty file parses as a script without
  // events.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!in) {
    error = path + ": cannot read the input script";
    return false;
  }
  return Parse(text, path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& src, std::string& error) {
  byFrame_.clear();
  std::string_view rest(text);
  int lineNo = 0;
  // A refused script holds nothing: no half of it is ever played.
  auto refuse = [&](const std::string& what) {
    byFrame_.clear();
    return Fail(error, src, lineNo, what);
  };
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view raw = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Counted before blank lines are skipped, so the number in a message matches the line in the
    // file.
    lineNo++;
    if (raw.size() > kMaxLineBytes) return refuse("line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    if (raw.find('\0') != std::string_view::npos) return refuse("line holds a NUL byte");
    if (raw.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    if (!engine::JsonNestsWithin(raw, kMaxDepth)) return refuse("nested too deeply");
    nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
    if (j.is_discarded()) return refuse("not valid JSON");
    ScriptEvent ev;
    ev.line = lineNo;
    std::string what;
    bool ok = false;
    try {
      ok = ReadEvent(j, ev, what);
    } catch (const nlohmann::json::exception&) {
      // Every field is type-checked before use; this is the backstop that keeps
      // an unforeseen shape a one-line refusal.
      what = "an event of the wrong shape";
    }
    if (!ok) return refuse(what);
    // Events of one frame keep their file order; the frames themselves may come in any order,
    // since the map sorts them.
    byFrame_[ev.frame].push_back(std::move(ev));
  }
  return true;
}

// A frame without events gets the shared kNone, so there is a vector to refer to in either case. A
// reference into byFrame_ holds only until the next Parse clears the map.
const std::vector<ScriptEvent>& InputScript::EventsFor(long long frame) const {
  auto it = byFrame_.find(frame);
  return it == byFrame_.end() ? kNone : it->second;
}

}  // namespace engine
