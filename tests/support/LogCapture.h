/*
 * Listens to the log from construction to destruction and sorts texts by level into two lists, in
 * the order logged; other levels are dropped.
 */
#pragma once
// Collects the warnings and errors logged while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace zanshin::testing {

struct LogCapture {
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  int token;
  LogCapture() {
    token = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
  }
  ~LogCapture() { engine::Log::RemoveListener(token); }
  // The listener holds `this`, so a copy would receive nothing and would unregister the same token
  // a second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace zanshin::testing
