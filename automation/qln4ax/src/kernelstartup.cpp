// The kernel's start-up when the control's window is made: the library
// loaded from the control's own directory, its exports bound in the bind
// list's order, the interface checked, the kernel initialised by the first
// control of the process, the session created; and the session's window
// given up when the window goes.
#include <iterator>
#include <string>

#include "api/kernelmessages.h"
#include "automationcommon/propertymembers.h"
#include "framework/kernelerrors.h"
#include "framework/tracegroups.h"
#include "platform/errors.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "qln4ax/quillon4.h"
#include "text/utf16.h"

namespace ql::qln4ax {
namespace {

// The kernel's name as the texts give it; the loader maps it to the
// library's file, qln4gui.so.
constexpr char16_t kKernelName[] = u"qln4gui.dll";
constexpr char16_t kCaption[] = u"Quillon4 ActiveX";
// Characters of the kernel's error texts asked for.
constexpr size_t kErrorTextUnits = 300;

// The bind list, in the order of binding.
constexpr automation::KernelExport kBindList[] = {QL_AUTOMATION_KERNEL_ENTRIES(QL_KERNEL_EXPORT)};
static_assert(std::size(kBindList) == 89);

}  // namespace

LRESULT CQuillon4::LoadQuillon() {
  if (client_.session != 0) {
    // The window made again: the session shows itself in it.
    if (client_.entries.SetRemoteWindow) client_.entries.SetRemoteWindow(client_.session, window_);
    return 0;
  }
  try {
    StartKernel();
  } catch (const QuillonaxException& failure) {
    ReleaseKernel();
    ShowFailure(failure.Text());
  } catch (...) {
    ReleaseKernel();
    ShowFailure(u"unhandled exception in LoadQuillon");
  }
  return 0;
}

void CQuillon4::StartKernel() {
  BindKernel();
  client_.lastResult =
      static_cast<int32_t>(client_.entries.CustomMessage(0, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue));
  if (client_.lastResult != 0)
    throw QuillonaxException(u"Could not link to '" + std::u16string(kKernelName) + u"' : incorrect interface version");
  // A kernel not initialised yet has no sessions either.
  uint64_t sessions = 0;
  client_.entries.SessionGetCount(&sessions);
  if (sessions == 0) {
    const std::u16string iniFile = events_.FireTextReference(QL_DISPID_INITEVENT, iniFileName_);
    const int32_t result = client_.entries.QuillonInitialiseW(iniFile.c_str(), kernel_);
    if (result != 0 && result != TE_ALREADYINITIALISED) throw QuillonaxException(InitialisationFailure(result));
  }
  client_.lastResult = client_.entries.SessionCreate(&client_.session);
  if (client_.lastResult != 0) {
    // No session: the members that need one answer 20000.
    client_.session = 0;
    return;
  }
  // The events and filters the host switched on before the session existed.
  automation::ApplyRegistrations(client_);
  std::u16string sessionId;
  if (GetKernelStringProperty(u"SessionId", sessionId) == 0 && !sessionId.empty()) log_.SetName(sessionId);
}

void CQuillon4::BindKernel() {
  // By full path, never from a search path: the loader takes the ".so" of
  // the name.
  const std::u16string path = controlDirectory_ + kKernelName;
  kernel_ = LoadLibraryW(path.c_str());
  if (!kernel_) {
    const std::u16string text =
        u"[2] Could not load Quillon kernel DLL - " + std::u16string(kKernelName) + u" : 0x" + ToHexString(GetLastError());
    log_.Print(2, kTraceActivex, u"LoadLibrary failed : %s\n", text);
    throw QuillonaxException(text);
  }
  for (const automation::KernelExport& entry : kBindList) {
    FARPROC bound = ResolveExport(entry.name);
    if (!bound)
      throw QuillonaxException(u"Exported function " + Latin1ToUtf16(entry.name) + u" not found in DLL");
    entry.store(client_.entries, bound);
  }
}

FARPROC CQuillon4::ResolveExport(std::string_view name) { return automation::ResolveKernelExport(kernel_, name); }

void CQuillon4::ResetKernelTable() {
  kernel_ = nullptr;
  client_.entries = {};
}

void CQuillon4::ReleaseKernel() {
  if (kernel_) FreeLibrary(kernel_);
  ResetKernelTable();
}

LRESULT CQuillon4::OnDestroy() {
  if (client_.session != 0 && client_.entries.SetRemoteWindow)
    client_.entries.SetRemoteWindow(client_.session, nullptr);
  return 0;
}

int32_t CQuillon4::GetKernelStringProperty(std::u16string_view name, std::u16string& text) {
  return automation::members::ReadTextProperty(client_, name, text);
}

void CQuillon4::ShowFailure(const std::u16string& text) { MessageBoxW(window_, text.c_str(), kCaption, MB_OK); }

std::u16string CQuillon4::InitialisationFailure(int32_t result) {
  const std::u16string details = KernelErrorText(result) + u"\n" + KernelLastErrorText() + u"\n" + u"Error " +
                                 Utf8ToUtf16(std::to_string(result));
  // A global INI file that cannot be opened says so itself.
  if (result == TE_PROFILE_ERROR) return details;
  return u"Quillon initialisation failed.\n" + details;
}

std::u16string CQuillon4::KernelErrorText(int32_t result) {
  std::u16string buffer(kErrorTextUnits, u'\0');
  client_.entries.GetErrorStringW(result, buffer.data(), buffer.size(), nullptr);
  return std::u16string(View(buffer.c_str()));
}

std::u16string CQuillon4::KernelLastErrorText() {
  std::u16string buffer(kErrorTextUnits, u'\0');
  client_.entries.GetLastErrorInfoW(0, nullptr, buffer.data(), buffer.size());
  return std::u16string(View(buffer.c_str()));
}

}  // namespace ql::qln4ax
