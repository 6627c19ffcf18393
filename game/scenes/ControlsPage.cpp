/*
 * Builds the page where the player picks a way of playing and gives each action a new key or pad
 * button. The layout is made here, while a ControlsMenu on the card receives the button presses
 * and holds references to the texts that change. Each entry of Controls::Rows() becomes a caption
 * and two cells, and pressing a cell calls Listen with its action and a pad flag. The listening
 * prompt sits on a separate canvas that starts inactive. Refresh comes last, once the menu holds
 * its references.
 */
#include "game/scenes/ControlsPage.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsMenu.h"
#include "game/scenes/MenuPages.h"
#include "game/scenes/MenuScreens.h"

namespace zanshin {

using engine::SceneObject;
using engine::TextAlign;

namespace {

// The card's two columns of actions; each a caption, its key cell and its pad cell
// (centres in fractions of the card).
struct Column {
  float caption, key, pad;
};
constexpr Column kColumns[] = {{0.128f, 0.287f, 0.412f}, {0.615f, 0.764f, 0.892f}};
constexpr int kRowsPerColumn = 5;
// Fractions of the card's height, counted upward: a column's rows stand at 0.6, 0.5, 0.4, 0.3 and
// 0.2.
constexpr float kFirstRowY = 0.6f;
constexpr float kRowStepY = 0.1f;
constexpr float kCellWidth = 180.0f;
constexpr float kCellHeight = 72.0f;
constexpr float kCellText = 34.0f;

// Relies on the button's label being its first child; front() needs a button that has at least
// one.
engine::Text* CellText(engine::Button* b) { return b->gameObject().children().front()->GetComponent<engine::Text>(); }

SceneObject* BuildListenPrompt(ControlsMenu* menu) {
  using namespace ui;
  SceneObject* canvas = Canvas("ControlsListenCanvas", 40);
  // The keys belong to the question while it is up; a click anywhere cancels it.
  canvas->AddComponent<engine::KeyboardNavigation>()->focusKeys = false;
  PushButton(canvas, "ControlsListenCancel", Fill(), "", engine::Color(0.05f, 0.03f, 0.04f, 0.6f),
             Bind(menu, &ControlsMenu::CancelListen));
  engine::Image* panel = Picture(canvas, "ControlsListenPanel", At({0.5f, 0.5f}, {1000, 360}), "ui/menu/panel_paper");
  // The panel lies over the full-screen cancel button. With its raycasts off, a press on the paper
  // reaches that button too.
  panel->raycastTarget = false;
  engine::Text* text = Label(&panel->gameObject(), "ControlsListenText", At({0.5f, 0.5f}, {900, 300}), "", 50,
                             TextAlign::MiddleCenter, ::zanshin::kPageInk);
  menu->listenText = text->ref<engine::Text>();
  canvas->SetActive(false);
  return canvas;
}

}  // namespace

ControlsPageParts BuildControlsPage(SceneObject* holder, int index,
                                    std::function<void(bool keyboard)> onPlayModeChanged) {
  using namespace ui;
  ControlsPageParts parts;
  SceneObject* card = MenuPageCard(holder, "ControlsPage", index, "CONTROLS");
  parts.page = card->parent();
  auto* menu = card->AddComponent<ControlsMenu>();
  parts.menu = menu;
  menu->onPlayModeChanged = std::move(onPlayModeChanged);

  // How runs are played, at the top.
  constexpr float kModeY = 0.77f;
  Label(card, "PlayModeCaption", At({0.27f, kModeY}, {460, 70}), "Play with", 40, TextAlign::MiddleLeft,
        ::zanshin::kPageInk);
  IconButton(card, "PlayModePrevButton", At({0.45f, kModeY}, {68, 68}), "ui/icons/prev",
             Bind(menu, &ControlsMenu::PlayModePrevButton));
  menu->playModeText =
      Label(card, "PlayModeText", At({0.58f, kModeY}, {300, 70}), "", 40, TextAlign::MiddleCenter, ::zanshin::kPageInk)
          ->ref<engine::Text>();
  IconButton(card, "PlayModeNextButton", At({0.71f, kModeY}, {68, 68}), "ui/icons/next",
             Bind(menu, &ControlsMenu::PlayModeNextButton));

  for (const Column& c : kColumns) {
    Label(card, "KeyHeader", At({c.key, kFirstRowY + 0.075f}, {kCellWidth, 40}), "KEY", 28, TextAlign::MiddleCenter,
          ::zanshin::kPageInkSoft);
    Label(card, "PadHeader", At({c.pad, kFirstRowY + 0.075f}, {kCellWidth, 40}), "PAD", 28, TextAlign::MiddleCenter,
          ::zanshin::kPageInkSoft);
  }
  int i = 0;
  for (const ActionRow& r : Controls::Rows()) {
    // Fills the first column before the second: i = 7 gives column 1 and row 2, so y = 0.6 - 0.2 =
    // 0.4. With two columns, i must stay below 10.
    const Column& c = kColumns[i / kRowsPerColumn];
    const float y = kFirstRowY - kRowStepY * static_cast<float>(i % kRowsPerColumn);
    const std::string name = r.name;
    Label(card, name + "Caption", At({c.caption, y}, {300, kCellHeight}), r.caption, 36, TextAlign::MiddleLeft,
          ::zanshin::kPageInk);
    const Action a = r.action;
    // Makes the handler for one cell. The action and the menu's reference are captured by value,
    // because the press comes long after this loop has ended, and an empty reference makes the
    // press do nothing.
    auto listen = [ref = menu->ref<ControlsMenu>(), a](bool pad) {
      return [ref, a, pad] {
        if (auto* m = ref.get()) m->Listen(a, pad);
      };
    };
    // The texts are indexed by the action's enum value, not by its row, so the rows can be
    // reordered freely.
    const size_t slot = static_cast<size_t>(a);
    menu->keyTexts[slot] = CellText(TextButton(card, name + "KeyButton", At({c.key, y}, {kCellWidth, kCellHeight}), "",
                                               kCellText, listen(false), "ui/menu/button_secondary"))
                               ->ref<engine::Text>();
    menu->padTexts[slot] = CellText(TextButton(card, name + "PadButton", At({c.pad, y}, {kCellWidth, kCellHeight}), "",
                                               kCellText, listen(true), "ui/menu/button_secondary"))
                               ->ref<engine::Text>();
    ++i;
  }
  TextButton(card, "ResetControlsButton", At({0.5f, 0.085f}, {440, 90}), "RESET CONTROLS", 38,
             Bind(menu, &ControlsMenu::ResetButton), "ui/menu/button_secondary");
  // Stands where the second column's fifth row would be (0.6 - 4 x 0.1 = 0.2), so a tenth action
  // would collide with it.
  Label(card, "ControlsHint", At({0.764f, 0.2f}, {560, 80}), "Choose a cell, then press\nits new key or button", 30,
        TextAlign::MiddleCenter, ::zanshin::kPageInkSoft);

  SceneObject* listen = BuildListenPrompt(menu);
  menu->listenPrompt = listen->ref();
  parts.listenCanvas = listen;
  menu->Refresh();
  return parts;
}

}  // namespace zanshin
