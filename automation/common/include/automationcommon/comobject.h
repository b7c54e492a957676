// The objects of the automation libraries: reference counted, answering
// their interfaces by id, each interface a struct whose first member points
// to a table of entries (automation/automation.h). An object holds its
// interfaces in slots that know the object, so that an entry finds the
// object from the interface pointer it is called with.
#pragma once

#include "automation/automation.h"

namespace ql::automation {

// Whether two identifiers are the same.
bool SameId(const GUID& a, const GUID& b);

// What keeps this library loaded: its live objects, the references on its
// class objects and the hosts' LockServer calls. DllCanUnloadNow answers
// S_OK when none is left.
class LibraryLocks {
 public:
  static void Add();
  static void Remove();
  static long Count();
};

class ComObject {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG AddRef();
  // The last reference runs FinalRelease, then deletes the object.
  ULONG Release();
  // The interface for the id, with a reference; E_NOINTERFACE and null for
  // one the object does not answer.
  HRESULT QueryInterface(REFIID iid, void** object);

 protected:
  ComObject();
  virtual ~ComObject();

  // The interface pointer for the id, or null. IUnknown is always the same
  // pointer, so that hosts can compare objects by it.
  virtual void* InterfaceFor(const IID& iid) = 0;
  virtual void FinalRelease() {}

 private:
  ULONG references_ = 0;
};

// One interface of an object: the interface itself, which callers hold,
// and what answers it.
template <typename Face, typename Owner = ComObject>
struct InterfaceSlot {
  Face face;
  Owner* object;
};

template <typename Object, typename Face>
Object& ObjectOf(Face* face) {
  return *static_cast<Object*>(reinterpret_cast<InterfaceSlot<Face>*>(face)->object);
}

// The three IUnknown entries of an interface held in a slot.
template <typename Face>
struct UnknownEntries {
  static HRESULT QueryInterface(Face* self, REFIID iid, void** object) {
    return ObjectOf<ComObject>(self).QueryInterface(iid, object);
  }
  static ULONG AddRef(Face* self) { return ObjectOf<ComObject>(self).AddRef(); }
  static ULONG Release(Face* self) { return ObjectOf<ComObject>(self).Release(); }
};

// An entry of an interface that calls a member function of the object:
// Entry<IQuillon4, &CQuillon4::Run>::Call.
template <typename Face, auto Method>
struct Entry;
template <typename Face, typename Object, typename... Args, HRESULT (Object::*Method)(Args...)>
struct Entry<Face, Method> {
  static HRESULT Call(Face* self, Args... args) { return (ObjectOf<Object>(self).*Method)(args...); }
};

}  // namespace ql::automation
