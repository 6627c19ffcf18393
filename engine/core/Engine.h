#pragma once
// The world: scene objects, scenes, templates and the frame loop.
//
// Frame order (Frame()):
//   1. Time advances (frame count, unscaled and scaled steps).
//   2. Input: every system's BeginFrame().
//   3. Fixed ticks, as many as the accumulated game time asks (at most
//      Time::kMaxFixedStepsPerFrame): FixedUpdate() on every component, then every
//      system's FixedStep() (the physics step, then contact events).
//   4. First-frame calls: Start() on every enabled component not yet started.
//   5. Frame ticks: Update().
//   6. Routines resume: every routine whose wait is over, in the order started. A
//      routine steps at most once per frame; one started or stepped earlier in this
//      frame is tested again from the next frame.
//   7. Late ticks: LateUpdate().
//   8. Animation: every system's Animate().
//   9. Rendering: every system's Render().
//  10. Deferred destruction (due delayed destructions included), then a requested
//      scene load, then every system's EndFrame().
// Objects are ticked in creation order; components in the order they were added. A
// component gets no tick (fixed, frame or late) before its Start().
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {

// A platform service that takes part in the frame (input, physics, animation,
// rendering, audio).
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep() {}
  virtual void Animate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void OnSceneLoaded(const std::string& /*scene*/) {}
  // Called before an object (and its children) is removed for good.
  virtual void OnObjectDestroyed(SceneObject& /*obj*/) {}
  // The phase its BeginFrame's time counts towards in the frame statistics.
  virtual FramePhase beginFramePhase() const { return FramePhase::Input; }
};

class Engine {
 public:
  // The frame passes over the components, as bits (SceneObject::Ticks).
  static constexpr unsigned char kStartPass = 1, kUpdatePass = 2, kLateUpdatePass = 4, kFixedUpdatePass = 8;
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // ---- objects
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Destroyed at the end of the frame (children with it).
  void Destroy(SceneObject* obj);
  // Destroyed after `seconds` of game time.
  void Destroy(SceneObject* obj, float seconds);
  void Destroy(Component* component);
  void DontDestroyOnLoad(SceneObject* obj);

  // Active objects only, in creation order.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->isDestroying())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->isDestroying())
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }

  // While a build scope is open, new components are not woken; when the outermost
  // scope closes, each is woken (Awake, then OnEnable) in the order it was added.
  class BuildScope {
   public:
    explicit BuildScope(Engine& e) : e_(e) { e_.buildDepth_++; }
    ~BuildScope() {
      if (--e_.buildDepth_ == 0) e_.FlushAwake();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& e_;
  };
  bool building() const { return buildDepth_ > 0; }

  // ---- templates
  SceneObject* Instantiate(const Template& tmpl, const glm::vec3& position, SceneObject* parent = nullptr);
  void RegisterTemplate(const std::string& path, std::shared_ptr<Template> tmpl);
  const Template* FindTemplate(const std::string& path) const;
  // Builds the prototype of every registered template now (a scene calls it while it
  // loads, so its first copies cost no building, nor the files their builds read).
  void BuildPrototypes();

  // ---- scenes
  void RegisterScene(const std::string& name, std::function<void()> build);
  bool HasScene(const std::string& name) const;
  std::vector<std::string> SceneNames() const;
  // Loads at the end of the current frame. Unknown names are logged and ignored.
  void LoadScene(const std::string& name);
  // Loads at once (start-up and tests).
  bool LoadSceneNow(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }

  // ---- frame
  void Frame(float unscaledDt);
  void AddSystem(System* system);
  void RemoveSystem(System* system);
  // Told where each frame's time goes (null: nobody is timing).
  void SetPhaseRecorder(FramePhaseRecorder* recorder) { phases_ = recorder; }

  // ---- application notices
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- state dump: every active component with a state key, plus the providers.
  void AddStateProvider(const std::string& key, std::function<void(nlohmann::json&)> fn);
  void WriteState(nlohmann::json& out) const;

  // ---- routines (scheduler internals)
  void RegisterRoutine(const std::shared_ptr<RoutineState>& s);
  void StepRoutine(const std::shared_ptr<RoutineState>& s);

 private:
  friend class SceneObject;
  friend class Component;
  friend class Template;
  void FlushAwake();
  void QueueAwake(Component* c);
  SceneObject* CreatePrototype(const std::string& name);
  void DestroyNow(SceneObject* obj);
  void ProcessDestroyQueue();
  void RunFixedTicks();
  void ResumeRoutines();
  // `pass` (a TickPass bit, or 0 for every object) skips the objects that have no
  // work for it.
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn, unsigned char pass = 0);
  // The ticking list: every active scene object whose pass bits are not known to be
  // none (inactive ones and idle ones may linger until the next prune).
  void NoteTicking(SceneObject* obj);
  void DropTicking(SceneObject* obj);
  // Takes off the list the objects now known to have no work for any pass.
  void PruneTicking();
  // The tag index: a scene object joins its tag's list (kept in creation order) and
  // leaves it again. Untagged objects are not indexed.
  void Tag(SceneObject* obj);
  void Untag(SceneObject* obj);
  const std::vector<SceneObject*>* Tagged(std::string_view tag) const;

  std::vector<std::shared_ptr<SceneObject>> objects_;
  // Snapshot buffers for the frame passes, kept between frames; one per nesting level
  // (a hook may start a pass of its own, like the pause notice).
  std::vector<std::vector<SceneObject*>> passSnapshots_;
  size_t passDepth_ = 0;
  // The objects the keyed passes visit, in creation order: the active ones with a pass
  // bit, or whose bits must be worked out again. An object off the list has no work, so a
  // pass that walks the list calls what a walk of every object would. Every change to
  // the list is counted, so a pass going through it finds its place again.
  std::vector<SceneObject*> ticking_;
  unsigned long long tickingEdits_ = 0;
  bool pruneDue_ = false;  // a pass met an object the list need not hold
  // Every scene object with a tag other than "Untagged", by tag, in creation order.
  std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
  std::vector<std::shared_ptr<SceneObject>> prototypes_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct Delayed {
    double at;
    Ref<SceneObject> obj;
  };
  std::vector<Delayed> delayed_;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<std::weak_ptr<RoutineState>> routines_;
  std::vector<System*> systems_;
  std::map<std::string, std::function<void()>> scenes_;
  std::map<std::string, std::shared_ptr<Template>> templates_;
  std::map<std::string, std::function<void(nlohmann::json&)>> stateProviders_;
  std::string activeScene_;
  std::string pendingScene_;
  uint64_t nextId_ = 1;
  int buildDepth_ = 0;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  bool inRoutinePhase_ = false;
  FramePhaseRecorder* phases_ = nullptr;
};

}  // namespace engine
