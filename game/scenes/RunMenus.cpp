#include "game/scenes/RunMenus.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/run/DeathMenu.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "game/scenes/UiBuild.h"

namespace zanshin {

namespace {

using engine::Color;
using engine::SceneObject;
using namespace ui;

const Color kGold = Color::FromRGBA8(255, 214, 120);
const Color kPaper = Color::FromRGBA8(246, 236, 214);
const Color kInk = Color::FromRGBA8(26, 16, 22);

// A wide menu button with its caption; the object is named after its handler.
engine::Button* MenuButton(SceneObject* parent, const std::string& name, const Anchors& a, const std::string& caption,
                           bool primary, std::function<void()> onClick) {
  engine::Button* b = PushButton(parent, name, a, primary ? "ui/menu/button_primary" : "ui/menu/button_secondary",
                                 Color::White(), std::move(onClick));
  Label(&b->gameObject(), name + "Label", Fill(), caption, 54, engine::TextAlign::MiddleCenter,
        primary ? kPaper : kInk);
  return b;
}

template <class C>
std::function<void()> Call(C* c, void (C::*fn)()) {
  return [ref = c->template ref<C>(), fn] {
    if (auto* o = ref.get()) (o->*fn)();
  };
}

void BuildPauseMenu(GameManager& gm) {
  SceneObject* canvas = ui::Canvas("PauseCanvas", 20);
  auto* pm = canvas->AddComponent<PauseMenu>();
  if (SceneObject* hud = engine::Engine::Get().Find("GameCanvas")) pm->overlayCanvas = hud->ref();
  pm->streakMultiplier = gm.streakText;

  // Top right, clear of the streak bar.
  engine::Button* pause = PushButton(canvas, "PauseButton_OnClick", At({0.965f, 0.79f}, {110, 110}), "ui/hud/btn_pause",
                                     Color::White(), Call(pm, &PauseMenu::PauseButton_OnClick));
  gm.pauseButton = pause->gameObject().ref();
  gm.pauseButton->SetActive(false);

  SceneObject* menu = Rect(canvas, "PauseMenuPanel", Fill());
  pm->menu = menu->ref();
  Picture(menu, "PauseDim", Fill(), "", Color(0.02f, 0.01f, 0.04f, 0.62f));
  SceneObject* panel = &Picture(menu, "PausePanel", At({0.5f, 0.5f}, {860, 760}), "ui/menu/panel_lacquer")->gameObject();
  Label(panel, "PauseTitle", At({0.5f, 0.86f}, {700, 110}), "PAUSED", 96, engine::TextAlign::MiddleCenter, kGold);
  Label(panel, "PauseScoreCaption", At({0.3f, 0.68f}, {320, 60}), "SCORE", 40, engine::TextAlign::MiddleCenter, kPaper);
  Label(panel, "PauseTimeCaption", At({0.7f, 0.68f}, {320, 60}), "TIME LEFT", 40, engine::TextAlign::MiddleCenter, kPaper);
  pm->scoreText = Label(panel, "PauseScoreText", At({0.3f, 0.58f}, {360, 90}), "-1", 70)->gameObject().ref();
  pm->timeRemainingText = Label(panel, "PauseTimeText", At({0.7f, 0.58f}, {360, 90}), "-1", 70)->gameObject().ref();
  MenuButton(panel, "ResumeButton_OnClick", At({0.5f, 0.38f}, {560, 130}), "RESUME", true,
             Call(pm, &PauseMenu::ResumeButton_OnClick));
  MenuButton(panel, "QuitButton_OnClick", At({0.42f, 0.17f}, {420, 110}), "QUIT", false,
             Call(pm, &PauseMenu::QuitButton_OnClick));
  engine::Button* sound = PushButton(panel, "SoundButton_OnClick", At({0.78f, 0.17f}, {120, 120}), "ui/menu/button_secondary",
                                     Color::White(), Call(pm, &PauseMenu::SoundButton_OnClick));
  pm->soundOnIcon = Picture(&sound->gameObject(), "SoundOnIcon", Fill(), "ui/icons/sound_on", kInk)->gameObject().ref();
  pm->soundOffIcon = Picture(&sound->gameObject(), "SoundOffIcon", Fill(), "ui/icons/sound_off", kInk)->gameObject().ref();
  Label(panel, "PauseKeysHint", At({0.5f, 0.03f}, {760, 44}), "Esc or P to resume", 30, engine::TextAlign::MiddleCenter,
        kPaper.WithAlpha(0.7f));

  SceneObject* prompt = Rect(menu, "QuitPromptCanvas", Fill());
  pm->quitPromptCanvas = prompt->ref();
  Picture(prompt, "QuitDim", Fill(), "", Color(0.0f, 0.0f, 0.0f, 0.5f));
  SceneObject* ask = &Picture(prompt, "QuitPanel", At({0.5f, 0.5f}, {760, 420}), "ui/menu/panel_paper")->gameObject();
  Label(ask, "QuitQuestion", At({0.5f, 0.72f}, {680, 100}), "Leave this run?", 64, engine::TextAlign::MiddleCenter, kInk);
  Label(ask, "QuitWarning", At({0.5f, 0.52f}, {680, 60}), "Your score will be lost.", 38, engine::TextAlign::MiddleCenter,
        kInk.WithAlpha(0.75f));
  MenuButton(ask, "QuitYesButton", At({0.28f, 0.22f}, {300, 110}), "QUIT", true, Call(pm, &PauseMenu::QuitYesButton));
  MenuButton(ask, "QuitNoButton", At({0.72f, 0.22f}, {300, 110}), "STAY", false, Call(pm, &PauseMenu::QuitNoButton));
  prompt->SetActive(false);
  menu->SetActive(false);
}

void BuildDeathMenu(GameManager& gm) {
  SceneObject* root = gm.deathMenu.get();
  if (!root) return;
  auto* dm = root->AddComponent<DeathMenu>();
  Picture(root, "DeathDim", Fill(), "", Color(0.05f, 0.0f, 0.02f, 0.55f));
  SceneObject* panel = &Picture(root, "DeathPanel", At({0.5f, 0.47f}, {900, 640}), "ui/menu/panel_death")->gameObject();
  Label(panel, "DeathTitle", At({0.5f, 0.83f}, {760, 120}), "FALLEN", 110, engine::TextAlign::MiddleCenter, kGold);
  Label(panel, "DeathSubtitle", At({0.5f, 0.69f}, {760, 56}), "Rise again and keep your score?", 40,
        engine::TextAlign::MiddleCenter, kPaper);
  dm->resurrectButton = MenuButton(panel, "Resurrect", At({0.5f, 0.47f}, {600, 140}), "RESURRECT", true,
                                   Call(dm, &DeathMenu::Resurrect))
                            ->gameObject()
                            .ref();
  dm->resurrectGiftButton = MenuButton(panel, "ResurrectGift", At({0.5f, 0.47f}, {600, 140}), "GIFT: RISE AGAIN", true,
                                       Call(dm, &DeathMenu::ResurrectGift))
                                ->gameObject()
                                .ref();
  Picture(dm->resurrectGiftButton.get(), "GiftIcon", At({0.0f, 0.5f}, {110, 110}, {30, 0}), "ui/menu/gift");
  dm->dieButton = MenuButton(panel, "Die", At({0.5f, 0.2f}, {440, 110}), "GIVE UP", false, Call(dm, &DeathMenu::Die))
                      ->gameObject()
                      .ref();
  // Buttons of later items; the menu only ever hides them.
  dm->noResurrectButton = Rect(panel, "NoResurrect", At({0.5f, 0.47f}, {600, 140}))->ref();
  dm->useStatueButton = MenuButton(panel, "UseStatue", At({0.5f, 0.47f}, {600, 140}), "USE STATUE", true,
                                   Call(dm, &DeathMenu::UseStatue))
                            ->gameObject()
                            .ref();
  dm->noUseStatueButton = Rect(panel, "NoUseStatue", At({0.5f, 0.2f}, {440, 110}))->ref();
  for (auto* b : {&dm->resurrectGiftButton, &dm->noResurrectButton, &dm->useStatueButton, &dm->noUseStatueButton})
    (*b)->SetActive(false);
}

}  // namespace

void BuildRunMenus(GameManager& gm) {
  BuildPauseMenu(gm);
  BuildDeathMenu(gm);
}

}  // namespace zanshin
