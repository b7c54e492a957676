#include "testing/standinkernel.h"

#include <algorithm>
#include <map>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "platform/profile.h"
#include "text/utf16.h"

namespace ql::testing {
namespace {

HMODULE LoadFromTestDirectory(const std::string& file) {
  static std::map<std::string, HMODULE> loaded;
  HMODULE& module = loaded[file];
  if (!module) module = LoadLibraryW(Utf8ToUtf16(std::string(QL_STAND_IN_KERNEL_DIR) + "/" + file).c_str());
  return module;
}

// A profile read or write carried out on its record (whose size is
// checked), its result stored in the record.
int32_t ReadProfileString(ProfileReadStringRecord* read) {
  if (!read || read->size != sizeof(*read)) return TE_PARAM_SIZE_ERROR;
  read->result = GetPrivateProfileStringW(read->section, read->key, read->defaultValue, read->buffer,
                                          static_cast<DWORD>(read->capacity), read->fileName);
  return TE_OK;
}

int32_t ReadProfileInt(ProfileReadIntRecord* read) {
  if (!read || read->size != sizeof(*read)) return TE_PARAM_SIZE_ERROR;
  read->result = static_cast<int32_t>(
      GetPrivateProfileIntW(read->section, read->key, static_cast<INT>(read->defaultValue), read->fileName));
  return TE_OK;
}

int32_t WriteProfileString(ProfileWriteStringRecord* write) {
  if (!write || write->size != sizeof(*write)) return TE_PARAM_SIZE_ERROR;
  write->result = WritePrivateProfileStringW(write->section, write->key, write->value, write->fileName);
  return TE_OK;
}

}  // namespace

HMODULE StandInKernel::Module() { return LoadFromTestDirectory("standinkernel.so"); }

HMODULE StandInKernel::Variant(const char* name) {
  return LoadFromTestDirectory(std::string("standinkernel_") + name + ".so");
}

bool StandInKernel::IsProfileMessage(uint32_t id) {
  return id == kKernelMsgReadProfileString || id == kKernelMsgReadProfileInt || id == kKernelMsgWriteProfileString;
}

int32_t CopyKernelText(std::u16string_view text, char16_t* buffer, size_t size) {
  if (!buffer || text.size() >= size) return TE_BUFFTOOSMALL;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return TE_OK;
}

// ---- messages, module information and properties -------------------------------

int32_t StandInKernel::QuillonMsg(uint32_t id, WPARAM, LPARAM record) {
  void* pointer = reinterpret_cast<void*>(record);
  switch (id) {
    case kKernelMsgReadProfileString: return ReadProfileString(static_cast<ProfileReadStringRecord*>(pointer));
    case kKernelMsgReadProfileInt: return ReadProfileInt(static_cast<ProfileReadIntRecord*>(pointer));
    case kKernelMsgWriteProfileString: return WriteProfileString(static_cast<ProfileWriteStringRecord*>(pointer));
    case kKernelMsgQueryUser: {
      auto* query = static_cast<QueryUserRecord*>(pointer);
      if (!query) return TE_INVALID_PARAM;
      if (query->Size != sizeof(QueryUserRecord)) return TE_WRONGSIZE;
      questions.push_back({std::u16string(View(query->text)), std::u16string(View(query->caption)), query->flags});
      if (!answers.empty()) {
        query->response = answers.front();
        answers.pop_front();
      }
      return TE_OK;
    }
    default: return TE_UNKNOWN_MSG;
  }
}

int32_t StandInKernel::CommsMsg(uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
int32_t StandInKernel::EmulMsg(uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
int32_t StandInKernel::FtMsg(uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }
int32_t StandInKernel::GetIniFile(char16_t* buffer, uint32_t size) { return CopyKernelText(iniFile, buffer, size); }
int32_t StandInKernel::GetConfigFile(char16_t* buffer, uint32_t size) {
  return CopyKernelText(configFile, buffer, size);
}
int32_t StandInKernel::WriteLogInfo(int32_t, const void*, uint32_t) { return TE_OK; }

int32_t StandInKernel::GetModuleDefs(const ModuleDefs** record) {
  if (!record) return TE_NULLPOINTERACCESS;
  *record = &defs;
  return TE_OK;
}

int32_t StandInKernel::PropGetValue(const char16_t*, int32_t, void*, uint64_t*) { return TE_UNKNOWN_PROPERTY; }
int32_t StandInKernel::PropSetValue(const char16_t*, int32_t, const void*) { return TE_UNKNOWN_PROPERTY; }

// ---- the comms link ------------------------------------------------------------

int32_t StandInKernel::CommConnect() { return TE_NOMODULE; }
int32_t StandInKernel::CommDisconnect() { return TE_NOMODULE; }
int32_t StandInKernel::CommGetInfo(void*) { return TE_NOMODULE; }
int32_t StandInKernel::CommSetInfo(void*) { return TE_NOMODULE; }
int32_t StandInKernel::CommReadBlock(void*, uint32_t, uint32_t*) { return TE_NOMODULE; }
int32_t StandInKernel::CommWriteBlock(const void*, uint32_t, uint64_t) { return TE_NOMODULE; }
int32_t StandInKernel::CommReadPacket(void*, uint32_t, uint32_t*, uint32_t*) { return TE_NOMODULE; }
int32_t StandInKernel::CommWritePacket(const void*, uint32_t, uint64_t) { return TE_NOMODULE; }
int32_t StandInKernel::SendBreak(uint64_t, uint64_t, uint64_t) { return TE_OK; }
int32_t StandInKernel::CommUnlockFlow(uint64_t, uint64_t, uint64_t) { return TE_OK; }
uint8_t StandInKernel::PacketCapable(uint32_t) { return 0; }
int32_t StandInKernel::SetPacketMode(uint8_t, uint64_t) { return TE_OK; }
int32_t StandInKernel::CommSetTerminalType(const char16_t*) { return TE_OK; }

// ---- printing --------------------------------------------------------------------

int32_t StandInKernel::PrintOpen(int32_t, uint64_t) { return TE_OK; }
int32_t StandInKernel::PrintWrite(const char16_t*, uint32_t) { return TE_OK; }
int32_t StandInKernel::PrintClose() { return TE_OK; }
int32_t StandInKernel::PrinterControl(uint64_t, uint64_t, uint64_t) { return TE_FAIL; }

// ---- the screen --------------------------------------------------------------------

uint64_t StandInKernel::CopyScreenText(char16_t*, uint64_t) { return 0; }
int32_t StandInKernel::SetTextMode(int32_t, int32_t) { return TE_OK; }
int32_t StandInKernel::SetLineAttr(int32_t, int32_t, uint8_t) { return TE_OK; }
uint8_t StandInKernel::GetLineAttr(int32_t) { return 0; }
int32_t StandInKernel::MoveCursor(int32_t, int32_t) { return TE_OK; }
int32_t StandInKernel::GetCursorDetails(CursorDetailsRecord*) { return TE_OK; }
int32_t StandInKernel::SetCursorDetails(const CursorDetailsRecord*) { return TE_OK; }
int32_t StandInKernel::ClearRows(int32_t, int32_t, char16_t, const CellAttr*) { return TE_OK; }
int32_t StandInKernel::CopyToHistory(int32_t, int32_t) { return TE_OK; }
int32_t StandInKernel::WriteChar(int32_t, int32_t, char16_t, const CellAttr*, const CellAttr*) { return TE_OK; }
int32_t StandInKernel::WriteString(int32_t, int32_t, const char16_t*, int32_t, const CellAttr*, const CellAttr*) {
  return TE_OK;
}
int32_t StandInKernel::ScrollUp(int32_t, int32_t, int32_t, char16_t, const CellAttr*) { return TE_OK; }
int32_t StandInKernel::ScrollDown(int32_t, int32_t, int32_t, char16_t, const CellAttr*) { return TE_OK; }
int32_t StandInKernel::FillRect(int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, const CellAttr*) {
  return TE_OK;
}
int32_t StandInKernel::HScrollRect(int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, int32_t, int32_t) {
  return TE_OK;
}
int32_t StandInKernel::VScrollRect(int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, int32_t, int32_t) {
  return TE_OK;
}
int32_t StandInKernel::FillRegion(int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, const CellAttr*) {
  return TE_OK;
}
int32_t StandInKernel::ShiftRegion(int32_t, int32_t, int32_t, int32_t, char16_t, const CellAttr*, int32_t, int32_t) {
  return TE_OK;
}
int32_t StandInKernel::ReadRect(int32_t, int32_t, int32_t, int32_t, char16_t*, uint64_t, CellAttr*, uint64_t) {
  return TE_FAIL;
}
int32_t StandInKernel::ReadRegion(int32_t, int32_t, int32_t, int32_t, char16_t*, uint64_t, CellAttr*, uint64_t) {
  return TE_FAIL;
}
int32_t StandInKernel::WriteRect(int32_t, int32_t, int32_t, int32_t, const char16_t*, const CellAttr*,
                                 const CellAttr*) {
  return TE_OK;
}
int32_t StandInKernel::WriteRegion(int32_t, int32_t, int32_t, int32_t, const char16_t*, const CellAttr*,
                                   const CellAttr*) {
  return TE_OK;
}
int32_t StandInKernel::SetModifyMask(int32_t, int32_t, int32_t) { return TE_OK; }
int32_t StandInKernel::EnableHistory(int32_t) { return 0; }
int32_t StandInKernel::SoundTone(int32_t, int32_t, int32_t) { return TE_OK; }
int32_t StandInKernel::SetProperties(uint64_t, uint64_t, uint64_t) { return TE_OK; }

// ---- session control -------------------------------------------------------------

int32_t StandInKernel::EventEnable(uint32_t flag, int32_t on) {
  if (flag >= eventFlags.size()) return 0;
  const uint8_t previous = eventFlags[flag];
  eventFlags[flag] = static_cast<uint8_t>(on);
  return previous;
}

int32_t StandInKernel::PauseSession() { return TE_OK; }
int32_t StandInKernel::SendData(const uint8_t*, uint32_t) { return TE_OK; }

}  // namespace ql::testing
