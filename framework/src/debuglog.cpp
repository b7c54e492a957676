#include "framework/debuglog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "framework/paths.h"
#include "framework/stringconv.h"
#include "framework/tracefile.h"
#include "framework/tracetext.h"
#include "platform/loader.h"
#include "platform/shellfolders.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr const char16_t* kDefaultSection = u"DebugLog";
constexpr const char16_t* kMonitorSettingsFile = u"Corvane/monitor/monitor.ini";
constexpr const char* kFileLineFormat = "%d.%.3d %u %8.8x %d : %8.8s  %4.4s : %s\r\n";

void WriteToDebugger(std::u16string_view text) {
  std::string bytes = ql::Utf16ToUtf8(text);
  bytes += '\n';
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(STDERR_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<size_t>(written);
  }
}

}  // namespace

TDebugLog::TDebugLog(int32_t transport, const char16_t* monitorHost, int32_t port)
    : tickCount_(GetTickCount), monitor_(transport, monitorHost, port) {
  Reset();
}

TDebugLog::~TDebugLog() = default;

void TDebugLog::Reset() {
  TCritSecLock lock(&lock_, nullptr, true);
  moduleId_ = 0;
  processId_ = GetCurrentProcessId();
  lineCount_ = 0;
  verbosity_ = 2;
  allGroups_ = true;
  toMonitor_ = false;
  toFile_ = false;
  toDebugger_ = false;
  UpdateAnyOutput();
  clockBase_ = 0;
  depth_ = 0;
}

void TDebugLog::ResetClock() {
  TCritSecLock lock(&lock_, nullptr, true);
  clockBase_ = 0;
}

void TDebugLog::SetName(std::u16string_view name) {
  TCritSecLock lock(&lock_, nullptr, true);
  name_ = name;
}

void TDebugLog::SetNameNumber(uint32_t number) {
  TCritSecLock lock(&lock_, nullptr, true);
  name_ = ql::ToStringU(number);
}

void TDebugLog::DefineGroups(const TraceGroupName* table) {
  TCritSecLock lock(&lock_, nullptr, true);
  for (const TraceGroupName* entry = table; entry && entry->name; ++entry) {
    if (entry->number < 0) continue;
    const auto number = static_cast<size_t>(entry->number);
    if (groups_.size() <= number) groups_.resize(number + 1);
    groups_[number].name = entry->name;
  }
}

void TDebugLog::SetModuleInstance(HINSTANCE instance) {
  TCritSecLock lock(&lock_, nullptr, true);
  moduleId_ = reinterpret_cast<uintptr_t>(instance);
}

void TDebugLog::LoadSettings(const char16_t* iniFile, const char16_t* section) {
  TCritSecLock lock(&lock_, nullptr, true);
  if (!section) section = kDefaultSection;
  monitor_.LoadSettings(iniFile, section);
  const bool serverRefused = SwitchMonitor(IniReadInt(section, u"DbgToMonitor", toMonitor_, iniFile) != 0);
  SetToFile(IniReadInt(section, u"DbgToFile", toFile_, iniFile) != 0);
  SetToDebugger(IniReadInt(section, u"DbgToDebugger", toDebugger_, iniFile) != 0);
  char16_t fileBase[kFileNameUnits];
  IniReadString(section, u"DbgFileName", fileBase_.c_str(), fileBase, kFileNameUnits, iniFile);
  fileBase_ = fileBase;
  UpdateFileName();
  verbosity_ = IniReadInt(section, u"DbgVerbose", verbosity_, iniFile);
  allGroups_ = IniReadInt(section, u"AllGroups", allGroups_, iniFile) != 0;
  for (Group& group : groups_) {
    group.enabled = true;
    if (!allGroups_ && !group.name.empty())
      group.enabled = IniReadInt(section, (u"Grp" + group.name).c_str(), 0, iniFile) != 0;
  }
  // Told once the rest of the settings say where lines go.
  if (serverRefused) WarnRefusedServer();
}

void TDebugLog::LoadDefaultSettings() {
  const std::u16string appData = GetShellFolder(CSIDL_APPDATA);
  if (appData.empty()) return;
  LoadSettings((AddTrailingSlash(appData) + kMonitorSettingsFile).c_str(), kDefaultSection);
}

void TDebugLog::SetToMonitor(bool on) {
  TCritSecLock lock(&lock_, nullptr, true);
  if (SwitchMonitor(on)) WarnRefusedServer();
}

bool TDebugLog::SwitchMonitor(bool on) {
  toMonitor_ = on;
  UpdateAnyOutput();
  if (!on) {
    monitor_.Disconnect();
    return false;
  }
  monitor_.SetModuleId(moduleId_);
  monitor_.Connect();
  return monitor_.ServerRefused();
}

void TDebugLog::WarnRefusedServer() {
  char16_t server[kEscapeTraceUnits];
  EscapeTraceText(server, monitor_.Server().c_str(), kEscapeToNul);
  Print(1, kTraceGroupErrors, u"Debug monitor server '%s' not used: trace lines go to a loopback address only",
        server);
}

void TDebugLog::SetToFile(bool on) {
  TCritSecLock lock(&lock_, nullptr, true);
  toFile_ = on;
  UpdateAnyOutput();
}

void TDebugLog::SetToDebugger(bool on) {
  TCritSecLock lock(&lock_, nullptr, true);
  toDebugger_ = on;
  UpdateAnyOutput();
}

void TDebugLog::UpdateAnyOutput() { anyOutput_ = toMonitor_ || toFile_ || toDebugger_; }

// "<DbgFileName>_<process id>.log"; a name without a directory goes to the
// default log directory, never to the current one. A name too long for its
// buffer gives no file at all rather than a cut one.
void TDebugLog::UpdateFileName() {
  const std::u16string name = ql::Format(u"%s_%d.log", fileBase_, processId_);
  fileName_.clear();
  if (name.size() >= kFileNameUnits) return;
  if (IsAbsolutePath(name)) {
    fileName_ = name;
    return;
  }
  const std::u16string directory = ql::DefaultLogDirectory();
  if (!directory.empty()) fileName_ = AddTrailingSlash(directory) + ToBackslashes(name);
}

bool TDebugLog::IsGroupEnabled(int group) {
  TCritSecLock lock(&lock_, nullptr, true);
  if (group < 0 || static_cast<size_t>(group) >= groups_.size()) return true;
  return groups_[static_cast<size_t>(group)].enabled;
}

bool TDebugLog::IsEnabled(int level, int group) {
  if (!MayEmit()) return false;
  TCritSecLock lock(&lock_, nullptr, true);
  return anyOutput_ && verbosity_ >= level && IsGroupEnabled(group);
}

void TDebugLog::PrintFormatted(WORD level, int group, const char16_t* format, std::span<const ql::FormatArg> args) {
  OutputIndented(level, group, ql::VFormat(ql::View(format), args));
}

void TDebugLog::PrintText(int level, int group, std::u16string_view text) {
  if (!MayEmit()) return;
  TCritSecLock lock(&lock_, nullptr, true);
  if (IsEnabled(level, group)) OutputIndented(level, group, text);
}

void TDebugLog::OutputIndented(int level, int group, std::u16string_view text) {
  std::u16string line(2 * static_cast<size_t>(std::min(depth_, kMaxIndentDepth)), u' ');
  line += text.substr(0, kLineUnits - 1 - line.size());
  Output(level, group, line);
}

void TDebugLog::Write(int level, int group, std::u16string_view text) {
  if (!MayEmit()) return;
  TCritSecLock lock(&lock_, nullptr, true);
  if (IsEnabled(level, group)) Output(level, group, text);
}

std::u16string TDebugLog::GroupName(int group) const {
  if (group >= 0 && static_cast<size_t>(group) < groups_.size() && !groups_[static_cast<size_t>(group)].name.empty())
    return groups_[static_cast<size_t>(group)].name;
  return ql::ToString(group);
}

void TDebugLog::Output(int level, int group, std::u16string_view text) {
  TCritSecLock lock(&lock_, nullptr, true);
  const std::u16string groupName = GroupName(group);
  const DWORD milliseconds = tickCount_() - clockBase_;
  const std::u16string line(text);
  const auto wordLevel = static_cast<WORD>(level);
  if (toMonitor_) monitor_.SendTraceW(milliseconds, wordLevel, name_.c_str(), groupName.c_str(), line.c_str());
  if (toFile_ && !fileName_.empty()) WriteFileLine(milliseconds, groupName, line);
  if (toDebugger_) WriteToDebugger(line);
  // A listener may add or remove listeners; one removed meanwhile is skipped.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    listener.callback(milliseconds, wordLevel, name_.c_str(), groupName.c_str(), line.c_str(), listener.context);
  }
}

void TDebugLog::WriteFileLine(DWORD milliseconds, const std::u16string& groupName, std::u16string_view text) {
  TStringConv group(groupName.c_str());
  TStringConv name(name_.c_str());
  TStringConv line(text.data(), text.size());
  const std::string bytes =
      ql::FormatA(kFileLineFormat, milliseconds / 1000, milliseconds % 1000, processId_, static_cast<uint32_t>(moduleId_),
                  lineCount_, group.Narrow(), name.Narrow(), line.Narrow());
  if (ql::AppendToLogFile(fileName_, bytes)) ++lineCount_;
}

void TDebugLog::Indent(int32_t delta) {
  TCritSecLock lock(&lock_, nullptr, true);
  const int64_t depth = static_cast<int64_t>(depth_) + delta;
  depth_ = depth < 1 ? 0 : static_cast<int32_t>(std::min<int64_t>(depth, INT32_MAX));
}

template <typename Element>
void TDebugLog::Dump(int level, int group, const Element* elements, size_t count) {
  if (!MayEmit()) return;
  TCritSecLock lock(&lock_, nullptr, true);
  if (!elements || count == 0 || !IsEnabled(level, group)) return;
  for (size_t index = 0; index < count; index += ql::kDumpRowElements)
    Output(level, group, ql::FormatDumpRow(index, elements + index, count - index));
}

void TDebugLog::DumpBytes(int level, int group, const void* bytes, size_t length) {
  Dump(level, group, static_cast<const uint8_t*>(bytes), length);
}

void TDebugLog::DumpWide(int level, int group, const char16_t* units, size_t count) {
  Dump(level, group, units, count);
}

void TDebugLog::AddListener(TraceListener listener, void* context) {
  TCritSecLock lock(&lock_, nullptr, true);
  listeners_.push_back(Listener{listener, context});
}

void TDebugLog::RemoveListener(TraceListener listener, void* context) {
  TCritSecLock lock(&lock_, nullptr, true);
  const auto found = std::find(listeners_.begin(), listeners_.end(), Listener{listener, context});
  if (found != listeners_.end()) listeners_.erase(found);
}

void TDebugLog::SetTickSource(DWORD (*tickCount)()) {
  TCritSecLock lock(&lock_, nullptr, true);
  tickCount_ = tickCount ? tickCount : GetTickCount;
}

int32_t TDebugLog::Verbosity() {
  TCritSecLock lock(&lock_, nullptr, true);
  return verbosity_;
}

int32_t TDebugLog::Depth() {
  TCritSecLock lock(&lock_, nullptr, true);
  return depth_;
}

std::u16string TDebugLog::FileName() {
  TCritSecLock lock(&lock_, nullptr, true);
  return fileName_;
}

}  // namespace ql
