#include "basicengine/scriptdialogs.h"

#include <cstring>

#include "basicengine/enginelog.h"
#include "platform/gdi.h"
#include "script/compiledimage.h"
#include "script/scriptstring.h"
#include "text/utf16.h"

namespace ql::basic {
namespace {

// The control ids of the OK and Cancel buttons, and of the first other
// control; a control's entry lies (id - 100) entries after its dialog's.
constexpr int32_t kOkId = 1;
constexpr int32_t kCancelId = 2;
constexpr int32_t kControlIdBase = 100;
// The owner's title as a caption is cut to this many characters.
constexpr size_t kCaptionLimit = 119;
// InputBox options: bit 0 shows Cancel, bit 1 hides the typing.
constexpr int32_t kInputBoxCancel = 1;
constexpr int32_t kInputBoxHidden = 2;

std::u16string Wide(const std::string& text) { return Latin1ToUtf16(text); }

// The table's control entries are the platform's control kinds.
static_assert(script::CompiledScriptImage::kFirstControl == static_cast<int32_t>(ScriptControlKind::kOkButton) &&
              script::CompiledScriptImage::kLastControl == static_cast<int32_t>(ScriptControlKind::kOptionButton));

bool IsButton(int32_t kind) {
  return kind == static_cast<int32_t>(ScriptControlKind::kOkButton) ||
         kind == static_cast<int32_t>(ScriptControlKind::kCancelButton) ||
         kind == static_cast<int32_t>(ScriptControlKind::kPushButton);
}

}  // namespace

DialogFontCache::~DialogFontCache() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT DialogFontCache::Font(const std::string& face, int32_t size) {
  const auto key = std::make_pair(face, size);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  LOGFONTW font{};
  font.lfHeight = size;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  const std::u16string name = Wide(face).substr(0, LF_FACESIZE - 1);
  std::memcpy(font.lfFaceName, name.c_str(), (name.size() + 1) * sizeof(char16_t));
  HFONT made = CreateFontIndirectW(&font);
  if (made) fonts_.emplace(key, made);
  return made;
}

void ScriptDialogs::LoadTable(script::TScriptTask& task) {
  if (loaded_) return;
  loaded_ = true;
  const std::span<const uint8_t> table = task.Image().Dialogs();
  for (size_t at = 0; at + script::CompiledScriptImage::kDialogEntrySize <= table.size();
       at += script::CompiledScriptImage::kDialogEntrySize) {
    Entry entry;
    entry.kind = static_cast<int32_t>(script::ReadWord(table, at));
    entry.cell = static_cast<int32_t>(script::ReadWord(table, at + 28));
    entry.number = static_cast<int32_t>(script::ReadWord(table, at + 32));
    entries_.push_back(std::move(entry));
  }
}

const std::vector<ScriptDialogs::Entry>& ScriptDialogs::Table(script::TScriptTask& task) {
  LoadTable(task);
  return entries_;
}

bool ScriptDialogs::Call(script::TScriptTask& task, int32_t id) {
  using Owner = ScriptDialogs;
  static constexpr script::BuiltinTable<ScriptDialogs> kTable({QL_DIALOG_BUILTINS(QL_BUILTIN_ROW)});
  return kTable.Call(*this, task, id);
}

// The geometry, with a text and a font as the built-in gives them.
void ScriptDialogs::SetDialogEntry(script::TScriptTask& task, int32_t id) {
  const bool withText = id == script::builtin::kDialogText || id == script::builtin::kDialogTextFont;
  const bool withFont = id == script::builtin::kDialogFont || id == script::builtin::kDialogTextFont;
  LoadTable(task);
  script::OperandStack& stack = task.Stack();
  const auto index = static_cast<uint32_t>(stack.PopInteger());
  const int32_t x = stack.PopInteger();
  const int32_t y = stack.PopInteger();
  const int32_t width = stack.PopInteger();
  const int32_t height = stack.PopInteger();
  std::optional<std::string> text;
  if (withText) text = stack.PopText();
  std::optional<std::string> fontName;
  int32_t fontSize = 0;
  if (withFont) {
    fontName = stack.PopText();
    fontSize = stack.PopInteger();
    // The colour: the table keeps none.
    stack.PopInteger();
  }
  if (index >= entries_.size()) return task.FatalError("trdlg_cpp_67", "Dialog table breached");
  Entry& entry = entries_[index];
  entry.x = x;
  entry.y = y;
  entry.width = width;
  entry.height = height;
  if (text) entry.text = std::move(*text);
  if (fontName) {
    entry.fontName = std::move(*fontName);
    entry.fontSize = fontSize;
  }
}

std::optional<ScriptDialogs::Prepared> ScriptDialogs::Prepare(script::TScriptTask& task, int32_t index) {
  LoadTable(task);
  if (index < 0 || static_cast<size_t>(index) >= entries_.size() || entries_[index].kind != script::CompiledScriptImage::kDialogStart) {
    return std::nullopt;
  }
  script::VariableTable& variables = task.Variables();
  const auto loadWhole = [&](int32_t cell) {
    return cell < 0 ? 0 : variables.Load(script::kTypeInteger, static_cast<uint32_t>(cell)).whole;
  };
  Prepared prepared;
  ScriptDialogSpec& spec = prepared.spec;
  const Entry& dialog = entries_[index];
  spec.caption = dialog.text ? Wide(*dialog.text) : DialogOwnerTitle(window_).substr(0, kCaptionLimit);
  spec.x = dialog.x;
  spec.y = dialog.y;
  spec.width = dialog.width;
  spec.height = dialog.height;
  int32_t previousKind = 0;
  for (size_t at = static_cast<size_t>(index) + 1;
       at < entries_.size() && entries_[at].kind >= script::CompiledScriptImage::kFirstControl &&
       entries_[at].kind <= script::CompiledScriptImage::kLastControl; ++at) {
    const Entry& entry = entries_[at];
    ScriptDialogControl control;
    control.kind = static_cast<ScriptControlKind>(entry.kind);
    control.id = control.kind == ScriptControlKind::kOkButton       ? kOkId
                 : control.kind == ScriptControlKind::kCancelButton ? kCancelId
                                                                    : kControlIdBase + static_cast<int32_t>(at - index);
    control.x = entry.x;
    control.y = entry.y;
    control.width = entry.width;
    control.height = entry.height;
    if (entry.text) control.text = Wide(*entry.text);
    if (!entry.fontName.empty()) control.font = fonts_.Font(entry.fontName, entry.fontSize);
    if (IsButton(entry.kind)) prepared.resultCell = entry.cell;
    switch (control.kind) {
      case ScriptControlKind::kCheckBox: control.checked = loadWhole(entry.cell) != 0; break;
      case ScriptControlKind::kDropDownList:
      case ScriptControlKind::kListBox: control.selection = loadWhole(entry.cell); break;
      case ScriptControlKind::kTextBox:
      case ScriptControlKind::kHiddenTextBox:
        if (entry.cell >= 0) {
          script::ScriptValue value = variables.Load(script::kTypeString, static_cast<uint32_t>(entry.cell));
          if (value.type == script::kTypeString) control.value = Wide(std::string(script::TextOf(value.text)));
          script::ReleaseValue(value);
        }
        break;
      case ScriptControlKind::kOptionButton:
        control.checked = entry.cell >= 0 && loadWhole(entry.cell) == entry.number;
        // Each OptionGroup is a group of its own, also right after another.
        control.startsGroup = previousKind != entry.kind || entry.number == 0;
        break;
      default: break;
    }
    previousKind = entry.kind;
    spec.controls.push_back(std::move(control));
  }
  return prepared;
}

void ScriptDialogs::StoreInteger(script::TScriptTask& task, int32_t cell, int32_t value) {
  if (cell < 0) return;
  script::ScriptValue number;
  number.type = script::kTypeInteger;
  number.whole = value;
  task.Variables().Store(static_cast<uint32_t>(cell), number);
}

void ScriptDialogs::StoreControls(script::TScriptTask& task, int32_t index, const ScriptDialogSpec& spec) {
  for (size_t i = 0; i < spec.controls.size(); ++i) {
    const ScriptDialogControl& control = spec.controls[i];
    const Entry& entry = entries_[static_cast<size_t>(index) + 1 + i];
    switch (control.kind) {
      case ScriptControlKind::kCheckBox: StoreInteger(task, entry.cell, control.checked ? 1 : 0); break;
      case ScriptControlKind::kDropDownList:
      case ScriptControlKind::kListBox: StoreInteger(task, entry.cell, control.selection); break;
      case ScriptControlKind::kTextBox:
      case ScriptControlKind::kHiddenTextBox:
        if (entry.cell >= 0) task.Variables().StoreText(static_cast<uint32_t>(entry.cell), Utf16ToLatin1Lossy(control.value));
        break;
      case ScriptControlKind::kOptionButton:
        if (control.checked) StoreInteger(task, entry.cell, entry.number);
        break;
      default: break;
    }
  }
}

void ScriptDialogs::ShowDialog(script::TScriptTask& task, int32_t) {
  LoadTable(task);
  const int32_t index = task.Stack().PopInteger();
  if (task.RefusedInEventHandler()) return;
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    return task.FatalError("trdlg_cpp_93", "Dialog table breached");
  }
  std::optional<Prepared> prepared = Prepare(task, index);
  if (!prepared) return task.FatalError("trdlg_cpp_93", "Dialog table breached");
  ScriptDialogResult result;
  if (window_) result = RunScriptDialog(prepared->spec, window_);
  switch (result.end) {
    case ScriptDialogEnd::kNotShown:
      TraceUnavailable();
      StoreInteger(task, prepared->resultCell, -1);
      break;
    case ScriptDialogEnd::kOk:
      StoreControls(task, index, prepared->spec);
      StoreInteger(task, prepared->resultCell, 0);
      break;
    case ScriptDialogEnd::kCancel: StoreInteger(task, prepared->resultCell, -1); break;
    case ScriptDialogEnd::kPushButton: {
      const int32_t offset = result.controlId - kControlIdBase;
      const size_t at = static_cast<size_t>(index) + static_cast<size_t>(offset);
      StoreControls(task, index, prepared->spec);
      if (offset > 0 && at <= static_cast<size_t>(index) + prepared->spec.controls.size() &&
          entries_[at].kind == static_cast<int32_t>(ScriptControlKind::kPushButton)) {
        StoreInteger(task, prepared->resultCell, entries_[at].number + 1);
      }
      break;
    }
    case ScriptDialogEnd::kCancelScript: task.EndScript(); break;
  }
}

void ScriptDialogs::InputBox(script::TScriptTask& task, int32_t) {
  const auto cell = static_cast<uint32_t>(task.Stack().PopInteger());
  InputBoxSpec spec;
  spec.title = Wide(task.Stack().PopText());
  spec.prompt = Wide(task.Stack().PopText());
  const int32_t options = task.Stack().PopInteger();
  spec.showCancel = (options & kInputBoxCancel) != 0;
  spec.hideTyping = (options & kInputBoxHidden) != 0;
  script::ScriptValue value = task.Variables().Load(script::kTypeString, cell);
  if (value.type == script::kTypeString) spec.text = Wide(std::string(script::TextOf(value.text)));
  script::ReleaseValue(value);
  const int answer = window_ ? RunInputBox(spec, window_) : 0;
  if (answer == 0) TraceUnavailable();
  if (answer == IDOK) task.Variables().StoreText(cell, Utf16ToLatin1Lossy(spec.text));
  task.Stack().PushInteger(answer == IDOK ? 1 : 0);
}

void ScriptDialogs::TraceUnavailable() {
  if (unavailableTraced_) return;
  unavailableTraced_ = true;
  WriteAlways(u"Dialogs are not available: no window system or no session window; Dialog acts as Cancel, "
              u"InputBox answers 0");
}

}  // namespace ql::basic
