/*
 * Loads and saves the main window's layout, toolbar panes and find settings as a text
 * configuration under /Persistent. Load reads the file's bytes once, checks them line by line and
 * gives the same bytes to wxFileConfig. A missing key leaves its member as it was, so defaults
 * must be in place before Load. The panes come in file order, which a separate scan of the raw
 * bytes recovers. Save starts from an empty configuration and overwrites the file at the path that
 * Load stored.
 */
#include "desktop/globalcfg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <string_view>

#include "desktop/wxtext.h"
#include "platform/files.h"

namespace ql::desktop {
namespace {

constexpr size_t kReadBlock = 1024;
// Must not be smaller than kReadBlock: a single resize has to make room for a whole block.
constexpr size_t kGrowth = 2048;
const wxString kPersistent = "/Persistent";
const wxString kCustomToolbars = "/Persistent/CustomToolbars";

// The whole stream; a read error ends it with what was read so far.
std::string ReadAll(wxInputStream& stream) {
  std::string buffer;
  size_t used = 0;
  while (!stream.Eof()) {
    // With 1500 bytes used of 2048, 548 are free, less than a block, so the buffer grows to 4096
    // before the read.
    if (buffer.size() - used < kReadBlock) buffer.resize(buffer.size() + kGrowth);
    stream.Read(buffer.data() + used, kReadBlock);
    used += stream.LastRead();
    const wxStreamError state = stream.GetLastError();
    if (state == wxSTREAM_EOF) break;
    if (state != wxSTREAM_NO_ERROR) {
      wxLogError("TGlobalCfg::ValidConfigFormat: Error reading config options.");
      break;
    }
    // A read that brings nothing and reports no error would otherwise repeat forever.
    if (stream.LastRead() == 0) break;
  }
  // Cuts off the unused room, so the string holds just the bytes read.
  buffer.resize(used);
  return buffer;
}

// The line must not be empty, since front() needs a character; the caller skips empty lines.
// "[Persistent]" and "key=" pass, while "[Persistent", "=1" and a line of plain words fail.
bool LineIsValid(std::string_view line) {
  if (line.front() == '[') return line.back() == ']';
  const size_t equals = line.find('=');
  return equals != std::string_view::npos && equals != 0;
}

// Shared by the format check and the toolbar scan, so both cut the bytes into lines at the same
// places.
bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// An existing file that may not be written: no write permission, or none
// of its write bits set (which the superuser's access check ignores).
bool ReadOnly(const wxString& name) {
  struct stat info {};
  // A file that does not exist is not read-only, which lets Save create it.
  if (::stat(name.utf8_str(), &info) != 0) return false;
  return !wxFileName::IsFileWritable(name) || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Like the two readers below, returns the value passed in when the key is missing.
bool ReadFlag(wxConfigBase& config, const wxString& key, bool current) {
  bool value = current;
  config.Read(key, &value, current);
  return value;
}

int32_t ReadNumber(wxConfigBase& config, const wxString& key, int32_t current) {
  long value = current;
  config.Read(key, &value, static_cast<long>(current));
  return static_cast<int32_t>(value);
}

std::u16string ReadText(wxConfigBase& config, const wxString& key, const std::u16string& current) {
  return FromWx(config.Read(key, ToWx(current)));
}

// The toolbar group names in the order their group lines come in the
// file, with the configuration class's escapes undone.
std::vector<std::string> PaneHeadersInFileOrder(const std::string& bytes) {
  // Group lines in the file have no leading slash, unlike the path in kCustomToolbars.
  static constexpr std::string_view kPrefix = "[Persistent/CustomToolbars/";
  std::vector<std::string> names;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    const std::string_view line = std::string_view(bytes).substr(start, end - start);
    if (line.substr(0, kPrefix.size()) == kPrefix) {
      std::string name;
      for (size_t i = kPrefix.size(); i + 1 < line.size(); ++i) {
        if (line[i] == '\\' && i + 2 < line.size()) {
          name += line[++i];
        } else if (line[i] == '/') {
          // An unescaped slash starts a subgroup, so the name ends there. A toolbar with subgroups
          // can thus be listed more than once, and the later search takes its first place.
          break;
        } else {
          name += line[i];
        }
      }
      names.push_back(name);
    }
    // Between CR and LF this gives an empty line, which does not match the prefix and is passed
    // over.
    start = end + 1;
  }
  return names;
}

// The toolbar groups in the order the file has them: the configuration
// class keeps its groups sorted by name.
std::vector<wxString> PaneGroupsInFileOrder(wxFileConfig& config, const std::string& bytes) {
  const std::vector<std::string> headers = PaneHeadersInFileOrder(bytes);
  std::vector<std::pair<size_t, wxString>> found;
  config.SetPath(kCustomToolbars);
  wxString name;
  long cookie = 0;
  for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie)) {
    // The position in headers is the sort key. If the file has Zeta before Alpha, the loop meets
    // Alpha with key 1 and Zeta with key 0, and sorting puts Zeta first. A name that is not found
    // gets headers.size() and goes last, and the stable sort keeps such names in their present
    // order.
    const auto at = std::find(headers.begin(), headers.end(), std::string(name.utf8_str()));
    found.emplace_back(static_cast<size_t>(at - headers.begin()), name);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<wxString> names;
  for (auto& [at, group] : found) names.push_back(group);
  return names;
}

}  // namespace

// Accepts an empty stream and empty lines; the first bad line ends the check. The stream is
// rewound only on success, so after false it must not be read as if from the start.
bool TGlobalCfg::ValidConfigFormat(wxInputStream& stream) {
  const std::string bytes = ReadAll(stream);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    if (end > start && !LineIsValid(std::string_view(bytes).substr(start, end - start))) return false;
    // CR LF is one line end.
    start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
  }
  // Reading to the end left the end-of-file state set. It is cleared before the seek, so that
  // wxFileConfig can read the same stream from its start.
  stream.Reset();
  stream.SeekI(0);
  return true;
}

// Each of the four numbers falls back on its own, so a file with just ".left" changes left and
// keeps the rest.
void TGlobalCfg::ReadRect(wxConfigBase& config, const wxString& key, TLayoutRect& rect) {
  rect.left = ReadNumber(config, key + ".left", rect.left);
  rect.top = ReadNumber(config, key + ".top", rect.top);
  rect.width = ReadNumber(config, key + ".width", rect.width);
  rect.height = ReadNumber(config, key + ".height", rect.height);
}

void TGlobalCfg::WriteRect(wxConfigBase& config, const wxString& key, const TLayoutRect& rect) {
  config.Write(key + ".left", static_cast<long>(rect.left));
  config.Write(key + ".top", static_cast<long>(rect.top));
  config.Write(key + ".width", static_cast<long>(rect.width));
  config.Write(key + ".height", static_cast<long>(rect.height));
}

// Returns false only for a file whose format is bad. A missing or unopenable file gives true and
// leaves the settings alone. The path is stored first, so Save has its target in all of these
// cases.
bool TGlobalCfg::Load(const std::u16string& file) {
  path = file;
  const wxString name = ToWx(file);
  if (!wxFileName::FileExists(name)) return true;
  const wxLogNull quiet;  // a file that cannot be opened is taken as missing
  wxFileInputStream stream(name);
  if (!stream.IsOk()) return true;
  // The check's copy of the bytes finds the toolbar groups' order too.
  const std::string bytes = ReadAll(stream);
  // The memory stream reads from bytes without copying it, so bytes must live as long as the
  // stream.
  wxMemoryInputStream checked(bytes.data(), bytes.size());
  if (!ValidConfigFormat(checked)) return false;
  wxFileConfig config(checked, wxConvAuto());
  // Without this, wxFileConfig would replace something like $HOME inside a stored path or search
  // text with the variable's value. Save turns it off as well.
  config.SetExpandEnvVars(false);

  config.SetPath(kPersistent);
  ReadRect(config, "WindowRect", windowRect);
  tabsVisible = ReadFlag(config, "TabsVisible", tabsVisible);
  sessionBarVisible = ReadFlag(config, "SessionBar.Visible", sessionBarVisible);
  sessionBarDockPos = ReadNumber(config, "SessionBar.DockPos", sessionBarDockPos);
  sessionBarHeight = ReadNumber(config, "SessionBar.Height", sessionBarHeight);
  sessionBarWidth = ReadNumber(config, "SessionBar.Width", sessionBarWidth);
  statusBarVisible = ReadFlag(config, "StatusBarVisible", statusBarVisible);
  fullScreen = ReadFlag(config, "FullScreen", fullScreen);
  maximized = ReadFlag(config, "Maximized", maximized);
  copyToFilePath = ReadText(config, "CopyToFilePath", copyToFilePath);
  captureFile = ReadText(config, "CaptureFile", captureFile);

  panes.clear();
  // The names are gathered before the loop because SetPath in the body would disturb a running
  // GetNextGroup. The path set there is absolute, so each turn is independent of the one before.
  for (const wxString& group : PaneGroupsInFileOrder(config, bytes)) {
    config.SetPath(kCustomToolbars + "/" + group);
    TPaneLayout pane;
    pane.name = FromWx(group);
    // The file stores "visible" and the pane stores hidden, so the value is turned round here and
    // again in Save. A missing key means the pane is shown.
    pane.hidden = !ReadFlag(config, "visible", true);
    pane.dockDirection = ReadNumber(config, "dock_direction", kDockLeft);
    pane.dockRow = ReadNumber(config, "dock_row", 0);
    pane.dockPos = ReadNumber(config, "dock_pos", 0);
    pane.floating = ReadFlag(config, "floating", false);
    ReadRect(config, "floating_rect", pane.floatingRect);
    panes.push_back(pane);
  }

  // The loop may have left the path in a toolbar's group, and the find keys belong to the main
  // one.
  config.SetPath(kPersistent);
  findMatchCase = ReadFlag(config, "FindMatchCase", findMatchCase);
  findWholeWords = ReadFlag(config, "FindWholeWords", findWholeWords);
  findExcludeHistory = ReadFlag(config, "FindExcludeHistory", findExcludeHistory);
  findDirection = ReadNumber(config, "FindDirection", findDirection);
  findRegion = ReadNumber(config, "FindRegion", findRegion);
  findText = ReadText(config, "FindText", findText);
  return true;
}

void TGlobalCfg::Save() const {
  const wxString name = ToWx(path);
  // Does nothing, and reports nothing, when no path was ever set or the file is read-only.
  if (path.empty() || ReadOnly(name)) return;
  // The settings hold the user's paths and search text: the file is the
  // user's alone.
  const int descriptor = ql::OpenWritableFile(name.utf8_str().data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) return;
  // The wxFile takes over the descriptor and closes it on leaving the method. The stream merely
  // refers to the file, so the file must be declared first.
  wxFile file(descriptor);
  wxFileOutputStream stream(file);

  // An empty stream gives an empty configuration. Old keys that no member holds, and toolbars no
  // longer in panes, therefore vanish from the file.
  wxMemoryInputStream nothing("", 0);
  wxFileConfig config(nothing, wxConvAuto());
  config.SetExpandEnvVars(false);
  config.SetPath(kPersistent);
  WriteRect(config, "WindowRect", windowRect);
  config.Write("TabsVisible", tabsVisible);
  config.Write("SessionBar.Visible", sessionBarVisible);
  config.Write("SessionBar.DockPos", static_cast<long>(sessionBarDockPos));
  config.Write("SessionBar.Height", static_cast<long>(sessionBarHeight));
  config.Write("SessionBar.Width", static_cast<long>(sessionBarWidth));
  config.Write("StatusBarVisible", statusBarVisible);
  config.Write("FullScreen", fullScreen);
  config.Write("Maximized", maximized);
  config.Write("CopyToFilePath", ToWx(copyToFilePath));
  config.Write("CaptureFile", ToWx(captureFile));
  for (const TPaneLayout& pane : panes) {
    config.SetPath(kCustomToolbars + "/" + ToWx(pane.name));
    config.Write("visible", !pane.hidden);
    config.Write("dock_direction", static_cast<long>(pane.dockDirection));
    config.Write("dock_row", static_cast<long>(pane.dockRow));
    config.Write("dock_pos", static_cast<long>(pane.dockPos));
    WriteRect(config, "floating_rect", pane.floatingRect);
    config.Write("floating", pane.floating);
  }
  // The keys below would otherwise land in the group of the last pane.
  config.SetPath(kPersistent);
  config.Write("FindMatchCase", findMatchCase);
  config.Write("FindWholeWords", findWholeWords);
  config.Write("FindExcludeHistory", findExcludeHistory);
  config.Write("FindDirection", static_cast<long>(findDirection));
  config.Write("FindRegion", static_cast<long>(findRegion));
  config.Write("FindText", ToWx(findText));
  // Until here the values were held in memory; this call writes them to the file.
  config.Save(stream, wxConvAuto());
}

}  // namespace ql::desktop
