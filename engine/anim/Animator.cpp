/*
 * Runs one controller's state machine on an object: it keeps parameter values and the time in the
 * current state, and turns them into event calls, state switches and pose calls. Public calls
 * reach the runtime through EnsureBound, which rebuilds it when the controller was swapped, while
 * Advance drives each step and hands over to FireEvents, EvaluateTransitions and ApplyPose in that
 * order. Event and binding calls run user code in the middle of a step, and that code may call
 * back into the animator. For this reason serial_ counts state entries, and controllers, clips and
 * bindings are held while they are in use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Float steps add up to a hair under a key time (0.7f < 0.7); a millionth of a
// second (or of a clip) of slack keeps an event or an exit from slipping a frame.
constexpr double kSlack = 1e-6;
// A step longer than this many loops only fires the events of the last ones.
constexpr long long kMaxLoopsPerStep = 1000;

// Wording for the type mismatch warning in Param only; no logic depends on these strings.
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
  }
  return "?";
}

}  // namespace

// Matches without building a string. The size test comes first, so the index of the dot is in
// range: for "Base Layer.Run" the sizes are 10 + 1 + 3 = 14.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (stateName == name) return true;
  const std::string_view layer = AnimatorController::kLayerName;
  return stateName.size() == layer.size() + 1 + name.size() && stateName.substr(0, layer.size()) == layer &&
         stateName[layer.size()] == '.' && stateName.substr(layer.size() + 1) == name;
}

Animator::~Animator() {
  if (registered_) AnimatorSystem::Get().Unregister(this);
}

// On the first enable resetOnEnable_ is still false, so parameters set before then survive; only
// an earlier OnDisable asks for the rebind.
void Animator::OnEnable() {
  AnimatorSystem::Get().Register(this);
  registered_ = true;
  // Values set while it was off are dropped too.
  if (resetOnEnable_) Rebind();
  resetOnEnable_ = false;
}

void Animator::OnDisable() {
  AnimatorSystem::Get().Unregister(this);
  registered_ = false;
  // At once as well, so that components enabled before this one on the way back
  // already read the default state.
  resetOnEnable_ = !keepStateOnDisable;
  if (resetOnEnable_) Rebind();
}

// ---------------------------------------------------------------- runtime

bool Animator::EnsureBound() const {
  // Compares pointers, so assigning the same controller again resets nothing. The work is done at
  // the next use because controller is a plain public member with no setter to react in.
  if (controller != bound_) {
    bound_ = controller;
    ResetRuntime();
  }
  return bound_ != nullptr;
}

void Animator::ResetRuntime() const {
  values_.clear();
  if (!bound_) return;
  // values_ runs parallel to the controller's parameters: the index found by FindParameter, or
  // stored in a condition or a speedParameter, is used directly on both.
  for (const auto& p : bound_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  Enter(bound_->defaultState, 0.0);
  frameSent_ = false;
}

void Animator::Rebind() {
  bound_ = controller;
  ResetRuntime();
}

// Every state change goes through here, a return to the same state included. The new serial_ lets
// a step under way notice it, and fresh_ makes the next FireEvents include events lying exactly at
// the starting time.
void Animator::Enter(int state, double time) const {
  current_ = state;
  time_ = time;
  fresh_ = true;
  ++serial_;
}

const AnimatorState* Animator::CurrentState() const {
  if (!EnsureBound()) return nullptr;
  return &bound_->states[static_cast<std::size_t>(current_)];
}

// The set of keys outlives a rebind, so a name already reported stays quiet under another
// controller too. The callers' key prefixes keep a missing parameter and a wrong type apart.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) Log::Warning("Animator on " + Log::Quote(gameObject().name) + ": " + text);
}

// Returns a pointer into values_, which the next ResetRuntime invalidates; use it at once and do
// not store it. Null means the problem has gone through WarnOnce, so setters do nothing and
// getters return their zero value.
Animator::Value* Animator::Param(std::string_view name, std::initializer_list<AnimatorParameterType> types,
                                 const char* want) const {
  if (!EnsureBound()) {
    WarnOnce("no controller", "has no controller");
    return nullptr;
  }
  const int i = bound_->FindParameter(name);
  if (i < 0) {
    WarnOnce("param " + std::string(name), "parameter " + Log::Quote(name) + " does not exist");
    return nullptr;
  }
  const auto type = bound_->parameters[static_cast<std::size_t>(i)].type;
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    WarnOnce("type " + std::string(name),
             "parameter " + Log::Quote(name) + " is a " + TypeName(type) + ", not a " + want);
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------- parameters

void Animator::SetTrigger(std::string_view name) {
  // A trigger is stored in the same b field as a bool; what differs is that EvaluateTransitions
  // clears it.
  if (Value* v = Param(name, {AnimatorParameterType::Trigger}, "trigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Param(name, {AnimatorParameterType::Trigger}, "trigger")) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Param(name, {AnimatorParameterType::Bool}, "bool")) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* v = Param(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "bool");
  return v && v->b;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Param(name, {AnimatorParameterType::Float}, "float")) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Param(name, {AnimatorParameterType::Float}, "float");
  return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Param(name, {AnimatorParameterType::Int}, "int")) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Value* v = Param(name, {AnimatorParameterType::Int}, "int");
  return v ? v->i : 0;
}
// Asks without a warning, unlike the getters, so it suits optional parameters.
bool Animator::HasParameter(std::string_view name) const { return EnsureBound() && bound_->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- state

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!EnsureBound()) {
    WarnOnce("no controller", "has no controller");
    return;
  }
  // The full name is tried first, so a state whose own name starts with the layer prefix wins over
  // the shortened one.
  int i = bound_->FindState(stateName);
  const std::string prefix = std::string(AnimatorController::kLayerName) + ".";
  if (i < 0 && stateName.starts_with(prefix)) i = bound_->FindState(stateName.substr(prefix.size()));
  if (i < 0) {
    WarnOnce("state " + std::string(stateName), "state " + Log::Quote(stateName) + " does not exist");
    return;
  }
  const float length = bound_->states[static_cast<std::size_t>(i)].length();
  // Negative times become 0, but there is no upper limit: 2.25 on a clip of 2 seconds enters at
  // 4.5, a quarter into the third loop if it loops. The pose is not applied here but by the next
  // ApplyPose.
  Enter(i, std::max(0.0, static_cast<double>(normalizedTime) * length));
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  const AnimatorState* s = CurrentState();
  if (!s) return info;
  info.name = s->name;
  info.length = s->length();
  info.speed = s->speed;
  // The raw parameter value. StateRate clamps it, so a multiplier of -1 is reported as -1 while
  // playback stands still.
  info.speedMultiplier = s->speedParameter >= 0 ? values_[static_cast<std::size_t>(s->speedParameter)].f : 1.0f;
  info.normalizedTime = info.length > 0.0f ? static_cast<float>(time_ / info.length) : 0.0f;
  info.loop = s->loop;
  return info;
}

float Animator::GetCurrentClipLength() const {
  const AnimatorState* s = CurrentState();
  return s ? s->length() : 0.0f;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentClipInfo() const {
  const AnimatorState* s = CurrentState();
  if (!s || !s->clip) return {};
  return {AnimatorClipInfo{s->clip, 1.0f}};
}

// Clip seconds per second of dt. An infinite or NaN product becomes 0, because once added to time_
// it would stay there until the next Enter.
double Animator::StateRate() const {
  const AnimatorState& s = bound_->states[static_cast<std::size_t>(current_)];
  double rate = std::max(0.0f, speed) * static_cast<double>(s.speed);
  if (s.speedParameter >= 0) rate *= std::max(0.0f, values_[static_cast<std::size_t>(s.speedParameter)].f);
  return std::isfinite(rate) ? rate : 0.0;
}

// ---------------------------------------------------------------- update

void Animator::Advance(float dt) {
  if (!isActiveAndEnabled() || !EnsureBound()) return;
  if (!(dt > 0.0f)) dt = 0.0f;                // NaN too
  const AnimatorControllerPtr ctrl = bound_;  // kept alive through the callbacks, and with it its clips
  const AnimatorState& state = ctrl->states[static_cast<std::size_t>(current_)];
  const AnimationClip* clip = state.clip.get();
  const double t0 = time_;
  const double t1 = t0 + dt * StateRate();
  // Stored before any event fires, so callbacks read the time at the end of the step and a Play
  // from a callback is not overwritten afterwards.
  time_ = t1;
  const unsigned long long serial = serial_;
  // When an event ended the step, the transitions are skipped, since t0 and t1 belong to the state
  // that was left. The state now current is still posed, so a Play from an event shows in this
  // update.
  if (clip && t1 > t0 && !FireEvents(*clip, state.loop, t0, t1, serial)) {
    if (isActiveAndEnabled() && controller == bound_) ApplyPose(ctrl);
    return;
  }
  const double length = state.length();
  if (length > 0.0)
    EvaluateTransitions(t0 / length, t1 / length);
  else
    EvaluateTransitions(0.0, 0.0);
  ApplyPose(ctrl);
}

bool Animator::StepStillValid(unsigned long long serial) const {
  // The serial reveals any Enter since the step began; comparing the controllers reveals one
  // assigned but not yet bound.
  return serial_ == serial && controller == bound_ && isActiveAndEnabled();
}

bool Animator::FireEvents(const AnimationClip& clip, bool loop, double t0, double t1, unsigned long long serial) {
  // An event fires when playback reaches its time: in [t0, t1) shifted by the slack,
  // so that consecutive steps neither fire one twice nor skip one. The first step of
  // a state also takes the events at its starting time.
  const bool fresh = fresh_;
  // Cleared even for a clip without events. A step of zero length does not get here, so the events
  // at the starting time wait for the first step that moves.
  fresh_ = false;
  if (clip.events.empty()) return true;
  const double lo = fresh ? t0 - kSlack : t0 + kSlack;
  const double hi = t1 + kSlack;
  const double length = clip.length;
  if (!loop) {
    // Reaching the end takes the events at the end; holding the last pose, none.
    const bool reachesEnd = t1 >= length - kSlack;
    for (const auto& e : clip.events) {
      if (e.time < lo || (e.time >= hi && !reachesEnd)) continue;
      Dispatch(clip, e);
      if (!StepStillValid(serial)) return false;
    }
    return true;
  }
  // Loops are numbered from the start of the state. With a length of 2 and a step from 3.5 to 4.5,
  // loops 1 and 2 are visited: an event at 1.8 fires at 3.8 and one at 0.2 fires at 4.2, while its
  // 2.2 is already past.
  long long first = static_cast<long long>(std::floor(lo / length));
  const long long last = static_cast<long long>(std::floor(hi / length));
  first = std::max(first, last - kMaxLoopsPerStep);
  for (long long k = first; k <= last; ++k) {
    for (const auto& e : clip.events) {
      const double at = static_cast<double>(k) * length + e.time;
      if (at < lo || at >= hi) continue;
      Dispatch(clip, e);
      if (!StepStillValid(serial)) return false;
    }
  }
  return true;
}

// The binding and the receivers all get the event; handling by one does not stop the others.
// Whether the step may go on is checked only after all of them have run.
void Animator::Dispatch(const AnimationClip& clip, const AnimationEvent& e) {
  bool handled = false;
  if (auto it = eventBindings_.find(e.name); it != eventBindings_.end() && it->second) {
    const auto call = it->second;  // held: the call may rebind
    (*call)(e.arg);
    handled = true;
  }
  // A receiver may add or remove components.
  for (Component* c : ComponentSnapshot(gameObject()))
    if (auto* r = dynamic_cast<AnimationEventReceiver*>(c))
      if (r->OnAnimationEvent(e.name, e.arg)) handled = true;
  if (!handled)
    WarnOnce("event " + e.name,
             "animation event " + Log::Quote(e.name) + " of clip " + Log::Quote(clip.name) + " has no receiver");
}

// All conditions must hold, so a transition without any passes. If and IfNot read the b field; the
// other modes compare the int or float value with the threshold.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    const bool isInt = bound_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v.b; break;
      case AnimatorCondition::Mode::IfNot: ok = !v.b; break;
      case AnimatorCondition::Mode::Greater: ok = x > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = x < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = x == c.threshold; break;
      case AnimatorCondition::Mode::NotEquals: ok = x != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::EvaluateTransitions(double n0, double n1) {
  const AnimatorState& state = bound_->states[static_cast<std::size_t>(current_)];
  // The first match in list order wins, so the priority between transitions lies in the order of
  // this list.
  for (const auto& t : bound_->transitions) {
    if (t.from == AnimatorTransition::kAnyState) {
      if (!t.canTransitionToSelf && t.to == current_) continue;
    } else if (t.from != current_) {
      continue;
    }
    // A state of length 0 has no normalized time, so its exit time is ignored and the conditions
    // alone decide.
    if (t.hasExitTime && state.length() > 0.0f) {
      // With an exit at 0.75, a looping step from 0.7 to 0.8 takes the floor from -1 to 0 and
      // passes; a step from 0.8 to 0.9 does not, and the next chance is at 1.75. An exit of 1 or
      // more, or one in a state that does not loop, stays reached once passed.
      const double e = t.exitTime;
      bool reached;
      if (state.loop && e < 1.0) {
        // A looping state offers the exit once per loop, as playback passes it.
        reached = n1 > n0 && std::floor(n1 - e + kSlack) > std::floor(n0 - e + kSlack);
      } else {
        reached = n1 >= e - kSlack;
      }
      if (!reached) continue;
    }
    if (!ConditionsHold(t)) continue;
    // Triggers are consumed only when the transition is taken, so one that failed on another
    // condition leaves them set. Triggers it did not test stay set as well.
    for (const auto& c : t.conditions)
      if (bound_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
        values_[static_cast<std::size_t>(c.parameter)].b = false;
    Enter(t.to, 0.0);
    // One switch per update: a transition leaving the new state has to wait for the next Advance.
    return;
  }
}

void Animator::ResolvePoseTracks(const AnimationClipPtr& clip) {
  poseClip_ = clip;
  // Records which edit count the raw binding pointers in poseTracks_ belong to; they may be used
  // only while the two counts are equal.
  poseEdits_ = floatBindingEdits_;
  poseTracks_.clear();
  for (const auto& [property, keys] : clip->floats) {
    auto it = floatBindings_.find(property);
    poseTracks_.push_back({&keys, it == floatBindings_.end() ? nullptr : it->second.get()});
  }
}

void Animator::ApplyPose(const AnimatorControllerPtr& held) {
  // The controller keeps its clips alive through the calls: the caller's share, or one
  // taken here when the animator was rebound since.
  AnimatorControllerPtr own;
  if (bound_ != held) own = bound_;
  const AnimatorController* ctrl = bound_.get();
  if (!ctrl) return;
  const AnimationClipPtr& clipRef = ctrl->states[static_cast<std::size_t>(current_)].clip;
  const AnimationClip* clip = clipRef.get();
  if (!clip) return;
  const float t = clip->SampleTime(time_);
  if (spriteBinding_) {
    // A frame equal to the last one sent is not sent again, even across a state change.
    // ResetRuntime and BindSprite clear frameSent_ to force one.
    if (const std::string* frame = clip->FrameAt(t); frame && (!frameSent_ || *frame != lastFrame_)) {
      lastFrame_ = *frame;
      frameSent_ = true;
      const auto apply = spriteBinding_;  // held: the call may rebind
      (*apply)(lastFrame_);
    }
  }
  if (clip->floats.empty()) return;
  // The tracks' bindings are looked up once per clip and binding change, not per frame;
  // a call that rebinds has the rest of the tracks looked up again.
  if (poseClip_.get() != clip || poseEdits_ != floatBindingEdits_) ResolvePoseTracks(clipRef);
  struct Applying {
    Animator& a;
    // Counted rather than flagged, as a binding may lead to a nested pose; the retired functions
    // are freed only when the outermost one ends, since one of them may still be running.
    explicit Applying(Animator& animator) : a(animator) { ++a.applyingPose_; }
    ~Applying() {
      if (--a.applyingPose_ == 0) a.retiredFloats_.clear();
    }
  } applying(*this);
  for (std::size_t i = 0; i < poseTracks_.size(); ++i) {
    // Copied, because the call may cause poseTracks_ to be rebuilt.
    const PoseTrack track = poseTracks_[i];
    if (!track.apply) continue;
    (*track.apply)(AnimationClip::ValueAt(*track.keys, t));
    // The index stays right after a rebuild: there is one entry per float track, bound or not, in
    // the clip's map order.
    if (poseClip_.get() != clip || poseEdits_ != floatBindingEdits_) ResolvePoseTracks(clipRef);
  }
}

// ---------------------------------------------------------------- bindings

void Animator::BindSprite(std::function<void(const std::string&)> apply) {
  spriteBinding_ = apply ? std::make_shared<const SpriteBinding>(std::move(apply)) : nullptr;
  frameSent_ = false;
}

void Animator::BindFloat(const std::string& property, std::function<void(float)> apply) {
  // Has to accompany every change to floatBindings_, as poseTracks_ keeps raw pointers to the
  // functions and ApplyPose looks them up again only when the count differs.
  ++floatBindingEdits_;
  auto it = floatBindings_.find(property);
  // The function being replaced may be the one making this call, so it is kept until the pose is
  // done instead of being destroyed while it runs.
  if (it != floatBindings_.end() && applyingPose_ > 0) retiredFloats_.push_back(std::move(it->second));
  if (!apply) {
    if (it != floatBindings_.end()) floatBindings_.erase(it);
  } else if (it != floatBindings_.end()) {
    it->second = std::make_unique<FloatBinding>(std::move(apply));
  } else {
    floatBindings_.emplace(property, std::make_unique<FloatBinding>(std::move(apply)));
  }
}

void Animator::BindEvent(const std::string& name, std::function<void(const AnimationEventArg&)> call) {
  if (call)
    eventBindings_[name] = std::make_shared<const EventBinding>(std::move(call));
  else
    eventBindings_.erase(name);
}

}  // namespace engine
