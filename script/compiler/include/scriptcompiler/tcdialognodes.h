// The nodes of dialog definitions and of the Dialog statement as the parser
// builds them.
#pragma once

#include <cstdint>
#include <string>

#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler {

// The font of a control: one, two or three values.
class DlgFont final : public ParseNode {
 public:
  DlgFont(ParseNode* first, ParseNode* second, ParseNode* third) : first_(first), second_(second), third_(third) {}
  NodeKind Kind() const override { return NodeKind::DlgFont; }
  std::vector<const ParseNode*> Parts() const override {
    return PresentParts({first_.get(), second_.get(), third_.get()});
  }

  const ParseNode* Name() const { return first_.get(); }
  // Null when not given.
  const ParseNode* Size() const { return second_.get(); }
  const ParseNode* Colour() const { return third_.get(); }

 private:
  OwnedNode first_;
  OwnedNode second_;
  OwnedNode third_;
};

// The control kinds of a dialog definition.
enum class DlgCtrlKind : int32_t { OkButton = 0, CancelButton = 1, Button = 2, CheckBox = 3, ComboBox = 4,
                                   ListBox = 5, Text = 6, TextBox = 7, NoEchoTextBox = 8, GroupBox = 9,
                                   OptionButton = 10 };

struct DlgRect {
  ParseNode* x;
  ParseNode* y;
  ParseNode* width;
  ParseNode* height;
};

class DlgCtrl final : public ParseNode {
 public:
  // text: the caption or the list (none for the kinds without one);
  // variable: the control's variable (none for the kinds without one).
  DlgCtrl(DlgCtrlKind kind, DlgRect rect, ParseNode* text, ParseNode* variable, ParseNode* font)
      : kind_(kind), x_(rect.x), y_(rect.y), width_(rect.width), height_(rect.height), text_(text),
        variable_(variable), font_(font) {}
  NodeKind Kind() const override { return NodeKind::DlgCtrl; }
  std::string Summary() const override { return "DlgCtrl:" + std::to_string(static_cast<int32_t>(kind_)); }
  std::vector<const ParseNode*> Parts() const override {
    return PresentParts({x_.get(), y_.get(), width_.get(), height_.get(), text_.get(), variable_.get(), font_.get()});
  }

  DlgCtrlKind ControlKind() const { return kind_; }
  DlgRect Rect() const { return {x_.get(), y_.get(), width_.get(), height_.get()}; }
  const ParseNode* Text() const { return text_.get(); }
  const ParseNode* Variable() const { return variable_.get(); }
  const DlgFont* Font() const { return static_cast<const DlgFont*>(font_.get()); }
  // The control's entry in the dialog table.
  void SetTableIndex(int32_t index) { tableIndex_ = index; }
  int32_t TableIndex() const { return tableIndex_; }

 private:
  DlgCtrlKind kind_;
  int32_t tableIndex_ = 0;
  OwnedNode x_;
  OwnedNode y_;
  OwnedNode width_;
  OwnedNode height_;
  OwnedNode text_;
  OwnedNode variable_;
  OwnedNode font_;
};

// Caption (a text), OptionGroup or ButtonGroup (a variable).
class DlgInstr final : public ParseNode {
 public:
  enum class Instruction { Caption, OptionGroup, ButtonGroup };

  DlgInstr(Instruction instruction, ParseNode* value) : instruction_(instruction), value_(value) {}
  NodeKind Kind() const override { return NodeKind::DlgInstr; }
  std::string Summary() const override;
  std::vector<const ParseNode*> Parts() const override { return PresentParts({value_.get()}); }

  Instruction Which() const { return instruction_; }
  // The caption's expression or the group's variable.
  const ParseNode* Value() const { return value_.get(); }

 private:
  Instruction instruction_;
  OwnedNode value_;
};

// The items are the children; x and y are none when only the size is given.
class DialogDefn final : public ParseNode {
 public:
  DialogDefn(std::string name, DlgRect rect, ParseNode* items)
      : name_(std::move(name)), x_(rect.x), y_(rect.y), width_(rect.width), height_(rect.height) {
    SetChildren(items);
  }
  NodeKind Kind() const override { return NodeKind::DialogDefn; }
  std::string Summary() const override { return "DialogDefn:" + name_; }
  std::vector<const ParseNode*> Parts() const override {
    return PresentParts({x_.get(), y_.get(), width_.get(), height_.get()});
  }

  const std::string& Name() const { return name_; }
  // x and y are null in the form that gives only the size.
  DlgRect Rect() const { return {x_.get(), y_.get(), width_.get(), height_.get()}; }
  void SetStartIndex(int32_t index) { startIndex_ = index; }
  int32_t StartIndex() const { return startIndex_; }
  void SetEndIndex(int32_t index) { endIndex_ = index; }
  int32_t EndIndex() const { return endIndex_; }

 private:
  std::string name_;
  int32_t endIndex_ = 0;
  OwnedNode x_;
  OwnedNode y_;
  OwnedNode width_;
  OwnedNode height_;
  int32_t startIndex_ = 0;
};

class DialogStmnt final : public ParseNode {
 public:
  explicit DialogStmnt(ParseNode* variable) : variable_(variable) {}
  NodeKind Kind() const override { return NodeKind::DialogStmnt; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({variable_.get()}); }

  const ParseNode* Variable() const { return variable_.get(); }

 private:
  OwnedNode variable_;
};

}  // namespace ql::script::compiler
