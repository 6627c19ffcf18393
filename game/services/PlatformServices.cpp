/*
 * Holds posted calls with their frame number until a delivery on a later frame, and reports how a
 * service's start went.
 */
#include "game/services/PlatformServices.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace zanshin {

void PendingCallbacks::Post(std::function<void()> call) {
  calls_.push_back({engine::Time::frameCount(), std::move(call)});
}

void PendingCallbacks::Deliver() {
  const long long frame = engine::Time::frameCount();
  std::vector<Call> due;
  // Posted in order, so the due ones are a prefix.
  auto firstLater = std::find_if(calls_.begin(), calls_.end(), [frame](const Call& c) { return c.frame >= frame; });
  due.assign(std::make_move_iterator(calls_.begin()), std::make_move_iterator(firstLater));
  calls_.erase(calls_.begin(), firstLater);
  // The due calls have already left the queue, so one that posts again cannot disturb this loop. A
  // call posted during the delivery of frame 7 carries 7 and waits for frame 8 at the earliest.
  for (auto& c : due) c.call();
}

void TraceServiceStart(std::string_view service, bool started, const std::string& message) {
  nlohmann::json ev = {{"name", std::string(service)}, {"started", started}};
  if (!message.empty()) ev["message"] = message;
  engine::Trace::Emit("service", std::move(ev));
  if (started)
    engine::Log::Info(std::string(service) + ": started");
  else
    engine::Log::Warning(std::string(service) + ": failed to start: " + message);
}

}  // namespace zanshin
