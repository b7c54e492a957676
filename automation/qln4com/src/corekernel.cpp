// The object's construction and destruction: the kernel loaded from the
// object's own directory and bound by name, initialised by the first object
// of the process, the session created; and all of it given back.
#include "qln4com/corekernel.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "framework/kernelerrors.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::qln4com {
namespace {

// The bind list, in the order of binding.
constexpr automation::KernelExport kBindList[] = {
    QL_KERNEL_EXPORT(QuillonInitialiseW) QL_KERNEL_EXPORT(QuillonFinalise) QL_KERNEL_EXPORT(SessionCreate)
    QL_KERNEL_EXPORT(SessionDestroy) QL_KERNEL_EXPORT(SessionStartW) QL_KERNEL_EXPORT(SessionShutdown)
    QL_KERNEL_EXPORT(SessionGetState) QL_KERNEL_EXPORT(SessionGetCount) QL_KERNEL_EXPORT(ConfigNew)
    QL_KERNEL_EXPORT(ConfigLoadW) QL_KERNEL_EXPORT(ConfigSave) QL_KERNEL_EXPORT(ConfigSaveAsW)
    QL_KERNEL_EXPORT(ConfigGetXMLW) QL_KERNEL_EXPORT(ConfigSetXMLW) QL_KERNEL_EXPORT(PropGetValueW)
    QL_KERNEL_EXPORT(PropSetValueW) QL_KERNEL_EXPORT(PropGetInfoW) QL_KERNEL_EXPORT(PropReadDirectW)
    QL_KERNEL_EXPORT(PropWriteDirectW) QL_KERNEL_EXPORT(PropGetNamesW) QL_KERNEL_EXPORT(PropGetStringsW)
    QL_KERNEL_EXPORT(PropSetStringsW) QL_KERNEL_EXPORT(CommConnect) QL_KERNEL_EXPORT(CommDisconnect)
    QL_KERNEL_EXPORT(CommGetConnectState) QL_KERNEL_EXPORT(CommBreak) QL_KERNEL_EXPORT(CommUnlockFlow)
    QL_KERNEL_EXPORT(CommSelectHostW) QL_KERNEL_EXPORT(CommSendData) QL_KERNEL_EXPORT(DispClear)
    QL_KERNEL_EXPORT(DispSelect) QL_KERNEL_EXPORT(DispSelectRegion) QL_KERNEL_EXPORT(DispGetSelect)
    QL_KERNEL_EXPORT(DispReadLineAttrs) QL_KERNEL_EXPORT(DispFind) QL_KERNEL_EXPORT(DispGetImageInfo)
    QL_KERNEL_EXPORT(DispReadDataW) QL_KERNEL_EXPORT(DispGetCursorPos) QL_KERNEL_EXPORT(DispSetCursorStyle)
    QL_KERNEL_EXPORT(DispGetCursorStyle) QL_KERNEL_EXPORT(EmGetCursorPos) QL_KERNEL_EXPORT(EmSetCursorPos)
    QL_KERNEL_EXPORT(EmReadData) QL_KERNEL_EXPORT(EmWriteData) QL_KERNEL_EXPORT(EmGetFieldList)
    QL_KERNEL_EXPORT(EmGetField) QL_KERNEL_EXPORT(EmGetFieldAt) QL_KERNEL_EXPORT(EmReadFieldData)
    QL_KERNEL_EXPORT(EmWriteFieldData) QL_KERNEL_EXPORT(EmSelectLightPenField) QL_KERNEL_EXPORT(EmGetKeyboardState)
    QL_KERNEL_EXPORT(EmGetStatusMsg) QL_KERNEL_EXPORT(EmSetStatusMsg) QL_KERNEL_EXPORT(KbdTextW)
    QL_KERNEL_EXPORT(KbdEmKey) QL_KERNEL_EXPORT(KbdMacroW) QL_KERNEL_EXPORT(SetPause) QL_KERNEL_EXPORT(GetPause)
    QL_KERNEL_EXPORT(CustomMessage) QL_KERNEL_EXPORT(GetLastErrorInfoW) QL_KERNEL_EXPORT(GetErrorStringW)
    QL_KERNEL_EXPORT(InsertCommsInput) QL_KERNEL_EXPORT(InsertCommsOutput) QL_KERNEL_EXPORT(InsertKeyPress)
    QL_KERNEL_EXPORT(InsertKeyText) QL_KERNEL_EXPORT(RegisterFilter) QL_KERNEL_EXPORT(UnregisterFilter)
    QL_KERNEL_EXPORT(GetFilterChain) QL_KERNEL_EXPORT(MoveFilter) QL_KERNEL_EXPORT(RegisterEvent)
    QL_KERNEL_EXPORT(UnregisterEvent) QL_KERNEL_EXPORT(AddWatchString) QL_KERNEL_EXPORT(CancelWatchString)
    QL_KERNEL_EXPORT(ClearAllWatchStrings) QL_KERNEL_EXPORT(AddWatchScreenString)
    QL_KERNEL_EXPORT(CancelWatchScreenString) QL_KERNEL_EXPORT(ClearAllWatchScreenStrings)};
static_assert(std::size(kBindList) == 77);

// Where this library lies: the kernel is sought beside it.
const void* OwnAddress() { return reinterpret_cast<const void*>(&CCoreKernel::ShowMessage); }

}  // namespace

std::span<const automation::KernelExport> CoreKernelBindList() { return kBindList; }

CCoreKernel::CCoreKernel() : dispatch_{{&kCoreKernelEntries}, this}, events_(*this, DIID__ICoreKernelEvents) {
  BindEventProcedures();
  try {
    BindKernel();
    if (!client_.entries.QuillonInitialiseW || !client_.entries.CustomMessage) {
      client_.lastResult = TE_FAIL;
      return;
    }
    // A kernel that has sessions was initialised by another object, or by
    // the host itself.
    uint64_t sessions = 0;
    if (client_.entries.SessionGetCount) client_.entries.SessionGetCount(&sessions);
    if (sessions == 0 && !InitialiseKernel()) return;
    if (client_.entries.SessionCreate) {
      client_.lastResult = client_.entries.SessionCreate(&client_.session);
      // No session: the members that need one answer 20000.
      if (client_.lastResult != 0) client_.session = 0;
    }
    // The switches set so far; none is on while the object is made.
    if (client_.session != 0) automation::ApplyRegistrations(client_);
  } catch (...) {
    ShowMessage(u"exception caught in constructor CCoreKernel::CCoreKernel()");
  }
}

CCoreKernel::~CCoreKernel() {
  try {
    if (kernel_) {
      if (client_.session != 0 && client_.entries.SessionDestroy) client_.entries.SessionDestroy(client_.session);
      client_.session = 0;
      if (client_.entries.QuillonFinalise) client_.entries.QuillonFinalise();
      FreeLibrary(kernel_);
      kernel_ = nullptr;
      client_.entries = {};
    }
  } catch (...) {
    ShowMessage(u"exception caught in destructor CCoreKernel::CCoreKernel()");
  }
}

bool CCoreKernel::InitialiseKernel() {
  const std::u16string iniFile = events_.FireTextReference(QL_DISPID_COREKERNEL_INITEVENT, iniFileName_);
  const int32_t result = client_.entries.QuillonInitialiseW(iniFile.c_str(), kernel_);
  return result == 0 || result == TE_ALREADYINITIALISED;
}

void CCoreKernel::BindKernel() {
  // By full path, beside this library: never from a search path.
  const std::string path = ResolveLibraryPath(kKernelFile, OwnAddress());
  kernel_ = LoadLibraryW(Utf8ToUtf16(path).c_str());
  if (!kernel_) {
    ShowMessage(u"[1] Could not load Quillon kernel DLL - " + std::u16string(kKernelFile) + u" : 0x" +
                ToHexString(GetLastError()));
    return;
  }
  for (const automation::KernelExport& entry : kBindList)
    if (FARPROC bound = ResolveExport(entry.name)) entry.store(client_.entries, bound);
}

FARPROC CCoreKernel::ResolveExport(std::string_view name) {
  FARPROC bound = automation::ResolveKernelExport(kernel_, name);
  if (!bound) ShowMessage(u"exported function \"" + Latin1ToUtf16(name) + u"\" not found in DLL");
  return bound;
}

void CCoreKernel::ShowMessage(const std::u16string& text) {
  const std::string line = "qln4com: " + Utf16ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void* CCoreKernel::InterfaceFor(const IID& iid) {
  using automation::SameId;
  if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IDispatch) || SameId(iid, IID_ICoreKernel)) return &dispatch_.face;
  if (SameId(iid, IID_IConnectionPointContainer)) return events_.Container();
  return nullptr;
}

}  // namespace ql::qln4com
