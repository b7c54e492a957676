// The session's configuration file: loading, saving, saving under another
// name, starting anew and reloading, and what a write of SessionFile does.
#include <string>
#include <string_view>

#include "api/events.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "framework/backupfile.h"
#include "framework/configdirs.h"
#include "framework/fileio.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "framework/textutil.h"
#include "framework/tracetext.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "runtime/preinitialise.h"
#include "runtime/tracegroups.h"
#include "session/globalsettingsfile.h"
#include "session/session.h"
#include "printing/printerproperties.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The profile name a configuration is kept under in hosted mode: the file
// name alone, with the extension "qlc".
std::u16string ProfileName(const std::u16string& file) {
  return ChangeFileExt(ExtractFileName(ToBackslashes(file)), u"qlc");
}

// A file name made printable for a trace line.
class TraceName {
 public:
  explicit TraceName(const std::u16string& name) { EscapeTraceText(text_, name.c_str(), kEscapeToNul); }
  const char16_t* Get() const { return text_; }

 private:
  char16_t text_[kEscapeTraceUnits];
};

}  // namespace

bool TSession::Hosted() const { return (ql::GetPreInitialiseRecord().HostFlags & kHostFlagHosted) != 0; }

std::u16string TSession::InUserConfigDir(std::u16string_view name) const {
  return MakeFullPath(configDirs_->Directory(TConfigDirs::kUserConfigDir), name);
}

void TSession::SetSessionFile(std::u16string name) {
  if (Hosted() && !name.empty()) name = ProfileName(name);
  properties_->SetFileName(name);
  properties_->SessionFile = std::move(name);
}

void TSession::ReportConfigFile(int32_t eventId, const std::u16string& name) {
  const std::u16string reported = Hosted() ? ChangeFileExt(ExtractFileName(ToBackslashes(name)), u"") : name;
  events_->AsyncNotifyData(eventId, 0, reported.c_str(), (reported.size() + 1) * sizeof(char16_t));
}

int32_t TSession::ConfigLoad(const char16_t* file) {
  const std::u16string name = file ? file : u"";
  log_.Print(1, ql::kTraceApi, u"ConfigLoad(FileName=%ls)", TraceName(name).Get());
  log_.Indent(1);
  const int32_t result = state_ == ql::kSessionRunning ? LoadConfig(InUserConfigDir(name)) : TE_SESSION_NOT_RUNNING;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"ConfigLoad() returned %d", result);
  return result;
}

int32_t TSession::ConfigSave() {
  log_.Print(1, ql::kTraceApi, u"ConfigSave(CurrFile=%s)", TraceName(ConfigFile()).Get());
  log_.Indent(1);
  // The global settings are written whatever becomes of the configuration.
  SaveGlobalConfig(GlobalSettingsWriteFile());
  int32_t result = TE_OK;
  if (state_ != ql::kSessionRunning) {
    result = TE_SESSION_NOT_RUNNING;
  } else if (ConfigFile().empty()) {
    result = TE_NOFILENAME;
  } else if (Hosted()) {
    SaveConfig(ConfigFile());
  } else {
    result = SaveToCurrentFile();
  }
  if (result == TE_OK) properties_->ConfigModified = false;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"ConfigSave() returned %d", result);
  return result;
}

int32_t TSession::SaveToCurrentFile() {
  const std::u16string file = ConfigFile();
  DWORD error = 0;
  const HANDLE opened = OpenFileRetryW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, &error, 0);
  if (opened == INVALID_HANDLE_VALUE) {
    const int32_t code = error == ERROR_PATH_NOT_FOUND ? TE_INVALID_PATH : TE_NO_PERMISSION;
    PostError(2, code, file.c_str(), 0);
    return code;
  }
  CloseFile(opened);
  SaveConfig(file);
  return TE_OK;
}

int32_t TSession::ConfigNew() {
  log_.Print(1, ql::kTraceApi, u"ConfigNew()");
  log_.Indent(1);
  const int32_t result = ConfigLoad(globalConfig_->DfltConfig.c_str());
  // The default configuration's settings stay, but without a file: saving
  // needs a name first.
  SetSessionFile(u"");
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"ConfigNew() returned %d", result);
  return result;
}

int32_t TSession::ConfigSaveAs(const char16_t* file) {
  const std::u16string name = file ? file : u"";
  log_.Print(1, ql::kTraceApi, u"ConfigSaveAs(CurrFile=%s,NewFile=%s)", TraceName(ConfigFile()).Get(),
             TraceName(name).Get());
  log_.Indent(1);
  int32_t result = TE_SESSION_NOT_RUNNING;
  if (state_ == ql::kSessionRunning) {
    PrepareSaveAs(ConfigFile());
    SetSessionFile(InUserConfigDir(name));
    result = ConfigSave();
  }
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"ConfigSaveAs() returned %d : NewFile=%s", result, TraceName(ConfigFile()).Get());
  return result;
}

int32_t TSession::ConfigReload() {
  log_.Print(1, ql::kTraceApi, u"ConfigReload()");
  log_.Indent(1);
  int32_t result = TE_SESSION_NOT_RUNNING;
  if (state_ == ql::kSessionRunning) {
    LoadGlobalConfig(ql::LocateGlobalSettings(*configDirs_).read);
    // The file loaded is the default configuration, not the one that was
    // current before the reload. Reloading the global settings has returned
    // the session to its defaults and made DfltConfig current, and clients
    // rely on a reload ending there; loading the earlier file instead would
    // change what a reload means to them.
    result = LoadConfig(ConfigFile());
    if (result == TE_OK) events_->AsyncNotify(NEV_APPMSG, kAppMsgConfigReloaded, 0);
  }
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"ConfigReload() returned %d", result);
  return result;
}

// A file that cannot be read as settings (one that claims a text form it
// does not keep) is refused with the reason, and the settings stay as they
// were: defaults in its place would be saved over it.
int32_t TSession::LoadConfig(std::u16string file) {
  const std::u16string name = Hosted() ? ProfileName(file) : file;
  std::string problem;
  if (!Hosted() && !ql::CheckProfileFile(name.c_str(), &problem) && GetLastError() == ERROR_INVALID_DATA) {
    const std::u16string text = name + u": " + ql::Latin1ToUtf16(problem);
    PostError(2, TE_CONFIG_FILE_ERROR, text.c_str(), 0);
    return TE_CONFIG_FILE_ERROR;
  }
  const bool fileChanged = name != properties_->SessionFile;
  SetSessionFile(name);
  // Values the file does not hold keep what they had; the set is not
  // returned to its defaults first.
  properties_->LoadNotify(u"", 0);
  if (properties_->FileTransferDir.empty()) properties_->FileTransferDir = u"%Documents%FileTransfer";
  properties_->FileTransferDir = configDirs_->Expand(properties_->FileTransferDir);
  display_->LoadNotify(name, -1);
  // The history a session with SaveHistory on left behind.
  display_->LoadHistoryFile();
  userDetails_->LoadNotify(name, -1);
  if (printerSettings_) printerSettings_->LoadNotify(name, -1);
  RestartHostQuietTimers();
  BindConfiguredModules(fileChanged);
  // The emulation sets the terminal's size anew.
  display_->SetTerminalSize(0, 0, 0);
  ReportConfigFile(NEV_CFGFILEOPENED, name);
  properties_->ConfigModified = false;
  return TE_OK;
}

int32_t TSession::SaveConfig(std::u16string file) {
  const std::u16string name = Hosted() ? ProfileName(file) : file;
  IniCacheReload(file.c_str());
  SetSessionFile(name);
  // A profile of the host's is no file to back up.
  if (globalConfig_->CreateBak && !Hosted()) BackupFile(name, u"bak");
  properties_->SaveNotify(u"", -1);
  display_->SaveNotify(name, -1);
  userDetails_->SaveNotify(name, -1);
  if (printerSettings_) printerSettings_->SaveNotify(name, -1);
  IniCacheFlush(file.c_str());
  SaveModuleSettings(name);
  // Later reads see what the modules wrote.
  IniCacheReload(file.c_str());
  properties_->ConfigModified = false;
  ReportConfigFile(NEV_CFGFILESAVED, name);
  return TE_OK;
}

int32_t TSession::PrepareSaveAs(std::u16string oldFile) {
  const std::u16string name = Hosted() ? ProfileName(oldFile) : oldFile;
  properties_->SaveMarkedNotify(name, -1);
  display_->SaveMarkedNotify(properties_->FileName(), -1);
  return TE_OK;
}

int32_t TSession::PropertyBeforeSet(int32_t id, TConstValuePtr value) {
  const auto text = [&value]() -> const std::u16string& { return **std::get_if<const std::u16string*>(&value); };
  switch (id) {
    case TSessionProperties::kIdSessionFile:
      return SessionFileBeforeSet(text());
    // A module name binds that module; its failure refuses the write.
    case TSessionProperties::kIdEmulation:
      return LoadEmModule(text());
    case TSessionProperties::kIdCommunications:
      return LoadCommsModule(text());
    case TSessionProperties::kIdFileTransfer:
      return LoadFXferModule(text());
    default:
      return TE_OK;
  }
}

int32_t TSession::SessionFileBeforeSet(const std::u16string& text) {
  const std::u16string path = InUserConfigDir(TrimString(text).empty() ? globalConfig_->DfltConfig : text);
  if (state_ == ql::kSessionRunning) return LoadConfig(path);
  properties_->SetFileName(Hosted() ? ProfileName(path) : path);
  return TE_OK;
}

}  // namespace ql
