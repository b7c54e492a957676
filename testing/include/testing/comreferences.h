// References on the interfaces of the automation objects, as a host
// program's test holds them: each interface is a struct whose first member
// points to its table of entries, AddRef, QueryInterface and Release among
// them.
#pragma once

#include <utility>

#include "platform/oleauto.h"

namespace ql::testing {

// A reference on an interface, released when it goes.
template <typename Face>
class Held {
 public:
  Held() = default;
  explicit Held(Face* face) : face_(face) {}
  ~Held() { Reset(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Held(Held&& other) noexcept : face_(std::exchange(other.face_, nullptr)) {}
  Held& operator=(Held&& other) noexcept {
    Reset();
    face_ = std::exchange(other.face_, nullptr);
    return *this;
  }
  void Reset() {
    if (Face* face = std::exchange(face_, nullptr)) face->lpVtbl->Release(face);
  }
  Face* get() const { return face_; }
  Face* operator->() const { return face_; }
  explicit operator bool() const { return face_ != nullptr; }

 private:
  Face* face_ = nullptr;
};

// Another interface of the object.
template <typename Wanted, typename Face>
Held<Wanted> Ask(const Held<Face>& face, const IID& iid) {
  void* answered = nullptr;
  face->lpVtbl->QueryInterface(face.get(), &iid, &answered);
  return Held<Wanted>(static_cast<Wanted*>(answered));
}

}  // namespace ql::testing
