#pragma once
// Weak handles to engine objects. The scene owns every object; everything else holds a Ref, which
// reads null once the object has been destroyed (at the end of the frame that destroyed it).
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point at: game objects and components.
class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<detail::Life>& Life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<detail::Life> life_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->Life() : nullptr) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

// True when the handle still points at a live object.
template <typename T>
bool IsLive(const Ref<T>& ref) {
  return static_cast<bool>(ref);
}

}  // namespace engine
