/*
 * Turns JSON, from a file, a string or an already parsed value, into a finished
 * AnimatorController, or logs one error and returns nullptr. LoadFromFile reads the text,
 * FromJsonText parses it, and FromJson runs Parse, the one place where the object is built. Parse
 * works in dependency order: parameters, clips, states, the default state, then transitions,
 * because later sections name earlier ones and are resolved on the spot to indices or shared clip
 * pointers. The helpers report a problem by throwing through Fail, so they need no error returns,
 * and a half-built controller is dropped as the exception unwinds.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Thrown inside the loader only; FromJson turns it into one error line.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `where` is the path to the bad element and becomes a prefix; an empty one, used at the root,
// leaves the message bare. Being [[noreturn]], it lets callers dereference a pointer right after a
// failed check without an else.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw LoadError(where.empty() ? what : where + ": " + what);
}

void RequireObject(const json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
}

// Typos in hand-written data fail loudly; keys starting with '_' are comments.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
  // The value must already have passed RequireObject, since it.key() throws for elements of an
  // array.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    // `key` is a std::string, so this compares text, not pointers.
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      Fail(where, "unknown key " + Log::Quote(key));
  }
}

// The pointer points into `j` and is good only while that JSON lives unchanged. A key written with
// the value null is still found, so it goes on to the caller's type check and fails there instead
// of counting as absent.
const json* Find(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::string RequireString(const json& j, const char* key, const std::string& where) {
  const json* v = Find(j, key);
  if (!v) Fail(where, std::string("missing ") + Log::Quote(key));
  // The type test has to come first: get_ref throws a json exception on a value that is not a
  // string, and the message would lose its `where`.
  if (!v->is_string() || v->get_ref<const std::string&>().empty())
    Fail(where, Log::Quote(key) + " must be a non-empty string");
  return v->get<std::string>();
}

// Accepts integers as well as fractions. JSON text cannot spell NaN or infinity, but FromJson also
// takes values built in memory, which can hold them; a NaN let through would slip past every range
// check below, as its comparisons are false.
float Number(const json& v, const std::string& what, const std::string& where) {
  if (!v.is_number()) Fail(where, what + " must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(where, what + " must be finite");
  return static_cast<float>(d);
}

float OptNumber(const json& j, const char* key, float fallback, const std::string& where) {
  const json* v = Find(j, key);
  return v ? Number(*v, Log::Quote(key), where) : fallback;
}

// Judged by how the number is stored, not its value: 2 passes, 2.0 is a floating-point number and
// fails. The value is read as long long so the range test comes before the narrowing; 3000000000
// is refused, not wrapped.
int Integer(const json& v, const std::string& what, const std::string& where) {
  if (!v.is_number_integer()) Fail(where, what + " must be an integer");
  const auto i = v.get<long long>();
  if (i < INT32_MIN || i > INT32_MAX) Fail(where, what + " is out of range");
  return static_cast<int>(i);
}

bool OptBool(const json& j, const char* key, bool fallback, const std::string& where) {
  const json* v = Find(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(where, Log::Quote(key) + " must be true or false");
  return v->get<bool>();
}

// Returns a reference to spare a copy of the array, so the absent case needs an object that
// outlives the call: the static empty array. Callers then loop zero times without a special case.
const json& OptArray(const json& j, const char* key, const std::string& where) {
  static const json kEmpty = json::array();
  const json* v = Find(j, key);
  if (!v) return kEmpty;
  if (!v->is_array()) Fail(where, Log::Quote(key) + " must be an array");
  return *v;
}

// Both ends are allowed: in a clip of length 2, keys at 0 and 2 pass and 2.5 fails. `length` must
// be parsed and checked before any key is.
float KeyTime(const json& k, float length, const std::string& where) {
  const json* t = Find(k, "t");
  if (!t) Fail(where, "missing \"t\"");
  const float time = Number(*t, "\"t\"", where);
  if (time < 0.0f || time > length)
    Fail(where, "time " + std::to_string(time) + " is outside the clip (0 to " + std::to_string(length) + ")");
  return time;
}

// Errors carry the list position (`at`) until the name is known, then the name (`where`), which is
// easier to find in the data. ParseClip and the state loop do the same.
AnimatorParameter ParseParameter(const json& j, const std::string& at) {
  RequireObject(j, at);
  CheckKeys(j, {"name", "type", "default"}, at);
  AnimatorParameter p;
  p.name = RequireString(j, "name", at);
  const std::string where = "parameter " + Log::Quote(p.name);
  const std::string type = RequireString(j, "type", where);
  const json* def = Find(j, "default");
  if (type == "trigger") {
    p.type = AnimatorParameterType::Trigger;
    // Refused even when the value is false: the presence of the key is the error.
    if (def) Fail(where, "a trigger has no default");
  } else if (type == "bool") {
    p.type = AnimatorParameterType::Bool;
    if (def) {
      if (!def->is_boolean()) Fail(where, "\"default\" must be true or false");
      p.defaultBool = def->get<bool>();
    }
  } else if (type == "float") {
    p.type = AnimatorParameterType::Float;
    if (def) p.defaultFloat = Number(*def, "\"default\"", where);
  } else if (type == "int") {
    p.type = AnimatorParameterType::Int;
    if (def) p.defaultInt = Integer(*def, "\"default\"", where);
  } else {
    Fail(where, "unknown type " + Log::Quote(type) + " (trigger, bool, float or int)");
  }
  return p;
}

// The length is read before sprites, tracks and events, because KeyTime checks each of their times
// against it. Keys may be written in any order; the three kinds of list are sorted by time before
// the clip is returned.
std::shared_ptr<AnimationClip> ParseClip(const json& j, const std::string& at) {
  RequireObject(j, at);
  CheckKeys(j, {"name", "length", "loop", "sprite", "tracks", "events"}, at);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = RequireString(j, "name", at);
  const std::string where = "clip " + Log::Quote(clip->name);
  const json* len = Find(j, "length");
  if (!len) Fail(where, "missing \"length\"");
  clip->length = Number(*len, "\"length\"", where);
  if (clip->length <= 0.0f) Fail(where, "\"length\" must be greater than 0");
  clip->loop = OptBool(j, "loop", false, where);

  const json& sprite = OptArray(j, "sprite", where);
  for (std::size_t i = 0; i < sprite.size(); ++i) {
    const std::string kw = where + " sprite key " + std::to_string(i);
    RequireObject(sprite[i], kw);
    CheckKeys(sprite[i], {"t", "frame"}, kw);
    clip->sprite.push_back({KeyTime(sprite[i], clip->length, kw), RequireString(sprite[i], "frame", kw)});
  }
  // A stable sort keeps keys with equal times in the order they were written, so the result does
  // not vary between standard libraries. The tracks and events below rely on the same.
  std::stable_sort(clip->sprite.begin(), clip->sprite.end(),
                   [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });

  // The keys of this object are property names chosen by the data, so CheckKeys is not run on it:
  // a name starting with '_' is a real track here, not a comment.
  if (const json* tracks = Find(j, "tracks")) {
    if (!tracks->is_object()) Fail(where, "\"tracks\" must be an object of property name to keys");
    for (auto it = tracks->begin(); it != tracks->end(); ++it) {
      const std::string tw = where + " track " + Log::Quote(it.key());
      if (it.key().empty()) Fail(where, "a track needs a property name");
      if (!it->is_array() || it->empty()) Fail(tw, "expected a non-empty array of keys");
      // Indexing creates the track's entry, and the reference lets the loop fill it in place
      // before the sort.
      auto& keys = clip->floats[it.key()];
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& k = (*it)[i];
        const std::string kw = tw + " key " + std::to_string(i);
        RequireObject(k, kw);
        CheckKeys(k, {"t", "v"}, kw);
        const json* v = Find(k, "v");
        if (!v) Fail(kw, "missing \"v\"");
        keys.push_back({KeyTime(k, clip->length, kw), Number(*v, "\"v\"", kw)});
      }
      std::stable_sort(keys.begin(), keys.end(), [](const FloatKey& a, const FloatKey& b) { return a.time < b.time; });
    }
  }

  const json& events = OptArray(j, "events", where);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string ew = where + " event " + std::to_string(i);
    RequireObject(events[i], ew);
    CheckKeys(events[i], {"t", "name", "string", "float", "int"}, ew);
    AnimationEvent e;
    e.time = KeyTime(events[i], clip->length, ew);
    e.name = RequireString(events[i], "name", ew);
    // Unlike the event's name, this argument may be an empty string, hence no RequireString.
    if (const json* s = Find(events[i], "string")) {
      if (!s->is_string()) Fail(ew, "\"string\" must be a string");
      e.arg.stringParameter = s->get<std::string>();
    }
    e.arg.floatParameter = OptNumber(events[i], "float", 0.0f, ew);
    if (const json* n = Find(events[i], "int")) e.arg.intParameter = Integer(*n, "\"int\"", ew);
    clip->events.push_back(std::move(e));
  }
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

// Needs `c.parameters` complete, since the condition stores an index into it. The parameter's type
// decides which comparison keys are legal and which mode they become.
AnimatorCondition ParseCondition(const AnimatorController& c, const json& j, const std::string& at) {
  RequireObject(j, at);
  CheckKeys(j, {"param", "is", "greater", "less", "equals", "notEquals"}, at);
  AnimatorCondition cond;
  const std::string name = RequireString(j, "param", at);
  cond.parameter = c.FindParameter(name);
  if (cond.parameter < 0) Fail(at, "unknown parameter " + Log::Quote(name));
  const AnimatorParameter& p = c.parameters[static_cast<std::size_t>(cond.parameter)];

  int ops = 0;
  // Counts how many comparison keys are present. With "greater" and "less" together ops is 2 and
  // the load fails; a range takes two conditions in the list.
  for (const char* k : {"is", "greater", "less", "equals", "notEquals"}) ops += Find(j, k) ? 1 : 0;
  if (ops > 1) Fail(at, "a condition tests one thing (is, greater, less, equals or notEquals)");

  switch (p.type) {
    case AnimatorParameterType::Trigger:
      if (ops) Fail(at, "trigger " + Log::Quote(name) + " takes no comparison");
      cond.mode = AnimatorCondition::Mode::If;
      break;
    case AnimatorParameterType::Bool:
      // With no comparison at all the condition means "is true"; "is": false gives IfNot. As ops
      // is at most 1 here, a missing "is" means the one key present is of the wrong kind.
      if (ops && !Find(j, "is")) Fail(at, "bool " + Log::Quote(name) + " is tested with \"is\"");
      cond.mode = OptBool(j, "is", true, at) ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot;
      break;
    case AnimatorParameterType::Float:
      if (const json* v = Find(j, "greater")) {
        cond.mode = AnimatorCondition::Mode::Greater;
        cond.threshold = Number(*v, "\"greater\"", at);
      } else if (const json* w = Find(j, "less")) {
        cond.mode = AnimatorCondition::Mode::Less;
        cond.threshold = Number(*w, "\"less\"", at);
      } else {
        // Reached with no comparison and also with "is", "equals" or "notEquals", which floats do
        // not support.
        Fail(at, "float " + Log::Quote(name) + " is tested with \"greater\" or \"less\"");
      }
      break;
    case AnimatorParameterType::Int: {
      struct Op {
        const char* key;
        AnimatorCondition::Mode mode;
      };
      const Op table[] = {{"greater", AnimatorCondition::Mode::Greater},
                          {"less", AnimatorCondition::Mode::Less},
                          {"equals", AnimatorCondition::Mode::Equals},
                          {"notEquals", AnimatorCondition::Mode::NotEquals}};
      bool found = false;
      // At most one row can match, as more than one comparison was refused above. A lone "is"
      // matches none and leaves `found` false.
      for (const Op& op : table)
        if (const json* v = Find(j, op.key)) {
          cond.mode = op.mode;
          cond.threshold = static_cast<float>(Integer(*v, Log::Quote(op.key), at));
          found = true;
        }
      if (!found)
        Fail(at, "int " + Log::Quote(name) + " is tested with \"greater\", \"less\", \"equals\" or \"notEquals\"");
      break;
    }
  }
  return cond;
}

// The lookup's -1 must not escape: it equals AnimatorTransition::kAnyState, so a misspelt "from"
// would turn into a transition from any state.
int StateIndex(const AnimatorController& c, const std::string& name, const std::string& where) {
  const int i = c.FindState(name);
  if (i < 0) Fail(where, "unknown state " + Log::Quote(name));
  return i;
}

std::shared_ptr<AnimatorController> Parse(const json& root, std::string_view source) {
  RequireObject(root, "");
  CheckKeys(root, {"name", "parameters", "clips", "states", "defaultState", "transitions"}, "");
  auto c = std::make_shared<AnimatorController>();
  if (const json* n = Find(root, "name")) {
    if (!n->is_string()) Fail("", "\"name\" must be a string");
    c->name = n->get<std::string>();
  }

  const json& params = OptArray(root, "parameters", "");
  for (std::size_t i = 0; i < params.size(); ++i) {
    AnimatorParameter p = ParseParameter(params[i], "parameter " + std::to_string(i));
    // Lookups return the first match, so a second entry with the same name could never be reached.
    // The test runs before the push, or the entry would find itself.
    if (c->FindParameter(p.name) >= 0) Fail("", "parameter " + Log::Quote(p.name) + " is declared twice");
    c->parameters.push_back(std::move(p));
  }

  const json& clips = OptArray(root, "clips", "");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    auto clip = ParseClip(clips[i], "clip " + std::to_string(i));
    if (c->FindClip(clip->name)) Fail("", "clip " + Log::Quote(clip->name) + " is declared twice");
    c->clips.push_back(std::move(clip));
  }

  const json& states = OptArray(root, "states", "");
  // An empty list would leave defaultState 0 pointing at nothing.
  if (states.empty()) Fail("", "\"states\" must list at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const json& j = states[i];
    const std::string at = "state " + std::to_string(i);
    RequireObject(j, at);
    CheckKeys(j, {"name", "clip", "speed", "speedParameter", "loop"}, at);
    AnimatorState s;
    s.name = RequireString(j, "name", at);
    const std::string where = "state " + Log::Quote(s.name);
    // Transitions compare "from" with this name before looking up states, so a state called that
    // could not be named as a source.
    if (s.name == AnimatorController::kAnyStateName) Fail(where, "the name is reserved for Any State transitions");
    if (c->FindState(s.name) >= 0) Fail("", "state " + Log::Quote(s.name) + " is declared twice");
    if (Find(j, "clip")) {
      const std::string clipName = RequireString(j, "clip", where);
      // The state shares ownership of the clip with `c->clips`; several states may use one clip.
      s.clip = c->FindClip(clipName);
      if (!s.clip) Fail(where, "unknown clip " + Log::Quote(clipName));
    }
    s.speed = OptNumber(j, "speed", 1.0f, where);
    // Zero is allowed.
    if (s.speed < 0.0f) Fail(where, "\"speed\" must not be negative");
    if (Find(j, "speedParameter")) {
      const std::string pn = RequireString(j, "speedParameter", where);
      s.speedParameter = c->FindParameter(pn);
      if (s.speedParameter < 0) Fail(where, "unknown parameter " + Log::Quote(pn));
      if (c->parameters[static_cast<std::size_t>(s.speedParameter)].type != AnimatorParameterType::Float)
        Fail(where, "speed parameter " + Log::Quote(pn) + " must be a float");
    }
    // Must follow the clip lookup, whose setting is the fallback: a looping clip gives a looping
    // state unless "loop": false is written. A state without a clip falls back to false.
    s.loop = OptBool(j, "loop", s.clip && s.clip->loop, where);
    c->states.push_back(std::move(s));
  }

  c->defaultState = 0;
  if (Find(root, "defaultState"))
    c->defaultState = StateIndex(*c, RequireString(root, "defaultState", ""), "\"defaultState\"");

  const json& transitions = OptArray(root, "transitions", "");
  // Kept apart while reading so the Any State group can be put first at the end.
  std::vector<AnimatorTransition> fromAny, fromStates;
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const json& j = transitions[i];
    std::string where = "transition " + std::to_string(i);
    RequireObject(j, where);
    CheckKeys(j, {"from", "to", "conditions", "exitTime", "hasExitTime", "duration", "canTransitionToSelf"}, where);
    const std::string from = RequireString(j, "from", where);
    const std::string to = RequireString(j, "to", where);
    where += " (" + from + " -> " + to + ")";
    AnimatorTransition t;
    t.from = from == AnimatorController::kAnyStateName ? AnimatorTransition::kAnyState : StateIndex(*c, from, where);
    // "Any State" fails here as a target, since no state can bear that name.
    t.to = StateIndex(*c, to, where);
    const json& conds = OptArray(j, "conditions", where);
    for (std::size_t k = 0; k < conds.size(); ++k)
      t.conditions.push_back(ParseCondition(*c, conds[k], where + " condition " + std::to_string(k)));
    // Writing "exitTime" is enough to switch it on: 0.8 alone gives true and 0.8. "hasExitTime":
    // true alone uses 1.0, and an explicit false wins even when a time is given.
    t.hasExitTime = OptBool(j, "hasExitTime", Find(j, "exitTime") != nullptr, where);
    t.exitTime = OptNumber(j, "exitTime", 1.0f, where);
    if (t.exitTime < 0.0f) Fail(where, "\"exitTime\" must not be negative");
    if (!t.hasExitTime && t.conditions.empty())
      Fail(where, "needs a condition or an exit time (it would fire on every update)");
    // The value is still parsed, so a duration that is not a number fails the load, while a
    // nonzero one only warns.
    if (OptNumber(j, "duration", 0.0f, where) != 0.0f)
      Log::Warning("Animator controller " + std::string(source) + ": " + where +
                   ": transitions snap; \"duration\" is ignored");
    // The key's presence is what counts: on a transition from a named state even false is an
    // error.
    if (Find(j, "canTransitionToSelf")) {
      if (t.from != AnimatorTransition::kAnyState)
        Fail(where, "\"canTransitionToSelf\" applies to Any State transitions only");
      t.canTransitionToSelf = OptBool(j, "canTransitionToSelf", true, where);
    }
    (t.from == AnimatorTransition::kAnyState ? fromAny : fromStates).push_back(std::move(t));
  }
  // Order within each group is kept. Written as A to B, Any to C, B to A, Any to D, the list
  // becomes Any to C, Any to D, A to B, B to A.
  c->transitions = std::move(fromAny);
  c->transitions.insert(c->transitions.end(), fromStates.begin(), fromStates.end());
  return c;
}

}  // namespace

// The boundary for loader errors: LoadError and the JSON library's own exceptions become one log
// line and nullptr, so callers test the pointer. Other exceptions, such as std::bad_alloc, pass
// through. A missing or empty name is replaced by `source`.
AnimatorControllerPtr AnimatorController::FromJson(const json& data, std::string_view source) {
  try {
    auto c = Parse(data, source);
    if (c->name.empty()) c->name = std::string(source);
    return c;
  } catch (const LoadError& e) {
    Log::Error("Animator controller " + std::string(source) + ": " + e.what());
  } catch (const json::exception& e) {
    Log::Error("Animator controller " + std::string(source) + ": " + e.what());
  }
  return nullptr;
}

AnimatorControllerPtr AnimatorController::FromJsonText(std::string_view text, std::string_view source) {
  // Checked on the raw text, before a JSON tree is built from it.
  if (!JsonNestsWithin(text)) {
    Log::Error("Animator controller " + std::string(source) + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
               " levels");
    return nullptr;
  }
  // With exceptions off, a syntax error comes back as a discarded value, which must be tested
  // before use.
  json data = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (data.is_discarded()) {
    Log::Error("Animator controller " + std::string(source) + ": not valid JSON");
    return nullptr;
  }
  return FromJson(data, source);
}

// Opened in binary so the bytes reach the parser without newline translation. An empty file also
// ends in nullptr, as empty text is not valid JSON.
AnimatorControllerPtr AnimatorController::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Animator controller " + path + ": cannot open the file");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromJsonText(text.str(), path);
}

// An exact, case-sensitive linear search. Test for -1 before casting the result to an unsigned
// index, as the loader does.
int AnimatorController::FindParameter(std::string_view paramName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == paramName) return static_cast<int>(i);
  return -1;
}

// Transitions and defaultState hold these positions, so reordering or removing states after
// loading would make them point at the wrong ones.
int AnimatorController::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Returns a shared pointer, so the clip stays alive for the caller even if the controller goes
// away.
AnimationClipPtr AnimatorController::FindClip(std::string_view clipName) const {
  for (const auto& clip : clips)
    if (clip->name == clipName) return clip;
  return nullptr;
}

}  // namespace engine
