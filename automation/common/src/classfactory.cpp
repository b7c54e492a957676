#include "automationcommon/classfactory.h"

namespace ql::automation {
namespace {

ClassFactory& FactoryOf(IClassFactory* face) {
  return *reinterpret_cast<InterfaceSlot<IClassFactory, ClassFactory>*>(face)->object;
}

// References on the class object keep the library loaded; the object
// itself lives as long as the library.
HRESULT FactoryQueryInterface(IClassFactory* self, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!iid || !(SameId(*iid, IID_IUnknown) || SameId(*iid, IID_IClassFactory))) return E_NOINTERFACE;
  *object = self;
  LibraryLocks::Add();
  return S_OK;
}
ULONG FactoryAddRef(IClassFactory*) {
  LibraryLocks::Add();
  return 2;
}
ULONG FactoryRelease(IClassFactory*) {
  LibraryLocks::Remove();
  return 1;
}
HRESULT FactoryCreateInstance(IClassFactory* self, IUnknown* outer, REFIID iid, void** object) {
  return FactoryOf(self).CreateInstance(outer, iid, object);
}
HRESULT FactoryLockServer(IClassFactory*, BOOL lock) {
  if (lock)
    LibraryLocks::Add();
  else
    LibraryLocks::Remove();
  return S_OK;
}

constexpr IClassFactoryVtbl kFactoryEntries = {
    .QueryInterface = &FactoryQueryInterface,
    .AddRef = &FactoryAddRef,
    .Release = &FactoryRelease,
    .CreateInstance = &FactoryCreateInstance,
    .LockServer = &FactoryLockServer,
};

}  // namespace

ClassFactory::ClassFactory(Maker make) : slot_{{&kFactoryEntries}, this}, make_(make) {}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  ComObject* made = make_();
  if (!made) return E_OUTOFMEMORY;
  // Held while it is asked for the interface, so that a refusal ends it.
  made->AddRef();
  const HRESULT answer = made->QueryInterface(iid, object);
  made->Release();
  return answer;
}

HRESULT GetClassObject(ClassFactory& factory, const CLSID& served, REFCLSID asked, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!asked || !SameId(*asked, served)) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.Interface()->lpVtbl->QueryInterface(factory.Interface(), iid, object);
}

HRESULT CanUnloadLibrary() { return LibraryLocks::Count() == 0 ? S_OK : S_FALSE; }

}  // namespace ql::automation
