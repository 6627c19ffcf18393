/*
 * Runs the whole application in-process through RunApp with made-up command lines, then judges it
 * by its exit code, its stderr and the files it leaves: state dump, trace and frame statistics.
 * Folder gives a test its own scratch space for input scripts and outputs. The run helpers
 * register a small scene named "Test" whose components count notices or sleep on purpose, so the
 * expected numbers are known beforehand. A few tests call the option parser, the safe area parser
 * and the percentile function directly. The table at the end drives one parameterised test that
 * holds bad input to a single rule.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/FrameStats.h"
#include "engine/app/InputScript.h"
#include "engine/app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A scratch folder that lives as long as the object. Declare it before any run that writes into
// it, since the destructor removes everything inside.
struct Folder {
  fs::path path;
  Folder() {
    // The process id keeps test processes running side by side apart, and the object's address
    // keeps two live folders in one process apart.
    path = fs::temp_directory_path() /
           ("zanshin-app-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(path);
  }
  ~Folder() {
    // The error code form does not throw, which matters in a destructor: an exception leaving it
    // would end the whole test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string File(const std::string& name, const std::string& body) const {
    auto p = path / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path reaches a run that reads the file. The body is written by its length, so a NUL byte
    // inside it is kept.
    std::ofstream(p) << body;
    return p.string();
  }
};

// Counts the notices and the space key, and exposes them to the state dump.
struct Listener : Component, PointerClickHandler {
  int pauses = 0, resumes = 0, quits = 0, spaces = 0, clicks = 0;
  // One callback carries both notices: true counts as a pause, false as a resume.
  void OnApplicationPause(bool p) override { (p ? pauses : resumes)++; }
  void OnApplicationQuit() override { quits++; }
  void Update() override {
    // Counts the press, not the time the key is held, so one down and up pair in a script should
    // add exactly one.
    if (Input::GetKeyDown(Input::KeyFromName("space"))) spaces++;
  }
  bool OnPointerClick() override {
    clicks++;
    return true;
  }
  std::string_view StateKey() const override { return "Listener"; }
  // The dump files these under StateKey, so a test reads them as s["Listener"]["spaces"]. This is
  // how counts get out of a run whose engine is gone by the time RunApp returns.
  void WriteState(nlohmann::json& out) const override {
    out["pauses"] = pauses;
    out["resumes"] = resumes;
    out["quits"] = quits;
    out["spaces"] = spaces;
    out["clicks"] = clicks;
  }
};

// Plays one run of the "Test" scene and returns its exit code. Args come without the program name,
// which is added here; stderr is captured on each run and handed back only if err is given.
int RunGame(std::vector<std::string> args, std::string* err = nullptr) {
  args.insert(args.begin(), "zanshin");
  std::vector<char*> argv;
  // These pointers reach into the strings of args, so args must not grow or change from here until
  // RunApp returns.
  for (auto& a : args) argv.push_back(a.data());
  GameSetup setup;
  setup.registerContent = [](Engine& e, const AppOptions&) {
    // The object's name matters: a script's "click":"Press" finds its target by it. The scene
    // holds this one object with one component, which the counters test relies on.
    e.RegisterScene("Test", [&e] { e.CreateObject("Press")->AddComponent<Listener>(); });
  };
  ::testing::internal::CaptureStderr();
  int rc = RunApp(static_cast<int>(argv.size()), argv.data(), setup);
  std::string captured = ::testing::internal::GetCapturedStderr();
  if (err) *err = captured;
  return rc;
}

// Walks one script through a key, app notices and a click, and checks both outputs. The blank line
// in the middle of the script must be skipped, not refused.
TEST(AppTest, ScriptedRunWritesTraceAndState) {
  Folder f;
  std::string script = f.File("in.jsonl",
                              "{\"frame\":2,\"key\":\"space\",\"action\":\"down\"}\n"
                              "{\"frame\":3,\"key\":\"space\",\"action\":\"up\"}\n"
                              "\n"
                              "{\"frame\":4,\"app\":\"pause\"}\n"
                              "{\"frame\":5,\"app\":\"pause\"}\n"
                              "{\"frame\":6,\"app\":\"resume\"}\n"
                              "{\"frame\":7,\"click\":\"Press\"}\n");
  std::string trace = (f.path / "t.jsonl").string(), state = (f.path / "s.json").string();
  ASSERT_EQ(RunGame({"--headless", "--scene", "Test", "--frames", "10", "--input", script, "--trace", trace,
                     "--state-out", state}),
            0);
  std::ifstream in(state);
  auto s = nlohmann::json::parse(in);
  EXPECT_EQ(s["scene"], "Test");
  EXPECT_EQ(s["frame"], 10);
  EXPECT_EQ(s["Listener"]["spaces"], 1);
  EXPECT_EQ(s["Listener"]["pauses"], 1) << "a second pause notice while paused is not sent again";
  EXPECT_EQ(s["Listener"]["resumes"], 1);
  // A count of 1 also shows the order at the end of a run: the state is written after the quit
  // notice has been delivered.
  EXPECT_EQ(s["Listener"]["quits"], 1) << "quitting at the end is a notice too";
  EXPECT_EQ(s["Listener"]["clicks"], 1);
  std::ifstream t(trace);
  std::string line;
  bool sawScene = false;
  while (std::getline(t, line)) {
    auto ev = nlohmann::json::parse(line);
    ASSERT_TRUE(ev.contains("frame") && ev.contains("t") && ev.contains("kind"));
    // The kind is compared first, so "name" is looked up just for scene events; other kinds need
    // not have one.
    sawScene |= ev["kind"] == "scene" && ev["name"] == "Test";
  }
  EXPECT_TRUE(sawScene);
}

TEST(AppTest, SecondsOfHeadlessPlayAreExactFrames) {
  Folder f;
  std::string state = (f.path / "s.json").string();
  // 2 seconds at 0.02 a step is 100 frames. The decimal step has no exact binary form, yet neither
  // 99 nor 101 will do.
  ASSERT_EQ(RunGame({"--headless", "--scene", "Test", "--seconds", "2", "--dt", "0.02", "--state-out", state}), 0);
  std::ifstream in(state);
  EXPECT_EQ(nlohmann::json::parse(in)["frame"], 100);
}

TEST(AppTest, QuitNoticeEndsTheRun) {
  Folder f;
  std::string script = f.File("q.jsonl", "{\"frame\":3,\"app\":\"quit\"}\n");
  std::string state = (f.path / "s.json").string();
  ASSERT_EQ(RunGame({"--headless", "--scene", "Test", "--frames", "100", "--input", script, "--state-out", state}), 0);
  std::ifstream in(state);
  auto s = nlohmann::json::parse(in);
  // The quit is due in frame 3 and takes effect before that frame is counted, so 2 is the last
  // frame, far short of the 100 asked for.
  EXPECT_EQ(s["frame"], 2);
  EXPECT_EQ(s["Listener"]["quits"], 1);
}

// Sleeps for a while in the frames it is told to, so their time stands out.
struct Sleeper : Component {
  std::vector<long long> slowFrames;
  void Update() override {
    // Time::frameCount is compared inside Update, so the delay falls in the update phase of the
    // listed frames.
    for (long long f : slowFrames)
      if (f == Time::frameCount()) std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
};

// Like RunGame, but with a scene that sleeps 30 ms in frames 3 and 7, and with stderr left
// uncaptured.
int RunSleepy(std::vector<std::string> args) {
  args.insert(args.begin(), "zanshin");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  GameSetup setup;
  setup.registerContent = [](Engine& e, const AppOptions&) {
    e.RegisterScene("Test", [&e] { e.CreateObject("Slow")->AddComponent<Sleeper>()->slowFrames = {3, 7}; });
  };
  return RunApp(static_cast<int>(argv.size()), argv.data(), setup);
}

// The 20 ms budget sits between an ordinary frame and the 30 ms sleeps, so just the two sleeping
// frames should go over it. The same 20 ms serves below as the upper bound for what must count as
// fast.
TEST(AppTest, FrameStatsTimeEveryFrameAndItsPhases) {
  Folder f;
  std::string stats = (f.path / "stats.json").string(), trace = (f.path / "t.jsonl").string();
  ASSERT_EQ(RunSleepy({"--headless", "--scene", "Test", "--frames", "10", "--frame-stats", stats, "--frame-budget-ms",
                       "20", "--trace", trace}),
            0);
  std::ifstream in(stats);
  auto s = nlohmann::json::parse(in);
  ASSERT_EQ(s["frames"].size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    const auto& fr = s["frames"][i];
    // Frames are numbered from 1 while the array starts at 0, so frames[2] further down is frame
    // 3.
    EXPECT_EQ(fr["frame"], static_cast<long long>(i + 1));
    double phases = 0;
    for (auto& [name, us] : fr["phasesUs"].items()) phases += us.get<double>();
    // The phases are parts of the frame and cannot add up to more than its wall time; the extra
    // microsecond allows for rounding.
    EXPECT_LE(phases, fr["wallUs"].get<double>() + 1.0) << "frame " << i + 1;
    EXPECT_EQ(fr["phasesUs"].size(), 10u);
  }
  // The sleeping frames are the slow ones, their time is the update phase's, and the
  // sleep is no CPU time.
  const auto& third = s["frames"][2];
  // sleep_for never returns early, so 30 ms is a firm lower bound of 30000 microseconds. The upper
  // bounds are looser, as a busy machine can stretch a frame.
  EXPECT_GE(third["wallUs"].get<double>(), 30000.0);
  EXPECT_GE(third["phasesUs"]["update"].get<double>(), 30000.0);
  EXPECT_LT(third["cpuUs"].get<double>(), 20000.0);
  EXPECT_GE(s["summary"]["wallUs"]["max"].get<double>(), 30000.0);
  long long maxFrame = s["summary"]["wallUs"]["maxFrame"];
  // Both frames sleep equally long, and which one ends up slower depends on the scheduler.
  EXPECT_TRUE(maxFrame == 3 || maxFrame == 7);
  // Two of ten frames are slow, so the middle one is a fast frame, while the 99th percentile of
  // ten values is the slowest of them.
  EXPECT_LT(s["summary"]["wallUs"]["p50"].get<double>(), 20000.0);
  EXPECT_GE(s["summary"]["wallUs"]["p99"].get<double>(), 30000.0);

  std::ifstream t(trace);
  std::vector<long long> over;
  for (std::string line; std::getline(t, line);) {
    auto ev = nlohmann::json::parse(line);
    // Collected in file order, so the comparison below checks the order of the events as well as
    // their frames.
    if (ev["kind"] == "frameOverBudget") over.push_back(ev["frame"]);
  }
  EXPECT_EQ(over, (std::vector<long long>{3, 7}));
}

// A pause notice (which saves) is part of the frame it comes in: its time counts in
// the frame's wall time, as the events phase.
struct SlowPause : Component {
  // Sleeps on a resume too, since the argument is ignored; the script that uses it sends a single
  // pause.
  void OnApplicationPause(bool) override { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
};

TEST(AppTest, FrameStatsCountTheScriptedEventsOfAFrame) {
  Folder f;
  std::string stats = (f.path / "stats.json").string();
  std::string script = f.File("p.jsonl", "{\"frame\":4,\"app\":\"pause\"}\n");
  std::vector<std::string> args = {"zanshin", "--headless", "--scene", "Test",          "--frames",
                                   "6",       "--input",    script,    "--frame-stats", stats};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  GameSetup setup;
  setup.registerContent = [](Engine& e, const AppOptions&) {
    e.RegisterScene("Test", [&e] { e.CreateObject("Slow")->AddComponent<SlowPause>(); });
  };
  ASSERT_EQ(RunApp(static_cast<int>(argv.size()), argv.data(), setup), 0);
  std::ifstream in(stats);
  auto s = nlohmann::json::parse(in);
  // Index 3 is frame 4, the one the pause is scripted for. Frame 3 is checked as well, so the time
  // cannot have been charged to the frame before.
  const auto& fourth = s["frames"][3];
  EXPECT_GE(fourth["wallUs"].get<double>(), 30000.0);
  EXPECT_GE(fourth["phasesUs"]["events"].get<double>(), 30000.0);
  EXPECT_LT(s["frames"][2]["phasesUs"]["events"].get<double>(), 20000.0);
}

// An output that cannot be written to the end (a full disk) is an error exit with one
// line, not a quiet success.
TEST(AppTest, AFullDiskForAnOutputIsAnErrorExit) {
  // /dev/full is a Linux device that opens normally and fails each write with "no space left". The
  // error can therefore show up only when data is written or flushed, after the opening has
  // succeeded.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const char* option : {"--trace", "--state-out"}) {
    std::string err;
    EXPECT_EQ(RunGame({"--headless", "--scene", "Test", "--frames", "3", option, "/dev/full"}, &err), 2) << option;
    EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
    // Exactly one newline means exactly one line of message, with no second report of the same
    // failure.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST(AppTest, StateDumpCarriesTheCounters) {
  Folder f;
  std::string state = (f.path / "s.json").string();
  ASSERT_EQ(RunGame({"--headless", "--scene", "Test", "--frames", "2", "--state-out", state}), 0);
  std::ifstream in(state);
  auto c = nlohmann::json::parse(in)["counters"];
  // The one object is "Press" and the one component its Listener.
  EXPECT_EQ(c["objects"], 1);
  EXPECT_EQ(c["activeComponents"], 1);
  // Just the presence of these is checked, not their values.
  for (const char* key : {"bodies", "colliders", "drawCalls", "textureBytes", "audioBytes"})
    EXPECT_TRUE(c.contains(key)) << key;
}

// Nearest rank picks the value at position q times the count, rounded up, in sorted order, and
// never averages two. For {1, 2, 3, 4} at 0.5 that is position 2, so 2 and not 2.5. An empty list
// gives 0, q of 0 gives the smallest value, and the input may come unsorted.
TEST(FrameStats, PercentilesByNearestRank) {
  struct Case {
    std::vector<double> values;
    double q, expected;
  };
  const Case cases[] = {
      {{}, 0.5, 0.0},           {{7}, 0.99, 7.0},         {{3, 1, 2}, 0.5, 2.0},
      {{1, 2, 3, 4}, 0.5, 2.0}, {{1, 2, 3, 4}, 1.0, 4.0}, {{5, 1, 4, 2, 3}, 0.0, 1.0},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameStats::Percentile(c.values, c.q), c.expected);
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  // Position 99 of 100, so 99 and not the maximum; the values go in descending to show that
  // sorting happens.
  EXPECT_EQ(FrameStats::Percentile(hundred, 0.99), 99.0);
}

TEST(AppTest, HelpNamesTheMeasuringOptions) {
  std::vector<std::string> args{"zanshin", "--help"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  AppOptions o;
  // Starts at a value that is not the expected one, so the 0 below proves that ParseOptions set
  // it. Its false return tells the caller not to go on to a run, even though help is no error.
  int code = -1;
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, code));
  std::string help = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  for (const char* opt : {"--frame-stats", "--frame-budget-ms", "--render-every-frame"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

TEST(AppTest, SafeAreaTextReadsFourWholeNumbers) {
  struct Row {
    const char* text;
    bool ok;
    SafeAreaRect want;
  };
  // The origin may be negative, but width and height must be above zero. Too few or too many
  // numbers, a space after a comma, a lone minus sign, an empty text and a number too large for an
  // int are refused, not repaired.
  for (const Row& r : {Row{"0,0,1920,1080", true, {0, 0, 1920, 1080}}, Row{"-10,44,800,600", true, {-10, 44, 800, 600}},
                       Row{"1,2,3", false, {}}, Row{"1,2,3,4,5", false, {}}, Row{"1,2,0,4", false, {}},
                       Row{"1,2,3,-4", false, {}}, Row{"a,2,3,4", false, {}}, Row{"1, 2,3,4", false, {}},
                       Row{"1,2,3,99999999999", false, {}}, Row{"", false, {}}, Row{"-,2,3,4", false, {}}}) {
    std::optional<SafeAreaRect> got = ParseSafeArea(r.text);
    // An assertion that stops the test, so got is read below only when its presence matches the
    // row. For refused rows the want field is a filler.
    ASSERT_EQ(got.has_value(), r.ok) << r.text;
    if (got) {
      EXPECT_EQ(got->x, r.want.x) << r.text;
      EXPECT_EQ(got->y, r.want.y) << r.text;
      EXPECT_EQ(got->w, r.want.w) << r.text;
      EXPECT_EQ(got->h, r.want.h) << r.text;
    }
  }
}

// One row of the table below. The name becomes the test's suffix, so it must be unique and made of
// letters, digits and underscores. In extra, the words TRACE and STATE stand for paths in the
// test's folder, which do not exist yet when the table is built.
struct BadCase {
  const char* name;
  std::string script;  // empty: no script
  std::vector<std::string> extra;
  std::string expect;  // part of the one-line message
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

// Builds a command line that would be valid but for what the case adds, so the failure can be put
// down to that one thing.
TEST_P(BadInput, OneLineExitTwoNothingWritten) {
  const auto& c = GetParam();
  Folder f;
  std::vector<std::string> args{"--headless", "--frames", "3"};
  // A case that brings its own --scene replaces the default, so the option is not given twice.
  if (std::find(c.extra.begin(), c.extra.end(), "--scene") == c.extra.end()) {
    args.push_back("--scene");
    args.push_back("Test");
  }
  if (!c.script.empty()) {
    args.push_back("--input");
    args.push_back(f.File("in.jsonl", c.script));
  }
  std::string trace = (f.path / "t.jsonl").string(), state = (f.path / "s.json").string();
  // Taken by copy, because the placeholder words are swapped for real paths and the shared table
  // must stay as it is.
  for (auto a : c.extra) {
    if (a == "TRACE") a = trace;
    if (a == "STATE") a = state;
    args.push_back(a);
  }
  // A trace is asked for in each case, else the check that no trace file exists would prove
  // nothing. A case with its own --trace keeps it.
  if (std::find(c.extra.begin(), c.extra.end(), "--trace") == c.extra.end()) {
    args.push_back("--trace");
    args.push_back(trace);
  }
  std::string err;
  EXPECT_EQ(RunGame(args, &err), 2);
  EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The case with a 3000-letter key name would break this limit if the name were echoed whole.
  EXPECT_LT(err.size(), 200u) << "names from the script are shortened";
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << "no raw escapes reach the terminal";
  // For unwritable_state the trace path is fine and only the state path is bad, so one bad output
  // must keep the other from being left behind.
  EXPECT_FALSE(fs::exists(trace)) << "nothing else is written";
  // This has force in unwritable_trace, the one case that asks for a state file in the test's
  // folder.
  EXPECT_FALSE(fs::exists(state));
}

// Several numbers sit just past a limit: 4294967296 is 2^32 and would become 0 if cut to 32 bits,
// 9223372036854775808 is 2^63, and 18446744073709551616 is 2^64. The explicit length 30 in
// text_after_nul keeps the NUL and the six bytes after it, where a plain C string would end at 23.
// A million brackets must be refused for the line's length, a hundred for their nesting. Cases
// with control characters expect them back in escaped form.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"unknown_option", "", {"--nope"}, "--nope"},
        BadCase{"bad_json", "{\"frame\":1,\n", {}, "in.jsonl:1: not valid JSON"},
        BadCase{"second_line",
                "{\"frame\":1,\"app\":\"pause\"}\n{\"frame\":2,\"key\":\"spcae\",\"action\":\"down\"}\n",
                {},
                ":2: unknown key name \"spcae\""},
        BadCase{"negative_frame", "{\"frame\":-4,\"click\":\"X\"}\n", {}, "must not be negative"},
        BadCase{"unknown_field", "{\"frame\":1,\"click\":\"X\",\"when\":3}\n", {}, "unknown field \"when\""},
        BadCase{"wheel_not_a_number", "{\"frame\":1,\"wheel\":\"down\"}\n", {}, "\"wheel\" must be a number"},
        BadCase{"two_kinds", "{\"frame\":1,\"click\":\"X\",\"app\":\"quit\"}\n", {}, "exactly one of"},
        BadCase{"bad_phase",
                "{\"frame\":1,\"touch\":{\"id\":0,\"phase\":\"hover\",\"x\":1,\"y\":2}}\n",
                {},
                "unknown touch phase"},
        BadCase{"unwritable_trace",
                "",
                {"--trace", "/nonexistent-dir/t.jsonl", "--state-out", "STATE"},
                "cannot write the trace file"},
        BadCase{"unwritable_state", "", {"--state-out", "/nonexistent-dir/s.json"}, "cannot write the state file"},
        BadCase{"unknown_scene", "", {"--scene", "Nowhere"}, "unknown scene"},
        BadCase{"missing_assets", "", {"--assets", "/nonexistent-dir"}, "--assets"},
        BadCase{"unknown_controls", "", {"--controls", "gamepad"}, "--controls"},
        BadCase{"unknown_skill", "", {"--autoplay", "--autoplay-skill", "godlike"}, "--autoplay-skill"},
        BadCase{"unknown_ads", "", {"--ads", "maybe"}, "--ads"},
        BadCase{"unknown_services", "", {"--services", "cloud"}, "--services"},
        BadCase{"profile_with_quote", "", {"--profile", "x'; DROP TABLE scores; --"}, "profile name has only"},
        BadCase{"profile_too_long", "", {"--profile", std::string(33, 'a')}, "1 to 32 characters"},
        BadCase{"safe_area_three_numbers", "", {"--safe-area", "0,0,100"}, "the safe area is x,y,w,h"},
        BadCase{"safe_area_zero_width", "", {"--safe-area", "0,0,0,100"}, "the safe area is x,y,w,h"},
        BadCase{"action_not_a_string", "{\"frame\":1,\"key\":\"a\",\"action\":1}\n", {}, "\"action\" must be"},
        BadCase{"phase_not_a_string",
                "{\"frame\":1,\"touch\":{\"id\":0,\"phase\":3,\"x\":1,\"y\":2}}\n",
                {},
                "\"phase\" must be"},
        BadCase{"touch_id_beyond_int",
                "{\"frame\":1,\"touch\":{\"id\":4294967296,\"phase\":\"began\",\"x\":1,\"y\":2}}\n",
                {},
                "\"id\" must be"},
        BadCase{"touch_x_beyond_float",
                "{\"frame\":1,\"touch\":{\"id\":0,\"phase\":\"began\",\"x\":1e300,\"y\":2}}\n",
                {},
                "within range"},
        BadCase{"huge_line", std::string(1 << 20, '[') + "\n", {}, ":1: line is longer than"},
        BadCase{"deep_nesting", "{\"frame\":1,\"click\":[[[[[[[[[[[[\"X\"]]]]]]]]]]]]}\n", {}, "nested too deeply"},
        BadCase{"text_after_nul", std::string("{\"frame\":1,\"click\":\"X\"}\0{\"junk\n", 30), {}, "NUL byte"},
        BadCase{"escaped_nul_in_key",
                "{\"frame\":1,\"key\":\"a\\u0000b\",\"action\":\"down\"}\n",
                {},
                "unknown key name \"a\\u0000b\""},
        BadCase{"newline_in_key",
                "{\"frame\":1,\"key\":\"a\\nb\",\"action\":\"down\"}\n",
                {},
                "unknown key name \"a\\nb\""},
        BadCase{
            "escape_in_field", "{\"frame\":1,\"click\":\"X\",\"\\u001b[2J\":1}\n", {}, "unknown field \"\\u001b[2J\""},
        BadCase{"long_name",
                "{\"frame\":1,\"key\":\"" + std::string(3000, 'q') + "\",\"action\":\"down\"}\n",
                {},
                "qqq...\""},
        BadCase{"frame_past_signed", "{\"frame\":9223372036854775808,\"click\":\"X\"}\n", {}, "\"frame\" is too large"},
        BadCase{"frame_at_unsigned_top",
                "{\"frame\":18446744073709551615,\"click\":\"X\"}\n",
                {},
                "\"frame\" is too large"},
        BadCase{"dt_nan", "", {"--dt", "nan"}, "--dt"}, BadCase{"dt_huge", "", {"--dt", "1e38"}, "--dt"},
        BadCase{"seconds_nan", "", {"--seconds", "nan"}, "--seconds"},
        BadCase{"seconds_huge", "", {"--seconds", "1e30"}, "--seconds"},
        BadCase{"frames_past_any_run", "", {"--frames", "99999999999999999999"}, "--frames: must be a whole number"},
        BadCase{"seed_negative", "", {"--seed", "-1"}, "--seed: not a whole number"},
        BadCase{"seed_past_64_bits", "", {"--seed", "18446744073709551616"}, "--seed: must be a whole number"},
        BadCase{"budget_nan", "", {"--frame-budget-ms", "nan"}, "--frame-budget-ms"},
        BadCase{"screenshot_frame_huge", "", {"--screenshot-frame", "99999999999999999999"}, "--screenshot-frame"},
        BadCase{"scene_empty", "", {"--scene", ""}, "--scene: must not be empty"},
        BadCase{"data_dir_a_file", "", {"--data-dir", "/etc/hostname"}, "--data-dir: is not a folder"},
        BadCase{"deep_json_line", std::string(100, '[') + "\n", {}, "nested too deeply"},
        BadCase{
            "phase_with_controls",
            "{\"frame\":1,\"touch\":{\"id\":0,\"phase\":\"\\u0001\\u001b[2J\\u0007\\u0002\\u0003\\u0004\\u0005\\u0006" +
                std::string(100, '\\') + std::string(300, 'x') + "\",\"x\":1,\"y\":2}}\n",
            {},
            "unknown touch phase"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
