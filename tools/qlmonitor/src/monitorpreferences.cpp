/*
 * Keeps the trace settings in one section of an ini file. GetMonitorIniPath makes the directory
 * and gives the path that loading and saving take; a failure travels on as an empty path, on which
 * both do nothing, so the settings then live only in memory. The flags go through one table, while
 * verbosity, port and server are handled by name in both functions.
 */
#include "qlmonitor/monitorpreferences.h"

#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/shellfolders.h"
#include "text/format.h"

namespace ql::monitor {

namespace {

constexpr const char16_t* kSection = u"DebugLog";
constexpr const char16_t* kMonitorFolder = u"Corvane/monitor";
constexpr const char16_t* kSettingsFile = u"/monitor.ini";
// Characters of the listener address, the terminator included.
constexpr DWORD kServerUnits = 401;

}  // namespace

// Loading and saving both walk this table, so a flag entered here is read and written without
// further code. The size must grow with it, here and in the header: an entry left without
// initialisers would hold null pointers. Changing a key makes values saved under the old one go
// unread.
const MonitorFlag kMonitorFlags[20] = {
    {&MonitorPreferences::toMonitor, u"DbgToMonitor"},
    {&MonitorPreferences::tcpTransport, u"DbgTransport"},
    {&MonitorPreferences::allGroups, u"AllGroups"},
    {&MonitorPreferences::grpSize, u"GrpSize"},
    {&MonitorPreferences::grpPrinter, u"GrpPrinter"},
    {&MonitorPreferences::grpFont, u"GrpFont"},
    {&MonitorPreferences::grpKeybd, u"GrpKeybd"},
    {&MonitorPreferences::grpProps, u"GrpProps"},
    {&MonitorPreferences::grpAPI, u"GrpAPI"},
    {&MonitorPreferences::grpErrors, u"GrpErrors"},
    {&MonitorPreferences::grpEvents, u"GrpEvents"},
    {&MonitorPreferences::grpUser, u"GrpUser"},
    {&MonitorPreferences::grpActivex, u"GrpActivex"},
    {&MonitorPreferences::grpDebug, u"GrpDebug"},
    {&MonitorPreferences::grpComms, u"GrpComms"},
    {&MonitorPreferences::grpEmulation, u"GrpEmulation"},
    {&MonitorPreferences::grpHLLAPI, u"GrpHLLAPI"},
    {&MonitorPreferences::grpCrit, u"GrpCrit"},
    {&MonitorPreferences::grpIME, u"GrpIME"},
    {&MonitorPreferences::grpPoll, u"GrpPoll"},
};

// 0 and 9 are kept; -1 and 10 both become 2.
int32_t CheckedVerbosity(int32_t verbosity) { return verbosity < 0 || verbosity > 9 ? 2 : verbosity; }

std::u16string GetMonitorIniPath(const ErrorBox& showError) {
  const std::u16string appData = ql::GetShellFolder(CSIDL_APPDATA);
  // Without that folder (its path too long, say) the folder alone names
  // what could not be made.
  const std::u16string directory = appData.empty() ? kMonitorFolder : appData + u"/" + kMonitorFolder;
  // Without the application data folder nothing is created; the error code is set by hand so that
  // the box below shows the bad path caption.
  const int result = appData.empty() ? static_cast<int>(ERROR_BAD_PATHNAME)
                                     : SHCreateDirectoryExW(nullptr, directory.c_str(), nullptr);
  // An existing directory is the normal case from the second run on, so it counts as success.
  if (result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS) return directory + kSettingsFile;
  // Only these two codes count as a bad path; every other failure shares the permission caption.
  const bool badPath = result == ERROR_BAD_PATHNAME || result == ERROR_FILENAME_EXCED_RANGE;
  showError(directory,
            badPath ? u"Error creating directory - bad path" : u"Error creating directory - no permission");
  return {};
}

// The values already in the record serve as defaults, so a key missing from the file leaves its
// setting as it was.
void LoadPreferences(MonitorPreferences& preferences, const std::u16string& iniPath) {
  if (iniPath.empty()) return;
  const char16_t* file = iniPath.c_str();
  for (const MonitorFlag& flag : kMonitorFlags)
    preferences.*flag.field = ql::IniReadInt(kSection, flag.key, preferences.*flag.field, file) != 0;
  preferences.verbosity = ql::IniReadInt(kSection, u"DbgVerbose", preferences.verbosity, file);
  preferences.port = static_cast<uint16_t>(ql::IniReadInt(kSection, u"DbgPort", preferences.port, file));
  char16_t server[kServerUnits];
  // Read into a separate buffer because the record's own string is passed as the default; it is
  // replaced only after the call has finished with it.
  const DWORD length = ql::IniReadString(kSection, u"DbgServer", preferences.server.c_str(), server, kServerUnits, file);
  preferences.server.assign(server, length);
  // Done after reading, so it covers the value from the file as well as a default the caller
  // brought in.
  preferences.verbosity = CheckedVerbosity(preferences.verbosity);
}

void SavePreferences(const MonitorPreferences& preferences, const std::u16string& iniPath) {
  if (iniPath.empty()) return;
  const char16_t* file = iniPath.c_str();
  for (const MonitorFlag& flag : kMonitorFlags)
    ql::IniWriteString(kSection, flag.key, preferences.*flag.field ? u"1" : u"0", file);
  // Written as it stands; the range is applied when the file is loaded, so a saved 12 comes back
  // as 2.
  ql::IniWriteString(kSection, u"DbgVerbose", ql::Format(u"%d", preferences.verbosity).c_str(), file);
  ql::IniWriteString(kSection, u"DbgPort", ql::Format(u"%u", preferences.port).c_str(), file);
  ql::IniWriteString(kSection, u"DbgServer", preferences.server.c_str(), file);
}

}  // namespace ql::monitor
