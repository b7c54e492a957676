#include "scriptcompiler/tcsymbols.h"

#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler {

std::string VarDefn::Summary() const {
  return FormatA("VarDefn:%s:%s:%d", name_, storageClass_ == kStorageGlobal ? "global" : "local", type_);
}

std::string DimNode::Summary() const {
  std::string summary = redimension_ ? "DimNode:Redim" : "DimNode";
  if (static_) summary += ":Static";
  if (shared_) summary += ":Shared";
  return summary;
}

std::string ProcParam::Summary() const {
  return FormatA("ProcParam:%s%s%s:%d", byValue_ ? "ByVal " : "", name_, array_ ? "()" : "", type_);
}

void Procedure::Declare(std::optional<LibraryPart> library, ParseNode* parameters, int32_t resultType,
                        bool isStatic) {
  library_ = std::move(library);
  parameters_ = NodeChain(parameters);
  resultType_ = resultType;
  static_ = isStatic;
}

void Procedure::AttachBody(ParseNode* body, bool isStatic) {
  body_ = NodeChain(body);
  static_ = isStatic;
}

Procedure& ProcedureSet::Declare(std::string_view name, bool function, std::optional<LibraryPart> library,
                                 ParseNode* parameters, int32_t resultType, bool isStatic) {
  Procedure* procedure = Find(name);
  if (procedure == nullptr) procedure = procedures_.emplace_back(std::make_unique<Procedure>(std::string(name), function)).get();
  procedure->Declare(std::move(library), parameters, resultType, isStatic);
  return *procedure;
}

Procedure* ProcedureSet::Find(std::string_view name) const {
  for (const auto& procedure : procedures_) {
    if (EqualsNoCaseA(procedure->Name(), name)) return procedure.get();
  }
  return nullptr;
}

}  // namespace ql::script::compiler
