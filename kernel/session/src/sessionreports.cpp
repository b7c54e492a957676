// The session's reports: its version report, the report of its directories
// and files, a file by kind, the emulation's key list as text, and the
// kernel's string resources. The capture's start records are made of them.
#include <string>

#include "api/commsmessages.h"
#include "api/emulationmessages.h"
#include "api/filetransfermessages.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "platform/systeminfo.h"
#include "runtime/kernelstrings.h"
#include "session/session.h"
#include "text/format.h"
#include "text/utf16.h"

namespace {

// The version text a module writes asked by its message entry point.
constexpr uint64_t kVersionUnits = 200;
// The kernel's own version line, as every kernel build writes it.
constexpr char16_t kKernelVersionLine[] = u"Kernel : qln4gui.dll 4.8.1.3848";
// File kinds of GetFileName and the key list's table kind.
enum FileKind : int32_t {
  kCurrentSessionFile = 3,
  kGlobalIniFile = 4,
  kHotspotFile = 5,
  kKeyFile = 6,
  kCharMapFile = 7,
  kSessionFileAgain = 8,
};
constexpr int32_t kKeyListTable = 10;

// What the module's message entry point writes into an empty buffer of 200
// characters; " no version info" when it does not answer the id, " not
// loaded" without the entry point or a module.
template <typename MessageFn>
std::u16string VersionText(MessageFn message, void* handle, uint32_t id) {
  if (!message) return u" not loaded";
  char16_t buffer[kVersionUnits] = {};
  const int64_t result = message(handle, id, kVersionUnits, reinterpret_cast<LPARAM>(buffer));
  if (result == TE_UNKNOWN_MSG) return u" no version info";
  if (result == TE_NOMODULE) return u" not loaded";
  buffer[kVersionUnits - 1] = 0;
  return std::u16string(buffer);
}

}  // namespace

std::u16string TSession::GetVersionReport() {
  CommsLink& comms = Comms();
  EmulLink& emulation = Emulation();
  FXferLink& fileTransfer = FileTransfer();
  std::u16string report = ql::OperatingSystemDescription() + u"\r\n";
  report += u"Emulation : " + properties_->Emulation + u" " +
            VersionText(emulation.EmMessage, emulation.Handle, kEmMsgGetVersion) + u"\r\n";
  report += u"Communications : " + properties_->Communications + u" " +
            VersionText(comms.CmMessage, comms.Handle, kCmMsgVersion) + u"\r\n";
  report += u"File Transfer : " + properties_->FileTransfer + u" " +
            VersionText(fileTransfer.FtMessage, fileTransfer.Handle, kFtMsgVersion) + u"\r\n";
  report += kKernelVersionLine;
  report += u"\r\n";
  return report;
}

std::u16string TSession::GetFileNamesReport() {
  const struct {
    const char16_t* label;
    const std::u16string& value;
  } lines[] = {
      {u"\nPrograms Directory: ", configDirs_->Directory(TConfigDirs::kProgramsDir)},
      {u"Global Config Directory: ", configDirs_->Directory(TConfigDirs::kGlobalConfigDir)},
      {u"User Config Directory: ", configDirs_->Directory(TConfigDirs::kUserConfigDir)},
      {u"User Local Config Directory: ", configDirs_->Directory(TConfigDirs::kUserLocalConfigDir)},
      {u"INI File Name: ", configDirs_->IniPath()},
      {u"Session File Name: ", ConfigFile()},
      {u"Scroll History File Name: ", display_->HistoryPath()},
      {u"Character Map File Name: ", charMapFilePath_},
      {u"KEY File Name: ", keyFilePath_},
      {u"HotSpot File Name: ", hotspotFilePath_},
  };
  std::u16string report;
  for (const auto& line : lines) report += line.label + line.value + u"\n";
  return report;
}

std::u16string TSession::GetFileName(int32_t kind) {
  switch (kind) {
    case kCurrentSessionFile:
    case kSessionFileAgain: return ConfigFile();
    case kGlobalIniFile: return configDirs_->IniPath();
    case kHotspotFile: return hotspotFilePath_;
    case kKeyFile: return keyFilePath_;
    case kCharMapFile: return charMapFilePath_;
    default: return {};
  }
}

std::u16string TSession::GetTableReport(int32_t kind) {
  const EmKeyListEntry* entries = nullptr;
  int32_t count = 0;
  if (kind != kKeyListTable || EmGetKeyList(&entries, &count) != TE_OK) return {};
  std::u16string report;
  for (int32_t index = 0; index < count; ++index)
    report += ql::Format(u"%d", entries[index].id) + u"=" + std::u16string(ql::View(entries[index].name)) + u"\n";
  return report;
}

std::u16string TSession::LoadResourceText(uint32_t id) const { return ql::LoadKernelString(id); }
