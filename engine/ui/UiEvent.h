#pragma once
// A list of handlers bound to a control (a button's click, a slider's value change).
// Handlers are added and removed by the id AddListener returns; raising the list
// calls the handlers in the order they were added and tolerates a handler that
// removes itself or others, or adds new ones (those run from the next raise).
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = int;

  Id AddListener(Handler h) {
    const Id id = nextId_++;
    handlers_.push_back({id, std::move(h)});
    return id;
  }
  void RemoveListener(Id id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) {
      const bool stillThere =
          std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& x) { return x.id == e.id; });
      if (stillThere && e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  Id nextId_ = 1;
};

}  // namespace engine
