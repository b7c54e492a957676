/*
 * Builds the XML description a test feeds to the keyboard mapping editors, runs them on it and
 * takes the resulting document apart again. A KeyMapDescription becomes text, RunKeyMap passes
 * that text with a result buffer to the editor and collects what was written, and ReadKeyMapResult
 * turns it into plain lists to compare. The remaining helpers act on an open dialog from inside a
 * queued step, setting a control and then sending the notification a user's action would cause.
 * Steps have to be queued before the run, because the call returns only after the dialogs have
 * closed.
 */
#include "keymaptesting.h"

#include "cfgeditors/keymapconfig.h"
#include "framework/configxml.h"
#include "platform/controls.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

// Working byte by byte is sound in UTF-8, as these three characters never occur inside a longer
// sequence. Values always stand in double quotes, so apostrophes need no escape.
std::string Escaped(const std::u16string& text) {
  std::string out;
  for (const char c : Utf16ToUtf8(text)) {
    if (c == '"') {
      out += "&quot;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

// Numbers are written in decimal, so a modifier set of 0x700 appears as 1792.
std::string Keys(const std::string& element, const std::vector<KeyDef>& keys) {
  std::string text = "<Item Element=\"" + element + "\">";
  for (const KeyDef& key : keys)
    text += "<Key Name=\"" + Escaped(key.Name) + "\" Id=\"" + std::to_string(key.Id) + "\" Shift=\"" +
            std::to_string(key.Shift) + "\"/>";
  return text + "</Item>";
}

std::string Strings(const std::string& element, const std::vector<KeyStringEntry>& entries) {
  std::string text = "<Item Element=\"" + element + "\">";
  for (const KeyStringEntry& entry : entries)
    text += "<Map pkey=\"" + std::to_string(entry.pkey) + "\" string=\"" + Escaped(entry.string) + "\"/>";
  return text + "</Item>";
}

}  // namespace

std::u16string KeyMapDescription::Text() const {
  static const std::pair<const char*, const char*> kDeclared[] = {
      {"PhysicalKeys", "keylist"},  {"EmulationKeys", "keylist"}, {"KeyMap", "keymaplist"},
      {"KeyStrings", "keystringlist"}, {"GlobalKeyStrings", "keystringlist"}, {"numpadshift", "bool"},
      {"numpad", "int"},            {"capslock", "int"},          {"UseOldKeymap", "bool"},
      {"EmKbLang", "int"},          {"PCKbLang", "int"},
  };
  std::string dtd;
  // Leaving a name out drops only its declaration. Its item is still written to the data below.
  for (const auto& [name, type] : kDeclared)
    if (std::find(undeclared.begin(), undeclared.end(), name) == undeclared.end())
      dtd += std::string("<Element Name=\"") + name + "\" Type=\"" + type + "\"/>";
  std::string data = Keys("PhysicalKeys", physical) + Keys("EmulationKeys", emulation) + "<Item Element=\"KeyMap\">";
  for (const KeyMapEntry& entry : keyMap)
    data += "<Map pkey=\"" + std::to_string(entry.pkey) + "\" emkey=\"" + std::to_string(entry.emkey) + "\"/>";
  data += "</Item>" + Strings("KeyStrings", strings) + Strings("GlobalKeyStrings", globals);
  for (const auto& [name, value] : values)
    data += "<Item Element=\"" + name + "\" Value=\"" + Escaped(Utf8ToUtf16(value)) + "\"/>";
  return Utf8ToUtf16("<Config ModuleType=\"KeyMap\"><DTD>" + dtd + "</DTD><Data>" + data + "</Data></Config>");
}

// Text that does not parse leaves `parsed` false and the lists empty. A document without a Data
// element gives empty lists too, but with `parsed` true.
KeyMapResult ReadKeyMapResult(const std::u16string& document) {
  KeyMapResult result;
  pugi::xml_document parsed;
  if (!XmlParseText(parsed, document)) return result;
  result.parsed = true;
  for (const pugi::xml_node item : parsed.document_element().child("Data").children("Item")) {
    const std::string element = item.attribute("Element").value();
    if (element == "KeyMap") {
      for (const pugi::xml_node map : item.children("Map"))
        result.keyMap.emplace_back(map.attribute("pkey").as_int(), map.attribute("emkey").as_int());
    } else if (element == "KeyStrings" || element == "GlobalKeyStrings") {
      auto& list = element == "KeyStrings" ? result.strings : result.globals;
      for (const pugi::xml_node map : item.children("Map"))
        list.emplace_back(map.attribute("pkey").as_int(), map.attribute("string").value());
    } else {
      // Whatever is not one of the three mapping lists lands here, with an empty string if it has
      // no Value.
      result.values.emplace_back(element, item.attribute("Value").value());
    }
  }
  return result;
}

KeyMapRun RunKeyMap(const std::u16string& description, HWND owner, ql::testing::DialogSteps& steps, uint64_t size) {
  // The filler contains no terminator. If the editor writes nothing, the search below finds no end
  // and the output is empty.
  std::u16string buffer(size, u'#');
  KeyMapRun run;
  run.result = RunKeyMapConfig(description, owner, buffer.data(), size);
  const size_t end = buffer.find(u'\0');
  run.output = end == std::u16string::npos ? std::u16string() : buffer.substr(0, end);
  steps.ExpectAllTaken();
  return run;
}

// This is the message a control sends its parent. It is handled before the call returns, so a
// modal dialog opened by a click has run its own step and closed by then.
void Notify(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void Click(HWND dialog, int id) { Notify(dialog, id, BN_CLICKED); }
void SetCheck(HWND dialog, int id, bool checked) {
  // Setting a check mark in code notifies nobody, so the click has to follow.
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
  Click(dialog, id);
}
void ChooseRadio(HWND dialog, std::initializer_list<int> group, int id) {
  for (const int member : group) CheckDlgButton(dialog, member, member == id ? BST_CHECKED : BST_UNCHECKED);
  Click(dialog, id);
}
// A row of -1 clears the selection.
void ChooseCombo(HWND dialog, int id, int row) {
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, id, CBN_SELCHANGE);
}
void TypeText(HWND dialog, int id, const std::u16string& text) { SetDlgItemTextW(dialog, id, text.c_str()); }
std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(1024, u'\0');
  // The returned length excludes the terminator, so the string shrinks to the text itself, at most
  // 1023 units.
  text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}
int ComboRow(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) == TRUE; }
// The control's own style is read because IsWindowVisible would also be false while a parent is
// hidden.
bool IsShown(HWND dialog, int id) { return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }
std::vector<std::u16string> ListLines(HWND dialog, int id) {
  std::vector<std::u16string> lines;
  const auto count = SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so a line may have at most 255 units.
    char16_t text[256] = {};
    SendDlgItemMessageW(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

}  // namespace ql::cfg::test
