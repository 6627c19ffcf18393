/*
 * Owns the scene objects and drives them through each frame. Frame runs the systems' begin, fixed
 * steps, Start, Update, routines, LateUpdate, animation and rendering, and only then carries out
 * queued destruction and a requested scene load. Component passes walk ticking_, a list of objects
 * sorted by id that hooks may change during the walk. Destroy and LoadScene only record a request,
 * while DestroyNow and LoadSceneNow act at once.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() {
  // The first engine alive becomes the one Get returns; a second one does not replace it, and the
  // destructor clears the pointer only if it is its own.
  if (!g_engine) g_engine = this;
  Time::Reset();
}

Engine::~Engine() {
  // Systems may already be gone (they are often declared after the engine); they are
  // not told about the teardown.
  systems_.clear();
  // Everything goes, persistent objects included, with the usual hooks.
  std::vector<SceneObject*> roots;
  // Roots are gathered first because DestroyNow erases from objects_. Each call takes its whole
  // subtree along.
  for (auto& o : objects_)
    if (!o->parent()) roots.push_back(o.get());
  for (auto* r : roots) DestroyNow(r);
  objects_.clear();
  prototypes_.clear();
  routines_.clear();
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_shared<SceneObject>(std::move(name), nextId_++);
  SceneObject* raw = obj.get();
  // A child made under a prototype is stored with the prototypes: it gets no scene and never
  // enters the ticking list, so its components receive no frame calls.
  if (parent && parent->isPrototype()) {
    prototypes_.push_back(std::move(obj));
  } else {
    objects_.push_back(std::move(obj));
    raw->scene_ = this;
    NoteTicking(raw);
  }
  if (parent) raw->SetParent(parent, false);
  return raw;
}

namespace {
bool IdBefore(const SceneObject* o, uint64_t id) { return o->id() < id; }
}  // namespace

// Keeps ticking_ sorted by id, which the binary searches and the pass in ForEachLiveComponent rely
// on. Ids only grow, so a new object goes at the end; an older one returning to the list is
// inserted in its place. Every change bumps tickingEdits_, which tells a running pass that its
// index may be stale.
void Engine::NoteTicking(SceneObject* obj) {
  obj->ticking_ = true;
  ++tickingEdits_;
  if (ticking_.empty() || ticking_.back()->id() < obj->id()) {
    ticking_.push_back(obj);  // the usual case: a new object
    return;
  }
  ticking_.insert(std::lower_bound(ticking_.begin(), ticking_.end(), obj->id(), IdBefore), obj);
}

void Engine::DropTicking(SceneObject* obj) {
  if (!obj->ticking_) return;
  obj->ticking_ = false;
  ++tickingEdits_;
  auto it = std::lower_bound(ticking_.begin(), ticking_.end(), obj->id(), IdBefore);
  if (it != ticking_.end() && *it == obj) ticking_.erase(it);
}

void Engine::PruneTicking() {
  // Passes only raise pruneDue_ when they meet an idle object; the removal waits until the end of
  // the frame. Clearing ticking_ on the object records that it is off the list.
  if (!pruneDue_) return;
  pruneDue_ = false;
  const auto idle = [](SceneObject* o) {
    if (o->activeInHierarchy() && o->Ticks() != 0) return false;
    o->ticking_ = false;
    return true;
  };
  if (std::erase_if(ticking_, idle) != 0) ++tickingEdits_;
}

SceneObject* Engine::CreatePrototype(const std::string& name) {
  auto obj = std::make_shared<SceneObject>(name, nextId_++);
  obj->prototype_ = true;
  obj->RefreshActiveInHierarchy();
  SceneObject* raw = obj.get();
  prototypes_.push_back(std::move(obj));
  return raw;
}

void Engine::Destroy(SceneObject* obj) {
  // The destroying_ flag keeps an object from being queued twice and hides it from the Find
  // functions right away, though it lives on until ProcessDestroyQueue.
  if (!obj || obj->destroying_) return;
  if (obj->isPrototype()) return;
  obj->destroying_ = true;
  destroyQueue_.push_back(obj->ref());
}

void Engine::Destroy(SceneObject* obj, float seconds) {
  if (!obj) return;
  // A delay of zero or less goes straight to the ordinary queue.
  if (seconds <= 0.0f) return Destroy(obj);
  delayed_.push_back({Time::time() + seconds, obj->ref()});
}

void Engine::Destroy(Component* component) {
  // The same component may be queued twice before the queue is processed; the second entry is
  // skipped there by its destroyed_ flag.
  if (!component || component->destroyed_) return;
  componentDestroyQueue_.push_back(component->ref());
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
  // The mark goes on the root because LoadSceneNow checks only roots, so the whole tree is kept.
  if (obj) obj->root()->persistent_ = true;
}

SceneObject* Engine::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name == name && o->activeInHierarchy() && !o->destroying_) return o.get();
  return nullptr;
}

void Engine::Tag(SceneObject* obj) {
  if (obj->tag_ == SceneObject::kUntagged) return;
  auto it = tagged_.find(obj->tag_);
  if (it == tagged_.end()) it = tagged_.emplace(obj->tag_, std::vector<SceneObject*>{}).first;
  auto& list = it->second;
  // Sorted by id, so tag searches give objects in creation order, whichever order they were tagged
  // in.
  list.insert(std::lower_bound(list.begin(), list.end(), obj->id(), IdBefore), obj);
}

void Engine::Untag(SceneObject* obj) {
  // Looks the list up by the object's current tag, so it has to run before tag_ changes.
  auto it = tagged_.find(obj->tag_);
  if (it == tagged_.end()) return;
  auto& list = it->second;
  auto at = std::lower_bound(list.begin(), list.end(), obj->id(), IdBefore);
  if (at != list.end() && *at == obj) list.erase(at);
}

// Null means that no list is kept for this tag and the caller must walk all objects; an empty list
// means that nothing carries the tag.
const std::vector<SceneObject*>* Engine::Tagged(std::string_view tag) const {
  static const std::vector<SceneObject*> kNone;
  if (tag == SceneObject::kUntagged) return nullptr;  // most objects: walked instead
  auto it = tagged_.find(tag);
  return it == tagged_.end() ? &kNone : &it->second;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  const auto found = [](const SceneObject* o) { return o->activeInHierarchy() && !o->destroying_; };
  if (const auto* list = Tagged(tag)) {
    for (SceneObject* o : *list)
      if (found(o)) return o;
    return nullptr;
  }
  for (auto& o : objects_)
    if (o->tag() == tag && found(o.get())) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  const auto found = [](const SceneObject* o) { return o->activeInHierarchy() && !o->destroying_; };
  std::vector<SceneObject*> out;
  if (const auto* list = Tagged(tag)) {
    out.reserve(list->size());
    for (SceneObject* o : *list)
      if (found(o)) out.push_back(o);
    return out;
  }
  for (auto& o : objects_)
    if (o->tag() == tag && found(o.get())) out.push_back(o.get());
  return out;
}

void Engine::QueueAwake(Component* c) { pendingAwake_.push_back(c->ref()); }

void Engine::FlushAwake() {
  // Awake and OnEnable may queue further components, so the batch is moved out first and the loop
  // repeats until nothing is pending. An entry whose object is inactive is dropped from the queue.
  while (!pendingAwake_.empty()) {
    auto list = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& r : list) {
      Component* c = r.get();
      if (!c || c->destroyed_ || c->awoken_ || !c->owner_->activeInHierarchy()) continue;
      c->awoken_ = true;
      c->Awake();
      // Everything is checked again because Awake itself may have disabled the component,
      // deactivated the object or destroyed either.
      if (c->enabled_ && !c->onEnableCalled_ && c->owner_->activeInHierarchy() && !c->destroyed_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
      }
    }
  }
}

void Engine::DestroyNow(SceneObject* obj) {
  // Collect the subtree, parents first.
  std::vector<std::shared_ptr<SceneObject>> subtree;
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o->shared_from_this());
    // Children are pushed in reverse so that they are popped in their own order: for children A
    // and B, B is pushed first and A is visited first.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  // The whole subtree is disabled before any OnDestroy runs. The loops use an index and hold a
  // shared pointer because hooks may change the component list.
  for (auto& o : subtree) {
    o->destroying_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      auto c = o->components_[i];
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      c->StopAllRoutines();
    }
  }
  for (auto& o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      auto c = o->components_[i];
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
      // Stops routines that hooks started since the first stop. With destroyed_ set, no new one
      // can start.
      c->StopAllRoutines();
    }
  // Systems are told while the subtree still has its scene, parents and children; the links are
  // cut below.
  for (auto* s : systems_)
    for (auto& o : subtree) s->OnObjectDestroyed(*o);
  for (auto& o : subtree) {
    DropTicking(o.get());
    Untag(o.get());
    o->scene_ = nullptr;
  }
  if (obj->parent_) std::erase(obj->parent_->children_, obj);
  obj->parent_ = nullptr;
  SceneObject::NoteHierarchyChanged();
  for (auto& o : subtree) {
    o->children_.clear();
    o->parent_ = nullptr;
  }
  for (auto& o : subtree) o->RefreshActiveInHierarchy();
  auto gone = [&](const std::shared_ptr<SceneObject>& o) {
    return std::find(subtree.begin(), subtree.end(), o) != subtree.end();
  };
  std::erase_if(objects_, gone);
  // Components go with the last reference to their object (the subtree list here).
}

void Engine::ProcessDestroyQueue() {
  double now = Time::time();
  // Entries whose object is already gone are dropped. Those that are due move to destroyQueue_ and
  // are handled further down in this same call; the small margin absorbs rounding in the clock.
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (!it->obj) {
      it = delayed_.erase(it);
    } else if (now + 1e-6 >= it->at) {
      Destroy(it->obj.get());
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // Hooks may queue more components, so this repeats until the queue stays empty. Components
  // queued later, by the object loop below, wait for the next call.
  while (!componentDestroyQueue_.empty()) {
    auto list = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : list) {
      Component* c = r.get();
      if (!c || c->destroyed_) continue;
      // Keeps the component alive past its removal from the owner's list, which may hold the last
      // other reference.
      auto keep = c->shared_from_this();
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      c->StopAllRoutines();
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      std::erase(c->owner_->components_, keep);
      SceneObject::NoteHierarchyChanged();
      c->owner_->TicksChanged();
    }
  }
  // An OnDestroy that destroys another object adds it to the queue, and it goes in a further round
  // of this loop.
  while (!destroyQueue_.empty()) {
    auto list = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : list)
      if (auto* o = r.get()) DestroyNow(o);
  }
}

// ---------------------------------------------------------------- templates

SceneObject* Engine::Instantiate(const Template& tmpl, const glm::vec3& position, SceneObject* parent) {
  BuildScope scope(*this);
  SceneObject* obj = CreateObject(tmpl.name() + "(Clone)", parent);
  tmpl.Build(*obj);
  // Set after Build, so this position wins over one given by the template.
  obj->transform.SetPosition(position);
  return obj;
}

void Engine::RegisterTemplate(const std::string& path, std::shared_ptr<Template> tmpl) {
  templates_[path] = std::move(tmpl);
}

const Template* Engine::FindTemplate(const std::string& path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : it->second.get();
}

void Engine::BuildPrototypes() {
  for (auto& [path, tmpl] : templates_)
    if (tmpl) tmpl->prototype();
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, std::function<void()> build) { scenes_[name] = std::move(build); }
bool Engine::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : scenes_) out.push_back(k);
  return out;
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  // Only the name is kept, so the last of several requests in a frame wins. Frame performs the
  // load after the destroy queue.
  pendingScene_ = name;
}

bool Engine::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  // Gathered first, since DestroyNow edits objects_. Non-persistent roots go with all their
  // children.
  std::vector<SceneObject*> doomed;
  for (auto& o : objects_)
    if (!o->parent() && !o->persistent_) doomed.push_back(o.get());
  for (auto* o : doomed) DestroyNow(o);
  // Pending delays do not carry over into the new scene.
  delayed_.clear();
  activeScene_ = name;
  Trace::Emit("scene", {{"name", name}});
  {
    BuildScope scope(*this);
    it->second();
  }
  for (auto* s : systems_) s->OnSceneLoaded(name);
  return true;
}

// ---------------------------------------------------------------- frame

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn, unsigned char pass) {
  // With a nonzero pass, an object is visited only if Ticks() has that bit. An inactive object, or
  // one with no bits at all, asks for a prune instead.
  const auto visit = [&](SceneObject* o) {
    if (!o->activeInHierarchy()) {
      if (pass) pruneDue_ = true;
      return;
    }
    if (pass) {
      const unsigned char ticks = o->Ticks();
      if (!(ticks & pass)) {
        if (!ticks) pruneDue_ = true;
        return;
      }
    }
    // Indexed and measured anew each round, as a hook may add components. If a hook deactivates
    // the object, its remaining components are left out.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabled_ && c->awoken_ && !c->destroyed_ && c->onEnableCalled_) fn(c);
      if (!o->activeInHierarchy()) break;
    }
  };
  if (pass) {
    // Objects made during the pass wait for the next frame; an object put back on the
    // list during the pass is visited if its turn has not passed yet, as a walk of
    // every object would.
    const uint64_t madeBefore = nextId_;
    uint64_t after = 0;
    size_t k = 0;
    unsigned long long edits = tickingEdits_;
    for (;;) {
      // A changed list makes the index stale, so the position is found again from the last visited
      // id. With ids 3, 5, 9 and 5 just visited, k is 2; if the hook drops 3, the search for 6
      // gives index 1, which is 9, where the old k would have skipped it.
      if (edits != tickingEdits_) {
        edits = tickingEdits_;
        k = static_cast<size_t>(std::lower_bound(ticking_.begin(), ticking_.end(), after + 1, IdBefore) -
                                ticking_.begin());
      }
      if (k >= ticking_.size()) break;
      SceneObject* o = ticking_[k++];
      // The list is sorted, so the first id made during the pass ends the walk.
      if (o->id() >= madeBefore) break;
      after = o->id();
      visit(o);
    }
    return;
  }
  // A snapshot: objects made during the pass wait for the next frame; destruction is
  // deferred, so every pointer stays valid for the pass.
  if (passSnapshots_.size() <= passDepth_) passSnapshots_.resize(passDepth_ + 1);
  // Each nesting level has its own buffer, so a pass started from inside a hook does not overwrite
  // the one being walked. Leave restores the depth even if a hook throws.
  std::vector<SceneObject*>& snapshot = passSnapshots_[passDepth_++];
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{passDepth_};
  snapshot.clear();
  for (auto& o : objects_) snapshot.push_back(o.get());
  // Indexed: a nested pass may grow passSnapshots_ and move the buffers.
  const size_t depth = passDepth_ - 1;
  for (size_t k = 0, n = passSnapshots_[depth].size(); k < n; ++k) visit(passSnapshots_[depth][k]);
}

void Engine::RunFixedTicks() {
  // Time left over carries into the next frame. With a step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01; the 1e-9 keeps rounding from delaying a step that is just due.
  fixedAccumulator_ += Time::deltaTime();
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime && steps < Time::kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    steps++;
    Time::BeginFixedStep();
    ForEachLiveComponent(
        [](Component* c) {
          // Start runs after the fixed steps in Frame, so a new component gets its first
          // FixedUpdate in the frame after its Start at the earliest.
          if (c->started_ && !(c->inheritedTicks_ & Component::kInheritsFixedUpdate)) c->FixedUpdate();
        },
        kFixedUpdatePass);
    for (auto* s : systems_) s->FixedStep();
    Time::EndFixedStep();
  }
  if (steps == Time::kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // do not spiral
}

void Engine::RegisterRoutine(const std::shared_ptr<RoutineState>& s) { routines_.push_back(s); }

void Engine::StepRoutine(const std::shared_ptr<RoutineState>& s) {
  if (!s->handle || s->done) return;
  // Recorded before resuming, so ResumeRoutines does not step the routine a second time in the
  // same frame.
  s->lastStepFrame = Time::frameCount();
  // While this is set, StopRoutine only raises stopRequested instead of destroying the frame that
  // is executing.
  s->running = true;
  s->handle.resume();
  s->running = false;
  auto& promise = s->handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine '") + s->name + "' failed: " + e.what());
    } catch (...) {
      Log::Error("Routine '" + s->name + "' failed");
    }
  }
  // The promise lives inside the frame, so it must not be touched after DestroyFrame. A routine
  // that failed ends here just like one that finished or was asked to stop.
  if (s->handle.done() || s->stopRequested || promise.error) {
    s->DestroyFrame();
    if (s->owner) std::erase(s->owner->routines_, s);
  }
}

namespace {
// Tells whether a routine's wait is over. An empty predicate counts as met, and so does waiting
// for a routine that no longer exists, so neither can block forever.
bool Ready(const detail::Wait& w) {
  struct Visitor {
    bool operator()(const NextFrame&) const { return true; }
    bool operator()(const detail::WaitGame& g) const { return Time::time() + 1e-6 >= g.until; }
    bool operator()(const detail::WaitReal& r) const { return Time::unscaledTime() + 1e-6 >= r.until; }
    bool operator()(const WaitUntil& u) const { return !u.pred || u.pred(); }
    bool operator()(const WaitWhile& u) const { return !u.pred || !u.pred(); }
    bool operator()(const detail::WaitDone& d) const {
      auto s = d.other.lock();
      return !s || s->done;
    }
  };
  return std::visit(Visitor{}, w);
}
}  // namespace

void Engine::ResumeRoutines() {
  inRoutinePhase_ = true;
  // The routines registered so far: one started during the phase is added at the end
  // and has already stepped this frame, and nothing leaves the list before the phase
  // ends, so the first `count` entries are the phase's snapshot without copying it.
  const size_t count = routines_.size();
  long long frame = Time::frameCount();
  for (size_t i = 0; i < count; ++i) {
    // The engine holds only weak references; the lock keeps the state alive through the step even
    // if its owner drops it meanwhile.
    auto s = routines_[i].lock();
    if (!s || s->done || !s->handle || s->running) continue;
    if (s->lastStepFrame == frame) continue;
    // A routine whose owner is inactive is passed over but stays listed with its wait unchanged.
    if (!s->owner || !s->owner->isActiveAndEnabled()) continue;
    if (Ready(s->handle.promise().wait)) StepRoutine(s);
  }
  std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) {
    auto s = w.lock();
    return !s || s->done;
  });
  inRoutinePhase_ = false;
}

void Engine::Frame(float unscaledDt) {
  auto mark = [this](FramePhase p) {
    if (phases_) phases_->PhaseEnds(p);
  };
  if (phases_) phases_->FrameBegins();
  Time::BeginFrame(unscaledDt);
  for (auto* s : systems_) {
    s->BeginFrame();
    mark(s->beginFramePhase());
  }
  RunFixedTicks();
  mark(FramePhase::Fixed);
  ForEachLiveComponent(
      [](Component* c) {
        if (!c->started_) {
          // Set before the hook runs, so Start is called once per component. TicksChanged follows
          // because the flag has changed.
          c->started_ = true;
          c->owner_->TicksChanged();
          c->Start();
        }
      },
      kStartPass);
  // A separate pass, so every Start due this frame has run before the first Update.
  ForEachLiveComponent(
      [](Component* c) {
        if (c->started_ && !(c->inheritedTicks_ & Component::kInheritsUpdate)) c->Update();
      },
      kUpdatePass);
  mark(FramePhase::Update);
  ResumeRoutines();
  mark(FramePhase::Routines);
  ForEachLiveComponent(
      [](Component* c) {
        if (c->started_ && !(c->inheritedTicks_ & Component::kInheritsLateUpdate)) c->LateUpdate();
      },
      kLateUpdatePass);
  mark(FramePhase::LateUpdate);
  for (auto* s : systems_) s->Animate();
  mark(FramePhase::Animation);
  for (auto* s : systems_) s->Render();
  mark(FramePhase::Render);
  // Destruction waits until all passes and rendering are done, so object pointers held by those
  // passes stay valid.
  ProcessDestroyQueue();
  if (!pendingScene_.empty()) {
    // Moved out before loading, so a LoadScene call made while the new scene is being built is
    // kept for the end of the next frame.
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(next);
  }
  PruneTicking();
  for (auto* s : systems_) s->EndFrame();
  mark(FramePhase::Destruction);
}

void Engine::AddSystem(System* system) {
  // Adding a system twice has no effect. The pointer is not owned, and systems are called in the
  // order they were added.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Engine::RemoveSystem(System* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------- notices and state

void Engine::SendApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool hasFocus) {
  ForEachLiveComponent([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationQuit() {
  ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

void Engine::AddStateProvider(const std::string& key, std::function<void(nlohmann::json&)> fn) {
  stateProviders_[key] = std::move(fn);
}

void Engine::WriteState(nlohmann::json& out) const {
  for (auto& o : objects_) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components_) {
      auto key = c->StateKey();
      if (key.empty() || c->destroyed_) continue;
      std::string k(key);
      // Objects are walked in creation order, so the oldest active one supplies the key.
      if (out.contains(k)) continue;  // the first one wins, like the singletons
      nlohmann::json j = nlohmann::json::object();
      c->WriteState(j);
      out[k] = std::move(j);
    }
  }
  // Providers run last and overwrite a component's entry of the same key.
  for (auto& [key, fn] : stateProviders_) {
    nlohmann::json j = nlohmann::json::object();
    fn(j);
    out[key] = std::move(j);
  }
}

}  // namespace engine
