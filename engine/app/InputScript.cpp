#include "engine/app/InputScript.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {

namespace {
const std::vector<ScriptEvent> kNone;

bool Fail(std::string& error, const std::string& src, int line, const std::string& what) {
  error = src + ":" + std::to_string(line) + ": " + what;
  return false;
}

bool OnlyKeys(const nlohmann::json& j, const std::set<std::string>& allowed, std::string& bad) {
  for (auto& [k, v] : j.items())
    if (!allowed.count(k)) {
      bad = k;
      return false;
    }
  return true;
}
}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read the input script";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& src, std::string& error) {
  byFrame_.clear();
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    lineNo++;
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
    if (j.is_discarded()) return Fail(error, src, lineNo, "not valid JSON");
    if (!j.is_object()) return Fail(error, src, lineNo, "an event must be a JSON object");
    if (!j.contains("frame") || !j["frame"].is_number_integer())
      return Fail(error, src, lineNo, "\"frame\" must be an integer");
    ScriptEvent ev;
    ev.line = lineNo;
    ev.frame = j["frame"].get<long long>();
    if (ev.frame < 0) return Fail(error, src, lineNo, "\"frame\" must not be negative");
    int kinds = j.contains("key") + j.contains("touch") + j.contains("click") + j.contains("app") + j.contains("wheel");
    if (kinds != 1)
      return Fail(error, src, lineNo, "an event needs exactly one of \"key\", \"touch\", \"click\", \"wheel\", \"app\"");
    std::string bad;
    if (j.contains("key")) {
      if (!OnlyKeys(j, {"frame", "key", "action"}, bad)) return Fail(error, src, lineNo, "unknown field \"" + bad + "\"");
      if (!j["key"].is_string()) return Fail(error, src, lineNo, "\"key\" must be a key name");
      ev.type = ScriptEvent::Type::Key;
      ev.name = j["key"].get<std::string>();
      if (Input::KeyFromName(ev.name) == 0) return Fail(error, src, lineNo, "unknown key name \"" + ev.name + "\"");
      std::string action = j.value("action", std::string());
      if (action != "down" && action != "up") return Fail(error, src, lineNo, "\"action\" must be \"down\" or \"up\"");
      ev.down = action == "down";
    } else if (j.contains("touch")) {
      if (!OnlyKeys(j, {"frame", "touch"}, bad)) return Fail(error, src, lineNo, "unknown field \"" + bad + "\"");
      const auto& t = j["touch"];
      if (!t.is_object()) return Fail(error, src, lineNo, "\"touch\" must be an object");
      if (!OnlyKeys(t, {"id", "phase", "x", "y"}, bad)) return Fail(error, src, lineNo, "unknown touch field \"" + bad + "\"");
      if (!t.contains("id") || !t["id"].is_number_integer() || t["id"].get<long long>() < 0)
        return Fail(error, src, lineNo, "touch \"id\" must be a non-negative integer");
      if (!t.contains("x") || !t["x"].is_number() || !t.contains("y") || !t["y"].is_number())
        return Fail(error, src, lineNo, "touch needs numeric \"x\" and \"y\"");
      ev.type = ScriptEvent::Type::Touch;
      ev.touchId = t["id"].get<int>();
      ev.phase = t.value("phase", std::string());
      static const std::set<std::string> phases{"began", "moved", "stationary", "ended", "canceled"};
      if (!phases.count(ev.phase)) return Fail(error, src, lineNo, "unknown touch phase \"" + ev.phase + "\"");
      ev.x = t["x"].get<float>();
      ev.y = t["y"].get<float>();
    } else if (j.contains("click")) {
      if (!OnlyKeys(j, {"frame", "click"}, bad)) return Fail(error, src, lineNo, "unknown field \"" + bad + "\"");
      if (!j["click"].is_string() || j["click"].get<std::string>().empty())
        return Fail(error, src, lineNo, "\"click\" must name an object");
      ev.type = ScriptEvent::Type::Click;
      ev.name = j["click"].get<std::string>();
    } else if (j.contains("wheel")) {
      if (!OnlyKeys(j, {"frame", "wheel"}, bad)) return Fail(error, src, lineNo, "unknown field \"" + bad + "\"");
      if (!j["wheel"].is_number()) return Fail(error, src, lineNo, "\"wheel\" must be a number of steps");
      ev.type = ScriptEvent::Type::Wheel;
      ev.y = j["wheel"].get<float>();
    } else {
      if (!OnlyKeys(j, {"frame", "app"}, bad)) return Fail(error, src, lineNo, "unknown field \"" + bad + "\"");
      ev.type = ScriptEvent::Type::App;
      ev.name = j["app"].is_string() ? j["app"].get<std::string>() : std::string();
      if (ev.name != "pause" && ev.name != "resume" && ev.name != "quit" && ev.name != "focus-lost" &&
          ev.name != "focus-gained")
        return Fail(error, src, lineNo,
                    "\"app\" must be \"pause\", \"resume\", \"quit\", \"focus-lost\" or \"focus-gained\"");
    }
    byFrame_[ev.frame].push_back(std::move(ev));
  }
  return true;
}

const std::vector<ScriptEvent>& InputScript::EventsFor(long long frame) const {
  auto it = byFrame_.find(frame);
  return it == byFrame_.end() ? kNone : it->second;
}

}  // namespace engine
