#pragma once
// A bot that plays a run through the same input as a person: it looks at what a
// player sees (the start prompt, the locked enemy and its kind, the ring's size and
// opacity, the warnings, whether the ninja is in the air, which ability buttons are
// lit, the death menu's buttons) and presses keys, or in touch mode taps the buttons
// and swipes, one frame at a time. It answers an attack when its warning flashes (the
// tell), with the move the warning's picture shows, after a person's reaction time
// (about a quarter of a second, steadier the better the skill; a sloppy player sometimes
// misses the flash or makes the wrong move), fires a ready ability when an attacker is
// close and cannot be answered, and takes the run's free resurrection. It never calls the
// game's operations. Its own random draws come from its seed, so a run repeats.
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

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
  int ReactionFrames();
  // The death menu: the run's free resurrection is taken, anything else is given up.
  bool AnswerDeathMenu();
  // In danger (an attacker close that the ninja cannot answer now): an ability that is ready.
  void UseAbility(bool cannotAnswer);
  bool PressButton(const char* name, const char* key);
  // What a frame's decisions look at, found once a frame without a pass over the scene
  // (the tag index, and the named buttons kept while no object is made): nothing the
  // bot does changes the scene before the frame runs (its keys and taps wait for the
  // frame's input), so one look serves every look-up of the frame.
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
    // Every object of each name, in creation order, as of the scene's object list with
    // candidatesCount objects, the newest candidatesNewest.
    std::array<std::vector<engine::Ref<engine::SceneObject>>, kNames.size()> candidates;
    const engine::Engine* candidatesScene = nullptr;
    size_t candidatesCount = 0;
    uint64_t candidatesNewest = 0;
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
  std::set<uint64_t> toldSeen_;  // warnings whose flash has been seen
  int startCooldown_ = 0;
  // Moves decided on, each due a reaction time after the flash it answers.
  struct PendingMove {
    bool jump;
    int64_t dueFrame;
    engine::Ref<engine::SceneObject> warning;  // the flashing picture, riding its attacker
    float lastApart = 0.0f;
  };
  // How far the picture (over the attacker's middle) is from the ninja's middle when the
  // move is best made: a leaper taking off, a charger half-way through its rush.
  static constexpr float kSlideAt = 41.0f, kSlideSeconds = 0.55f;  // the slide lasts 0.6 s
  // A jump: the feet are over a low rush from kLiftSeconds to kClearSeconds of the flight
  // (game time); bodies touch when their middles are kContactApart apart and have passed
  // after kCrossWidth more.
  static constexpr float kLiftSeconds = 0.07f, kClearSeconds = 0.85f, kContactApart = 13.0f, kCrossWidth = 26.0f;
  std::vector<PendingMove> pending_;
  int64_t frame_ = 0;
  int menuCooldown_ = 0;
};

// The session's bot, made from the command line (or none).
void InstallAutoPlayer(bool on, const std::string& skill, bool touch, uint64_t seed);
void AutoPlayerFrame(engine::Engine& engine);

}  // namespace zanshin
