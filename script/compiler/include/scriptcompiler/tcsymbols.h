// The declarations the parser enters while it reads: declared variables and
// the variable sets that keep them, formal parameters, and the procedure
// records of the script's Subs and Functions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler {

class Procedure;

// Storage classes of a declared variable.
inline constexpr int32_t kStorageGlobal = 0;
inline constexpr int32_t kStorageLocal = 1;

// A declared variable; its bounds, one {lower, upper} pair per dimension,
// are its children. It belongs to the variable set it was entered into.
class VarDefn final : public ParseNode {
 public:
  VarDefn(std::string name, int32_t storageClass, ParseNode* bounds, int32_t type, const Procedure* procedure)
      : name_(std::move(name)), storageClass_(storageClass), type_(type), procedure_(procedure) {
    SetChildren(bounds);
  }
  NodeKind Kind() const override { return NodeKind::VarDefn; }
  std::string Summary() const override;

  const std::string& Name() const { return name_; }
  int32_t StorageClass() const { return storageClass_; }
  int32_t Type() const { return type_; }
  const Procedure* Owner() const { return procedure_; }

 private:
  std::string name_;
  int32_t storageClass_;
  int32_t type_;
  const Procedure* procedure_;
};

// Dim, Static or Redim. The declared variables are its children but belong
// to their variable sets, so they outlive the statement.
class DimNode final : public ParseNode {
 public:
  DimNode(bool redimension, bool shared, ParseNode* variables, bool isStatic)
      : redimension_(redimension), shared_(shared), static_(isStatic) {
    SetChildren(variables);
  }
  ~DimNode() override { ReleaseChildren(); }
  NodeKind Kind() const override { return NodeKind::DimNode; }
  std::string Summary() const override;

 private:
  bool redimension_;
  bool shared_;
  bool static_;
};

class ProcParam final : public ParseNode {
 public:
  ProcParam(std::string name, bool byValue, bool array, int32_t type)
      : name_(std::move(name)), byValue_(byValue), array_(array), type_(type) {}
  NodeKind Kind() const override { return NodeKind::ProcParam; }
  std::string Summary() const override;

 private:
  std::string name_;
  bool byValue_;
  bool array_;
  int32_t type_;
};

// GetSessionList: the array that receives the names and the count.
class GetSessList final : public ParseNode {
 public:
  GetSessList(std::string arrayName, std::string countName)
      : arrayName_(std::move(arrayName)), countName_(std::move(countName)) {}
  NodeKind Kind() const override { return NodeKind::GetSessList; }
  std::string Summary() const override { return "GetSessList:" + arrayName_ + ":" + countName_; }

 private:
  std::string arrayName_;
  std::string countName_;
};

// Owns the variables declared in one scope, in the order of declaration.
class VariableSet {
 public:
  void Add(VarDefn* variable) { variables_.emplace_back(variable); }
  size_t Count() const { return variables_.size(); }
  const VarDefn& At(size_t index) const { return *variables_[index]; }

 private:
  std::vector<std::unique_ptr<VarDefn>> variables_;
};

// Where a declared routine lives: kind 0 a script library, kind 1 a shared
// library; alias: the entry's own name, empty when it is the routine's.
struct LibraryPart {
  int32_t kind = 0;
  std::string library;
  std::string alias;
};

class Procedure {
 public:
  Procedure(std::string name, bool function) : name_(std::move(name)), function_(function) {}

  const std::string& Name() const { return name_; }
  bool IsFunction() const { return function_; }
  bool IsStatic() const { return static_; }
  int32_t ResultType() const { return resultType_; }
  const std::optional<LibraryPart>& Library() const { return library_; }
  const ParseNode* Parameters() const { return parameters_.First(); }
  const ParseNode* Body() const { return body_.First(); }
  bool HasBody() const { return body_.First() != nullptr; }
  VariableSet& Locals() { return locals_; }
  const VariableSet& Locals() const { return locals_; }

  // A declaration or a definition's header: the routine's signature.
  void Declare(std::optional<LibraryPart> library, ParseNode* parameters, int32_t resultType, bool isStatic);
  void AttachBody(ParseNode* body, bool isStatic);

 private:
  std::string name_;
  bool function_;
  bool static_ = false;
  int32_t resultType_ = 0;
  std::optional<LibraryPart> library_;
  NodeChain parameters_;
  NodeChain body_;
  VariableSet locals_;
};

// The script's procedures by name, in any letter case.
class ProcedureSet {
 public:
  // The procedure of that name, entered when it is new; a later declaration
  // of the same name replaces the signature.
  Procedure& Declare(std::string_view name, bool function, std::optional<LibraryPart> library, ParseNode* parameters,
                     int32_t resultType, bool isStatic);
  Procedure* Find(std::string_view name) const;
  size_t Count() const { return procedures_.size(); }

 private:
  std::vector<std::unique_ptr<Procedure>> procedures_;
};

}  // namespace ql::script::compiler
