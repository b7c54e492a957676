// The menu file "menu.mnu": one group per definition, named by it, with a
// numbered subgroup per item, nested for submenus. Values read back as
// written: environment variables are not expanded, so a macro holding
// "%NAME%" keeps it.
#include <fcntl.h>

#include <wx/fileconf.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "desktop/menuconfig.h"
#include "desktop/wxtext.h"
#include "text/utf16.h"
#include "platform/files.h"

namespace ql::desktop {
namespace {

// The integer of a key, or the fallback when it is missing or no 32-bit
// number.
int32_t ReadInteger(wxConfigBase& config, const wxString& key, int32_t fallback) {
  long value = 0;
  if (!config.Read(key, &value) || value < INT32_MIN || value > INT32_MAX) return fallback;
  return static_cast<int32_t>(value);
}

std::u16string ReadText(wxConfigBase& config, const wxString& key) {
  wxString value;
  config.Read(key, &value);
  return FromWx(value);
}

// The top-level groups in the order their headers first appear in the
// text, as the configuration library reads a header: backslashes escape
// the next character, "]" ends the name, "/" separates groups, "." and ".."
// step as in a path.
std::vector<wxString> TopLevelGroupsInOrder(const wxString& text) {
  std::vector<wxString> order;
  size_t at = 0;
  while (at < text.length()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == wxString::npos) end = text.length();
    size_t start = at;
    while (start < end && wxIsspace(text[start])) ++start;
    if (start < end && text[start] == '[') {
      std::vector<wxString> parts(1);
      size_t i = start + 1;
      for (; i < end && text[i] != ']'; ++i) {
        if (text[i] == '\\') {
          if (++i >= end) break;
          parts.back() += text[i];
        } else if (text[i] == '/') {
          parts.emplace_back();
        } else {
          parts.back() += text[i];
        }
      }
      // A header without its closing bracket opens no group.
      if (i >= end) parts.clear();
      std::vector<wxString> path;
      for (const wxString& part : parts) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
          if (!path.empty()) path.pop_back();
        } else {
          path.push_back(part);
        }
      }
      if (!path.empty() && std::find(order.begin(), order.end(), path.front()) == order.end())
        order.push_back(path.front());
    }
    at = end + 1;
  }
  return order;
}

}  // namespace

void TMenuConfig::LoadFile(const std::u16string& path) {
  const wxString name = ToWx(path);
  if (!wxFileName::FileExists(name)) return;
  const wxLogNull quiet;  // an unreadable file changes nothing, without a message
  wxFile file;
  if (!file.Open(name)) return;
  const wxFileOffset length = file.Length();
  if (length < 0) return;
  std::vector<char> bytes(static_cast<size_t>(length));
  if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return;
  // The encoding is detected by the byte-order mark (UTF-8 without one,
  // with a single-byte fall-back); the configuration parses the text.
  const wxString text(bytes.data(), wxConvAuto(), bytes.size());
  wxStringInputStream input(text);
  wxFileConfig config(input, wxConvUTF8);
  config.SetExpandEnvVars(false);
  const std::vector<wxString> order = TopLevelGroupsInOrder(text);
  Read(config, order);
}

void TMenuConfig::Read(wxConfigBase& config, std::span<const wxString> fileOrder) {
  definitions_.clear();
  const wxString path = config.GetPath();
  std::vector<wxString> groups;
  wxString group;
  long cookie = 0;
  for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
    groups.push_back(group);
  const auto position = [&](const wxString& name) {
    return std::find(fileOrder.begin(), fileOrder.end(), name) - fileOrder.begin();
  };
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const wxString& a, const wxString& b) { return position(a) < position(b); });
  for (const wxString& name : groups) {
    TMenuDefinition& definition = definitions_.emplace_back();
    definition.DefnName = FromWx(name);
    definition.DefnUserDefined = true;
    definition.DefnType = ReadInteger(config, name + "/DefnType", kDefnMenuBar);
    config.Read(name + "/DefnUserDefined", &definition.DefnUserDefined);
    ReadItems(config, name, definition.Items);
  }
  config.SetPath(path);
  AddBuiltInDefinitions();
  MoveToFront(kMainToolbarName);
  MoveToFront(kPopupMenuName);
  MoveToFront(kMainMenuName);
}

void TMenuConfig::ReadItems(wxConfigBase& config, const wxString& group, std::vector<TMenuItem>& items) {
  const wxString path = config.GetPath();
  config.SetPath(group);
  items.clear();
  const size_t count = config.GetNumberOfGroups(false);
  for (size_t number = 0; number < count; ++number) {
    const wxString item = wxString::Format("%zu", number);
    TMenuItem& entry = items.emplace_back();
    entry.ItemType = ReadInteger(config, item + "/ItemType", kItemCommand);
    if (entry.ItemType == kItemCommand || entry.ItemType == kItemMacro) {
      entry.Macro = ReadText(config, item + "/Macro");
      entry.Label1 = ReadText(config, item + "/Label1");
      entry.Label2 = ReadText(config, item + "/Label2");
      entry.Help = ReadText(config, item + "/Help");
      entry.ActionId = ReadInteger(config, item + "/ActionId", 0);
      entry.Command = FindBuiltinCommand(entry.ActionId);
      // An id that names no command drops the item.
      if (!entry.Command && entry.ActionId > 0) items.pop_back();
    } else if (entry.ItemType == kItemSubmenu) {
      entry.Label1 = ReadText(config, item + "/Label1");
      entry.Help = ReadText(config, item + "/Help");
      ReadItems(config, item, entry.Children);
    }
  }
  config.SetPath(path);
}

void TMenuConfig::SaveFile(const std::u16string& path) const {
  const int fd = ql::OpenWritableFile(Utf16ToUtf8(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  wxFileOutputStream file(fd);
  wxMemoryInputStream empty("", 0);
  wxFileConfig config(empty);
  config.SetExpandEnvVars(false);
  Write(config);
  config.Save(file, wxConvUTF8);
}

void TMenuConfig::Write(wxConfigBase& config) const {
  for (const TMenuDefinition& definition : definitions_) {
    const wxString group = "/" + ToWx(definition.DefnName);
    config.Write(group + "/DefnType", static_cast<long>(definition.DefnType));
    config.Write(group + "/DefnName", ToWx(definition.DefnName));
    config.Write(group + "/DefnUserDefined", definition.DefnUserDefined);
    WriteItems(config, group, definition.Items);
  }
}

void TMenuConfig::WriteItems(wxConfigBase& config, const wxString& group, const std::vector<TMenuItem>& items) const {
  for (size_t number = 0; number < items.size(); ++number) {
    const TMenuItem& item = items[number];
    const wxString key = group + wxString::Format("/%zu/", number);
    config.Write(key + "ItemType", static_cast<long>(item.ItemType));
    if (item.ItemType == kItemCommand || item.ItemType == kItemMacro) {
      config.Write(key + "Macro", ToWx(item.Macro));
      config.Write(key + "Label1", ToWx(item.Label1));
      config.Write(key + "Label2", ToWx(item.Label2));
      config.Write(key + "Help", ToWx(item.Help));
      config.Write(key + "ActionId", static_cast<long>(item.ActionId));
    } else if (item.ItemType == kItemSubmenu) {
      config.Write(key + "Label1", ToWx(item.Label1));
      config.Write(key + "Help", ToWx(item.Help));
      WriteItems(config, key.Left(key.length() - 1), item.Children);
    }
  }
}

}  // namespace ql::desktop
