// The screens' timing is read by the one reader: a value in range is taken, one out of
// range or of the wrong type keeps the default with one warning naming its key, and a
// wipe never moves longer than its wait.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/scenes/ScreenTuning.h"
#include "support/LogCapture.h"

namespace zanshin {
namespace {

using nlohmann::json;

struct Case {
  const char* name;
  json file;
  ScreenTuning want;
  const char* warnedKey;  // nullptr: no warning
};

ScreenTuning With(void (*edit)(ScreenTuning&)) {
  ScreenTuning t;
  edit(t);
  return t;
}

TEST(ScreenTuningTest, ReadsTheFileThroughTheOneReader) {
  const Case cases[] = {
      {"empty file keeps every default", json::object(), ScreenTuning{}, nullptr},
      {"in range is taken",
       {{"swiper", {{"percentThreshold", 0.5}, {"easing", 1.25}}}},
       With([](ScreenTuning& t) {
         t.percentThreshold = 0.5f;
         t.easing = 1.25f;
       }),
       nullptr},
      {"out of range keeps the default", {{"swiper", {{"easing", 9.5}}}}, ScreenTuning{}, "screens.swiper.easing"},
      {"wrong type keeps the default",
       {{"wipes", {{"closeDuration", "slow"}}}},
       ScreenTuning{},
       "screens.wipes.closeDuration"},
      {"a cover longer than its wait is refused",
       {{"wipes", {{"transitionDuration", 0.8}, {"coverSeconds", 0.9}}}},
       With([](ScreenTuning& t) { t.transitionDuration = 0.8f; }),
       "screens.wipes.coverSeconds"},
      {"a shortened wait holds the default move to it",
       {{"wipes", {{"transitionDuration", 0.3}, {"closeDuration", 0.4}}}},
       With([](ScreenTuning& t) {
         t.transitionDuration = t.coverSeconds = 0.3f;
         t.closeDuration = t.uncoverSeconds = 0.4f;
       }),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LogCapture log;
    const ScreenTuning got = ReadScreenTuning(c.file);
    EXPECT_FLOAT_EQ(got.transitionDuration, c.want.transitionDuration);
    EXPECT_FLOAT_EQ(got.closeDuration, c.want.closeDuration);
    EXPECT_FLOAT_EQ(got.coverSeconds, c.want.coverSeconds);
    EXPECT_FLOAT_EQ(got.uncoverSeconds, c.want.uncoverSeconds);
    EXPECT_FLOAT_EQ(got.percentThreshold, c.want.percentThreshold);
    EXPECT_FLOAT_EQ(got.easing, c.want.easing);
    if (c.warnedKey) {
      ASSERT_EQ(log.warnings.size(), 1u);
      EXPECT_NE(log.warnings[0].find(c.warnedKey), std::string::npos) << log.warnings[0];
    } else {
      EXPECT_TRUE(log.warnings.empty());
    }
  }
}

}  // namespace
}  // namespace zanshin
