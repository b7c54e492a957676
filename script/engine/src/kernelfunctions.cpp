#include "basicengine/kernelfunctions.h"

#include <algorithm>
#include <cstring>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

// The session variable record with the name; the name's storage must
// outlive the call.
SessionVarRecord VarRecord(const std::u16string& name) {
  SessionVarRecord record{};
  record.Size = sizeof(SessionVarRecord);
  record.name = name.c_str();
  return record;
}

// Copies at most capacity - 1 UTF-16 units of the text and a terminator.
template <size_t capacity>
void CopyCut(char16_t (&target)[capacity], std::string_view text) {
  const std::u16string wide = Latin1ToUtf16(text.substr(0, capacity - 1));
  std::copy(wide.begin(), wide.end(), target);
  target[wide.size()] = u'\0';
}

constexpr int32_t kVirtualKeyTag = 10;
constexpr int32_t kKeyDown = 1;
constexpr int32_t kShapeMask = 0x0F;
constexpr int32_t kScriptHidden = 0x40;
constexpr int32_t kScriptSteady = 0x80;
// The kernel's cursor flags.
constexpr int32_t kKernelSteady = 1;
constexpr int32_t kKernelHidden = 2;

}  // namespace

int32_t TKernelFunctions::CreateVarByName(std::string_view name, int32_t type) {
  const std::u16string wide = Latin1ToUtf16(name);
  SessionVarRecord record = VarRecord(wide);
  record.type = type;
  return CreateVar(&record);
}

int32_t TKernelFunctions::DestroyVarByName(std::string_view name) {
  const std::u16string wide = Latin1ToUtf16(name);
  SessionVarRecord record = VarRecord(wide);
  return DestroyVar(&record);
}

int32_t TKernelFunctions::QueryVarByName(std::string_view name, int32_t& type) {
  const std::u16string wide = Latin1ToUtf16(name);
  SessionVarRecord record = VarRecord(wide);
  const int32_t answer = QueryVar(&record);
  type = record.type;
  return answer;
}

int32_t TKernelFunctions::GetIntVarByName(std::string_view name, int32_t& value) {
  const std::u16string wide = Latin1ToUtf16(name);
  SessionVarRecord record = VarRecord(wide);
  const int32_t answer = GetIntVar(&record);
  value = record.integer;
  return answer;
}

int32_t TKernelFunctions::SetIntVarByName(std::string_view name, int32_t value) {
  const std::u16string wide = Latin1ToUtf16(name);
  SessionVarRecord record = VarRecord(wide);
  record.integer = value;
  return SetIntVar(&record);
}

int32_t TKernelFunctions::GetStringVarByName(std::string_view name, char* buffer, int32_t& size) {
  const std::u16string wide = Latin1ToUtf16(name);
  SessionVarRecord record = VarRecord(wide);
  record.bytes = buffer;
  record.length = size;
  const int32_t answer = GetStringVar(&record);
  size = record.length;
  return answer;
}

int32_t TKernelFunctions::SetStringVarByName(std::string_view name, std::string_view text) {
  const std::u16string wide = Latin1ToUtf16(name);
  SessionVarRecord record = VarRecord(wide);
  // The kernel copies the value and keeps no pointer to it.
  std::string value(text);
  record.bytes = value.data();
  record.length = static_cast<int32_t>(value.size());
  return SetStringVar(&record);
}

int64_t TKernelFunctions::SetStatusText(const std::string& text) {
  if (Session() == 0) return TE_SESSION_NOT_CREATED;
  return SetTextProperty("StatusBarText", text.c_str());
}

int64_t TKernelFunctions::SetTitleText(const std::string& text) {
  if (Session() == 0) return TE_SESSION_NOT_CREATED;
  return SetTextProperty("Description", text.c_str());
}

int64_t TKernelFunctions::CopyTextProperty(const char* name, char* buffer, size_t size) {
  if (Session() == 0) return TE_SESSION_NOT_CREATED;
  std::string text;
  const int64_t answer = GetTextProperty(name, text);
  if (answer == 0 && buffer && size > 0) {
    const size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
  }
  return answer;
}

int64_t TKernelFunctions::GetStatusText(char* buffer, size_t size) {
  return CopyTextProperty("StatusBarText", buffer, size);
}

int64_t TKernelFunctions::GetTitleText(char* buffer, size_t size) {
  return CopyTextProperty("Description", buffer, size);
}

int64_t TKernelFunctions::SendHostAppMessage(uint32_t code, uint64_t parameter, uint64_t length) {
  AppMessageRecord record{};
  record.Size = sizeof(AppMessageRecord);
  record.message = code;
  record.value = parameter;
  record.length = length;
  return CustomMessage(kKernelMsgQueueAppMessage, uint64_t{0}, reinterpret_cast<uint64_t>(&record));
}

// The window requests answer 0 whatever the kernel says.
int32_t TKernelFunctions::ExitApplication() {
  SendHostAppMessage(kAppMsgExitApplication, 0, 0);
  return 0;
}

int32_t TKernelFunctions::SetWindowStyle(int32_t style) {
  SendHostAppMessage(kAppMsgSetWindowStyle, static_cast<uint64_t>(static_cast<int64_t>(style)), 0);
  return 0;
}

int32_t TKernelFunctions::ShowModuleLabels(bool on) {
  SendHostAppMessage(kAppMsgShowModuleLabels, on ? 1 : 0, 0);
  return 0;
}

int32_t TKernelFunctions::ShowStatusBar(bool on) {
  SendHostAppMessage(kAppMsgShowStatusBar, on ? 1 : 0, 0);
  return 0;
}

int32_t TKernelFunctions::ShowButtonBar(bool on) {
  SendHostAppMessage(kAppMsgShowButtonBar, on ? 1 : 0, 0);
  return 0;
}

int32_t TKernelFunctions::ShowMenuBar(bool on) {
  SendHostAppMessage(kAppMsgShowMenuBar, on ? 1 : 0, 0);
  return 0;
}

int64_t TKernelFunctions::SendStatusLabel(uint32_t code, int32_t id, int32_t width, std::string_view label,
                                          std::string_view text) {
  StatusLabelRecord record;
  record.id = id;
  record.width = width;
  CopyCut(record.label, label);
  CopyCut(record.text, text);
  return SendHostAppMessage(code, reinterpret_cast<uint64_t>(&record), sizeof record);
}

int64_t TKernelFunctions::CreateStatusLabel(std::string_view text, int32_t width) {
  return SendStatusLabel(kAppMsgCreateStatusLabel, 0, width, text, {});
}

int64_t TKernelFunctions::DestroyStatusLabel(int32_t id) {
  return SendStatusLabel(kAppMsgDestroyStatusLabel, id, 0, {}, {});
}

int64_t TKernelFunctions::SetStatusLabelText(int32_t id, std::string_view text) {
  return SendStatusLabel(kAppMsgSetStatusLabelText, id, 0, {}, text);
}

int64_t TKernelFunctions::SetStatusLabelWidth(int32_t id, int32_t width) {
  return SendStatusLabel(kAppMsgSetStatusLabelWidth, id, width, {}, {});
}

int32_t TKernelFunctions::SendToolbarButton(std::u16string request) {
  SendHostAppMessage(kAppMsgToolbarButton, reinterpret_cast<uint64_t>(request.c_str()),
                     (request.size() + 1) * sizeof(char16_t));
  return 0;
}

int32_t TKernelFunctions::HideToolbarButton(std::string_view name) {
  return SendToolbarButton(Latin1ToUtf16(name) + kAppMsgTextSeparator + u"0");
}

int32_t TKernelFunctions::ShowToolbarButton(std::string_view name, int32_t value) {
  return SendToolbarButton(Latin1ToUtf16(name) + kAppMsgTextSeparator + u"1" + kAppMsgTextSeparator +
                           Latin1ToUtf16(std::to_string(value)));
}

int64_t TKernelFunctions::SoundBell() { return CustomMessage(kKernelMsgSoundTone, uint64_t{0}, uint64_t{0}); }

uint32_t TKernelFunctions::KernelCaptureFlags(int32_t scriptFlags) {
  uint32_t flags = 0;
  if (scriptFlags & 0x01) flags |= kCaptureTargetClipboard;
  if (scriptFlags & 0x02) flags |= kCaptureAppend;
  if (scriptFlags & 0x04) flags |= kCaptureFormatText;
  if (scriptFlags & 0x08) flags |= kCaptureCompress;
  if (scriptFlags & 0x10) flags |= kCaptureFormatRaw;
  return flags;
}

int64_t TKernelFunctions::StartCapture(const std::string& file, int32_t scriptFlags) {
  CaptureStartRecord record;
  record.flags = KernelCaptureFlags(scriptFlags);
  record.fileName = file.c_str();
  return CustomMessage(kKernelMsgCaptureStartNarrow, uint64_t{0}, reinterpret_cast<uint64_t>(&record));
}

int64_t TKernelFunctions::StopCapture() { return CustomMessage(kKernelMsgCaptureStop, uint64_t{0}, uint64_t{0}); }

int64_t TKernelFunctions::ShowHelpTopic(const std::string& topic) {
  return CustomMessage(kKernelMsgHelpTopic, uint64_t{0}, reinterpret_cast<uint64_t>(topic.c_str()));
}

int64_t TKernelFunctions::ChainScript(uintptr_t handle, const std::string& file) {
  return CustomMessage(kKernelMsgChainScript, uint64_t{handle}, reinterpret_cast<uint64_t>(file.c_str()));
}

int64_t TKernelFunctions::SendHostKeyMacro(std::string_view text) {
  const std::string keys(text);
  return CustomMessage(kKernelMsgHostScriptKeys, uint64_t{0}, reinterpret_cast<uint64_t>(keys.c_str()));
}

int32_t TKernelFunctions::SendKeyMacro(std::string_view text) {
  const std::string keys(text);
  return KbdMacroM(keys.c_str(), static_cast<uint64_t>(keys.size()));
}

int32_t TKernelFunctions::GetImageSize(int32_t& rows, int32_t& columns) {
  DispImageInfoRecord record{};
  record.Size = sizeof(DispImageInfoRecord);
  const int32_t answer = DispGetImageInfo(&record);
  if (answer == 0) {
    rows = record.rows;
    columns = record.columns;
  }
  return answer;
}

int32_t TKernelFunctions::GetCursorStyle(int32_t& style) {
  int32_t shape = 0;
  int32_t flags = 0;
  const int32_t answer = DispGetCursorStyle(&shape, &flags);
  style = shape;
  if (flags & kKernelHidden) style += kScriptHidden;
  if (flags & kKernelSteady) style += kScriptSteady;
  return answer;
}

int32_t TKernelFunctions::SetCursorStyle(int32_t style) {
  uint32_t flags = 0;
  if (style & kScriptHidden) flags |= kKernelHidden;
  if (style & kScriptSteady) flags |= kKernelSteady;
  return DispSetCursorStyle(static_cast<uint32_t>(style & kShapeMask), flags);
}

int32_t TKernelFunctions::VirtualKey(int32_t key) {
  KeyPressRecord record{};
  record.emulationKey = static_cast<uint16_t>(key);
  record.action = kKeyDown;
  return InsertKeyPress(static_cast<const KeyPressRecord*>(&record), uint32_t{1}, kVirtualKeyTag);
}

}  // namespace ql::basic
