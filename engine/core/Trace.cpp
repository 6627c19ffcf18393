/*
 * Stamps events with the frame and unscaled time and passes them to registered writers, doing
 * nothing when there are none.
 */
#include "engine/core/Trace.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine::Trace {
namespace {
struct State {
  std::map<int, Writer> writers;
  int next = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Enabled() { return !S().writers.empty(); }

void Emit(std::string_view kind, nlohmann::json fields) {
  if (!Enabled()) return;
  nlohmann::json ev = nlohmann::json::object();
  ev["frame"] = Time::frameCount();
  ev["t"] = Time::unscaledTime();
  ev["kind"] = kind;
  // Copied after the stamps, so a field named "t" replaces the stamped one.
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) ev[k] = v;
  // A copy lets a writer add or remove writers during the loop.
  auto writers = S().writers;
  for (auto& [token, w] : writers) w(ev);
}

int AddWriter(Writer writer) {
  int t = S().next++;
  S().writers.emplace(t, std::move(writer));
  return t;
}
void RemoveWriter(int token) { S().writers.erase(token); }

}  // namespace engine::Trace
