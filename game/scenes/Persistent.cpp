/*
 * Creates the long-lived managers, each on its own object and only when a lookup finds none, so
 * any screen builder can call this first and repeated calls add nothing. Most are a bare object
 * with one component, but the transition manager comes with a whole canvas: five wipe pictures and
 * an input blocker, handed to it as references. The wipes share one animator controller that only
 * animates a number "t", and each wipe turns that number into its own position or scale.
 */
#include "game/scenes/Persistent.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "game/audio/SoundManager.h"
#include "game/effects/AndroidDPIManager.h"
#include "game/effects/TransitionManager.h"
#include "game/items/InventoryManager.h"
#include "game/menus/SafeAreaDetector.h"
#include "game/records/StatsManager.h"
#include "game/scenes/ScreenTuning.h"
#include "game/scenes/ServiceViews.h"
#include "game/scenes/UiBuild.h"
#include "game/services/AdsManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ReviewManager.h"
#include "game/services/ServiceProviders.h"
#include "game/util/Manager.h"

namespace zanshin {

using engine::SceneObject;

namespace {

// One wipe's animation: "t" runs from -1 (waiting off screen) through 0 (covering)
// to 1 (gone off the other side); "Expand" plays the first half, "Close" the second,
// each eased in and out.
engine::AnimatorControllerPtr WipeController(float coverSeconds, float uncoverSeconds) {
  // Samples the easing curve into nine keys, since the loop includes both ends; the last key lands
  // exactly on `to` at `length`.
  auto eased = [](float from, float to, float length) {
    nlohmann::json keys = nlohmann::json::array();
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
      const float u = static_cast<float>(i) / kSteps;
      // The curve is flat at both ends. Going from -1 to 0, a quarter of the way in time gives s =
      // 0.156 and a value of -0.844, while halfway gives exactly -0.5.
      const float s = u * u * (3.0f - 2.0f * u);
      keys.push_back({{"t", u * length}, {"v", from + (to - from) * s}});
    }
    return keys;
  };
  // In these brace lists, a list made only of string-keyed pairs becomes a JSON object and any
  // other an array, so the extra braces around single entries matter. No transition leads back to
  // Idle: a wipe that has closed rests at 1, and the next Expand starts again at -1. The jump is
  // unseen, because a wipe is off screen, or of zero size, at both values.
  nlohmann::json j = {
      {"name", "Wipe"},
      {"parameters", {{{"name", "Expand"}, {"type", "trigger"}}, {{"name", "Close"}, {"type", "trigger"}}}},
      {"clips",
       {{{"name", "Idle"}, {"length", 0.1}, {"loop", true}, {"tracks", {{"t", {{{"t", 0}, {"v", -1}}}}}}},
        {{"name", "Expand"}, {"length", coverSeconds}, {"tracks", {{"t", eased(-1.0f, 0.0f, coverSeconds)}}}},
        {{"name", "Close"}, {"length", uncoverSeconds}, {"tracks", {{"t", eased(0.0f, 1.0f, uncoverSeconds)}}}}}},
      {"defaultState", "Idle"},
      {"states",
       {{{"name", "Idle"}, {"clip", "Idle"}},
        {{"name", "Expand"}, {"clip", "Expand"}},
        {{"name", "Close"}, {"clip", "Close"}}}},
      {"transitions",
       {{{"from", "Any State"}, {"to", "Expand"}, {"conditions", {{{"param", "Expand"}}}}},
        {{"from", "Any State"}, {"to", "Close"}, {"conditions", {{{"param", "Close"}}}}}}}};
  return engine::AnimatorController::FromJson(j, "wipe");
}

// How "t" places a wipe: the swipes slide across (their sheet is wider than the
// screen, so its brushed edges cross it), the circle grows from the centre and
// shrinks back.
enum class Motion { Left, Right, Up, Down, Grow };

SceneObject* Wipe(SceneObject* canvas, const std::string& name, Motion motion, const std::string& sprite,
                  const engine::AnimatorControllerPtr& controller) {
  auto* canvasComp = canvas->GetComponent<engine::Canvas>();
  ui::Anchors a = ui::Fill();
  constexpr float kOverhang = 0.25f;  // the sheet's brushed edges, as a share of the screen
  // Half the overhang goes on each side, so on a screen 2000 wide the sheet is 2500 wide and
  // sticks out by 250 left and right.
  if (motion == Motion::Left || motion == Motion::Right) {
    a.min = {-kOverhang / 2, 0.0f};
    a.max = {1.0f + kOverhang / 2, 1.0f};
  } else if (motion == Motion::Up || motion == Motion::Down) {
    a.min = {0.0f, -kOverhang / 2};
    a.max = {1.0f, 1.0f + kOverhang / 2};
  } else {
    // A rect of one unit lets the scale set below serve directly as the diameter in canvas units.
    a = ui::At({0.5f, 0.5f}, {1.0f, 1.0f});
  }
  engine::Image* img = ui::Picture(canvas, name, a, sprite);
  // Holding back input is the work of TransitionBlocker, not of the pictures.
  img->raycastTarget = false;
  SceneObject& o = img->gameObject();
  auto* anim = o.AddComponent<engine::Animator>();
  anim->controller = controller;
  // The callback keeps references and does nothing once the wipe or its canvas is gone. It reads
  // the canvas size on each call, so a change of size is followed.
  anim->BindFloat("t", [ref = o.ref(), motion, canvasComp = canvasComp->ref<engine::Canvas>()](float t) {
    SceneObject* w = ref.get();
    engine::Canvas* c = canvasComp.get();
    if (!w || !c) return;
    const glm::vec2 size = c->canvasSize();
    // This comes to 1.125 screens, just enough to clear the view: on a width of 2000 the sheet's
    // centre moves 2250, its half width is 1250, and its near edge stops at 1000, the screen's
    // edge.
    const float travelX = size.x * (1.0f + kOverhang / 2 + 0.5f) - size.x * 0.5f;
    const float travelY = size.y * (1.0f + kOverhang / 2 + 0.5f) - size.y * 0.5f;
    auto& p = w->transform.localPosition;
    switch (motion) {
      // The names give the direction of movement: Left starts beyond the right edge at -1, covers
      // at 0 and ends beyond the left edge at 1.
      case Motion::Left: p = {-t * travelX, 0, 0}; break;
      case Motion::Right: p = {t * travelX, 0, 0}; break;
      case Motion::Up: p = {0, t * travelY, 0}; break;
      case Motion::Down: p = {0, -t * travelY, 0}; break;
      case Motion::Grow: {
        // The disc's diameter at full size covers the screen's diagonal.
        const float diameter = std::sqrt(size.x * size.x + size.y * size.y) * 1.08f;
        // The absolute value makes one formula both grow and shrink. On a 1600 by 1200 canvas the
        // diagonal is 2000 and the full diameter 2160, so t of -0.5 and 0.5 both give 1080.
        const float s = (1.0f - std::fabs(t)) * diameter;
        w->transform.localScale = {s, s, 1.0f};
        break;
      }
    }
  });
  // Resting wipes wait inactive until the manager starts and wakes them.
  o.SetActive(false);
  return &o;
}

void BuildTransitionCanvas() {
  SceneObject* canvas = ui::Canvas("TransitionCanvas", 1000, false);
  canvas->AddComponent<TransitionCanvas>();
  auto* tm = canvas->AddComponent<TransitionManager>();
  const ScreenTuning& tuning = GetScreenTuning();
  // The manager's two durations and the clips' two lengths are separate tuning values, so change
  // one pair with the other in view.
  tm->transitionDuration = tuning.transitionDuration;
  tm->closeDuration = tuning.closeDuration;
  // One controller serves all five wipes, while each has its own Animator to play it.
  const auto controller = WipeController(tuning.coverSeconds, tuning.uncoverSeconds);
  tm->leftSwipe = Wipe(canvas, "LeftSwipe", Motion::Left, "ui/screens/wipe_horizontal", controller)->ref();
  tm->rightSwipe = Wipe(canvas, "RightSwipe", Motion::Right, "ui/screens/wipe_horizontal", controller)->ref();
  tm->upSwipe = Wipe(canvas, "UpSwipe", Motion::Up, "ui/screens/wipe_vertical", controller)->ref();
  tm->downSwipe = Wipe(canvas, "DownSwipe", Motion::Down, "ui/screens/wipe_vertical", controller)->ref();
  tm->circle = Wipe(canvas, "Circle", Motion::Grow, "ui/screens/wipe_circle", controller)->ref();
  // The shield: above every screen's canvas, below nothing but the wipes' own canvas.
  SceneObject* blocker = ui::Rect(canvas, "TransitionBlocker", ui::Fill());
  blocker->AddComponent<engine::InputBlocker>();
  // It starts switched off because an active blocker on this canvas would hold back input to every
  // screen below.
  blocker->SetActive(false);
  tm->transitionBlocker = blocker->ref();
}

}  // namespace

// Both screen builders call this before anything else. A manager that is found is left as it is,
// with its settings and state.
void BuildPersistentManagers() {
  auto& e = engine::Engine::Get();
  if (!Manager<SoundManager>()) e.CreateObject("SoundManager")->AddComponent<SoundManager>();
  // The check is for the manager alone, but it stands for the whole canvas with its wipes and
  // blocker.
  if (!Manager<TransitionManager>()) BuildTransitionCanvas();
  if (!Manager<AndroidDPIManager>()) e.CreateObject("AndroidDPIManager")->AddComponent<AndroidDPIManager>();
  if (!Manager<SafeAreaDetector>()) e.CreateObject("SafeAreaDetector")->AddComponent<SafeAreaDetector>();
  if (!Manager<StatsManager>()) e.CreateObject("StatsManager")->AddComponent<StatsManager>();
  if (!Manager<InventoryManager>()) e.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
  if (!Manager<LeaderboardManager>()) e.CreateObject("LeaderboardManager")->AddComponent<LeaderboardManager>();
  // The prompt is set only when the manager is created, and the panel's builder is passed as a
  // function, not called here. The ad service below follows the same pattern.
  if (!Manager<ReviewManager>())
    e.CreateObject("ReviewManager")->AddComponent<ReviewManager>()->SetPrompt(MakeReviewPrompt(BuildReviewPanel));
  if (!Manager<AdsManager>())
    e.CreateObject("AdsManager")->AddComponent<AdsManager>()->SetService(MakeAdService(BuildRewardedVideo));
}

}  // namespace zanshin
