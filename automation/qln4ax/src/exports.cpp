// The control library's exports: its class object and its registration.
// Nothing runs when the library is loaded: each control sets itself up.
#include <new>

#include "automationcommon/classfactory.h"
#include "qln4ax/controlregistration.h"
#include "qln4ax/quillon4.h"

namespace {

ql::automation::ComObject* MakeControl() { return new (std::nothrow) ql::qln4ax::CQuillon4; }

ql::automation::ClassFactory& Factory() {
  static ql::automation::ClassFactory factory(&MakeControl);
  return factory;
}

ql::automation::ClassRegistration Registration() {
  return ql::qln4ax::ControlRegistration(ql::automation::LibraryPath(reinterpret_cast<const void*>(&MakeControl)));
}

}  // namespace

QL_EXPORT HRESULT DllGetClassObject(REFCLSID classId, REFIID interfaceId, void** object) {
  return ql::automation::GetClassObject(Factory(), CLSID_Quillon4, classId, interfaceId, object);
}

QL_EXPORT HRESULT DllCanUnloadNow() { return ql::automation::CanUnloadLibrary(); }

QL_EXPORT HRESULT DllRegisterServer() { return ql::automation::Register(Registration()); }

QL_EXPORT HRESULT DllUnregisterServer() { return ql::automation::Unregister(Registration()); }

// There is no COM library to set up for the calling thread.
QL_EXPORT HRESULT DllRegisterServer2() { return DllRegisterServer(); }
