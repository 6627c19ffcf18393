// Desktop keys over a canvas's buttons: the focus in reading order over the buttons
// that can be pressed and are on the screen, Return, Escape, and the topmost canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"

namespace uitest {
namespace {

// Puts the navigation on the fixture's canvas object. The buttons made below add their names to
// `pressed` when clicked, so its order is the order of the presses.
struct KeyboardNavigationTest : UiFixture {
  KeyboardNavigation* nav = nullptr;
  std::vector<std::string> pressed;

  KeyboardNavigationTest() { nav = canvasObj->AddComponent<KeyboardNavigation>(); }
  Button* MakeButton(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
    SceneObject* o = ImageBox(name, parent ? parent : canvasObj, x, y, 200, 80);
    auto* b = o->AddComponent<Button>();
    // The name is captured by value because the listener outlives this call and its argument.
    b->onClick.AddListener([this, name] { pressed.push_back(name); });
    return b;
  }
  // Holds the key down for one frame and lets it go in the next, so pressing the same key twice
  // gives two separate presses. Shift is queued ahead of the key, so it is already down when the
  // key arrives.
  void Press(const char* name, bool shift = false) {
    const engine::Key shiftKey = Input::KeyFromName("left shift");
    if (shift) Input::QueueKey(shiftKey, true);
    Input::QueueKey(Input::KeyFromName(name), true);
    engine.Frame(1.0f / 60);
    Input::QueueKey(Input::KeyFromName(name), false);
    if (shift) Input::QueueKey(shiftKey, false);
    engine.Frame(1.0f / 60);
  }
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (auto* b : nav->Candidates()) out.push_back(b->gameObject().name);
    return out;
  }
};

// The canvas has y up, so the two buttons near y = 800 come before the one at 100. The x of 2100
// lies past the right edge of the 1920-wide canvas.
TEST_F(KeyboardNavigationTest, ReadingOrderOverThePressableButtonsOnScreen) {
  MakeButton("low", 100, 100);
  MakeButton("topRight", 900, 800);
  MakeButton("topLeft", 100, 803);  // the same row, a few units off
  MakeButton("offScreen", 2100, 500);
  MakeButton("disabled", 500, 500)->interactable = false;
  MakeButton("hidden", 600, 500)->gameObject().SetActive(false);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Order(), (std::vector<std::string>{"topLeft", "topRight", "low"}));
}

// The first Return presses "a" although no frame is showing yet. The first "down" then shows the
// frame on "a", the second goes to "b" and tab to "c", which Return presses. Tab wraps to "a",
// shift+tab wraps back to "c", up reaches "b", and the keypad's Enter presses it.
TEST_F(KeyboardNavigationTest, KeysMoveTheFocusAndReturnPressesIt) {
  MakeButton("a", 100, 800);
  MakeButton("b", 100, 500);
  MakeButton("c", 100, 200);
  auto* frame = ImageBox("frame", canvasObj, 0, 0, 10, 10)->GetComponent<RectTransform>();
  nav->focusFrame = frame->ref<RectTransform>();
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(frame->gameObject().activeSelf()) << "no frame before a focus key";
  Press("return");
  Press("down");  // the first key shows the focus where it is
  EXPECT_TRUE(frame->gameObject().activeSelf());
  EXPECT_EQ(frame->offsetMin, glm::vec2(100 - nav->frameMargin, 800 - nav->frameMargin));
  Press("down");
  Press("tab");
  Press("return");
  Press("tab");  // wraps round to the top
  Press("tab", true);
  Press("up");
  Press("keypad enter");
  EXPECT_EQ(pressed, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(KeyboardNavigationTest, EscapePressesTheBackButtonUnlessAHigherCanvasListens) {
  Button* back = MakeButton("back", 100, 900);
  nav->backButton = back->ref<Button>();
  Press("escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"back"}));

  // The dialog's canvas sorts at 5, above the fixture's canvas, so its own back button takes
  // Escape until the dialog is switched off.
  SceneObject* dialog = engine.CreateObject("Dialog");
  dialog->AddComponent<Canvas>()->sortOrder = 5;
  auto* top = dialog->AddComponent<KeyboardNavigation>();
  top->backButton = MakeButton("keep", 800, 500, dialog)->ref<Button>();
  Press("escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"back", "keep"})) << "only the dialog hears it";
  dialog->SetActive(false);
  Press("escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"back", "keep", "back"}));

  // Where the arrows and Return belong to play, only Escape is heard.
  nav->focusKeys = false;
  Press("return");
  Press("down");
  Press("escape");
  EXPECT_EQ(pressed, (std::vector<std::string>{"back", "keep", "back", "back"}));
}

// Each case focuses the second button, makes it unfit in one way, and expects the focus on
// "first". The `leave` functions are lambdas without captures, as a plain function pointer needs,
// so they reach the engine through Engine::Get().
TEST_F(KeyboardNavigationTest, AFocusedButtonThatCanNoLongerTakeItGivesItToTheFirst) {
  struct Case {
    const char* name;
    void (*leave)(Button& b, SceneObject& elsewhere);
  };
  const Case cases[] = {
      {"slid off the screen",
       [](Button& b, SceneObject&) {
         auto* rt = b.GetComponent<RectTransform>();
         // Both offsets move together, so the button keeps its 200 x 80 size and starts at x =
         // 3100, past the screen's edge.
         rt->offsetMin.x += 3000;
         rt->offsetMax.x += 3000;
       }},
      {"no longer pressable", [](Button& b, SceneObject&) { b.interactable = false; }},
      {"switched off", [](Button& b, SceneObject&) { b.gameObject().SetActive(false); }},
      {"moved to another canvas", [](Button& b, SceneObject& elsewhere) { b.gameObject().SetParent(&elsewhere); }},
      {"destroyed", [](Button& b, SceneObject&) { engine::Engine::Get().Destroy(&b.gameObject()); }},
      // What places the button above it changes: its row, a new holder, its own rectangle.
      {"its row slid off the screen",
       [](Button& b, SceneObject&) { b.gameObject().parent()->transform.localPosition.x += 3000; }},
      {"put in a holder off the screen",
       [](Button& b, SceneObject&) {
         SceneObject* row = b.gameObject().parent();
         SceneObject* holder = engine::Engine::Get().CreateObject("holder");
         holder->SetParent(row->parent(), false);
         // The button's own values stay as they were; the 4000 units down come from a rectangle
         // two levels above it.
         holder->AddComponent<RectTransform>()->SetAnchoredPosition({0.0f, -4000.0f});
         row->SetParent(holder, false);
       }},
      {"lost its rectangle",
       [](Button& b, SceneObject&) { engine::Engine::Get().Destroy(b.GetComponent<RectTransform>()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* page = ImageBox("page", canvasObj, 0, 0, 1920, 1080);
    SceneObject* elsewhere = engine.CreateObject("Elsewhere");
    elsewhere->AddComponent<Canvas>();
    MakeButton("first", 100, 800, page);
    SceneObject* row = ImageBox("row", page, 0, 0, 1920, 1080);
    Button* second = MakeButton("second", 100, 500, row);
    engine.Frame(1.0f / 60);
    // Focus is set by hand on the second button and checked a frame later, so finding it on
    // "first" afterwards must come from the change made by `leave`.
    nav->Focus(second);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(nav->focused(), second) << "a button that can take the focus keeps it";
    c.leave(*second, *elsewhere);
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->gameObject().name, "first");
    // Both trees go, since one case has moved the button under `elsewhere`. With no button left
    // the focus must be null, and the next case starts from an empty canvas.
    engine.Destroy(page);
    engine.Destroy(elsewhere);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(nav->focused(), nullptr);
  }
}

}  // namespace
}  // namespace uitest
