#pragma once
// The how-to-play book of the game menu: a topic list with three topics (controls,
// the ninja sensor, score), each a row of pages read with next and back. It only
// shows and hides the pages and plays the clicks; their content is the scene's.
//
//   HowToPlayButton()        opens the book at the topic list
//   OpenControlsMenu() ...   a topic at its first page
//   Next_... / Back_...      one page on or back within a topic
//   MainMenu()               back to the topic list
//   Exit()                   closes the book
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

class HowToPlayMenu : public engine::Component {
 public:
  using Obj = engine::Ref<engine::SceneObject>;
  Obj mainMenu;
  Obj controlsMenu, ninjaSensorMenu, scoreMenu;
  Obj sprintPage, smokeBombPage, jumpPage, slidePage, attackPage;
  Obj targetingPage, styleKillsPage;
  Obj scorePage, styleStreakPage, timerPage, difficultyPage, resurrectionPage, coinsPage, equipmentPage;
  Obj currPage, currMenu;

  void HowToPlayButton();
  void Exit();
  void MainMenu();
  void OpenControlsMenu();
  void OpenNinjaSensorMenu();
  void OpenScoreMenu();
  void OpenMenu(const Obj& menu, const Obj& page);
  void SetCurrPage(const Obj& page);

  void Next_Sprint();
  void Back_SmokeBomb();
  void Next_SmokeBomb();
  void Back_Jump();
  void Next_Jump();
  void Back_Slide();
  void Next_Slide();
  void Back_Attack();
  void Next_Targeting();
  void Back_StyleKills();
  void Next_Score();
  void Back_StyleStreak();
  void Next_StyleStreak();
  void Back_Timer();
  void Next_Timer();
  void Back_Difficulty();
  void Next_Difficulty();
  void Back_Resurrection();
  void Next_Resurrection();
  void Back_Coins();
  void Next_Coins();
  void Back_Equipment();

  std::string_view StateKey() const override { return "HowToPlayMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void HideOpen();
};

}  // namespace zanshin
