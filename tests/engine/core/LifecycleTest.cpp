/*
 * Drives an Engine frame by frame and checks the order and number of hooks it calls, along with
 * destruction, scenes, templates, tag searches, transforms, random ranges and component lookup.
 * Probe components and the Phases system write their calls through Note into the log of the
 * running LifecycleTest. A typical test sets up objects, clears the log, runs frames of a chosen
 * length and compares the whole log. Clearing matters because waking a component already writes
 * entries. The lookup and prototype tests at the end use an Engine of their own and no log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Points at the log of the running fixture and is null otherwise, in which case Note drops its
// text.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Writes every hook it receives, prefixed with its label.
struct Probe : Component {
  std::string label;
  explicit Probe(std::string l = "p") : label(std::move(l)) {}
  void Awake() override { Note(label + ".Awake"); }
  void OnEnable() override { Note(label + ".OnEnable"); }
  void Start() override { Note(label + ".Start"); }
  void Update() override { Note(label + ".Update"); }
  void FixedUpdate() override { Note(label + ".FixedUpdate"); }
  void LateUpdate() override { Note(label + ".LateUpdate"); }
  void OnDisable() override { Note(label + ".OnDisable"); }
  void OnDestroy() override { Note(label + ".OnDestroy"); }
  Routine Tick() {
    for (;;) {
      // Waits before it writes, so starting the routine leaves no entry; the first one comes when
      // a frame resumes it.
      co_await NextFrame{};
      Note(label + ".Routine");
    }
  }
};

// Phase entries carry no label and no dot, which ObjectsSwitchedBackOnAreTickedAgain uses to tell
// them from component entries.
struct Phases : System {
  void BeginFrame() override { Note("input"); }
  void FixedStep() override { Note("physics"); }
  void Animate() override { Note("animate"); }
  void Render() override { Note("render"); }
  void EndFrame() override { Note("end"); }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> log;
  Engine engine;
  Phases phases;
  LifecycleTest() {
    // Set before any object exists, so the first Awake of a test is already recorded.
    g_log = &log;
    engine.AddSystem(&phases);
  }
  // A destructor body runs before the members are destroyed, so a hook called while the engine
  // goes down finds null and writes nothing.
  ~LifecycleTest() override { g_log = nullptr; }
};

TEST_F(LifecycleTest, FrameOrder) {
  SceneObject* a;
  {
    // Holds back waking until the scope closes, so both objects can be put together first.
    Engine::BuildScope scope(engine);
    a = engine.CreateObject("a");
    a->AddComponent<Probe>("a");
    auto* b = engine.CreateObject("b");
    b->AddComponent<Probe>("b");
    EXPECT_TRUE(log.empty()) << "nothing wakes while a build is open";
  }
  // Each object gets Awake and OnEnable together before the next one wakes, in creation order.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  auto* pa = a->GetComponent<Probe>();
  // Started outside a frame; its first entry appears in the next one, after the Updates and before
  // the LateUpdates.
  pa->StartRoutine(pa->Tick());
  log.clear();
  engine.Frame(0.02f);  // exactly one fixed step of game time
  // A component gets no tick before its Start: the first frame's fixed step skips them.
  EXPECT_EQ(log, (std::vector<std::string>{"input", "physics", "a.Start", "b.Start", "a.Update", "b.Update",
                                           "a.Routine", "a.LateUpdate", "b.LateUpdate", "animate", "render", "end"}));
  log.clear();
  engine.Frame(0.02f);
  // Start does not come again, and the components now receive the fixed step, ahead of the physics
  // phase.
  EXPECT_EQ(log, (std::vector<std::string>{"input", "a.FixedUpdate", "b.FixedUpdate", "physics", "a.Update", "b.Update",
                                           "a.Routine", "a.LateUpdate", "b.LateUpdate", "animate", "render", "end"}));
  log.clear();
  engine.Frame(0.01f);  // not enough game time for a fixed step
  // Half a step's worth of time, so neither FixedUpdate nor the physics phase appears.
  EXPECT_EQ(log, (std::vector<std::string>{"input", "a.Update", "b.Update", "a.Routine", "a.LateUpdate", "b.LateUpdate",
                                           "animate", "render", "end"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  auto* o = engine.CreateObject("o");
  o->AddComponent<Probe>("o");
  // Matches the whole entry, so other hooks of the same probe are not counted.
  auto count = [&] { return std::count(log.begin(), log.end(), std::string("o.FixedUpdate")); };
  log.clear();
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  // The first frame lasts 16.7 ms, less than the 20 ms step, so Start has run before the first
  // fixed step and none of the fifty is lost. The count is exact, so rounding in the summed frame
  // times must not cost a step.
  EXPECT_EQ(count(), 50) << "one second of game time is fifty fixed steps";
  log.clear();
  Time::SetTimeScale(0.25f);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  // A quarter of a second holds 12.5 steps, so the count depends on the remainder carried over.
  EXPECT_NEAR(count(), 12, 1);
  log.clear();
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
  // A time scale of zero stops game time, though the frames themselves still run.
  EXPECT_EQ(count(), 0);
}

// The wait that keeps a loop unpaced by its display to the target rate.
TEST_F(LifecycleTest, FrameCapWaitsOutTheRestOfTheFrame) {
  // A target of zero or below means no cap. Otherwise the wait is the frame's share minus the time
  // already used, never below zero: at 300 fps the share is 3.33 ms, so a 1 ms frame waits 2.33 ms
  // and a 4 ms frame not at all.
  struct Row {
    int target;
    double frame, wait;
  } rows[] = {{-1, 0.001, 0.0},  {0, 0.001, 0.0},       {300, 0.001, 1.0 / 300 - 0.001},
              {300, 0.004, 0.0}, {300, 1.0 / 300, 0.0}, {60, 0.010, 1.0 / 60 - 0.010}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.target) + " fps, frame " + std::to_string(r.frame));
    Time::SetTargetFrameRate(r.target);
    EXPECT_NEAR(Time::FrameCapWait(r.frame), r.wait, 1e-9);
  }
  // The rate belongs to Time, not to this test's engine, so the cap is lifted again before other
  // tests run.
  Time::SetTargetFrameRate(-1);
}

TEST_F(LifecycleTest, ActivationAndDeferredDestruction) {
  auto* parent = engine.CreateObject("parent");
  parent->AddComponent<Probe>("parent");
  auto* child = engine.CreateObject("child", parent);
  child->AddComponent<Probe>("child");
  log.clear();
  parent->SetActive(false);
  // Switching the parent off reaches the child's hooks, parent first, while the child's own switch
  // stays on.
  EXPECT_EQ(log, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(engine.Find("child"), nullptr) << "inactive objects are not found";
  log.clear();
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"parent.OnEnable", "child.OnEnable"}));
  // The Ref turns false once its object is gone, so the test can ask without touching a dangling
  // pointer.
  Ref<SceneObject> ref = child->ref();
  engine.Destroy(parent);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  log.clear();
  engine.Frame(0.001f);
  EXPECT_FALSE(ref);
  // Destroyed objects still live through the whole frame, including their first Start. They go
  // after render and before the end phase, and both OnDisable calls come before either OnDestroy.
  // The frame is too short for a fixed step.
  EXPECT_EQ(log,
            (std::vector<std::string>{"input", "parent.Start", "child.Start", "parent.Update", "child.Update",
                                      "parent.LateUpdate", "child.LateUpdate", "animate", "render", "parent.OnDisable",
                                      "child.OnDisable", "parent.OnDestroy", "child.OnDestroy", "end"}));
}

// The hierarchy flag is kept rather than walked: every way it can change must reach
// the whole subtree.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsReparentingAndSwitches) {
  auto* off = engine.CreateObject("off");
  off->SetActive(false);
  auto* on = engine.CreateObject("on");
  auto* mid = engine.CreateObject("mid", on);
  auto* leaf = engine.CreateObject("leaf", mid);
  EXPECT_TRUE(leaf->activeInHierarchy());
  // Only mid is moved, yet leaf below it must change as well.
  mid->SetParent(off);
  EXPECT_FALSE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy()) << "a grandchild moved under an inactive object";
  off->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  // Leaf is switched off by itself before the ancestor is toggled, so the flag must combine its
  // own switch with those above it.
  leaf->SetActive(false);
  off->SetActive(false);
  off->SetActive(true);
  EXPECT_TRUE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy()) << "its own switch still holds";
  leaf->SetActive(true);
  // A null parent makes mid a root, out of reach of the next switch.
  mid->SetParent(nullptr);
  off->SetActive(false);
  EXPECT_TRUE(leaf->activeInHierarchy()) << "no longer below the switched-off object";
  Template tmpl("Kit", [&](SceneObject& k) { engine.CreateObject("part", &k); });
  SceneObject* proto = tmpl.prototype();
  ASSERT_EQ(proto->children().size(), 1u);
  EXPECT_FALSE(proto->children()[0]->activeInHierarchy()) << "a prototype's parts are never active";
  // The copy's part must take its state from the live copy, not from the inactive prototype.
  SceneObject* copy = engine.Instantiate(tmpl, {0, 0, 0});
  ASSERT_EQ(copy->children().size(), 1u);
  EXPECT_TRUE(copy->children()[0]->activeInHierarchy()) << "but its copies' are";
}

// Components without a tick of their own are dropped from that pass; ones that have
// one, directly or from a base class, keep getting it.
struct OnlyFixed : Component {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};
// Overrides nothing itself, so its ticks are found only if hooks inherited from Probe count.
struct FromBase : Probe {
  FromBase() : Probe("derived") {}
};
TEST_F(LifecycleTest, TicksReachOnlyTheirOverrides) {
  auto* o = engine.CreateObject("o");
  auto* only = o->AddComponent<OnlyFixed>();
  o->AddComponent<FromBase>();
  log.clear();
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  // The first frame's fixed step comes before Start and is skipped. Update follows Start within
  // the same frame, so it reaches all ten.
  EXPECT_EQ(only->fixed, 9) << "a fixed step every frame after the first";
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("derived.Update")), 10);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("derived.LateUpdate")), 10);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("derived.FixedUpdate")), 9);
}

// A pass skips objects with nothing for it, and picks them up again the moment a
// component that has work arrives, whether between frames or in the middle of a pass.
struct NoTicks : Component {};
// Adds one Probe to its target during Update, then clears the target so later frames add nothing.
struct Adder : Component {
  SceneObject* target = nullptr;
  std::string label;
  void Update() override {
    if (target) target->AddComponent<Probe>(label);
    target = nullptr;
  }
};
TEST_F(LifecycleTest, IdleObjectsWakeForComponentsAddedLater) {
  auto* adder = engine.CreateObject("adder")->AddComponent<Adder>();
  auto* idle = engine.CreateObject("idle");
  idle->AddComponent<NoTicks>();
  // Gives the engine a few frames in which the idle object has no work before the Probe arrives.
  for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
  log.clear();
  // Between frames: started at the next frame's Start and ticked in that same frame.
  idle->AddComponent<Probe>("late");
  engine.Frame(0.02f);
  // Awake and OnEnable come at once, ahead of the input phase. The physics phase runs, but the new
  // probe gets no FixedUpdate because its Start is still to come.
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "input", "physics", "late.Start",
                                           "late.Update", "late.LateUpdate", "animate", "render", "end"}));
  // From another object's Update, to an object later in the order: woken at once, but
  // not ticked before its Start at the next frame (the adder comes first, so it is woken
  // before the idle object's Update).
  auto* later = engine.CreateObject("later");
  later->AddComponent<NoTicks>();
  // The new object passes one frame with nothing to tick before it becomes the target.
  engine.Frame(0.02f);
  adder->target = later;
  adder->label = "added";
  log.clear();
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  // The first frame ends after ten entries. In it the added probe only wakes, with neither Update
  // nor LateUpdate. In the second it starts after physics, which is why it has no FixedUpdate
  // there either, and then ticks after the older probe.
  const std::vector<std::string> want = {
      "input",           "late.FixedUpdate", "physics",     "added.Awake",  "added.OnEnable",  "late.Update",
      "late.LateUpdate", "animate",          "render",      "end",          "input",           "late.FixedUpdate",
      "physics",         "added.Start",      "late.Update", "added.Update", "late.LateUpdate", "added.LateUpdate",
      "animate",         "render",           "end"};
  EXPECT_EQ(log, want);
}

// An object switched off long enough drops out of the passes; switched on again, by
// itself or through its parent, between frames or from another object's Update, it is
// ticked as if every object were walked: at once when its turn in the pass is still to
// come, from the next frame when it has passed.
struct Switcher : Component {
  // Switched on in the next Update and then cleared, so the switch happens once.
  SceneObject* target = nullptr;
  // Lets the test compare how often the objects before and after the target were ticked.
  int updates = 0;
  void Update() override {
    ++updates;
    if (target) target->SetActive(true);
    target = nullptr;
  }
};
TEST_F(LifecycleTest, ObjectsSwitchedBackOnAreTickedAgain) {
  enum class From { BetweenFrames, EarlierUpdate, LaterUpdate };
  struct Case {
    const char* label;
    bool viaParent;
    From from;
    std::vector<std::string> want;  // the frame after the switch, and the one after that
  };
  // The probe started before it was switched off, so no Start appears in these lists.
  const std::vector<std::string> ticked = {"input",      "FixedUpdate", "physics", "Update",
                                           "LateUpdate", "animate",     "render",  "end"};
  // Switched on by an object earlier in the Update pass: the fixed step is already over, but the
  // probe's Update is still ahead.
  const std::vector<std::string> wokenInUpdate = {"input",      "physics", "OnEnable", "Update",
                                                  "LateUpdate", "animate", "render",   "end"};
  // Switched on by an object later in the pass: this frame's Update has gone by, yet LateUpdate is
  // a separate pass and still reaches the probe.
  const std::vector<std::string> wokenTooLate = {"input",   "physics", "OnEnable", "LateUpdate",
                                                 "animate", "render",  "end"};
  const Case cases[] = {
      {"self", false, From::BetweenFrames, ticked},
      {"parent", true, From::BetweenFrames, ticked},
      {"selfInPass", false, From::EarlierUpdate, wokenInUpdate},
      {"parentInPass", true, From::EarlierUpdate, wokenInUpdate},
      {"passed", false, From::LaterUpdate, wokenTooLate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Creation order sets the pass order, so one Switcher runs before the probed object and the
    // other after it.
    Switcher* before = engine.CreateObject("before")->AddComponent<Switcher>();
    SceneObject* parent = engine.CreateObject("parent");
    SceneObject* o = engine.CreateObject("o", parent);
    o->AddComponent<Probe>(c.label);
    Switcher* after = engine.CreateObject("after")->AddComponent<Switcher>();
    // Runs the probe's Start now, to keep it out of the frames compared below.
    engine.Frame(0.02f);
    // In the parent cases the probed object keeps its own switch on and is inactive only through
    // its parent.
    SceneObject* off = c.viaParent ? parent : o;
    off->SetActive(false);
    // Long enough for the switched-off object to leave the passes, which is the state under test.
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    log.clear();
    if (c.from == From::BetweenFrames) off->SetActive(true);
    if (c.from == From::EarlierUpdate) before->target = off;
    if (c.from == From::LaterUpdate) after->target = off;
    engine.Frame(0.02f);
    // The earlier cases' objects tick on in the same log.
    const std::string own = std::string(c.label) + ".";
    // Removes labelled entries of other cases and keeps phase names, which have no dot. The dot at
    // the end of own stops "self" from also matching "selfInPass". The cast is needed because
    // isupper is undefined for negative char values.
    std::erase_if(log, [&](const std::string& s) {
      return std::isupper(static_cast<unsigned char>(s[0])) == 0 && s.find('.') != std::string::npos &&
             !s.starts_with(own);
    });
    std::vector<std::string> want;
    // Hook names begin with a capital and get the label, while phase names stay as they are:
    // "Update" becomes "self.Update" and "physics" is unchanged.
    for (const std::string& s : c.want) want.push_back(std::isupper(static_cast<unsigned char>(s[0])) ? own + s : s);
    // Between frames the switch calls OnEnable at once, so its entry stands ahead of the input
    // phase.
    if (c.from == From::BetweenFrames) want.insert(want.begin(), std::string(c.label) + ".OnEnable");
    EXPECT_EQ(log, want);
    log.clear();
    engine.Frame(0.02f);
    // Exactly one entry: neither forgotten nor entered twice in the pass.
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(c.label) + ".Update"), 1) << "ticked from then on";
    // Both were created in the same case and stayed active, so a difference would mean that
    // changing the pass skipped or repeated a neighbour.
    EXPECT_EQ(after->updates, before->updates) << "each object ticked once a frame";
  }
}

TEST_F(LifecycleTest, ComponentAddedToInactiveObjectWakesOnActivation) {
  auto* o = engine.CreateObject("o");
  o->SetActive(false);
  o->AddComponent<Probe>("late");
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  // Awake is held back as well as OnEnable until the object is first active.
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
  auto* o = engine.CreateObject("o");
  Ref<SceneObject> ref = o->ref();
  // The delay is one second of game time. At half speed each frame adds 1/120 s, so 119 frames
  // reach about 0.992 s and the 120th completes it.
  engine.Destroy(o, 1.0f);
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 119; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_TRUE(ref);
  engine.Frame(1.0f / 60.0f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ScenesReplaceAllButSurvivors) {
  engine.RegisterScene("One", [this] {
    engine.CreateObject("keeper")->SetTag("Keep");
    engine.CreateObject("plain");
  });
  engine.RegisterScene("Two", [this] { engine.CreateObject("second"); });
  // Loads at once, unlike LoadScene below, so the objects can be looked up on the next line.
  ASSERT_TRUE(engine.LoadSceneNow("One"));
  // Keeps this one object through the coming scene change, while "plain" is left to be removed.
  engine.DontDestroyOnLoad(engine.Find("keeper"));
  engine.LoadScene("Two");
  EXPECT_EQ(engine.activeScene(), "One") << "a scene load waits for the frame's end";
  engine.Frame(0.01f);
  EXPECT_EQ(engine.activeScene(), "Two");
  EXPECT_NE(engine.FindWithTag("Keep"), nullptr);
  EXPECT_EQ(engine.Find("plain"), nullptr);
  EXPECT_NE(engine.Find("second"), nullptr);
  // A name that was never registered gives false.
  EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
}

TEST_F(LifecycleTest, TemplatesCopiesAndPrototype) {
  // Counts runs of the builder, which tells a stored prototype from one built anew.
  int builds = 0;
  Template tmpl(
      "Ring",
      [&](SceneObject& o) {
        builds++;
        o.AddComponent<Probe>("ring");
        engine.CreateObject("glow", &o);
      },
      "RingTag");
  SceneObject* proto = tmpl.prototype();
  ASSERT_NE(proto, nullptr);
  EXPECT_FALSE(proto->activeInHierarchy());
  EXPECT_NE(proto->GetComponent<Probe>(), nullptr) << "the prototype is readable";
  // The same pointer comes back, so asking again does not run the builder.
  EXPECT_EQ(tmpl.prototype(), proto) << "built once";
  // The prototype holds a Probe, so any waking would have left an entry.
  EXPECT_TRUE(log.empty()) << "a prototype never wakes";
  EXPECT_EQ(engine.Find("glow"), nullptr) << "prototype children are not in the scene";
  SceneObject* copy = engine.Instantiate(tmpl, {3, 4, 0});
  // True when the name begins with "Ring"; a copy's name has a suffix after it.
  EXPECT_EQ(copy->name.rfind("Ring", 0), 0u);
  EXPECT_EQ(copy->tag(), "RingTag");
  EXPECT_EQ(copy->transform.position(), glm::vec3(3, 4, 0));
  EXPECT_EQ(copy->children().size(), 1u);
  // One run for the prototype and one for the copy: Instantiate runs the builder again.
  EXPECT_EQ(builds, 2);
  // The prototype comes from the same template, but only the copy is counted.
  EXPECT_EQ(engine.FindGameObjectsWithTag("RingTag").size(), 1u);
}

// The tag searches read an index the engine keeps: it must follow every way an object
// comes, goes, changes its tag or is switched, and keep creation order.
TEST_F(LifecycleTest, TagSearchesFollowCreationRetagsSwitchesAndDestruction) {
  // Turns a search result into names, so one comparison checks both membership and order.
  const auto names = [&](std::string_view tag) {
    std::vector<std::string> out;
    for (SceneObject* o : engine.FindGameObjectsWithTag(tag)) out.push_back(o->name);
    return out;
  };
  using Names = std::vector<std::string>;
  SceneObject* a = engine.CreateObject("a");
  a->SetTag("Cloud");
  SceneObject* b = engine.CreateObject("b");
  SceneObject* c = engine.CreateObject("c");
  c->SetTag("Cloud");
  EXPECT_EQ(names("Cloud"), (Names{"a", "c"}));
  // Tagged last but created between the other two, so it must appear in the middle.
  b->SetTag("Cloud");
  EXPECT_EQ(names("Cloud"), (Names{"a", "b", "c"})) << "creation order, not the order of tagging";
  a->SetTag("Rain");
  EXPECT_EQ(names("Cloud"), (Names{"b", "c"}));
  EXPECT_EQ(engine.FindWithTag("Rain"), a);
  EXPECT_EQ(names("Snow"), Names{});
  EXPECT_EQ(engine.FindWithTag("Snow"), nullptr);

  // Switching an object off hides it from the search without taking its tag, so it returns to its
  // place when switched on.
  c->SetActive(false);
  EXPECT_EQ(names("Cloud"), (Names{"b"}));
  c->SetActive(true);
  SceneObject* sky = engine.CreateObject("sky");
  SceneObject* puff = engine.CreateObject("puff", sky);
  puff->SetTag("Cloud");
  // Puff keeps its own switch on and must vanish through its parent alone.
  sky->SetActive(false);
  EXPECT_EQ(names("Cloud"), (Names{"b", "c"})) << "below an inactive parent";
  sky->SetActive(true);
  EXPECT_EQ(names("Cloud"), (Names{"b", "c", "puff"}));

  // Being untagged is itself a tag that can be searched, so the object must move to that list and
  // not just leave the old one.
  b->SetTag(SceneObject::kUntagged);
  const Names untagged = names(SceneObject::kUntagged);
  EXPECT_NE(std::find(untagged.begin(), untagged.end(), "b"), untagged.end());
  EXPECT_EQ(std::find(untagged.begin(), untagged.end(), "c"), untagged.end());
  b->SetTag("Cloud");

  engine.Destroy(sky);
  engine.Destroy(b);
  // Destroy hides the object it is given at once, though the object lives until the frame ends. A
  // child of a destroyed object stays visible until then.
  EXPECT_EQ(names("Cloud"), (Names{"c", "puff"})) << "b on its way out; puff goes with its parent at the end";
  engine.Frame(0.02f);
  EXPECT_EQ(names("Cloud"), (Names{"c"}));
  EXPECT_EQ(engine.FindWithTag("Cloud"), c);

  Template tmpl(
      "Cirrus", [](SceneObject&) {}, "Cloud");
  ASSERT_NE(tmpl.prototype(), nullptr);
  EXPECT_EQ(names("Cloud"), (Names{"c"})) << "a prototype is never found";
  engine.Instantiate(tmpl, {0, 0, 0});
  // The copy carries the template's tag and, being the newest, comes last.
  EXPECT_EQ(names("Cloud"), (Names{"c", "Cirrus(Clone)"}));
}

// Bounds map several points through one chain of transforms at once; each point must
// come out exactly as TransformPoint puts it, or physics and drawing would drift apart.
TEST_F(LifecycleTest, TransformPointsAgreeWithTransformPointBitForBit) {
  struct Level {
    glm::vec3 position;
    float rotation;
    glm::vec3 scale;
  };
  // Each chain runs from the outermost level inwards. The values include mirrored and uneven
  // scales and angles below zero, past 180 and just short of 360, where a different order of
  // operations would show in the last bits.
  const std::vector<std::vector<Level>> chains = {
      {{{0, 0, 0}, 0.0f, {1, 1, 1}}},
      {{{3.5f, -2.25f, 1}, 37.0f, {2, 0.5f, 1}}},
      {{{10, 20, 0}, -90.0f, {1, 1, 1}}, {{0.3f, 0.7f, 0}, 12.5f, {-1, 3, 1}}},
      {{{-4, 1, 0}, 181.0f, {0.25f, 0.25f, 1}}, {{1, 1, 0}, 359.9f, {1, -2, 1}}, {{0, 5, 2}, 45.0f, {7, 7, 1}}},
  };
  const std::vector<glm::vec3> local = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0},       {0.5f, 0.5f, 0},
                                        {-0.5f, 0.5f, 0},  {1.0e-3f, 123.456f, 0}, {0, 0, 0}};
  for (size_t k = 0; k < chains.size(); ++k) {
    SCOPED_TRACE(k);
    SceneObject* parent = nullptr;
    for (const Level& l : chains[k]) {
      SceneObject* o = engine.CreateObject("level", parent);
      o->transform.localPosition = l.position;
      o->transform.localRotation = l.rotation;
      o->transform.localScale = l.scale;
      // Each level becomes the parent of the next, so after the loop this is the innermost object,
      // whose points pass through the whole chain.
      parent = o;
    }
    // TransformPoints overwrites the array it is given, so it works on a copy and the originals
    // remain for the single-point call.
    std::vector<glm::vec3> batch = local;
    parent->transform.TransformPoints(batch.data(), batch.size());
    for (size_t i = 0; i < local.size(); ++i) {
      const glm::vec3 one = parent->transform.TransformPoint(local[i]);
      // Compares bytes because == would let 0 and -0 pass as the same. A vec3 is three floats
      // without padding, so no stray bytes take part.
      EXPECT_EQ(std::memcmp(&one, &batch[i], sizeof one), 0) << "point " << i;
    }
  }
}

TEST(RandomTest, RangeRules) {
  // A fixed seed makes the draws the same in every run.
  Random::Seed(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(1, 3);
    ASSERT_TRUE(v == 1 || v == 2) << "the integer upper bound is excluded";
    // Equal bounds must return the bound itself.
    float f = Random::Range(2.0f, 2.0f);
    ASSERT_EQ(f, 2.0f);
    float g = Random::Range(0.0f, 1.0f);
    ASSERT_GE(g, 0.0f);
    // The float range may reach its upper bound, unlike the integer one.
    ASSERT_LE(g, 1.0f);
    sawLow |= v == 1;
    sawHigh |= v == 2;
  }
  // Both allowed integers must turn up, so a generator stuck on one value would fail.
  EXPECT_TRUE(sawLow && sawHigh);
  // With equal integer bounds no value lies below the excluded upper one, and the bound itself is
  // returned.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::Seed(7);
  float a = Random::value();
  Random::Seed(7);
  EXPECT_EQ(a, Random::value()) << "the same seed gives the same draws";
}

// Lookups by type remember where a type sits in each kind of component; they must give
// what dynamic_cast gives, for bases at an offset, interfaces, and types that do not match,
// asked again and again and in any order.
struct Clickable {
  // The virtual destructor makes the type polymorphic, which dynamic_cast needs. It is not a
  // Component, so a lookup by this type has to cross over to another base.
  virtual ~Clickable() = default;
  int clicks = 0;
};
struct Base : Component {
  int base = 1;
};
struct Derived : Base {
  double more = 2;
};
struct Button : Clickable, Derived {};  // the component part is not at offset zero
struct Plain : Component {};

TEST(ComponentLookup, AgreesWithDynamicCastOverAndOver) {
  Engine e;
  SceneObject* o = e.CreateObject("o");
  // Stored as Component pointers. For the Button this is the address of its component part, which
  // differs from that of its Clickable part.
  Component* parts[] = {o->AddComponent<Plain>(), o->AddComponent<Button>(), o->AddComponent<Derived>(),
                        o->AddComponent<Base>()};
  // Repeated so that later rounds meet whatever the lookup remembered in the first.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(o->GetComponent<Clickable>(), dynamic_cast<Clickable*>(parts[1]));
    // The Button is also a Derived and was added earlier, so it wins over the plain Derived in
    // parts[2].
    EXPECT_EQ(o->GetComponent<Derived>(), dynamic_cast<Derived*>(parts[1]));
    EXPECT_EQ(o->GetComponent<Plain>(), parts[0]);
    // A type that matches nothing must keep giving null when asked again.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    auto bases = o->GetComponents<Base>();
    // Button, Derived and Base all count as Base, in the order they were added; Plain does not.
    ASSERT_EQ(bases.size(), 3u);
    EXPECT_EQ(bases[0], dynamic_cast<Base*>(parts[1]));
    EXPECT_EQ(bases[1], dynamic_cast<Base*>(parts[2]));
    EXPECT_EQ(bases[2], parts[3]);
    EXPECT_EQ(o->GetComponents<Clickable>().size(), 1u);
    // Writes through the pointer found, so a wrong offset would miss the real counter. Three
    // rounds must add up to the 3 checked below.
    o->GetComponent<Clickable>()->clicks++;
  }
  EXPECT_EQ(dynamic_cast<Clickable*>(parts[1])->clicks, 3);
  // Every part is a Component, so the first one added is returned.
  EXPECT_EQ(o->GetComponent<Component>(), parts[0]);
}

// The lookup's tables are indexed by the most-derived type's slot: objects of one type
// share it, and a type never shares it with its bases or siblings.
TEST(ComponentLookup, TypeSlotsFollowTheMostDerivedType) {
  Engine e;
  SceneObject* a = e.CreateObject("a");
  SceneObject* b = e.CreateObject("b");
  // Both objects get the same four types in the same order, so equal indices mean equal types.
  const Component* mine[] = {a->AddComponent<Base>(), a->AddComponent<Derived>(), a->AddComponent<Button>(),
                             a->AddComponent<Plain>()};
  const Component* theirs[] = {b->AddComponent<Base>(), b->AddComponent<Derived>(), b->AddComponent<Button>(),
                               b->AddComponent<Plain>()};
  for (size_t i = 0; i < std::size(mine); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mine[i]->typeSlot(), theirs[i]->typeSlot());
    // Compares with earlier entries only, so each pair of different types is checked once.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(mine[i]->typeSlot(), mine[j]->typeSlot()) << j;
  }
  // The Base in front is not a Derived and must be passed over, even though Derived inherits from
  // it.
  EXPECT_EQ(b->GetComponent<Derived>(), dynamic_cast<const Derived*>(theirs[1]))
      << "a Derived is found as itself on an object whose Base came first";
}

TEST(Templates, PrototypesBuiltAtLoadAreNotBuiltAgain) {
  Engine e;
  int builds = 0;
  // Each Template gets a copy of this lambda, but the counter is captured by reference, so both
  // add to the same number.
  auto count = [&builds](SceneObject& o) {
    builds++;
    o.AddComponent<Plain>();
  };
  e.RegisterTemplate("A", std::make_shared<Template>("A", count));
  e.RegisterTemplate("B", std::make_shared<Template>("B", count));
  e.BuildPrototypes();
  // One build for each registered template, before anyone asks for a prototype.
  EXPECT_EQ(builds, 2);
  SceneObject* a = e.FindTemplate("A")->prototype();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(e.Find("A"), nullptr) << "a prototype is never found";
  e.BuildPrototypes();
  e.FindTemplate("B")->prototype();
  // Neither a second BuildPrototypes nor a direct request runs a builder again.
  EXPECT_EQ(builds, 2);
}

}  // namespace
