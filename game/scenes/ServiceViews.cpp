/*
 * Builds two overlay canvases entirely in code and returns the component that drives each one. A
 * builder makes its canvas and component first, reads the "services" tuning, and then hands
 * references to the component as the pictures and labels come into being. The video is laid out as
 * data: shots, slides and flipbooks with times in seconds, worked out from the tuned length, so
 * that length has to be read before the first entry is added. The review panel is two groups on
 * one sheet of paper, with the thanks hidden behind the question. Both canvases are switched off
 * before the builder returns, so building one shows nothing.
 */
#include "game/scenes/ServiceViews.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/UiBuild.h"
#include "game/services/ReviewPanel.h"
#include "game/services/RewardedVideo.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using namespace ui;

namespace {

// Above every screen, below the wipes (1000): a screen change still covers them.
constexpr int kVideoOrder = 900;
// Lower than the video's order, so the video draws over the question if both are up.
constexpr int kPanelOrder = 800;

// Lists frame names with two-digit numbers, then repeats the last one to hold a pose.
// Frames("ninja/attack1", 3, 3) gives _00, _01, _02 and three more _02. `count` must be at least
// 1: the hold copies the last entry, and Flip reads the first.
std::vector<std::string> Frames(const std::string& stem, int count, int holdLast = 0) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(stem + (i < 10 ? "_0" : "_") + std::to_string(i));
  for (int i = 0; i < holdLast; ++i) out.push_back(out.back());
  return out;
}

// Shows the first frame as a still picture and enters it in the component's flipbooks, where `fps`
// is the rate for these frames alone. The list must not be empty.
engine::Image* Flip(RewardedVideo* v, SceneObject* parent, const std::string& name, const Anchors& a,
                    std::vector<std::string> frames, float fps) {
  // The first name is read here, before the list is moved into the flipbook below.
  engine::Image* img = Picture(parent, name, a, frames.front());
  img->raycastTarget = false;
  v->flipbooks.push_back({img->ref<engine::Image>(), std::move(frames), fps});
  return img;
}

// A seamless strip twice over, so sliding it one strip's width left loops.
SceneObject* Strip(SceneObject* parent, const std::string& name, const std::string& sprite, float bottom, float height,
                   float width) {
  // The row is two widths long and centred one width in from the left edge. With a width of 2048
  // it spans 0 to 4096, so its left end starts at the screen's edge.
  SceneObject* row = Rect(parent, name, At({0.0f, bottom}, {2 * width, height}, {width, height / 2}));
  // The copies are centred at 0.5 and 1.5 widths, 1024 and 3072 for a width of 2048, so they meet
  // at 2048 with no gap.
  for (int i = 0; i < 2; ++i)
    Picture(row, name + std::to_string(i), At({0.0f, 0.5f}, {width, height}, {width * (0.5f + i), 0}), sprite)
        ->raycastTarget = false;
  return row;
}

}  // namespace

// Every time below is a share of the tuned length, so a new length stretches the whole sequence
// evenly. With a length of 10 seconds the strike shot runs from 3.4 to 6.6.
RewardedVideo* BuildRewardedVideo() {
  SceneObject* canvas = Canvas("RewardedVideo", kVideoOrder);
  // Heard above the screen under it: Escape and Return belong to the video now.
  canvas->AddComponent<engine::KeyboardNavigation>();
  auto* v = canvas->AddComponent<RewardedVideo>();
  v->screen = canvas->ref();
  const DefReader tuning = DefReader(Tuning("services"), "services").Section("rewardedVideo");
  tuning.Read("length", v->length, 3.0, 60.0);
  tuning.Read("framesPerSecond", v->framesPerSecond, 1.0, 60.0);
  // Copied after the tuning is read; taken any earlier, the shots would be cut to the default
  // length.
  const float fps = v->framesPerSecond;
  const float L = v->length;

  // The dusk, catching every tap meant for the screen underneath.
  Picture(canvas, "VideoSky", Fill(), "", Color::FromRGBA8(38, 30, 58));
  Picture(canvas, "VideoStars", At({0.5f, 0.75f}, {2048, 600}), "scenery/stars")->raycastTarget = false;
  Picture(canvas, "VideoMoon", At({0.88f, 0.6f}, {230, 230}), "scenery/moon")->raycastTarget = false;
  // The world scrolls by at three depths while the ninja runs.
  const struct Layer {
    const char* name;
    const char* sprite;
    // `bottom` is a share of the screen's height. `travel` is how far the strip slides left over
    // the whole video: 600, 1200 and 2048 from far to near, which makes the depth. More than 2048,
    // one strip's width, would run past the second copy.
    float bottom, height, travel;
  } layers[] = {{"VideoMountains", "scenery/bg_far_mountains", 0.2f, 560, 600},
                {"VideoHills", "scenery/bg_mid_hills", 0.18f, 480, 1200},
                {"VideoBamboo", "scenery/bg_near_bamboo", 0.17f, 520, 2048}};
  for (const Layer& l : layers) {
    SceneObject* strip = Strip(canvas, l.name, l.sprite, l.bottom, l.height, 2048);
    v->slides.push_back({strip->ref(), 0.0f, L, {0, 0}, {-l.travel, 0}});
  }
  // The ground moves one full strip width, as fast as the bamboo. At the end the second copy
  // stands where the first began.
  SceneObject* ground = Strip(canvas, "VideoGround", "scenery/Background_PlayerGround", 0.0f, 300, 2048);
  v->slides.push_back({ground->ref(), 0.0f, L, {0, 0}, {-2048, 0}});

  // A full-screen group with its start and end turned from shares into seconds. What belongs to a
  // shot is parented to it, so it can be shown and hidden as one.
  auto shot = [&](const char* name, float from, float to) {
    SceneObject* s = Rect(canvas, name, Fill());
    v->shots.push_back({s->ref(), from * L, to * L});
    return s;
  };
  // The box is 1.4 times the text size, about 134 units for size 96, which leaves room for a
  // single line.
  auto caption = [&](SceneObject* s, const std::string& text, float y, float size, Color c) {
    Label(s, "Caption", At({0.5f, y}, {1700, size * 1.4f}), text, size, TextAlign::MiddleCenter, c);
  };
  // A fighter's box is 300 high and centred 140 above this height, so its bottom edge falls 10
  // units below it.
  const float groundY = 0.24f;
  const glm::vec2 fighter{300, 300};

  // The run: the ninja at speed, a walker coming in from the right.
  SceneObject* run = shot("VideoRunShot", 0.0f, 0.34f);
  caption(run, "A BLADE AT DUSK", 0.84f, 96, kGold);
  caption(run, "one stroke, one foe", 0.74f, 48, kCream);
  Flip(v, run, "VideoNinjaRun", At({0.3f, groundY}, fighter, {0, 140}), Frames("ninja/run", 6), fps);
  engine::Image* walker =
      Flip(v, run, "VideoWalker", At({0.5f, groundY}, fighter, {0, 140}), Frames("enemies/assassin_walk/walk", 6), fps);
  // The walk in ends at 0.34 of the length, the same moment as the shot, so he is still closing in
  // when the strike cuts in.
  v->slides.push_back({walker->gameObject().ref(), 0.0f, 0.34f * L, {1100, 0}, {-80, 0}});

  // The strike: a perfect cut, the foe falls.
  SceneObject* strike = shot("VideoStrikeShot", 0.34f, 0.66f);
  caption(strike, "STRIKE AT THE PERFECT MOMENT", 0.84f, 76, kGold);
  // Half the rate and held last frames slow the blow down. At 12 frames a second this plays at 6:
  // the six entries here last one second, the foe's twelve last two.
  Flip(v, strike, "VideoNinjaStrike", At({0.3f, groundY}, fighter, {0, 140}), Frames("ninja/attack1", 3, 3), fps / 2);
  Flip(v, strike, "VideoWalkerFalls", At({0.46f, groundY}, fighter, {0, 140}),
       Frames("enemies/assassin_walk/death", 4, 8), fps / 2);
  Flip(v, strike, "VideoSlash", At({0.42f, groundY}, {360, 360}, {0, 180}), Frames("effects/slash", 3, 2), fps);
  engine::Text* perfect =
      Label(strike, "VideoPerfect", At({0.62f, 0.5f}, {700, 140}), "PERFECT!", 120, TextAlign::MiddleCenter, kGold);
  // The word rises 120 units between 0.34 and 0.5 of the length, the first half of this shot, then
  // has the other half to be read.
  v->slides.push_back({perfect->gameObject().ref(), 0.34f * L, 0.5f * L, {0, -120}, {0, 0}});

  // The charms: the coins double.
  SceneObject* charms = shot("VideoCharmShot", 0.66f, 1.0f);
  Picture(charms, "VideoShade", Fill(), "", Color(0.0f, 0.0f, 0.0f, 0.45f))->raycastTarget = false;
  caption(charms, "EQUIP CHARMS", 0.84f, 96, kGold);
  caption(charms, "and watch to double a run's coins", 0.74f, 52, kCream);
  const char* items[] = {"items/maneki_neko", "items/komainu", "items/hotei", "items/seven_lucky_gods"};
  for (int i = 0; i < 4; ++i) {
    engine::Image* icon = Picture(charms, std::string("VideoCharm") + std::to_string(i),
                                  At({0.23f + 0.18f * static_cast<float>(i), 0.45f}, {260, 260}), items[i]);
    icon->raycastTarget = false;
    // Each charm starts 0.04 of the length after the one before and moves for 0.08, so neighbours
    // overlap. In a 10 second video they start at 6.6, 7.0, 7.4 and 7.8, and the last lands at
    // 8.6.
    const float start = (0.66f + 0.04f * static_cast<float>(i)) * L;
    v->slides.push_back({icon->gameObject().ref(), start, start + 0.08f * L, {0, -700}, {0, 0}});
  }
  Picture(charms, "VideoCoin", At({0.42f, 0.2f}, {120, 120}), "ui/menu/coin")->raycastTarget = false;
  Label(charms, "VideoCoinsX2", At({0.55f, 0.2f}, {300, 130}), "x 2", 110, TextAlign::MiddleCenter, kGold);
  // Over: what the viewer earned, and how to take it.
  SceneObject* end = shot("VideoEndCard", 1.0f, 1.0f);
  caption(end, "THANKS FOR WATCHING", 0.64f, 64, kCream);
  caption(end, "close the video to collect your coins", 0.08f, 48, kCream);

  // The countdown, top right, and the progress along the bottom edge; the close
  // button takes the countdown's place once it is over.
  SceneObject* count =
      &Picture(canvas, "VideoCountdown", At({1.0f, 1.0f}, {240, 120}, {-150, -90}), "ui/hud/countdown_plate")
           ->gameObject();
  v->countdown = count->ref();
  v->countdownText =
      Label(count, "VideoCountdownText", Fill(), "", 64, TextAlign::MiddleCenter, kCream)->ref<engine::Text>();
  // Low on the screen, clear of the shots' captions; it goes with the countdown.
  Label(count, "VideoSkipHint", At({0.5f, 0.0f}, {560, 50}, {-150, -880}), "Esc closes early: no reward", 30,
        TextAlign::MiddleRight, kCream);
  Picture(canvas, "VideoProgressTrack", At({0.5f, 0.0f}, {1920, 14}, {0, 7}), "", Color(0.0f, 0.0f, 0.0f, 0.5f))
      ->raycastTarget = false;
  // Has the same rectangle as the track and is created after it, so the gold covers the dark bar.
  engine::Image* fill = Picture(canvas, "VideoProgress", At({0.5f, 0.0f}, {1920, 14}, {0, 7}), "", kGold);
  fill->raycastTarget = false;
  v->progressFill = fill->ref<engine::Image>();
  v->tagText = Label(canvas, "VideoTag", At({0.0f, 1.0f}, {620, 60}, {340, -50}), "REWARDED VIDEO", 36,
                     TextAlign::MiddleLeft, kCream)
                   ->ref<engine::Text>();
  // The handler keeps the plain pointer: the button sits under the canvas that carries the
  // component.
  engine::Button* close = IconButton(canvas, "CloseButton", At({1.0f, 1.0f}, {130, 130}, {-110, -100}),
                                     "ui/icons/close", [v] { v->CloseButton(); });
  v->closeButton = close->gameObject().ref();
  close->gameObject().SetActive(false);
  canvas->SetActive(false);
  return v;
}

// The component is on one object and the canvas on another. The two buttons hold the component's
// plain pointer, so the prompt object has to live as long as the canvas.
ReviewPanel* BuildReviewPanel() {
  // The panel's clock runs on an object of its own, so it can wait with nothing shown.
  auto* p = engine::Engine::Get().CreateObject("ReviewPrompt")->AddComponent<ReviewPanel>();
  const DefReader tuning = DefReader(Tuning("services"), "services").Section("reviewPanel");
  tuning.Read("openDelay", p->openDelay, 0.0, 30.0);
  tuning.Read("thanksSeconds", p->thanksSeconds, 0.0, 10.0);
  // The question's own keys: Tab and Return over its two buttons, Escape puts it away.
  SceneObject* screen = Canvas("ReviewCanvas", kPanelOrder);
  screen->AddComponent<engine::KeyboardNavigation>();
  p->screen = screen->ref();
  // Left as a raycast target, unlike the stars, so taps beside the plate stop here.
  Picture(screen, "ReviewShade", Fill(), "", Color(0.0f, 0.0f, 0.0f, 0.55f));
  SceneObject* plate =
      &Picture(screen, "ReviewPlate", At({0.5f, 0.5f}, {980, 600}), "ui/menu/panel_paper")->gameObject();

  SceneObject* question = Rect(plate, "ReviewQuestion", Fill());
  p->question = question->ref();
  Label(question, "ReviewTitle", At({0.5f, 0.8f}, {860, 100}), "Enjoying Zanshin?", 70, TextAlign::MiddleCenter,
        kPaperInk);
  Label(question, "ReviewBody", At({0.5f, 0.6f}, {860, 120}), "A rating takes a moment and helps a lot.", 38,
        TextAlign::MiddleCenter, kPaperInk);
  // Decoration only: five stars from 0.3 to 0.7 of the width, centred over the plate, that take no
  // taps. The answer comes from the buttons.
  for (int i = 0; i < 5; ++i)
    Picture(question, "ReviewStar" + std::to_string(i), At({0.3f + 0.1f * static_cast<float>(i), 0.42f}, {80, 80}),
            "ui/menu/badge_star")
        ->raycastTarget = false;
  TextButton(question, "RateButton", At({0.28f, 0.16f}, {380, 130}), "RATE IT", 52, [p] { p->RateButton(); });
  TextButton(
      question, "NoThanksButton", At({0.72f, 0.16f}, {380, 130}), "NO, THANKS", 46, [p] { p->NoThanksButton(); },
      "ui/menu/button_secondary");

  // Fills the same plate as the question, so only one of the two groups should be active at a
  // time.
  SceneObject* thanks = Rect(plate, "ReviewThanks", Fill());
  p->thanks = thanks->ref();
  Label(thanks, "ReviewThanksText", At({0.5f, 0.55f}, {860, 120}), "Thank you!", 90, TextAlign::MiddleCenter,
        kPaperInk);
  thanks->SetActive(false);
  screen->SetActive(false);
  return p;
}

}  // namespace zanshin
