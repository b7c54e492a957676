// Dialog definitions and the Dialog statement: the checks of a definition
// in the order of its lines (the dialog's ButtonGroup and OptionGroup bind
// the buttons that follow them), the code that describes the dialog and
// each control to the run time, and the dialog table that ties each
// control to the global cell receiving its value.
#include "scriptcompiler/tccode.h"

#include "script/compiledimage.h"
#include "scriptcompiler/tctypes.h"
#include "text/format.h"

namespace ql::script::compiler {
namespace {

void PutWord(std::vector<uint8_t>& bytes, size_t offset, int32_t word) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(word) >> (8 * i));
}

const std::string& VariableName(const ParseNode* variable) { return static_cast<const VarRef&>(*variable).Name(); }

}  // namespace

int32_t CodeGenerator::DialogCell(const ParseNode* variable) {
  if (variable == nullptr || variable->Kind() != NodeKind::VarRef) return -1;
  const VarDefn* defined = Resolve(static_cast<const VarRef&>(*variable));
  if (defined == nullptr) return -1;
  // The table holds global cells only: a frame-relative number would
  // reach the global of the same number.
  if (defined->StorageClass() != kStorageGlobal) {
    errors_.ReportError(CompilerText("tcdata_cpp_dialogvar", "dialog variables must be global"));
    return -1;
  }
  return defined->Slot();
}

namespace {

int32_t VariableType(const VarDefn* variable) { return variable != nullptr ? variable->EffectiveType() : kTypeNone; }

}  // namespace

CodeGenerator::DialogEntry CodeGenerator::CheckControl(const DlgCtrl& control, int32_t buttonGroup,
                                                       int32_t optionGroup, int32_t& buttons, int32_t& options) {
  At(control);
  DialogEntry entry{control.TableIndex(),
                    CompiledScriptImage::kFirstControl + static_cast<int32_t>(control.ControlKind()), -1, 0};
  const DlgRect rect = control.Rect();
  bool positionsReported = false;
  for (const ParseNode* position : {rect.x, rect.y, rect.width, rect.height}) {
    if (!positionsReported && TypeOf(position) != kTypeInteger) {
      errors_.ReportError(CompilerText("tcnode_cpp_2338", "diaog control positions must be integers"));
      positionsReported = true;
    }
  }
  if (control.Text() != nullptr && TypeOf(control.Text()) != kTypeString) {
    errors_.ReportError(CompilerText("tcnode_cpp_2341", "control text must be of type string"));
  }
  const ParseNode* variable = control.Variable();
  const VarDefn* defined =
      variable != nullptr && variable->Kind() == NodeKind::VarRef ? Resolve(static_cast<const VarRef&>(*variable))
                                                                  : nullptr;
  switch (control.ControlKind()) {
    case DlgCtrlKind::Button:
      entry.cell = buttonGroup;
      if (buttonGroup < 0) {
        errors_.ReportError(CompilerText("tcnode_cpp_2360",
                                         "a ButtonGroup definition must appear before the first Button definition"));
      }
      entry.number = buttons++;
      break;
    case DlgCtrlKind::CheckBox:
    case DlgCtrlKind::ComboBox:
    case DlgCtrlKind::ListBox:
      if (VariableType(defined) != kTypeInteger) {
        errors_.ReportError(FormatA(CompilerText("tcnode_cpp_2349", "'%s' is not an integer variable"),
                                    VariableName(variable)));
      }
      entry.cell = DialogCell(variable);
      break;
    case DlgCtrlKind::TextBox:
    case DlgCtrlKind::NoEchoTextBox:
      if (VariableType(defined) != kTypeString && VariableType(defined) != kTypeVariant) {
        errors_.ReportError(FormatA(CompilerText("tcnode_cpp_2355", "'%s' is not a string or variant variable"),
                                    VariableName(variable)));
      }
      entry.cell = DialogCell(variable);
      break;
    case DlgCtrlKind::OptionButton:
      entry.cell = optionGroup;
      if (optionGroup < 0) {
        errors_.ReportError(CompilerText(
            "tcnode_cpp_2372", "an OptionGroup definition must appear before the first OptionButton definition"));
      }
      entry.number = options++;
      break;
    default: break;
  }
  if (const DlgFont* font = control.Font()) {
    if (TypeOf(font->Name()) != kTypeString) {
      errors_.ReportError(CompilerText("DlgFont_DlgFont_1", "dialog control font name must be a string"));
    }
    if (font->Size() != nullptr && TypeOf(font->Size()) != kTypeInteger) {
      errors_.ReportError(CompilerText("DlgFont_DlgFont_2", "dialog control font size must be an integer"));
    }
    if (font->Colour() != nullptr && TypeOf(font->Colour()) != kTypeInteger) {
      errors_.ReportError(CompilerText("DlgFont_DlgFont_3", "dialog control font colour must be an integer"));
    }
  }
  return entry;
}

void CodeGenerator::GenerateDialog(const DialogDefn& dialog) {
  // The dialog's state as its lines set it, line by line.
  int32_t buttonGroup = -1;
  int32_t optionGroup = -1;
  int32_t buttons = 0;
  int32_t options = 0;
  const ParseNode* caption = nullptr;
  std::vector<DialogEntry> entries;
  for (const ParseNode* node = dialog.FirstChild(); node != nullptr; node = node->Next()) {
    if (node->Kind() == NodeKind::DlgCtrl) {
      entries.push_back(CheckControl(static_cast<const DlgCtrl&>(*node), buttonGroup, optionGroup, buttons, options));
      continue;
    }
    if (node->Kind() != NodeKind::DlgInstr) continue;
    At(*node);
    const auto& instruction = static_cast<const DlgInstr&>(*node);
    if (instruction.Which() == DlgInstr::Instruction::Caption) {
      if (TypeOf(instruction.Value()) != kTypeString) {
        errors_.ReportError(CompilerText("tcnode_cpp_2435", "dialog caption must be a string"));
      } else if (caption != nullptr) {
        errors_.ReportError(CompilerText("tcnode_cpp_2438", "more than one caption specified"));
      } else {
        caption = instruction.Value();
      }
      continue;
    }
    const ParseNode* variable = instruction.Value();
    const VarDefn* defined =
        variable->Kind() == NodeKind::VarRef ? Resolve(static_cast<const VarRef&>(*variable)) : nullptr;
    if (VariableType(defined) != kTypeInteger) {
      errors_.ReportError(
          FormatA(CompilerText("tcnode_cpp_2456", "'%s' is not an integer variable"), VariableName(variable)));
      continue;
    }
    if (instruction.Which() == DlgInstr::Instruction::ButtonGroup) {
      if (buttonGroup >= 0) {
        errors_.ReportError(
            CompilerText("tcnode_cpp_2463", "only one ButtonGroup definition allowed per dialog"));
      } else {
        buttonGroup = DialogCell(variable);
      }
    } else {
      optionGroup = DialogCell(variable);
      options = 0;
    }
  }
  At(dialog);
  // A ButtonGroup anywhere in the dialog also receives OK and Cancel.
  if (buttonGroup >= 0) {
    for (DialogEntry& entry : entries) {
      const int32_t type = entry.kind - CompiledScriptImage::kFirstControl;
      if (type == static_cast<int32_t>(DlgCtrlKind::OkButton) || type == static_cast<int32_t>(DlgCtrlKind::CancelButton)) {
        entry.cell = buttonGroup;
      }
    }
  }
  const DlgRect rect = dialog.Rect();
  for (const ParseNode* position : {rect.x, rect.y, rect.width, rect.height}) {
    if (position != nullptr && TypeOf(position) != kTypeInteger) {
      errors_.ReportError(CompilerText("tcnode_cpp_2528", "dialog positions must be integers"));
      break;
    }
  }
  dialogTable_.push_back({dialog.StartIndex(), CompiledScriptImage::kDialogStart, -1, 0});
  dialogTable_.insert(dialogTable_.end(), entries.begin(), entries.end());
  dialogTable_.push_back({dialog.EndIndex(), CompiledScriptImage::kDialogEnd, -1, 0});

  RecordLine(dialog);
  if (caption != nullptr) EmitExpr(caption);
  EmitExpr(rect.height);
  EmitExpr(rect.width);
  if (rect.y != nullptr) EmitExpr(rect.y); else PushInteger(0);
  if (rect.x != nullptr) EmitExpr(rect.x); else PushInteger(0);
  PushInteger(dialog.StartIndex());
  CallBuiltin(caption != nullptr ? builtin::kDialogText : builtin::kDialogGeometry);
  for (const ParseNode* node = dialog.FirstChild(); node != nullptr; node = node->Next()) {
    if (node->Kind() == NodeKind::DlgCtrl) GenerateControl(static_cast<const DlgCtrl&>(*node));
  }
}

void CodeGenerator::GenerateControl(const DlgCtrl& control) {
  At(control);
  RecordLine(control);
  const DlgFont* font = control.Font();
  if (font != nullptr) EmitDialogFont(*font);
  if (control.Text() != nullptr) EmitExpr(control.Text());
  int32_t setEntry = builtin::kDialogGeometry;
  if (font != nullptr && control.Text() != nullptr) {
    setEntry = builtin::kDialogTextFont;
  } else if (font != nullptr) {
    setEntry = builtin::kDialogFont;
  } else if (control.Text() != nullptr) {
    setEntry = builtin::kDialogText;
  }
  const DlgRect rect = control.Rect();
  EmitExpr(rect.height);
  EmitExpr(rect.width);
  EmitExpr(rect.y);
  EmitExpr(rect.x);
  PushInteger(control.TableIndex());
  CallBuiltin(setEntry);
}

void CodeGenerator::EmitDialogFont(const DlgFont& font) {
  if (font.Colour() != nullptr) EmitExpr(font.Colour()); else PushInteger(0);
  if (font.Size() != nullptr) EmitExpr(font.Size()); else PushInteger(0);
  EmitExpr(font.Name());
}

void CodeGenerator::GenerateDialogStatement(const DialogStmnt& statement) {
  const ParseNode* variable = statement.Variable();
  const VarDefn* defined =
      variable != nullptr && variable->Kind() == NodeKind::VarRef ? Resolve(static_cast<const VarRef&>(*variable))
                                                                  : nullptr;
  if (variable != nullptr && !IsDialogType(VariableType(defined))) {
    errors_.ReportError(FormatA(CompilerText("tcnode_cpp_2623", "%s is not a dialog"), VariableName(variable)));
  }
  RecordLine(statement);
  PushInteger(defined != nullptr && IsDialogType(defined->EffectiveType()) ? defined->EffectiveType() - kTypeDialogBase
                                                                            : -1);
  CallBuiltin(builtin::kShowDialog);
}

std::vector<uint8_t> CodeGenerator::DialogTable() {
  if (dialogEntries_ <= 0) return {};
  const auto count = static_cast<size_t>(dialogEntries_);
  std::vector<uint8_t> table(count * CompiledScriptImage::kDialogEntrySize, 0);
  for (const DialogEntry& entry : dialogTable_) {
    if (entry.index < 0 || static_cast<size_t>(entry.index) >= count) {
      errors_.ReportFatal(CompilerText("tcsets_cpp_328", "Internal consistency failure - Dialog table"));
      return {};
    }
    const size_t at = static_cast<size_t>(entry.index) * CompiledScriptImage::kDialogEntrySize;
    PutWord(table, at, entry.kind);
    PutWord(table, at + 28, entry.cell);
    PutWord(table, at + 32, entry.number);
  }
  return table;
}

}  // namespace ql::script::compiler
