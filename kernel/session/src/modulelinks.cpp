#include "session/modulelinks.h"

#include <cstddef>

#include "api/records.h"
#include "framework/kernelerrors.h"
#include "session/session.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

enum : int32_t {
  kValidateVersion = 0,
};

std::u16string MissingExportText(const char16_t* name) {
  return u"exported function " + std::u16string(name) + u" not found in module";
}

std::u16string RefusedVersionText(uint64_t version) {
  return ql::Format(u"the module refused interface version %d", static_cast<int32_t>(version));
}

std::u16string RefusedOpenText(int32_t code) {
  return ql::Format(u"the module could not open a session for the kernel (error %d)", code);
}

// Steps of every link's Open once the module was checked: the open export's
// answer becomes the binding's error; on success the handle it gave becomes
// the module handle, on failure a handle it gave anyway is closed again.
template <typename OpenExport, typename CloseExport>
int32_t OpenModuleSession(TModuleInterface& binding, const char16_t* openName, OpenExport open, CloseExport close,
                          void* context, HMODULE kernel, void*& openResult, void*& handle) {
  if (!open) {
    binding.SetError(MissingExportText(openName), TE_NOMODULE, binding.TraceLog());
    return TE_NOMODULE;
  }
  const int32_t answer = open(context, kernel, &openResult);
  if (answer == TE_OK) {
    handle = openResult;
    return TE_OK;
  }
  binding.SetError(RefusedOpenText(answer), answer, binding.TraceLog());
  if (openResult && close) close(openResult);
  return answer;
}

}  // namespace

// ---- ModuleLink -------------------------------------------------------------

void ModuleLink::Load() { Binding().Load(path_.c_str(), false); }

void ModuleLink::LoadQuiet() { Binding().Load(path_.c_str(), true); }

std::u16string ModuleLink::GetModuleName() const {
  const size_t separator = path_.find_last_of(u"\\/");
  return separator == std::u16string::npos ? path_ : path_.substr(separator + 1);
}

void* ModuleLink::Context() const { return static_cast<void*>(session_); }

// ---- CommsLink --------------------------------------------------------------

CommsLink::CommsLink(TSession* session, std::u16string path)
    : ModuleLink(session, std::move(path)), TCommsInterface(session) {}

int32_t CommsLink::Open(HMODULE kernel) {
  openResult_ = nullptr;
  packetMode_ = 0;
  if (ErrorCode() != TE_OK) return ErrorCode();
  // A module that cannot be asked is taken as it is.
  if (CmValidate && CmValidate(nullptr, kValidateVersion, kCommsInterfaceVersion) != TE_OK) {
    SetError(RefusedVersionText(kCommsInterfaceVersion), TE_MODULE_VALIDATION, TraceLog());
    return TE_MODULE_VALIDATION;
  }
  return OpenModuleSession(*this, u"CmOpen", CmOpen, CmClose, Context(), kernel, openResult_, Handle);
}

int32_t CommsLink::Close() {
  if (!CmClose) return TE_NOMODULE;
  const int32_t result = CmClose(Handle);
  Handle = nullptr;
  return result;
}

bool CommsLink::IsConnected() {
  int32_t state = 0;
  return CmGetConnectState && CmGetConnectState(Handle, &state) == TE_OK && state == 1;
}

uint8_t CommsLink::PacketCapable(uint32_t type) {
  if (!CmPacketCapable) return 0;
  const auto ask = [this](uint32_t packetType) {
    uint8_t capable = 0;
    CmPacketCapable(Handle, packetType, &capable, 0);
    return capable;
  };
  if (type != 0) return ask(type);
  const uint8_t first = ask(1);
  return first != 0 ? first : ask(2);
}

// ---- EmulLink ---------------------------------------------------------------

EmulLink::EmulLink(TSession* session, std::u16string path)
    : ModuleLink(session, std::move(path)), TEmulInterface(session) {}

int32_t EmulLink::Open(HMODULE kernel) {
  openResult_ = nullptr;
  if (ErrorCode() != TE_OK) return ErrorCode();
  if (!EmValidate) {
    SetError(MissingExportText(u"EmValidate"), TE_MODULE_VALIDATION, TraceLog());
    return TE_MODULE_VALIDATION;
  }
  if (EmValidate(nullptr, kValidateVersion, kEmulationInterfaceVersion) != TE_OK) {
    SetError(RefusedVersionText(kEmulationInterfaceVersion), TE_MODULE_VALIDATION, TraceLog());
    return TE_MODULE_VALIDATION;
  }
  return OpenModuleSession(*this, u"EmOpenSession", EmOpenSession, EmCloseSession, Context(), kernel, openResult_,
                           Handle);
}

int32_t EmulLink::Close() {
  if (!EmCloseSession) return TE_NOMODULE;
  const int32_t result = EmCloseSession(openResult_);
  openResult_ = nullptr;
  Handle = nullptr;
  return result;
}

int32_t EmulLink::FindKeyByName(std::u16string_view name) {
  if (!EmKeyMapMngr) return 0;
  uint64_t address = 0;
  EmKeyMapMngr(Handle, 1, 0, nullptr, &address);
  // The table is the module's; it is read here and not kept.
  for (auto* entry = reinterpret_cast<const EmKeyListEntry*>(address); entry && entry->id >= 0; ++entry) {
    if (entry->name && ql::EqualsNoCase(ql::View(entry->name), name)) return entry->id;
  }
  return 0;
}

uint8_t EmulLink::EnableEvent(uint32_t index, uint8_t value) {
  if (index >= kEventFlagCount) return 0;
  const uint8_t previous = eventFlags_[index];
  eventFlags_[index] = value;
  return previous;
}

// ---- FXferLink --------------------------------------------------------------

FXferLink::FXferLink(TSession* session, std::u16string path)
    : ModuleLink(session, std::move(path)), TFXferInterface(session) {}

int32_t FXferLink::Open(HMODULE kernel) {
  openResult_ = nullptr;
  if (ErrorCode() != TE_OK) return ErrorCode();
  if (!FtValidate) {
    SetError(MissingExportText(u"FtValidate"), TE_MODULE_VALIDATION, TraceLog());
    return TE_MODULE_VALIDATION;
  }
  if (FtValidate(Handle, kValidateVersion, kFileTransferInterfaceVersion) != TE_OK) {
    SetError(RefusedVersionText(kFileTransferInterfaceVersion), TE_MODULE_VALIDATION, TraceLog());
    return TE_MODULE_VALIDATION;
  }
  return OpenModuleSession(*this, u"FtOpen", FtOpen, FtClose, Context(), kernel, openResult_, Handle);
}

int32_t FXferLink::Close() {
  if (!FtClose) return TE_NOMODULE;
  const int32_t result = FtClose(Handle);
  Handle = nullptr;
  return result;
}

}  // namespace ql
