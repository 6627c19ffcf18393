// Loading controllers: what a good file gives, and what bad ones say.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

#include "AnimTestSupport.h"

using namespace engine;
using animtest::LogCapture;

namespace {

// The tests index into the loaded result, so the order of entries here matters: parameters[2] is
// Fast and states[0] is Covering. Two parts are written out of the order expected after loading.
// The scaleX keys list t 0.75 before t 0, and the Any State transition stands last although it
// must come out first.
constexpr const char* kGood = R"({
  "name": "Wipe",
  "_comment": "keys starting with an underscore are notes",
  "parameters": [
    {"name": "Expand", "type": "trigger"},
    {"name": "Close", "type": "trigger"},
    {"name": "Fast", "type": "bool", "default": true},
    {"name": "Rate", "type": "float", "default": 1.5},
    {"name": "Step", "type": "int", "default": 3}
  ],
  "clips": [
    {"name": "Cover", "length": 0.75, "tracks": {"scaleX": [{"t": 0.75, "v": 1}, {"t": 0, "v": 0}]}},
    {"name": "Uncover", "length": 0.5, "loop": true}
  ],
  "defaultState": "Hidden",
  "states": [
    {"name": "Covering", "clip": "Cover", "speed": 2, "speedParameter": "Rate"},
    {"name": "Uncovering", "clip": "Uncover", "loop": false},
    {"name": "Hidden"}
  ],
  "transitions": [
    {"from": "Hidden", "to": "Covering", "conditions": [{"param": "Expand"}, {"param": "Step", "notEquals": 0}]},
    {"from": "Covering", "to": "Uncovering", "exitTime": 1, "conditions": [{"param": "Close"}]},
    {"from": "Any State", "to": "Hidden", "conditions": [{"param": "Fast", "is": false}], "canTransitionToSelf": false}
  ]
})";

// Loads kGood from memory and checks the controller field by field, with names already resolved to
// pointers and indices. The size checks are ASSERTs because the lines after them index into those
// vectors.
TEST(AnimControllerLoad, GoodDataGivesEveryField) {
  LogCapture log;
  auto c = AnimatorController::FromJsonText(kGood, "good");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(c->name, "Wipe");
  ASSERT_EQ(c->parameters.size(), 5u);
  EXPECT_EQ(c->parameters[2].type, AnimatorParameterType::Bool);
  EXPECT_TRUE(c->parameters[2].defaultBool);
  EXPECT_EQ(c->parameters[3].defaultFloat, 1.5f);
  EXPECT_EQ(c->parameters[4].defaultInt, 3);

  // defaultState is an index into states. Hidden is the third state in the JSON, so a loader that
  // simply took the first state would give Covering here.
  EXPECT_EQ(c->states[static_cast<std::size_t>(c->defaultState)].name, "Hidden");
  const AnimatorState& covering = c->states[0];
  // This compares pointers, not names: the state must refer to the very clip that FindClip returns
  // from the same controller.
  EXPECT_EQ(covering.clip, c->FindClip("Cover"));
  EXPECT_EQ(covering.speed, 2.0f);
  EXPECT_EQ(covering.speedParameter, c->FindParameter("Rate"));
  // Neither the state Covering nor its clip Cover mentions loop, so this is the default when both
  // are silent.
  EXPECT_FALSE(covering.loop);
  EXPECT_FALSE(c->states[1].loop);  // the state overrides its looping clip
  // A state without a clip is valid and holds a null pointer, so code that reads a state's clip
  // has to allow for it.
  EXPECT_EQ(c->states[2].clip, nullptr);

  // The reference points into the controller, so it is good only while c lives. If the track were
  // absent, at() would throw and the test would fail there.
  const auto& keys = c->FindClip("Cover")->floats.at("scaleX");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].time, 0.0f);  // sorted

  // Any State transitions are evaluated first.
  ASSERT_EQ(c->transitions.size(), 3u);
  // Moving the Any State entry to the front shifts the other two, which keep their order from the
  // file: Hidden to Covering is at 1 and Covering to Uncovering at 2.
  EXPECT_EQ(c->transitions[0].from, AnimatorTransition::kAnyState);
  EXPECT_FALSE(c->transitions[0].canTransitionToSelf);
  // A bool condition has no mode of its own in the JSON. The value of "is" selects it, and false
  // gives IfNot.
  EXPECT_EQ(c->transitions[0].conditions[0].mode, AnimatorCondition::Mode::IfNot);
  const AnimatorTransition& hidden = c->transitions[1];
  EXPECT_FALSE(hidden.hasExitTime);
  ASSERT_EQ(hidden.conditions.size(), 2u);
  // Conditions keep the order of the file, so index 1 is the test on Step.
  EXPECT_EQ(hidden.conditions[1].mode, AnimatorCondition::Mode::NotEquals);
  EXPECT_TRUE(c->transitions[2].hasExitTime);  // implied by exitTime
}

// Writes kGood to disk and loads it, then asks for the same path once the file is gone. The
// process id in the name keeps test processes running side by side from sharing a file.
TEST(AnimControllerLoad, FromAFileAndFromAMissingFile) {
  LogCapture log;
  const auto path = std::filesystem::temp_directory_path() / ("zanshin_anim_" + std::to_string(::getpid()) + ".json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << kGood;
  auto c = AnimatorController::LoadFromFile(path.string());
  // Removal comes before the ASSERT, because a failing ASSERT returns from the test and would
  // leave the file behind.
  std::filesystem::remove(path);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->states.size(), 3u);

  // One capture spans both loads, so a total of one error also shows that the successful load
  // logged none.
  EXPECT_EQ(AnimatorController::LoadFromFile(path.string()), nullptr);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("cannot open"), std::string::npos);
}

// A duration of 0.25 is accepted with one warning, not refused: the controller must still come
// back non-null.
TEST(AnimControllerLoad, NonZeroDurationWarnsThatTransitionsSnap) {
  LogCapture log;
  auto c = AnimatorController::FromJsonText(R"({"parameters": [{"name": "T", "type": "trigger"}],
    "states": [{"name": "A"}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "duration": 0.25, "conditions": [{"param": "T"}]}]})");
  EXPECT_NE(c, nullptr);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("snap"), std::string::npos);
}

// One row of the table of refusals. The members point at string literals, which live for the whole
// program, so the rows can be copied freely.
struct BadCase {
  const char* name;
  const char* json;
  const char* says;  // part of the error line
};

// googletest finds this function through the namespace of BadCase, so the two must stay together.
// Without it, a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class AnimControllerBad : public ::testing::TestWithParam<BadCase> {};

// A refusal means a null controller and exactly one logged error. That line must carry the source
// name given to the loader, here bad.json, as well as the fragment from the row.
TEST_P(AnimControllerBad, IsRefusedWithOneClearError) {
  LogCapture log;
  EXPECT_EQ(AnimatorController::FromJsonText(GetParam().json, "bad.json"), nullptr);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("bad.json"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find(GetParam().says), std::string::npos) << log.errors[0];
}

// Each case is a working controller with one thing wrong.
#define STATES_AB R"("states": [{"name": "A", "clip": "C"}, {"name": "B"}])"
// These macros are string literals that the compiler joins with their neighbours. Each holds one
// member without braces or commas, so a case has to supply "{", ", " and the closing "}" itself.
#define CLIP_C R"("clips": [{"name": "C", "length": 1}])"
// Declares one parameter of each type, so a case chooses the type under test by name: T is a
// trigger, On a bool, F a float and N an int.
#define PARAMS \
  R"("parameters": [{"name": "T", "type": "trigger"}, {"name": "On", "type": "bool"}, {"name": "F", "type": "float"}, {"name": "N", "type": "int"}])"

// The lambda at the end turns the first field into the test name, so it must be unique and made of
// letters, digits or underscores. The second field is the input and the third a fragment of the
// expected message. Each input should break just one rule, since a second error line would fail
// the test. KeyOutsideClip, for example, puts an event at t 2 in a clip of length 1, and
// IntComparedWithFraction compares the int N with 1.5.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimControllerBad,
    ::testing::Values(
        BadCase{"NotJson", "{\"states\": [", "not valid JSON"}, BadCase{"NotAnObject", "[1, 2]", "expected an object"},
        BadCase{"NoStates", "{" CLIP_C "}", "at least one state"},
        BadCase{"MissingClip", R"({"states": [{"name": "A", "clip": "Nope"}]})", "unknown clip \"Nope\""},
        BadCase{"NegativeLength", R"({"clips": [{"name": "C", "length": -1}], "states": [{"name": "A"}]})",
                "\"length\" must be greater than 0"},
        BadCase{"ZeroLength", R"({"clips": [{"name": "C", "length": 0}], "states": [{"name": "A"}]})",
                "\"length\" must be greater than 0"},
        BadCase{"NoLength", R"({"clips": [{"name": "C"}], "states": [{"name": "A"}]})", "missing \"length\""},
        BadCase{"LengthNotANumber", R"({"clips": [{"name": "C", "length": "1"}], "states": [{"name": "A"}]})",
                "must be a number"},
        BadCase{
            "KeyOutsideClip",
            R"({"clips": [{"name": "C", "length": 1, "events": [{"t": 2, "name": "X"}]}], "states": [{"name": "A"}]})",
            "outside the clip"},
        BadCase{"EventWithoutName",
                R"({"clips": [{"name": "C", "length": 1, "events": [{"t": 0.5}]}], "states": [{"name": "A"}]})",
                "missing \"name\""},
        BadCase{"TrackNotKeys",
                R"({"clips": [{"name": "C", "length": 1, "tracks": {"x": 3}}], "states": [{"name": "A"}]})",
                "track \"x\""},
        BadCase{"UnknownKey", R"({"states": [{"name": "A", "sped": 2}]})", "unknown key \"sped\""},
        BadCase{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
        BadCase{"ReservedStateName", R"({"states": [{"name": "Any State"}]})", "reserved"},
        BadCase{"NegativeSpeed", R"({"states": [{"name": "A", "speed": -1}]})", "\"speed\" must not be negative"},
        BadCase{"SpeedParameterNotFloat", "{" PARAMS R"(, "states": [{"name": "A", "speedParameter": "N"}]})",
                "must be a float"},
        BadCase{"UnknownDefaultState", R"({"states": [{"name": "A"}], "defaultState": "Z"})", "unknown state \"Z\""},
        BadCase{"UnknownParameterType",
                R"({"parameters": [{"name": "P", "type": "string"}], "states": [{"name": "A"}]})",
                "unknown type \"string\""},
        BadCase{"TransitionToMissingState",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "Z", "conditions": [{"param": "T"}]}]})",
                "unknown state \"Z\""},
        BadCase{"TransitionFromMissingState",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "Q", "to": "B", "conditions": [{"param": "T"}]}]})",
                "unknown state \"Q\""},
        BadCase{"UnknownParameterInCondition",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Jump"}]}]})",
                "unknown parameter \"Jump\""},
        BadCase{"TriggerCompared",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "T", "greater": 1}]}]})",
                "takes no comparison"},
        BadCase{"BoolComparedAsNumber",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "On", "greater": 0}]}]})",
                "tested with \"is\""},
        BadCase{"FloatWithoutComparison",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "F"}]}]})",
                "\"greater\" or \"less\""},
        BadCase{"IntComparedWithFraction",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "N", "equals": 1.5}]}]})",
                "must be an integer"},
        BadCase{
            "TwoComparisons",
            "{" PARAMS ", " CLIP_C ", " STATES_AB
            R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "F", "greater": 0, "less": 1}]}]})",
            "tests one thing"},
        BadCase{"NeitherConditionNorExitTime",
                "{" PARAMS ", " CLIP_C ", " STATES_AB R"(, "transitions": [{"from": "A", "to": "B"}]})",
                "needs a condition or an exit time"},
        BadCase{"CanTransitionToSelfOnAState",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "exitTime": 1, "canTransitionToSelf": true}]})",
                "Any State transitions only"},
        BadCase{"NegativeExitTime",
                "{" PARAMS ", " CLIP_C ", " STATES_AB
                R"(, "transitions": [{"from": "A", "to": "B", "exitTime": -0.5}]})",
                "\"exitTime\" must not be negative"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
