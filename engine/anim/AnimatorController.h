#pragma once
// An animation state machine's shared data: parameters, clips, states and transitions,
// loaded from JSON (schema in engine/anim/README.md). One controller serves every
// Animator that plays it; each Animator keeps its own parameter values and state.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  // The default, read as the parameter's type (a bool or trigger is 0 or 1).
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEquals };
  int parameter = -1;  // index into AnimatorController::parameters
  Mode mode = Mode::If;
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;    // null: an empty state (plays nothing, length 0)
  float speed = 1.0f;       // >= 0
  int speedParameter = -1;  // float parameter multiplying the speed, or -1
  bool loop = false;        // the clip's own setting unless the state overrides it

  float length() const { return clip ? clip->length : 0.0f; }
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;            // fraction of the source state's clip
  bool canTransitionToSelf = true;  // Any State only
};

class AnimatorController {
 public:
  static constexpr const char* kAnyStateName = "Any State";
  static constexpr const char* kLayerName = "Base Layer";

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClipPtr> clips;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  // In evaluation order: Any State transitions first, then per state as written.
  std::vector<AnimatorTransition> transitions;

  // nullptr (with the reason logged as an error) when the file is missing or wrong.
  static std::shared_ptr<const AnimatorController> LoadFromFile(const std::string& path);
  // `source` names the data in error lines (a file path, a test name).
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data,
                                                            std::string_view source = "animator");
  static std::shared_ptr<const AnimatorController> FromJsonText(std::string_view text,
                                                                std::string_view source = "animator");

  int FindParameter(std::string_view paramName) const;
  int FindState(std::string_view stateName) const;
  AnimationClipPtr FindClip(std::string_view clipName) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
