#pragma once
// A bot that plays a run through the same input as a person: it looks at what a
// player sees (the start prompt, the locked enemy and its kind, the ring's size and
// opacity, the warnings, whether the ninja is in the air, which ability buttons are
// lit, the death menu's buttons) and presses keys, or in touch mode taps the buttons
// and swipes, one frame at a time. It answers each warning with the move it asks for as
// soon as the ninja can make it, fires a ready ability when an attacker is close and
// cannot be answered, and takes the run's free resurrection. It never calls the
// game's operations. Its own random draws come from its seed, so a run repeats.
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace zanshin {

class AutoPlayer {
 public:
  enum class Skill { Perfect, Good, Sloppy };
  static Skill SkillFromName(const std::string& name);  // unknown names read as Perfect

  AutoPlayer(Skill skill, bool touch, uint64_t seed);
  // Called before each frame's input is applied.
  void BeforeFrame(engine::Engine& engine);

  // The grade windows of a ring of goal size 2, by the size the ring shows.
  enum class Aim { Early, Okay, Great, Perfect, Late };
  static bool InWindow(Aim aim, float scale);

 private:
  void Press(const char* key);
  void Tap(glm::vec2 pixels);
  void Swipe(glm::vec2 from, glm::vec2 to);
  bool ReleaseHeld();  // true when something was lifted (or moved) this frame
  Aim PlanFor(uint64_t enemyId);
  bool TryStart();
  void Strike();
  void Dodge();
  // The death menu: the run's free resurrection is taken, anything else is given up.
  bool AnswerDeathMenu();
  // In danger (an attacker close that the ninja cannot answer now): an ability that is ready.
  void UseAbility(bool cannotAnswer);
  bool PressButton(const char* name, const char* key);
  // What a frame's decisions look at, found in one pass over the scene: nothing the
  // bot does changes the scene before the frame runs (its keys and taps wait for the
  // frame's input), so one pass serves every look-up of the frame.
  struct Seen {
    static constexpr std::array<std::string_view, 7> kNames = {"StartGame",     "NoButton",      "Resurrect",   "Die",
                                                               "ActivateTier1", "ActivateTier2", "AttackButton"};
    static constexpr uint32_t kNameLengths = [] {
      uint32_t bits = 0;
      for (std::string_view n : kNames) bits |= 1u << n.size();
      return bits;
    }();
    engine::SceneObject* player = nullptr;  // the first "Player", as FindWithTag gives it
    std::vector<engine::SceneObject*> enemies;  // in creation order
    // The warnings a move answers (from the enemy kinds' rows, in their order), and
    // those of each raised this frame, in creation order.
    struct Watch {
      std::string tag, answer;
      std::vector<engine::SceneObject*> shown;
    };
    std::vector<Watch> warnings;
    std::array<engine::SceneObject*, kNames.size()> named{};                 // the first of each name
    const engine::Engine* scene = nullptr;
    void Look(const engine::Engine& engine);
    engine::SceneObject* Find(std::string_view name) const;
  };
  Seen seen_;

  Skill skill_;
  bool touch_;
  std::mt19937_64 rng_;
  // Keys and fingers put down last frame, lifted this frame.
  std::set<std::string> keysDown_;
  int fingerDown_ = -1;
  glm::vec2 fingerAt_{0.0f};
  glm::vec2 swipeTo_{0.0f};
  int swipeStep_ = 0;
  uint64_t plannedFor_ = 0;
  Aim plan_ = Aim::Perfect;
  bool struck_ = false;
  std::set<uint64_t> warningsSeen_;
  int startCooldown_ = 0;
  // The move the last warning asked for, kept until the ninja can make it.
  std::string pendingDodge_;  // the move a warning asks for ("jump", "slide"), or none
  int pendingFrames_ = 0;
  int menuCooldown_ = 0;
};

// The session's bot, made from the command line (or none).
void InstallAutoPlayer(bool on, const std::string& skill, bool touch, uint64_t seed);
void AutoPlayerFrame(engine::Engine& engine);

}  // namespace zanshin
