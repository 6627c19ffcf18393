#pragma once
// Trace events for automation: JSON objects with "frame", "t" (unscaled seconds) and
// "kind". The app installs a writer when --trace is given; tests may install their own.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string_view>

namespace engine::Trace {

using Writer = std::function<void(const nlohmann::json&)>;

bool Enabled();
// Adds frame, t and kind to `fields` and hands the event to the writers.
void Emit(std::string_view kind, nlohmann::json fields);
int AddWriter(Writer writer);
void RemoveWriter(int token);

}  // namespace engine::Trace
