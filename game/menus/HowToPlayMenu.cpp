/*
 * Walks the player through the book by showing one object and hiding another. The pair currMenu
 * and currPage is the only record of what is open: opening a topic fills it, turning a page
 * replaces currPage, and leaving hides both and empties it. The button handlers are thin wrappers
 * that pick the target page.
 */
#include "game/menus/HowToPlayMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
// An empty reference becomes JSON null, so a dump taken at the topic list has null for both names.
nlohmann::json NameOf(const HowToPlayMenu::Obj& o) {
  const engine::SceneObject* p = o.get();
  return p ? nlohmann::json(p->name) : nlohmann::json();
}
}  // namespace

void HowToPlayMenu::HowToPlayButton() {
  PlaySound("buttonClick");
  // OpenMenu hides the topic list and Exit does not bring it back, so it has to be shown again
  // here.
  Show(mainMenu, true);
  gameObject().SetActive(true);
}

// Hides only the topic list, not a topic that is already open, so it must be called from the list,
// where currMenu and currPage are empty.
void HowToPlayMenu::OpenMenu(const Obj& menu, const Obj& page) {
  PlaySound("buttonClick");
  Show(mainMenu, false);
  Show(menu, true);
  currMenu = menu;
  Show(page, true);
  currPage = page;
}

void HowToPlayMenu::OpenControlsMenu() { OpenMenu(controlsMenu, sprintPage); }
void HowToPlayMenu::OpenNinjaSensorMenu() { OpenMenu(ninjaSensorMenu, targetingPage); }
void HowToPlayMenu::OpenScoreMenu() { OpenMenu(scoreMenu, scorePage); }

void HowToPlayMenu::SetCurrPage(const Obj& page) {
  PlaySound("buttonClick");
  // Hiding comes before showing, so a call with the page already open still leaves it visible. The
  // topic in currMenu is untouched.
  Show(currPage, false);
  Show(page, true);
  currPage = page;
}

// The open page and topic both go, so the next opening shows only the topic list.
void HowToPlayMenu::HideOpen() {
  Show(currPage, false);
  Show(currMenu, false);
  currPage = {};
  currMenu = {};
}

void HowToPlayMenu::MainMenu() {
  PlaySound("backButton");
  HideOpen();
  Show(mainMenu, true);
}

void HowToPlayMenu::Exit() {
  PlaySound("backButton");
  HideOpen();
  gameObject().SetActive(false);
}

// Each handler names a fixed neighbour and does not look at currPage. A page added between jump
// and slide therefore needs Next_Jump and Back_Slide changed, besides its own two handlers.
void HowToPlayMenu::Next_Sprint() { SetCurrPage(smokeBombPage); }
void HowToPlayMenu::Back_SmokeBomb() { SetCurrPage(sprintPage); }
void HowToPlayMenu::Next_SmokeBomb() { SetCurrPage(jumpPage); }
void HowToPlayMenu::Back_Jump() { SetCurrPage(smokeBombPage); }
void HowToPlayMenu::Next_Jump() { SetCurrPage(slidePage); }
void HowToPlayMenu::Back_Slide() { SetCurrPage(jumpPage); }
void HowToPlayMenu::Next_Slide() { SetCurrPage(attackPage); }
void HowToPlayMenu::Back_Attack() { SetCurrPage(slidePage); }
void HowToPlayMenu::Next_Targeting() { SetCurrPage(styleKillsPage); }
void HowToPlayMenu::Back_StyleKills() { SetCurrPage(targetingPage); }
void HowToPlayMenu::Next_Score() { SetCurrPage(styleStreakPage); }
void HowToPlayMenu::Back_StyleStreak() { SetCurrPage(scorePage); }
void HowToPlayMenu::Next_StyleStreak() { SetCurrPage(timerPage); }
void HowToPlayMenu::Back_Timer() { SetCurrPage(styleStreakPage); }
void HowToPlayMenu::Next_Timer() { SetCurrPage(difficultyPage); }
void HowToPlayMenu::Back_Difficulty() { SetCurrPage(timerPage); }
void HowToPlayMenu::Next_Difficulty() { SetCurrPage(resurrectionPage); }
void HowToPlayMenu::Back_Resurrection() { SetCurrPage(difficultyPage); }
void HowToPlayMenu::Next_Resurrection() { SetCurrPage(coinsPage); }
void HowToPlayMenu::Back_Coins() { SetCurrPage(resurrectionPage); }
void HowToPlayMenu::Next_Coins() { SetCurrPage(equipmentPage); }
void HowToPlayMenu::Back_Equipment() { SetCurrPage(coinsPage); }

void HowToPlayMenu::WriteState(nlohmann::json& out) const {
  out = {{"currPage", NameOf(currPage)}, {"currMenu", NameOf(currMenu)}};
}

}  // namespace zanshin
