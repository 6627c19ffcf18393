#pragma once
// Plays an AnimatorController on its object: keeps the parameter values and the
// current state, advances it in the engine's animation phase (AnimatorSystem), fires
// the clip events it crosses, and hands the keyed values to the bindings.
//
// Per update: the state's time advances by dt x speed x state speed x speed parameter;
// the events crossed fire; then the first transition whose conditions hold (Any State
// transitions first, then the current state's, each in written order) switches
// state at once, at time 0, consuming the triggers it tested; then the pose of the
// state now current is applied. A trigger set in a frame therefore changes the state
// in that frame's animation phase, not at the SetTrigger call.
//
// Disabling (the component, or its object) stops it: no time, no events, no pose.
// Unless keepStateOnDisable is set, it is rebound when disabled and again when
// re-enabled: it starts over in the default state at time 0 with every parameter
// back to its default, values set while it was off included (a pooled copy comes
// back fresh). With keepStateOnDisable it resumes where it stopped.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
  Normal,        // game time: slows with the time scale, stands still at 0
  UnscaledTime,  // real time
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0.0f;           // the state's clip length in seconds (0 for an empty state)
  float speed = 1.0f;            // the state's own speed
  float speedMultiplier = 1.0f;  // its speed parameter's value (1 without one)
  // Time in the state / length: the integer part counts completed loops; a clip
  // that does not loop holds its last pose beyond 1.
  float normalizedTime = 0.0f;
  bool loop = false;

  // The state's name, alone or after its layer ("Base Layer.Run").
  bool IsName(std::string_view stateName) const;
};

struct AnimatorClipInfo {
  AnimationClipPtr clip;
  float weight = 1.0f;
};

class Animator final : public Component {
 public:
  Animator() = default;
  ~Animator() override;

  // Assigning another controller rebinds at the next use.
  AnimatorControllerPtr controller;
  float speed = 1.0f;  // playback speed; negative values read as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;

  // ---- parameters. Unknown names and wrong types are warned about once per name.
  // A trigger stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also reads a trigger
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- state
  // Switches to `stateName` at once, at normalizedTime x length. The events before
  // that time do not fire; parameters are untouched. Unknown names are warned about.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentStateInfo() const;
  float GetCurrentClipLength() const;
  // The clips playing now (one, or none for an empty state).
  std::vector<AnimatorClipInfo> GetCurrentClipInfo() const;
  // Back to the default state at time 0 with default parameters.
  void Rebind();

  // Advances by `dt` seconds of the animator's clock (the AnimatorSystem passes the
  // scaled or unscaled frame step per updateMode). Does nothing while disabled.
  void Advance(float dt);

  // ---- bindings (a null function removes one)
  // The frame name of the sprite track, whenever it changes (and once after binding
  // or rebinding).
  void BindSprite(std::function<void(const std::string&)> apply);
  // A float track's value, on every update of a clip that keys `property`.
  void BindFloat(const std::string& property, std::function<void(float)> apply);
  // A clip event's operation. Components on this object that implement
  // AnimationEventReceiver are asked too; an event nobody handles is warned about
  // once per name.
  void BindEvent(const std::string& name, std::function<void(const AnimationEventArg&)> call);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  bool EnsureBound() const;
  void ResetRuntime() const;
  const AnimatorState* CurrentState() const;
  Value* Param(std::string_view name, std::initializer_list<AnimatorParameterType> types, const char* want) const;
  void WarnOnce(const std::string& key, const std::string& text) const;
  double StateRate() const;
  // False once the step must stop (the state changed or the animator stopped).
  bool FireEvents(const AnimationClip& clip, bool loop, double t0, double t1, unsigned long long serial);
  bool StepStillValid(unsigned long long serial) const;
  void Dispatch(const AnimationClip& clip, const AnimationEvent& e);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void EvaluateTransitions(double n0, double n1);
  void Enter(int state, double time) const;
  // `held` is the caller's share of the controller (it may be bound_).
  void ApplyPose(const AnimatorControllerPtr& held);

  // Runtime, rebuilt lazily from `controller` (hence mutable).
  mutable AnimatorControllerPtr bound_;
  mutable std::vector<Value> values_;
  mutable int current_ = 0;
  mutable double time_ = 0.0;              // seconds in the current state, clip-time
  mutable unsigned long long serial_ = 0;  // bumped on every state change
  mutable bool fresh_ = true;              // no time has passed in the current state yet
  mutable bool frameSent_ = false;
  mutable std::set<std::string> warned_;
  std::string lastFrame_;

  // The sprite and event bindings are shared with a call under way, which may rebind.
  using SpriteBinding = std::function<void(const std::string&)>;
  std::shared_ptr<const SpriteBinding> spriteBinding_;
  // Each float binding lives on the heap so that the pose can call it where it is; one
  // replaced or removed while the pose is being applied waits in retiredFloats_ until
  // the pose is done.
  using FloatBinding = std::function<void(float)>;
  std::map<std::string, std::unique_ptr<FloatBinding>, std::less<>> floatBindings_;
  std::vector<std::unique_ptr<FloatBinding>> retiredFloats_;
  unsigned long long floatBindingEdits_ = 0;
  int applyingPose_ = 0;
  // The float tracks of poseClip_ (held, so that its address names no other clip) with
  // the binding each one drives (null: none), in the clip's order, as they were at
  // floatBindingEdits_ == poseEdits_.
  struct PoseTrack {
    const std::vector<FloatKey>* keys;
    FloatBinding* apply;
  };
  void ResolvePoseTracks(const AnimationClipPtr& clip);
  std::vector<PoseTrack> poseTracks_;
  AnimationClipPtr poseClip_;
  unsigned long long poseEdits_ = 0;
  using EventBinding = std::function<void(const AnimationEventArg&)>;
  std::map<std::string, std::shared_ptr<const EventBinding>, std::less<>> eventBindings_;
  bool registered_ = false;
  bool resetOnEnable_ = false;
};

}  // namespace engine
