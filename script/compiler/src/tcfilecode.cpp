// The file and print statements: each is its arguments' code and one call
// of the run time's file built-ins.
#include <vector>

#include "scriptcompiler/tccode.h"
#include "scriptcompiler/tctypes.h"
#include "text/format.h"

namespace ql::script::compiler {
namespace {

// The children of a statement, first to last.
std::vector<const ParseNode*> ChildrenOf(const ParseNode& node) {
  std::vector<const ParseNode*> children;
  for (const ParseNode* child = node.FirstChild(); child != nullptr; child = child->Next()) children.push_back(child);
  return children;
}

const ParseNode* ValueOf(const ParseNode* item) {
  return item != nullptr && item->Kind() == NodeKind::ParamValue ? static_cast<const ParamValue&>(*item).Value()
                                                                 : item;
}

bool IsMarked(const ParseNode* expr) {
  return expr != nullptr && expr->Kind() == NodeKind::ExprNode && static_cast<const ExprNode&>(*expr).IsFileNumber();
}

}  // namespace

void CodeGenerator::CheckFileNumber(const ParseNode* expr) {
  if (IsMarked(expr) && TypeOf(expr) != kTypeInteger) {
    errors_.ReportError(CompilerText("tcnode_cpp_981", "illegal file number"));
  }
}

bool CodeGenerator::IsFileNumberItem(const ParseNode* expr) const {
  if (IsMarked(expr)) return true;
  if (expr == nullptr || expr->Kind() != NodeKind::ExprNode) return false;
  const auto& node = static_cast<const ExprNode&>(*expr);
  return node.form() == ExprNode::Form::Constant && node.ConstantType() == kTypeInteger;
}

void CodeGenerator::GenerateOpen(const OpenStmnt& node) {
  Coerce(node.FileName(), kTypeString, true);
  CheckFileNumber(node.FileNumber());
  Coerce(node.FileNumber(), kTypeInteger, true);
  RecordLine(node);
  EmitExpr(node.FileNumber());
  PushInteger(node.Mode());
  EmitExpr(node.FileName());
  CallBuiltin(builtin::kOpen);
}

void CodeGenerator::GenerateClose(const CloseStmnt& node) {
  const std::vector<const ParseNode*> items = ChildrenOf(node);
  for (const ParseNode* item : items) {
    CheckFileNumber(ValueOf(item));
    if (Coerce(ValueOf(item), kTypeInteger, true) != 0) {
      errors_.ReportError(CompilerText("tcnode_cpp_3010", "bad parameter to Close"));
    }
  }
  RecordLine(node);
  for (auto item = items.rbegin(); item != items.rend(); ++item) EmitExpr(ValueOf(*item));
  PushInteger(static_cast<int32_t>(items.size()));
  CallBuiltin(builtin::kClose);
}

void CodeGenerator::GenerateInput(const InputStmnt& node) {
  const std::vector<const ParseNode*> items = ChildrenOf(node);
  const bool withFile = !items.empty() && IsFileNumberItem(ValueOf(items.front()));
  for (size_t i = 0; i < items.size(); ++i) {
    if (withFile && i == 0) {
      CheckFileNumber(ValueOf(items[i]));
      Coerce(ValueOf(items[i]), kTypeInteger, true);
      continue;
    }
    const bool byValue = items[i]->Kind() == NodeKind::ParamValue && static_cast<const ParamValue&>(*items[i]).ByValue();
    if (byValue || !IsVariable(ValueOf(items[i]))) {
      errors_.ReportError(FormatA(CompilerText("tcnode_cpp_3135", "parameter %d to Input is not a variable reference"),
                                  static_cast<int>(i + 1)));
    }
  }
  RecordLine(node);
  for (size_t k = items.size(); k-- > 0;) {
    const ParseNode* value = ValueOf(items[k]);
    if (withFile && k == 0) {
      EmitExpr(value);
    } else if (const VarRef* ref = VariableOf(value)) {
      if (const VarDefn* variable = Resolve(*ref)) ReferenceCode(*variable);
    }
  }
  PushInteger(static_cast<int32_t>(items.size()));
  CallBuiltin(withFile ? builtin::kInputFile : builtin::kInputKeyboard);
}

void CodeGenerator::GenerateLineInput(const LineInputStmnt& node) {
  const ParseNode* file = node.FileNumber();
  if (file != nullptr && !IsFileNumberItem(file)) {
    errors_.ReportError(CompilerText("tcnode_cpp_3191", "bad file number argument to Line Input"));
  }
  const VarRef* ref = VariableOf(node.Target());
  const VarDefn* variable = ref != nullptr ? Resolve(*ref) : nullptr;
  if (variable == nullptr || variable->EffectiveType() == kTypeNone) {
    errors_.ReportError(CompilerText("tcnode_cpp_3195", "Line Input requires a String variable reference"));
    return;
  }
  if (file != nullptr) {
    CheckFileNumber(file);
    Coerce(file, kTypeInteger, true);
  }
  ReferenceCode(*variable);
  if (file != nullptr) EmitExpr(file);
  CallBuiltin(file != nullptr ? builtin::kLineInputFile : builtin::kLineInputKeyboard);
}

void CodeGenerator::GeneratePrint(const PrintStmnt& node, bool write) {
  const std::vector<const ParseNode*> items = ChildrenOf(node);
  const auto valueOf = [](const ParseNode* item) { return static_cast<const PrintItem&>(*item).Value(); };
  const ParseNode* first = items.empty() ? nullptr : valueOf(items.front());
  bool withFile = IsMarked(first);
  if (write && !withFile) {
    withFile = first != nullptr && Coerce(first, kTypeInteger, false) == 0;
    if (!withFile) {
      errors_.ReportError(CompilerText("tcnode_cpp_3368", "invalid/missing file number in Write statement"));
    }
  }
  if (withFile) {
    CheckFileNumber(first);
    Coerce(first, kTypeInteger, true);
  }
  for (size_t k = withFile ? 1 : 0; k < items.size(); ++k) {
    if (const ParseNode* value = valueOf(items[k])) Coerce(value, kTypeString, false);
  }
  RecordLine(node);
  for (size_t k = items.size(); k-- > 0;) {
    const auto& item = static_cast<const PrintItem&>(*items[k]);
    if (item.Value() == nullptr) {
      PushInteger(item.Separator());
    } else {
      EmitExpr(item.Value());
    }
  }
  PushInteger(static_cast<int32_t>(items.size()));
  CallBuiltin(write ? builtin::kWriteFile : withFile ? builtin::kPrintFile : builtin::kPrintDisplay);
}

void CodeGenerator::GenerateName(const NameStmnt& node) {
  if (Coerce(node.OldName(), kTypeString, false) != 0 || Coerce(node.NewName(), kTypeString, false) != 0) {
    errors_.ReportError(CompilerText("tcnode_cpp_3398", "Illegal parameter to Name"));
  }
  EmitExpr(node.NewName());
  EmitExpr(node.OldName());
  CallBuiltin(builtin::kName);
}

}  // namespace ql::script::compiler
