#pragma once
// The tutorial overlay of the game screen: a question, then thirteen pages read with
// next and back, while the display is hidden and shown piece by piece and the game
// behind is blurred or sharpened. Closing it (declining, or play on the last page)
// gives the run its start signal. It lives with the run because it drives the run's
// blur and start.
//
//   YesButton / NoButton        read the pages / close at once
//   DontAskMeAgainToggle        a ticked box stores the tutorial as off
//   Next_... / Back_...         one page on or back (see the .cpp's table)
//   PlayButton                  closes from the last page
//   Close()                     everything shown again, no blur, the run starts
//   SetCurrPage(page)           the click, then the page in place of the last one
//   SetStreak(on)               the streak bar and its overlay
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace zanshin {

class TutorialManager : public engine::Component {
 public:
  using Obj = engine::Ref<engine::SceneObject>;
  // Frames that draw attention to a part of the display.
  Obj streakFocus, equipmentPaneFocus, timerFocus;
  // The display pieces it hides and shows.
  Obj timerText, scoreText, streakOverlayText, streakScreenText, equipmentIcons;
  engine::Ref<engine::Toggle> promptToggle;
  // The pages in reading order.
  Obj prompt, jumping, sliding, smokeBombs, sprinting, attacking, targetZones, fatalAttacks, innocents, timer, timeOrbs,
      streak, difficulty, equipment;
  Obj currPage;

  void OnEnable() override;

  void YesButton();
  void NoButton();
  void DontAskMeAgainToggle();
  void Next_Jumping();
  void Back_Sliding();
  void Next_Sliding();
  void Back_SmokeBombs();
  void Next_SmokeBombs();
  void Back_Sprinting();
  void Next_Sprinting();
  void Back_Attacking();
  void Next_Attacking();
  void Back_TargetZones();
  void Next_TargetZones();
  void Back_FatalAttacks();
  void Next_FatalAttacks();
  void Back_Innocents();
  void Next_Innocents();
  void Back_Timer();
  void Next_Timer();
  void Back_TimeOrbs();
  void Next_TimeOrbs();
  void Back_Streak();
  void Next_Streak();
  void Back_Difficulty();
  void Next_Difficulty();
  void Back_Equipment();
  void PlayButton();

  void Close();
  void SetCurrPage(const Obj& page);
  void SetStreak(bool val);

  std::string_view StateKey() const override { return "TutorialManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void Blur(bool on);
  void TimerShown(bool on);
};

}  // namespace zanshin
