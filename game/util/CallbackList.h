#pragma once
// A registration list of handlers, added and removed by identity (a token). Raising tolerates a handler removing itself
// or others; handlers added during a raise run from the next one (as with the UI's event lists).
#include <functional>
#include <utility>
#include <vector>

namespace zanshin {

template <class... Args>
class BasicCallbackList {
 public:
  using Handler = std::function<void(Args...)>;
  // `owner` identifies the handler for removal (usually the subscribing component).
  void Add(const void* owner, Handler h) { handlers_.push_back({owner, std::move(h), true}); }
  void Remove(const void* owner) {
    for (auto& e : handlers_)
      if (e.owner == owner) e.live = false;
    if (raising_ == 0) Compact();
  }
  bool empty() const {
    for (auto& e : handlers_)
      if (e.live) return false;
    return true;
  }
  void Raise(Args... args) {
    raising_++;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i)
      if (handlers_[i].live) {
        auto fn = handlers_[i].fn;  // the entry may move if a handler adds another
        fn(args...);
      }
    if (--raising_ == 0) Compact();
  }

 private:
  struct Entry {
    const void* owner;
    Handler fn;
    bool live;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> handlers_;
  int raising_ = 0;
};

using CallbackList = BasicCallbackList<>;

}  // namespace zanshin
