// The script a macro recording is saved as: a BASIC Sub Main with one
// statement per recorded action, as the script engine's own commands or as
// calls on the "Quillon" object.
#include <string>
#include <string_view>

#include "macros/macrorecorder.h"

namespace ql {

namespace {

constexpr std::string_view kIndent = "    ";
// How long a WaitForKbdReady waits, in milliseconds.
constexpr int kKeyboardReadyWait = 5000;

// A statement's plain and object forms.
struct Statement {
  std::string_view plain;
  std::string_view object;
};

constexpr Statement kEmKeys{"EmKeys", "Quillon.KbdMacro"};
constexpr Statement kWaitForKbdReady{"WaitForKbdReady", "Quillon.WaitForKbdReady"};
constexpr Statement kPrintScreen{"PrintScreen", "Quillon.PrintScreen"};
constexpr Statement kPrintClose{"PrintClose", "Quillon.PrintClose"};
constexpr Statement kClipboardCopy{"ClipboardCopy", "Quillon.ClipboardCopy"};
constexpr Statement kClipboardPaste{"ClipboardPaste", "Quillon.ClipboardPaste"};
constexpr Statement kSelectRect{"DispSelectRect", "Quillon.DispSelectRect"};
constexpr Statement kSelectCont{"DispSelectCont", "Quillon.DispSelectCont"};
constexpr Statement kSelectAll{"DispSelectAll", "Quillon.DispSelectAll"};
constexpr Statement kConnect{"Connect", "Quillon.CommConnect"};
constexpr Statement kDisconnect{"Disconnect", "Quillon.CommDisconnect"};
constexpr Statement kBreak{"Break", "Quillon.Break"};
constexpr Statement kEmReset{"EmReset", "Quillon.EmReset"};
constexpr Statement kUnlockFlow{"UnlockFlow", "Quillon.UnlockFlow"};
constexpr Statement kWaitForString{"WaitForString", "Quillon.WaitForString"};

constexpr std::string_view kHeader =
    "' This is a recorded script from Quillon\n"
    "' Editing may be required.\n"
    "\n"
    "\n"
    "Option Explicit\n"
    "\n"
    "Sub Main\n";

bool IsQuotable(unsigned char c) { return c >= 32 && c <= 126 && c != '"'; }

// The bytes as a BASIC string expression: each run of printable bytes in
// double quotes, every other byte (a double quote among them) as chr$(n),
// joined by " + ". An empty text is "".
std::string StringExpression(std::string_view bytes) {
  if (bytes.empty()) return "\"\"";
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    if (!out.empty()) out += " + ";
    if (IsQuotable(static_cast<unsigned char>(bytes[i]))) {
      out += '"';
      while (i < bytes.size() && IsQuotable(static_cast<unsigned char>(bytes[i]))) out += bytes[i++];
      out += '"';
    } else {
      out += "chr$(" + std::to_string(static_cast<unsigned char>(bytes[i++])) + ")";
    }
  }
  return out;
}

// What a typed character adds to the key string of an EmKeys line.
std::string KeyCharacterText(char16_t c) {
  switch (c) {
    case 0: return {};
    case 9: return "\\t";
    case 10: return "\\n";
    case 13: return "\\r";
    case u'\\': return "\\\\";
    case u'{': return "\\{";
    case u'}': return "\\}";
    default: break;
  }
  if (c >= 32 && c <= 126) return std::string(1, static_cast<char>(c));
  static constexpr char kHex[] = "0123456789abcdef";
  const unsigned low = c & 0xFF;
  return std::string("\\x") + kHex[low >> 4] + kHex[low & 0xF];
}

class ScriptWriter {
 public:
  explicit ScriptWriter(bool objectForm) : objectForm_(objectForm) {}

  std::string Write(const std::vector<MacroAction>& actions) {
    out_ = kHeader;
    size_t i = 0;
    while (i < actions.size()) {
      if (actions[i].Kind() == MacroActionKind::Key)
        i = WriteKeyGroup(actions, i);
      else
        WriteAction(actions[i++]);
    }
    if (timeoutUsed_) {
      out_ += std::string(kIndent) + "goto Finish\n\n";
      out_ += "Timeout:\n";
      out_ += std::string(kIndent) + "MsgBox \"Timed out waiting for a host response\"\n\n";
      out_ += "Finish:\n";
    }
    out_ += "End Sub\n";
    return std::move(out_);
  }

 private:
  std::string_view Name(const Statement& statement) const {
    return objectForm_ ? statement.object : statement.plain;
  }

  void Line(const Statement& statement, std::string_view arguments = {}) {
    out_ += kIndent;
    out_ += Name(statement);
    if (!arguments.empty()) {
      out_ += ' ';
      out_ += arguments;
    }
    out_ += '\n';
  }

  // Keys that follow each other form one EmKeys line, which ends after the
  // first key that names an emulation key.
  size_t WriteKeyGroup(const std::vector<MacroAction>& actions, size_t i) {
    std::string keys;
    while (i < actions.size() && actions[i].Kind() == MacroActionKind::Key) {
      const MacroAction& key = actions[i++];
      if (key.values[1] != 0 && !key.text.empty()) {
        keys += "{" + key.text + "}";
        break;
      }
      keys += KeyCharacterText(static_cast<char16_t>(key.values[2]));
    }
    Line(kEmKeys, StringExpression(keys));
    return i;
  }

  void WriteAction(const MacroAction& action) {
    const int32_t what = action.values[0];
    switch (action.Kind()) {
      case MacroActionKind::KeyboardState:
        if (what != 0) break;
        out_ += std::string(kIndent) + "if " + std::string(Name(kWaitForKbdReady)) + "(" +
                std::to_string(kKeyboardReadyWait) + ") = 0 then goto Timeout\n";
        timeoutUsed_ = true;
        break;
      case MacroActionKind::Print:
        if (what == 0 || what == 1) Line(kPrintScreen);
        if (what == 2) Line(kPrintClose);
        break;
      case MacroActionKind::Clipboard:
        if (what == 0) Line(kClipboardCopy);
        if (what == 1) Line(kClipboardPaste);
        break;
      case MacroActionKind::Selection:
        WriteSelection(action);
        break;
      case MacroActionKind::Connection:
        if (what == 0) Line(kConnect);
        if (what == 1) Line(kDisconnect);
        break;
      case MacroActionKind::Break:
        Line(kBreak);
        break;
      case MacroActionKind::EmulationReset:
        Line(kEmReset);
        break;
      case MacroActionKind::UnlockFlow:
        Line(kUnlockFlow);
        break;
      case MacroActionKind::WaitForHostText:
        out_ += std::string(kIndent) + std::string(Name(kWaitForString)) + " 0," + StringExpression(action.text) + "\n";
        break;
      case MacroActionKind::Key:
      case MacroActionKind::HostData:
        break;
    }
  }

  void WriteSelection(const MacroAction& action) {
    const auto& v = action.values;
    const std::string corners = std::to_string(v[1] + 1) + ", " + std::to_string(v[3] + 1) + ", " +
                                std::to_string(v[2] + 1) + ", " + std::to_string(v[4] + 1);
    switch (v[0]) {
      case 0: Line(kSelectRect, corners); break;
      case 1: Line(kSelectCont, corners); break;
      case 2: Line(kSelectAll); break;
      default: break;
    }
  }

  const bool objectForm_;
  bool timeoutUsed_ = false;
  std::string out_;
};

}  // namespace

std::string MacroRecorder::Script(bool objectForm) const { return ScriptWriter(objectForm).Write(actions_); }

}  // namespace ql
