/*
 * Checks that a replay survives being written and read back, that ParseReplay refuses damaged
 * input with a short message, and that ReplayRecorder stamps and trims events. Sample builds one
 * valid replay, and With swaps a single value in its JSON form. The refusals mean something only
 * while the unchanged sample parses, which the first test holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Replay.h"

using namespace engine;

namespace {

Replay Sample() {
  Replay r;
  r.build = "abc+0123";
  r.seed = 7;
  r.scene = "GameScreen";
  r.stores = {{"save", "wallet", "int64", 120}, {"prefs", "Difficulty", "int", 2}, {"save", "name", "string", "x"}};
  ReplayEvent key;
  key.type = ReplayEvent::Type::Key;
  key.frame = 3;
  key.key = 32;
  key.down = true;
  ReplayEvent touch;
  touch.type = ReplayEvent::Type::Touch;
  touch.frame = 4;
  touch.touchId = 1;
  touch.phase = 3;
  // Both coordinates are exact in binary, so the test can compare floats with plain equality.
  touch.x = 960.5f;
  touch.y = 540.25f;
  ReplayEvent click;
  click.type = ReplayEvent::Type::Click;
  click.frame = 4;
  click.name = "StartGame";
  ReplayEvent app;
  app.type = ReplayEvent::Type::App;
  app.frame = 9;
  app.name = "pause";
  r.events = {key, touch, click, app};
  // Refusal cases lean on this ten: an event at frame 11 lies past it, two steps fall short of it,
  // and ten zero steps match it in count, leaving the zero value as the fault.
  r.endFrame = 10;
  r.claim = {{"score", 2525}, {"streak", 4}};
  return r;
}

// The sample's file form with one field replaced.
std::string With(const std::string& pointer, const nlohmann::json& value) {
  nlohmann::json j = nlohmann::json::parse(ToJson(Sample()));
  // A JSON pointer walks objects by key and arrays by index, so "/events/3/0" is the frame of the
  // fourth event. An object key that is absent gets created.
  j[nlohmann::json::json_pointer(pointer)] = value;
  return j.dump();
}

}  // namespace

TEST(ReplayTest, TheFileFormKeepsEverythingExactly) {
  const Replay in = Sample();
  Replay out;
  std::string error;
  ASSERT_TRUE(ParseReplay(ToJson(in), out, error)) << error;
  // Comparing the two texts covers each field the writer puts out, not just those picked out
  // below.
  EXPECT_EQ(ToJson(out), ToJson(in));
  ASSERT_EQ(out.events.size(), 4u);
  EXPECT_EQ(out.events[1].x, 960.5f);
  EXPECT_EQ(out.events[2].name, "StartGame");
  EXPECT_EQ(out.claim["score"], 2525);
}

TEST(ReplayTest, HostileFilesAreRefusedWholeWithOneShortLine) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"format\":"},
      {"another format", With("/format", "something")},
      {"another version", With("/version", 2)},
      {"no build", With("/build", "")},
      {"a negative seed", With("/seed", -1)},
      {"a control character in the scene", With("/scene", "Game\nScreen")},
      {"unknown controls", With("/options/controls", "mind")},
      {"a dt of zero", With("/fixedDt", 0)},
      {"an endFrame past four hours", With("/endFrame", Replay::kMaxFrames + 1)},
      {"steps not covering the frames", With("/stepsMicros", nlohmann::json::array({16667, 16667}))},
      {"a step of zero", With("/stepsMicros", std::vector<int>(10, 0))},
      {"an event after the end", With("/events/0/0", 11)},
      {"events out of order", With("/events/3/0", 2)},
      {"an unknown event type", With("/events/0/1", "teleport")},
      {"a key code of zero", With("/events/0/2", 0)},
      {"a touch phase past canceled", With("/events/1/3", 5)},
      {"a finger past 63", With("/events/1/2", 64)},
      {"a touch position that is not finite", With("/events/1/4", 1e30)},
      {"an app notice the game has not", With("/events/3/2", "quit")},
      {"a stored row of an unknown store", With("/stores/0/0", "leaderboards")},
      {"a stored row of an unknown type", With("/stores/0/2", "blob")},
      {"a stored number that is text", With("/stores/0/3", "120")},
      {"a stored text past its length", With("/stores/2/3", std::string(300, 'x'))},
      {"a claim that is not an object", With("/claim", 5)},
      {"nesting deeper than the format", With("/claim", nlohmann::json::parse("[[[[[[[1]]]]]]]"))},
      {"a file larger than any session", std::string(Replay::kMaxBytes + 1, ' ')},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
    Replay out;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, out, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_LT(error.size(), 100u) << c.what << ": " << error;
    // The scene case carries a newline in its value, so a message echoing it raw would fail here.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(ReplayTest, TheRecorderStampsEventsWithTheFrameTheyReachAndCutsAtTheRunsEnd) {
  ReplayRecorder rec;
  Replay header;
  header.build = "b";
  header.scene = "GameScreen";
  rec.Begin(header);
  ReplayEvent ev;
  ev.type = ReplayEvent::Type::Key;
  ev.key = 32;
  for (long long frame = 1; frame <= 5; ++frame) {
    // The step comes before Record, so an event recorded in the same pass belongs to this frame;
    // ev itself sets none.
    rec.FrameStep(frame, 1.0f / 60.0f, false);
    if (frame == 2 || frame == 5) rec.Record(ev);
  }
  // Five steps and events at frames 2 and 5 went in. Ending at 4 keeps four steps and the first
  // event.
  const Replay cut = rec.RunEnded(4, {{"score", 1}});
  EXPECT_EQ(cut.endFrame, 4);
  ASSERT_EQ(cut.events.size(), 1u);
  EXPECT_EQ(cut.events[0].frame, 2);
  ASSERT_EQ(cut.stepsMicros.size(), 4u);
  // A sixtieth of a second is 16666.67 microseconds, rounded to 16667.
  EXPECT_EQ(cut.stepsMicros[0], 16667u);
  EXPECT_TRUE(rec.hasResult());
  EXPECT_EQ(rec.result()["score"], 1);
  // A windowed step is held in whole microseconds and read back as the same float.
  const float q = QuantizeStep(0.0166671234f);
  // Here q times 1e6 rounds to 16667, and 16667 / 1e6 narrowed to float must give q again.
  EXPECT_EQ(static_cast<float>(static_cast<double>(std::lround(static_cast<double>(q) * 1e6)) / 1e6), q);
}
