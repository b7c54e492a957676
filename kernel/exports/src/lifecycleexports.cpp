#include <algorithm>
#include <mutex>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "exportframe.h"
#include "framework/inicache.h"
#include "framework/qlexception.h"
#include "framework/stringconv.h"
#include "framework/textutil.h"
#include "framework/tracetext.h"
#include "manager/kernelsession.h"
#include "runtime/kernellanguage.h"
#include "runtime/kernelmodule.h"
#include "runtime/preinitialise.h"
#include "runtime/tracegroups.h"

namespace ql {

namespace {

// Characters read of the two language settings, the terminator included.
constexpr DWORD kLanguageUnits = 200;
constexpr DWORD kLanguageDirUnits = 520;

// Serialises the set-up and the freeing of the kernel.
std::recursive_mutex& InitialisationLock() {
  static std::recursive_mutex lock;
  return lock;
}

void TraceDirectory(TDebugLog* log, const char16_t* format, const std::u16string& path) {
  char16_t escaped[kEscapeTraceUnits];
  log->Print(2, ql::kTraceApi, format, EscapeTraceText(escaped, path.c_str(), kEscapeToNul));
}

// Reads the directories and the interface language of the main INI file.
void LoadKernelConfiguration(TSessionMngr& manager, const char16_t* iniFile) {
  TConfigDirs& dirs = manager.ConfigDirs();
  if (iniFile && *iniFile) dirs.SetIniPath(iniFile);
  dirs.Load();
  TDebugLog* log = manager.TraceLog();
  TraceDirectory(log, u"MainIniFile=%s\n", dirs.IniPath());
  TraceDirectory(log, u"Directory: Programs=%s\n", dirs.Directory(TConfigDirs::kProgramsDir));
  TraceDirectory(log, u"Directory: Global config=%s\n", dirs.Directory(TConfigDirs::kGlobalConfigDir));
  TraceDirectory(log, u"Directory: User config=%s\n", dirs.Directory(TConfigDirs::kUserConfigDir));
  TraceDirectory(log, u"Directory: User local config=%s\n", dirs.Directory(TConfigDirs::kUserLocalConfigDir));

  char16_t language[kLanguageUnits];
  char16_t languageDir[kLanguageDirUnits];
  IniReadString(u"Preferences", u"InterfaceLanguage", u"enu", language, kLanguageUnits, dirs.IniPath().c_str());
  IniReadString(u"Preferences", u"LanguageFilesDir", u"%ProgramFiles%\\lang", languageDir, kLanguageDirUnits,
                dirs.IniPath().c_str());
  ql::SetKernelLanguage(dirs.Expand(languageDir), language);
}

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t QuillonPreInitialise(const PreInitialiseRecord* record) {
  if (!record) return TE_NULLPOINTERACCESS;
  if (record->Size != sizeof(PreInitialiseRecord)) return TE_PARAM_SIZE_ERROR;
  ql::SetPreInitialiseRecord(*record);
  return TE_OK;
}

QL_EXPORT int32_t QuillonInitialiseW(const char16_t* iniFile, HINSTANCE instance) {
  const std::lock_guard lock(InitialisationLock());
  if (ql::KernelInitialised()) return TE_ALREADYINITIALISED;
  ql::SetKernelInitialised(true);
  if (instance) ql::SetKernelInstance(instance);
  ql::CreateSessionManager(ql::MakeKernelSession);
  TSessionMngr& manager = *ql::SessionManager();
  manager.TraceLog()->Print(2, ql::kTraceApi, u"QuillonInitialise(IniFile=%s)\n", iniFile ? iniFile : u"");
  if (const int32_t refused = ql::PrepareKernelThread(manager.TraceLog()); refused != TE_OK) {
    ql::ReleaseSessionManager();
    ql::SetKernelInstance(nullptr);
    ql::SetKernelInitialised(false);
    ql::RememberLastError(refused, u"");
    return refused;
  }
  try {
    LoadKernelConfiguration(manager, iniFile);
  } catch (const QLException& error) {
    ql::RememberLastError(error.Code(), error.Text());
    return error.Code();
  }
  return TE_OK;
}

QL_EXPORT int32_t QuillonInitialiseM(const char* iniFile, HINSTANCE instance) {
  const ql::WideArgument wide(iniFile);
  return QuillonInitialiseW(wide.Get(), instance);
}

QL_EXPORT int32_t QuillonFinalise() {
  const std::lock_guard lock(InitialisationLock());
  TSessionMngr* manager = ql::InitialisedManager();
  if (!manager) return TE_NOTINITIALISED;
  {
    TCritSecLock managerLock(&manager->Lock(), u"QuillonFinalise", true);
    manager->DeleteClosedSessions();
    // Still in use by a host, or called from inside the kernel's own work:
    // the kernel stays as it is.
    if (!ql::OnKernelThread() || !manager->IsReleasable()) return TE_OK;
  }
  // Nothing holds the kernel any more: it goes back to its freshly loaded
  // state, so that the library can be unloaded or initialised again.
  ql::ReleaseSessionManager();
  ql::SetKernelInstance(nullptr);
  ql::SetKernelInitialised(false);
  return TE_OK;
}

QL_EXPORT int64_t CustomMessage(uint64_t session, uint32_t message, uint64_t wParam, uint64_t lParam) {
  if (message == kKernelMsgInterfaceCheck)
    return wParam == 0 && static_cast<int64_t>(lParam) == kInterfaceCheckValue ? TE_OK : TE_WRONGVER;
  return ql::WithSession(session, u"CustomMessage", [&](TSession& s) -> int64_t {
    return s.ProcessMessage(message, wParam, static_cast<LPARAM>(lParam));
  });
}

QL_EXPORT int32_t GetSysDirW(uint32_t index, char16_t* buffer, uint32_t size) {
  TSessionMngr* manager = ql::InitialisedManager();
  if (!manager) return TE_NOTINITIALISED;
  if (index >= TConfigDirs::kDirectoryCount) return TE_UNKNOWN_PROPERTY;
  if (!buffer || size == 0) return TE_INVALID_PARAM;
  CopyTextW(buffer, manager->ConfigDirs().Directory(index).c_str(), size);
  return TE_OK;
}

QL_EXPORT int32_t GetSysDirM(uint32_t index, char* buffer, uint32_t size) {
  TSessionMngr* manager = ql::InitialisedManager();
  if (!manager) return TE_NOTINITIALISED;
  if (index >= TConfigDirs::kDirectoryCount) return TE_UNKNOWN_PROPERTY;
  if (!buffer || size == 0) return TE_INVALID_PARAM;
  const std::u16string& directory = manager->ConfigDirs().Directory(index);
  const size_t written = std::min<size_t>(directory.size(), size - 1);
  WideToBytes(buffer, written, directory.data(), written);
  buffer[written] = 0;
  return TE_OK;
}
