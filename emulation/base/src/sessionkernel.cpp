#include "api/displaymessages.h"
#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

int32_t EmulSession::EventEnable(uint32_t event, int32_t on) {
  if (event == kEventFlagHostInput) {
    hostInput_ = on;
    ++inputChanges_;
  }
  return kernel_->Call(kernel_->ExpEventEnable, 1, event, on != 0 ? 1 : 0);
}

int32_t EmulSession::KernelMessage(uint32_t id, WPARAM argument, LPARAM record) {
  return kernel_->Call(kernel_->ExpQuillonMsg, 1, id, argument, record);
}

int32_t EmulSession::CommsMessage(uint32_t id, WPARAM argument, LPARAM record) {
  return kernel_->Call(kernel_->ExpCommsMsg, 1, id, argument, record);
}

int32_t EmulSession::SendScreenSize(int32_t rows, int32_t columns, WPARAM index) {
  return KernelMessage(kDispMsgTerminalSize, index, static_cast<LPARAM>((columns << 16) | rows));
}

int32_t EmulSession::KernelMessage66(uint8_t value) { return KernelMessage(kDispMsgReserved66, value, 0); }

int32_t EmulSession::KernelMessage67(uint8_t value) { return KernelMessage(kDispMsgReserved67, value, 0); }

int32_t EmulSession::ReadProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                       char16_t* buffer, uint32_t size, const char16_t* file) {
  ProfileReadStringRecord record{};
  record.section = section;
  record.key = key;
  record.defaultValue = defaultValue;
  record.buffer = buffer;
  record.capacity = size;
  record.fileName = file;
  if (!kernel_->ExpQuillonMsg || KernelMessage(kKernelMsgReadProfileString, 0, reinterpret_cast<LPARAM>(&record)))
    return 0;
  return static_cast<int32_t>(record.result);
}

int32_t EmulSession::ReadProfileInt(const char16_t* section, const char16_t* key, int32_t defaultValue,
                                    const char16_t* file) {
  ProfileReadIntRecord record{};
  record.section = section;
  record.key = key;
  record.defaultValue = defaultValue;
  record.fileName = file;
  if (!kernel_->ExpQuillonMsg || KernelMessage(kKernelMsgReadProfileInt, 0, reinterpret_cast<LPARAM>(&record)))
    return 0;
  return static_cast<int32_t>(record.result);
}

uint8_t EmulSession::WriteProfileString(const char16_t* section, const char16_t* key, const char16_t* value,
                                        const char16_t* file) {
  ProfileWriteStringRecord record{};
  record.section = section;
  record.key = key;
  record.value = value;
  record.fileName = file;
  if (!kernel_->ExpQuillonMsg || KernelMessage(kKernelMsgWriteProfileString, 0, reinterpret_cast<LPARAM>(&record)))
    return 0;
  return static_cast<uint8_t>(record.result);
}

int32_t EmulSession::QueryUser(const char16_t* text, const char16_t* caption, uint32_t flags) {
  QueryUserRecord record{};
  record.Size = sizeof(record);
  record.flags = flags;
  record.text = text;
  record.caption = caption;
  if (!kernel_->ExpQuillonMsg) return 0;
  KernelMessage(kKernelMsgQueryUser, 0, reinterpret_cast<LPARAM>(&record));
  return record.response;
}

std::u16string EmulSession::CharMapFilePath() {
  RefreshDefs(0, 0);
  return std::u16string(ql::View(defs_->texts[kModuleDefsCharMapFile]));
}

}  // namespace ql
