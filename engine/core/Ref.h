#pragma once
// Weak handles to scene objects and components. A handle reads as empty once its
// target is destroyed; a handle to a pooled copy stays valid while the copy is inactive.
#include <cstddef>
#include <memory>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.exists() ? other.get() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const std::shared_ptr<U>& p) : ptr_(std::shared_ptr<T>(p)), raw_(p.get()) {}

  // The target, or nullptr once it no longer exists. Valid for the rest of the frame
  // (destruction is deferred to the frame's end). Read without taking a share of the
  // target: handles are read many times a frame, and a share is two atomic counts.
  T* get() const { return ptr_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool exists() const { return !ptr_.expired(); }
  void reset() {
    ptr_.reset();
    raw_ = nullptr;
  }

  const std::weak_ptr<T>& weak() const { return ptr_; }

  friend bool operator==(const Ref& a, const Ref& b) {
    return !a.ptr_.owner_before(b.ptr_) && !b.ptr_.owner_before(a.ptr_) && a.get() == b.get();
  }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // the target while ptr_ has not expired
};

}  // namespace engine
