// The nodes of the file and print statements as the parser builds them.
#pragma once

#include <cstdint>

#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler {

// The modes of Open.
inline constexpr int32_t kOpenInput = 1;
inline constexpr int32_t kOpenOutput = 2;
inline constexpr int32_t kOpenAppend = 8;

// The separators of Print and Write, by their character codes.
inline constexpr int32_t kPrintSemicolon = 59;
inline constexpr int32_t kPrintComma = 44;

class OpenStmnt final : public ParseNode {
 public:
  OpenStmnt(ParseNode* fileName, int32_t mode, ParseNode* fileNumber)
      : fileName_(fileName), mode_(mode), fileNumber_(fileNumber) {}
  NodeKind Kind() const override { return NodeKind::OpenStmnt; }
  std::string Summary() const override { return "OpenStmnt:" + std::to_string(mode_); }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({fileName_.get(), fileNumber_.get()}); }
  const ParseNode* FileName() const { return fileName_.get(); }
  int32_t Mode() const { return mode_; }
  const ParseNode* FileNumber() const { return fileNumber_.get(); }

 private:
  OwnedNode fileName_;
  int32_t mode_;
  OwnedNode fileNumber_;
};

// Close and Input: the arguments are the children.
class CloseStmnt final : public ParseNode {
 public:
  explicit CloseStmnt(ParseNode* arguments) { SetChildren(arguments); }
  NodeKind Kind() const override { return NodeKind::CloseStmnt; }
};

class InputStmnt final : public ParseNode {
 public:
  explicit InputStmnt(ParseNode* arguments) { SetChildren(arguments); }
  NodeKind Kind() const override { return NodeKind::InputStmnt; }
};

// A value to print, or a separator.
class PrintItem final : public ParseNode {
 public:
  explicit PrintItem(ParseNode* value) : value_(value) {}
  explicit PrintItem(int32_t separator) : separator_(separator) {}
  NodeKind Kind() const override { return NodeKind::PrintItem; }
  std::string Summary() const override {
    return separator_ == 0 ? "PrintItem" : "PrintItem:" + std::string(1, static_cast<char>(separator_));
  }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({value_.get()}); }
  // The expression, null for a separator item.
  const ParseNode* Value() const { return value_.get(); }
  // 59 or 44 for a separator item, 0 for an expression item.
  int32_t Separator() const { return separator_; }

 private:
  OwnedNode value_;
  int32_t separator_ = 0;
};

// The items are the children.
class PrintStmnt : public ParseNode {
 public:
  explicit PrintStmnt(ParseNode* items) { SetChildren(items); }
  NodeKind Kind() const override { return NodeKind::PrintStmnt; }
};

class WriteStmnt final : public PrintStmnt {
 public:
  using PrintStmnt::PrintStmnt;
  NodeKind Kind() const override { return NodeKind::WriteStmnt; }
};

class NameStmnt final : public ParseNode {
 public:
  NameStmnt(ParseNode* oldName, ParseNode* newName) : oldName_(oldName), newName_(newName) {}
  NodeKind Kind() const override { return NodeKind::NameStmnt; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({oldName_.get(), newName_.get()}); }
  const ParseNode* OldName() const { return oldName_.get(); }
  const ParseNode* NewName() const { return newName_.get(); }

 private:
  OwnedNode oldName_;
  OwnedNode newName_;
};

// fileNumber: none to read from the keyboard.
class LineInputStmnt final : public ParseNode {
 public:
  LineInputStmnt(ParseNode* fileNumber, ParseNode* target) : fileNumber_(fileNumber), target_(target) {}
  NodeKind Kind() const override { return NodeKind::LineInputStmnt; }
  std::vector<const ParseNode*> Parts() const override { return PresentParts({fileNumber_.get(), target_.get()}); }
  const ParseNode* FileNumber() const { return fileNumber_.get(); }
  const ParseNode* Target() const { return target_.get(); }

 private:
  OwnedNode fileNumber_;
  OwnedNode target_;
};

}  // namespace ql::script::compiler
