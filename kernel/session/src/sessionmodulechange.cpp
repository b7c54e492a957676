// Which comms, emulation and file-transfer module a session binds, and how
// it changes one for another: the old module is closed and freed, the new
// one loaded from the kernel's directory, bound and opened, the session's
// module properties follow, the module hears of the host's start-up record
// and the clients of the change.
#include <string>

#include "api/events.h"
#include "api/modulemessages.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "framework/textutil.h"
#include "runtime/kernelmodule.h"
#include "runtime/preinitialise.h"
#include "session/session.h"

namespace ql {

namespace {

constexpr size_t kShortNameLength = 7;

// A module's id: its name up to the first ".".
std::u16string ModuleId(const std::u16string& name) { return name.substr(0, name.find(u'.')); }


// Clears the session's mark of an emulation change on every way out.
class ChangeMark {
 public:
  explicit ChangeMark(bool& mark) : mark_(mark) { mark_ = true; }
  ~ChangeMark() { mark_ = false; }
  ChangeMark(const ChangeMark&) = delete;
  ChangeMark& operator=(const ChangeMark&) = delete;

 private:
  bool& mark_;
};

}  // namespace

// ---- binding ------------------------------------------------------------------

std::optional<std::u16string> TSession::ModuleInKernelDir(const TConfigDirs& dirs, const std::u16string& name) {
  // A file name alone: no directory, and not a directory itself.
  if (name.find_first_of(u"\\/") != std::u16string::npos || name == u"." || name == u"..") return std::nullopt;
  return MakeFullPath(dirs.Directory(TConfigDirs::kProgramsDir), name);
}

std::optional<std::u16string> TSession::ResolveModuleName(const std::u16string& name) {
  if (std::optional<std::u16string> path = ModuleInKernelDir(*configDirs_, name)) return path;
  // A configuration file must not load code from anywhere else.
  ReportModuleFailure(name, TE_MODULE_INVALID,
                      u"a module is named by its bare file name and loaded from the kernel's directory");
  return std::nullopt;
}

void TSession::ReportModuleFailure(const std::u16string& path, int32_t code, const std::u16string& text) {
  const std::u16string message = path + u" : " + text;
  errorList_->Add(code, message.c_str());
  PostError(2, code, message.c_str(), 0);
}

template <typename Link>
void TSession::BindModule(ModuleSlot<Link>& slot, const std::u16string& path, bool quiet) {
  auto loading = std::make_unique<Link>(this, path);
  if (quiet)
    loading->LoadQuiet();
  else
    loading->Load();
  if (loading->LinkError() != TE_OK) {
    ReportModuleFailure(path, loading->LinkError(), loading->LinkErrorText());
    return;
  }
  // Bound before it opens: what the module asks of the session while it
  // starts (event flags above all) lands on its own link, not on the empty one.
  slot.Bind(std::move(loading));
  Link& link = slot.Current();
  link.Open(ql::KernelLibrary());
  if (link.LinkError() == TE_OK) return;
  ReportModuleFailure(path, link.LinkError(), link.LinkErrorText());
  slot.Unbind();
}

// ---- changing modules -------------------------------------------------------

bool TSession::ChangeCommsModule(const std::u16string& name, bool force) {
  if (!force && name == Comms().GetModuleName()) return false;
  if (modules_->CommsSlot().IsLoaded()) {
    if (Comms().IsConnected()) {
      errorList_->Add(TE_COMMS_CONNECTED, u"cannot change comms module");
      return false;
    }
    Comms().Close();
    modules_->CommsSlot().Unbind();
  }
  if (!name.empty()) {
    if (const std::optional<std::u16string> path = ResolveModuleName(name))
      BindModule(modules_->CommsSlot(), *path, false);
  }
  const std::u16string bound = Comms().GetModuleName();
  properties_->Communications = bound;
  properties_->CommunicationsId = ModuleId(bound);
  properties_->CommunicationsTitle = commsList_->GetDescription(bound);
  PreInitialiseRecord record = ql::GetPreInitialiseRecord();
  if (Comms().CmMessage) Comms().CmMessage(Comms().Handle, kModuleMsgPreInitialise, 0, reinterpret_cast<LPARAM>(&record));
  // The hosts table belongs to the comms module.
  hostsTable_.Load(configDirs_->IniPath(), properties_->CommunicationsId);
  events_->AsyncNotifyData(NEV_COMMCHANGED, 0, bound.c_str(), (bound.size() + 1) * sizeof(char16_t));
  return true;
}

bool TSession::ChangeFXferModule(const std::u16string& name, bool force) {
  if (!force && name == FileTransfer().GetModuleName()) return false;
  if (modules_->FileTransferSlot().IsLoaded()) {
    FileTransfer().Close();
    modules_->FileTransferSlot().Unbind();
  }
  if (!name.empty()) {
    if (const std::optional<std::u16string> path = ResolveModuleName(name))
      BindModule(modules_->FileTransferSlot(), *path, true);
  }
  const std::u16string bound = FileTransfer().GetModuleName();
  properties_->FileTransfer = bound;
  properties_->FileTransferId = ModuleId(bound);
  properties_->FileTransferTitle = fileXferList_->GetDescription(bound);
  FXferLink& link = FileTransfer();
  PreInitialiseRecord record = ql::GetPreInitialiseRecord();
  if (link.FtMessage) link.FtMessage(link.Handle, kModuleMsgPreInitialise, 0, reinterpret_cast<LPARAM>(&record));
  if (link.FtCfgLoad) link.FtCfgLoad(link.Handle, ConfigFile().c_str());
  events_->AsyncNotifyData(NEV_FTCHANGED, 0, bound.c_str(), (bound.size() + 1) * sizeof(char16_t));
  return true;
}

bool TSession::ChangeEmulModule(const std::u16string& name, bool force) {
  // No periodic notification reaches a module while it changes.
  const ChangeMark mark(changingEmulation_);
  if (!force && name == Emulation().GetModuleName()) return false;
  if (modules_->EmulationSlot().IsLoaded()) {
    OnConfigReload(kReloadBeforeClose, Emulation().GetModuleName());
    Emulation().Close();
    modules_->EmulationSlot().Unbind();
    OnConfigReload(kReloadClosed, u"");
  }
  // The next emulation starts on a blank 25 x 80 screen.
  display_->Reset();
  properties_->Emulation.clear();
  OnConfigReload(kReloadBeforeBind, name);
  if (!name.empty()) {
    if (const std::optional<std::u16string> path = ResolveModuleName(name))
      BindModule(modules_->EmulationSlot(), *path, false);
  }
  const std::u16string bound = Emulation().GetModuleName();
  properties_->Emulation = bound;
  properties_->EmulationId = ModuleId(bound);
  properties_->EmulationTitle = emulList_->GetDescription(bound);
  EmulLink& link = Emulation();
  PreInitialiseRecord record = ql::GetPreInitialiseRecord();
  if (link.EmMessage) link.EmMessage(link.Handle, kModuleMsgPreInitialise, 0, reinterpret_cast<LPARAM>(&record));
  LoadEmulationFiles();
  LoadConversionTables();
  OnConfigReload(kReloadBound, name);
  if (link.EmLoad)
    link.EmLoad(link.Handle, ConfigFile().c_str(), reinterpret_cast<uint64_t>(charMapFilePath_.c_str()), 0);
  events_->AsyncNotifyData(NEV_EMCHANGED, 0, bound.c_str(), (bound.size() + 1) * sizeof(char16_t));
  return true;
}

int32_t TSession::LoadCommsModule(const std::u16string& name) {
  errorList_->Clear();
  if (ChangeCommsModule(name, false) && Comms().CmLoad) Comms().CmLoad(Comms().Handle, ConfigFile().c_str(), 0, 0);
  return errorList_->LastCode();
}

int32_t TSession::LoadEmModule(const std::u16string& name) {
  errorList_->Clear();
  ChangeEmulModule(name, false);
  return errorList_->LastCode();
}

int32_t TSession::LoadFXferModule(const std::u16string& name) {
  errorList_->Clear();
  ChangeFXferModule(name, false);
  return errorList_->LastCode();
}

void TSession::CloseModules() {
  if (modules_) modules_->CloseModules();
}

// ---- what the modules read ------------------------------------------------

std::u16string TSession::GetEmulationShortName() const {
  return ModuleId(properties_->Emulation).substr(0, kShortNameLength);
}

void TSession::LoadEmulationFiles() {
  properties_->SetGroupName(TSessionProperties::kGroupEnvironment, GetEmulationShortName() + u"_Environment");
  properties_->LoadNotify(u"", TSessionProperties::kGroupEnvironment);
  if (properties_->KeyFile.empty()) properties_->KeyFile = u"default.key";
  if (properties_->MapFile.empty()) properties_->MapFile = u"default.cmp";
  if (properties_->HSFile.empty()) properties_->HSFile = u"default.hsp";
  const std::u16string& userDir = configDirs_->Directory(TConfigDirs::kUserConfigDir);
  keyFilePath_ = MakeFullPath(userDir, properties_->KeyFile);
  charMapFilePath_ = MakeFullPath(userDir, properties_->MapFile);
  hotspotFilePath_ = MakeFullPath(userDir, properties_->HSFile);
  ConvertCharMapIfOld(charMapFilePath_);
}

void TSession::SetHotspotFile(std::u16string_view file) {
  const std::u16string& userDir = configDirs_->Directory(TConfigDirs::kUserConfigDir);
  properties_->HSFile = MakeRelativePath(userDir, file);
  hotspotFilePath_ = MakeFullPath(userDir, properties_->HSFile);
}

const ModuleDefs* TSession::GetModuleDefs() {
  const auto set = [this](size_t index, const std::u16string& text) {
    CopyTextW(moduleDefs_.texts[index], text.c_str(), kModuleDefsTextUnits);
  };
  set(kModuleDefsGlobalIniFile, configDirs_->IniPath());
  set(kModuleDefsSessionFile, properties_->FileName());
  set(kModuleDefsCharMapFile, charMapFilePath_);
  set(kModuleDefsKeyFile, keyFilePath_);
  set(kModuleDefsDefaultLanguage, globalConfig_->DfltLanguage);
  set(kModuleDefsUserConfigDir, configDirs_->Directory(TConfigDirs::kUserConfigDir));
  set(kModuleDefsHotspotFile, hotspotFilePath_);
  set(kModuleDefsHistoryFile, display_->HistoryPath());
  return &moduleDefs_;
}

}  // namespace ql
