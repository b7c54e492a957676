// The class object of a library's one class and the library's exports that
// reach it: DllGetClassObject and DllCanUnloadNow.
#pragma once

#include "automationcommon/comobject.h"

namespace ql::automation {

class ClassFactory {
 public:
  // A new object without references, or null when none can be made.
  using Maker = ComObject* (*)();

  explicit ClassFactory(Maker make);
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  IClassFactory* Interface() { return &slot_.face; }
  // The object answering the interface; E_NOINTERFACE (and no object) for
  // one it does not answer, CLASS_E_NOAGGREGATION for an outer object,
  // E_OUTOFMEMORY when none can be made.
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object);

 private:
  InterfaceSlot<IClassFactory, ClassFactory> slot_;
  Maker make_;
};

// DllGetClassObject of a library whose class is `served`: its class object
// for IID_IUnknown or IID_IClassFactory.
HRESULT GetClassObject(ClassFactory& factory, const CLSID& served, REFCLSID asked, REFIID iid, void** object);
// DllCanUnloadNow: S_OK while nothing holds the library (LibraryLocks).
HRESULT CanUnloadLibrary();

}  // namespace ql::automation
