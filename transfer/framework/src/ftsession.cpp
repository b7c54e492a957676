// The session's construction, the base answers of a protocol without a
// connection of its own, the kernel's transfer flag and connection state,
// the settings and the texts.
#include "xfer/ftsession.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "text/utf16.h"
#include "xfer/sessionprotocol.h"
#include "xfer/transferwindow.h"
#include "xfer/xfermonitor.h"
#include "xfer/windowrunner.h"

namespace ql::xfer {

namespace {

// The kernel's comms connection states as message 120 reports them.
constexpr int32_t kCommsConnected = 1;
constexpr int32_t kCommsIdle = 0;
constexpr int32_t kCommsBetween = 2;
constexpr int32_t kCommsClosing = 3;

using GetStringVarFn = decltype(&::GetStringVar);

// A folder without the separators that end it.
std::u16string_view WithoutTrailingSlash(std::u16string_view folder) {
  while (folder.size() > 1 && folder.back() == u'/') folder.remove_suffix(1);
  return folder;
}

MessageBoxLabels& Labels() {
  static MessageBoxLabels labels;
  return labels;
}

}  // namespace

const MessageBoxLabels& ButtonLabels() { return Labels(); }

TFtSession::TFtSession(void* kernelContext, HMODULE kernelModule)
    : kernelContext_(kernelContext), kernelModule_(kernelModule), kernel_(nullptr, kernelModule, kernelContext) {
  // Every session made takes the labels in the language of the moment.
  Labels() = {Translate("wxMessageBoxYes", u"Yes"), Translate("wxMessageBoxNo", u"No"),
              Translate("wxMessageBoxCancel", u"Cancel")};
}

TFtSession::~TFtSession() = default;

// ---- what a protocol may override ------------------------------------------

int32_t TFtSession::HandleMessage(uint32_t /*id*/, WPARAM /*argument*/, void* /*record*/) { return TE_UNKNOWN_MSG; }
int32_t TFtSession::PreviewMessage(uint32_t /*id*/, WPARAM /*argument*/, void* /*record*/) {
  return TE_UNKNOWN_MSG;
}
bool TFtSession::HostReadyForTransfer(bool /*interactive*/) { return true; }

bool TFtSession::NameMissing(bool receive, const char16_t* localName, const char16_t* remoteName) {
  const char16_t* source = receive ? remoteName : localName;
  return !source || !*source;
}

int32_t TFtSession::GetTransferMode() { return 2; }
int32_t TFtSession::ChangeRemoteDir(const std::u16string& /*path*/, int32_t /*mode*/) { return TE_OK; }
bool TFtSession::NoConnectButton(int32_t /*toolId*/) { return true; }
bool TFtSession::HasRemoteList() { return false; }
bool TFtSession::HasCommandBox() { return false; }
bool TFtSession::WantsKeepAlive() { return false; }
int32_t TFtSession::MakeRemoteDir(const std::u16string& /*name*/) { return TE_NOTIMPLEMENTED; }
int32_t TFtSession::DeleteRemoteFile(const std::u16string& /*name*/) { return TE_NOTIMPLEMENTED; }
int32_t TFtSession::RemoveRemoteDir(const std::u16string& /*name*/) { return TE_NOTIMPLEMENTED; }
void TFtSession::KeepAlive() {}
std::unique_ptr<XferMonitor> TFtSession::NewProgressMonitor(TransferWindow& /*window*/) { return nullptr; }
bool TFtSession::CanSend(TransferWindow& window) { return !window.LocalNameText().empty(); }
bool TFtSession::CanReceive(TransferWindow& window) { return !window.RemoteNameText().empty(); }
uint64_t TFtSession::RemoteFileSize(const std::u16string& /*name*/) { return 0; }
int32_t TFtSession::Open() { return TE_OK; }
int32_t TFtSession::Close() { return TE_OK; }
int32_t TFtSession::Status(uint64_t /*argument*/) { return TE_OK; }
bool TFtSession::IsConnected() { return true; }
int32_t TFtSession::HostReady() { return HostState(); }

// ---- the kernel's transfer flag and connection --------------------------------

int32_t TFtSession::KernelMessage(uint32_t id, WPARAM argument, LPARAM record) {
  return kernel_.Call(kernel_.ExpQuillonMsg, TE_FAIL, id, argument, record);
}

bool TFtSession::AcquireTransfer() {
  uint8_t previous = 1;
  KernelMessage(kKernelMsgSuspendCommsInput, 1, reinterpret_cast<LPARAM>(&previous));
  return previous == 0;
}

void TFtSession::ReleaseTransfer() { KernelMessage(kKernelMsgSuspendCommsInput, 0, 0); }

int32_t TFtSession::HostState() {
  // A kernel that does not answer leaves the state as not connected.
  int32_t state = kCommsIdle;
  KernelMessage(kKernelMsgCommsState, 0, reinterpret_cast<LPARAM>(&state));
  switch (state) {
    case kCommsConnected: return TE_OK;
    case kCommsIdle:
    case kCommsBetween:
    case kCommsClosing: return TE_COMMS_NOTCONNECTED;
    default: return TE_FAIL;
  }
}

// ---- settings -------------------------------------------------------------------

std::u16string TFtSession::ReadSetting(const char16_t* name) {
  std::array<char16_t, kTransferDirUnits> buffer{};
  uint64_t size = sizeof(buffer);
  if (propertySets_.GetValue(name, kPropWideText, buffer.data(), &size) != TE_OK) return {};
  buffer.back() = 0;
  return std::u16string(buffer.data());
}

void TFtSession::ResolveLocalPath(std::u16string& localName) {
  const std::u16string folder = ExtractFileDir(localName);
  const std::u16string file = ExtractFileName(localName);
  const std::u16string alias = ReadSetting(u"FileTransferDirAlias");
  const bool inTransferFolder = folder.empty() || (!alias.empty() && ql::EqualsNoCase(WithoutTrailingSlash(folder), WithoutTrailingSlash(alias)));
  if (!inTransferFolder) return;
  const std::u16string transferDir = ReadSetting(u"FileTransferDir");
  if (transferDir.empty()) return;
  localName = MakeFullPath(transferDir, file);
  // One level, no error: a folder that cannot be made leaves the name
  // pointing into it, and the transfer reports the failure.
  ::mkdir(ql::Utf16ToUtf8(transferDir).c_str(), 0700);
}

int32_t TFtSession::ReadKernelStringVar(const char* name, char* buffer, int32_t* length) {
  if (buffer && length && *length > 0) std::fill_n(buffer, *length, '\0');
  auto getStringVar = reinterpret_cast<GetStringVarFn>(GetProcAddress(kernelModule_, "GetStringVar"));
  if (!getStringVar) return TE_FAIL;
  const std::u16string wideName = ql::Utf8ToUtf16(name ? name : "");
  SessionVarRecord record{};
  record.Size = sizeof(record);
  record.type = kVarByteString;
  record.name = wideName.c_str();
  record.bytes = buffer;
  record.length = length ? *length : 0;
  // The export takes a host program's session handle, which a module does
  // not have; its twin, kernel message 78, takes the module's context.
  const int32_t result = KernelMessage(kKernelMsgGetStringVar, 0, reinterpret_cast<LPARAM>(&record));
  if (length) *length = record.length;
  return result;
}

int32_t TFtSession::ReadKernelString(const char* name, std::string& value) {
  value.clear();
  // The first call asks the length the value needs.
  int32_t length = 0;
  int32_t result = ReadKernelStringVar(name, nullptr, &length);
  if (result != TE_OK) return result;
  if (length <= 0) return TE_OK;
  std::string buffer(static_cast<size_t>(length), '\0');
  result = ReadKernelStringVar(name, buffer.data(), &length);
  if (result == TE_OK) value.assign(buffer.data(), std::min<size_t>(buffer.size(), static_cast<size_t>(length)));
  return result;
}

void TFtSession::PumpMessages() {
  if (runningLoop_) {
    runningLoop_->ProcessPending();
    return;
  }
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

int32_t TFtSession::CfgLoad(const char16_t* configFile) {
  int32_t result = TE_OK;
  for (TPropertySet* set : propertySets_.Sets()) {
    const int32_t loaded = set->LoadNotify(ql::View(configFile), -1);
    if (result == TE_OK) result = loaded;
  }
  for (const char16_t* name : {u"FileTransferDir", u"FileTransferDirAlias"}) {
    std::array<char16_t, kTransferDirUnits> value{};
    uint64_t size = sizeof(value);
    if (kernel_.Call(kernel_.ExpPropGetValueW, TE_FAIL, name, kPropWideText, static_cast<void*>(value.data()),
                     &size) != TE_OK) {
      value[0] = 0;
    }
    value.back() = 0;
    propertySets_.SetValue(name, kPropWideText, value.data());
  }
  return result;
}

int32_t TFtSession::CfgSave(const char16_t* configFile) {
  int32_t result = TE_OK;
  for (TPropertySet* set : propertySets_.Sets()) {
    const int32_t saved = set->SaveNotify(ql::View(configFile), -1);
    if (result == TE_OK) result = saved;
  }
  return result;
}

int32_t TFtSession::EnableMsgBox(int32_t flag) {
  msgBoxEnabled_ = flag;
  return TE_OK;
}

// ---- texts ------------------------------------------------------------------------

std::u16string TFtSession::Translate(const char* key, const char16_t* text) {
  const std::u16string builtIn(ql::View(text));
  const std::string utf8 = ql::Utf16ToUtf8(builtIn);
  if (utf8.empty()) return builtIn;
  TranslateRecord record{.key = key, .text = utf8.c_str()};
  KernelMessage(kKernelMsgTranslate, 0, reinterpret_cast<LPARAM>(&record));
  if (!record.text) return builtIn;
  std::u16string translated = ql::Utf8ToUtf16(record.text);
  return translated.empty() ? builtIn : translated;
}

void TFtSession::ShowError(const std::u16string& text) { ShowBox(u"FTP", text); }

HWND TFtSession::HostWindow() {
  HWND window = nullptr;
  if (KernelMessage(kKernelMsgTopLevelWindow, 0, reinterpret_cast<LPARAM>(&window)) != TE_OK) return nullptr;
  return window;
}

void TFtSession::ShowBox(const std::u16string& caption, const std::u16string& text, bool error) {
  if (!msgBoxEnabled_) return;
  if (windows_ && windows_->ShowMessage(caption, text, error)) return;
  // Without a display the box becomes a trace line.
  const std::u16string line = caption + u": " + text;
  TraceWriteRecord record{.reserved1 = 0, .level = 1, .reserved2 = 0, .group = -1, .reserved3 = 0,
                          .text = line.c_str()};
  KernelMessage(kKernelMsgWriteTrace, 0, reinterpret_cast<LPARAM>(&record));
}

}  // namespace ql::xfer
