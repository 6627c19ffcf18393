// Whether a log line reaches anyone: a listener hears every level, the console only its
// own level and above; a line nobody hears need not be built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(Log, ALineIsWantedWhenAListenerOrTheConsoleTakesIt) {
  struct Case {
    bool listening;
    LogLevel console;
    LogLevel line;
    bool wanted;
  };
  const Case cases[] = {
      {false, LogLevel::Warning, LogLevel::Debug, false},  {false, LogLevel::Warning, LogLevel::Info, false},
      {false, LogLevel::Warning, LogLevel::Warning, true}, {false, LogLevel::Warning, LogLevel::Error, true},
      {false, LogLevel::Debug, LogLevel::Debug, true},     {true, LogLevel::Error, LogLevel::Debug, true},
  };
  for (const Case& c : cases) {
    Log::SetConsoleLevel(c.console);
    std::vector<std::string> heard;
    int token = c.listening ? Log::AddListener([&](LogLevel, std::string_view text) { heard.emplace_back(text); }) : 0;
    EXPECT_EQ(Log::Wanted(c.line), c.wanted)
        << "listening " << c.listening << " console " << LogLevelName(c.console) << " line " << LogLevelName(c.line);
    if (c.listening) {
      Log::Debug("heard");
      EXPECT_EQ(heard, std::vector<std::string>{"heard"});
      Log::RemoveListener(token);
    }
  }
  Log::SetConsoleLevel(LogLevel::Warning);
  EXPECT_FALSE(Log::Wanted(LogLevel::Debug)) << "the last listener gone";
}

}  // namespace
