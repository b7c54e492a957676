// The declarations the parser enters while it reads: declared variables and
// the variable sets that keep them, formal parameters, and the procedure
// records of the script's Subs and Functions with their checks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler {

class Procedure;

// Storage classes of a declared variable.
inline constexpr int32_t kStorageGlobal = 0;
inline constexpr int32_t kStorageLocal = 1;
inline constexpr int32_t kStorageParameter = 2;

// A declared variable; its bounds, one {lower, upper} pair per dimension,
// are its children. It belongs to the variable set it was entered into.
class VarDefn final : public ParseNode {
 public:
  // type: the declared type, 0 when none.
  VarDefn(std::string name, int32_t storageClass, ParseNode* bounds, int32_t type, const Procedure* procedure);
  NodeKind Kind() const override { return NodeKind::VarDefn; }
  std::string Summary() const override;

  const std::string& Name() const { return name_; }
  int32_t StorageClass() const { return storageClass_; }
  int32_t Type() const { return type_; }
  int32_t SuffixType() const { return suffixType_; }
  // The declared type, else the suffix's, else Variant.
  int32_t EffectiveType() const { return effectiveType_; }
  const Procedure* Owner() const { return procedure_; }

  int32_t Dimensions() const { return dimensions_; }
  void SetDimensions(int32_t count) { dimensions_ = count; }
  // The cell or parameter number; -1 until assigned.
  int32_t Slot() const { return slot_; }
  void SetSlot(int32_t slot) { slot_ = slot; }
  // The name was declared before in its scope, whose slot it shares.
  bool Existing() const { return existing_; }
  void MarkExisting() { existing_ = true; }

 private:
  std::string name_;
  int32_t storageClass_;
  int32_t type_;
  int32_t suffixType_;
  int32_t effectiveType_;
  const Procedure* procedure_;
  int32_t dimensions_;
  int32_t slot_ = -1;
  bool existing_ = false;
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
  bool Redimension() const { return redimension_; }

 private:
  bool redimension_;
  bool shared_;
  bool static_;
};

class ProcParam final : public ParseNode {
 public:
  // type: the declared type (kTypeAny for As Any), 0 when none.
  ProcParam(std::string name, bool byValue, bool array, int32_t type)
      : name_(std::move(name)), byValue_(byValue), array_(array), type_(type) {}
  NodeKind Kind() const override { return NodeKind::ProcParam; }
  std::string Summary() const override;

  const std::string& Name() const { return name_; }
  bool ByValue() const { return byValue_; }
  bool IsArray() const { return array_; }
  int32_t DeclaredType() const { return type_; }
  // The declared type, else the suffix's, else Variant.
  int32_t Type() const;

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
  const std::string& ArrayName() const { return arrayName_; }
  const std::string& CountName() const { return countName_; }

 private:
  std::string arrayName_;
  std::string countName_;
};

// Owns the variables declared in one scope, in the order of declaration,
// and numbers the cells of the scope.
class VariableSet {
 public:
  // Enters a variable of a new name; one whose name is there already is
  // kept but not entered: true when its type is the one entered, false
  // (a rejected redefinition) when it is another.
  bool Insert(VarDefn* variable);
  // Insert; a rejected one is reported as "redefinition of <name>".
  bool InsertChecked(VarDefn* variable, CompileErrors& errors);
  // The entered variable of that name, in any letter case.
  VarDefn* Find(std::string_view name) const;
  size_t Count() const { return variables_.size(); }
  const VarDefn& At(size_t index) const { return *variables_[index]; }
  VarDefn& At(size_t index) { return *variables_[index]; }

  // The next number of the cells this set counts.
  int32_t TakeSlot() { return slots_++; }
  int32_t SlotCount() const { return slots_; }

 private:
  std::vector<std::unique_ptr<VarDefn>> variables_;
  // Declarations of names already entered.
  std::vector<std::unique_ptr<VarDefn>> others_;
  int32_t slots_ = 0;
};

// Where a declared routine lives: kind 0 a script library, kind 1 a shared
// library; alias: the entry's own name, empty when it is the routine's.
struct LibraryPart {
  int32_t kind = 0;
  std::string library;
  std::string alias;
};

// The code addresses of a generated procedure.
struct ProcedureCode {
  bool generated = false;
  uint32_t start = 0;
  uint32_t epilogue = 0;
  uint32_t end = 0;
};

class Procedure {
 public:
  Procedure(std::string name, bool function) : name_(std::move(name)), function_(function) {}

  const std::string& Name() const { return name_; }
  bool IsFunction() const { return function_; }
  bool IsStatic() const { return static_; }
  // The declared type, else the name's suffix type, else Variant; 0 for
  // a Sub.
  int32_t ResultType() const { return resultType_; }
  const std::optional<LibraryPart>& Library() const { return library_; }
  // A routine of a shared library.
  bool IsDll() const { return library_ && library_->kind == 1; }
  int32_t LibraryIndex() const { return libraryIndex_; }
  const ParseNode* Parameters() const { return parameters_.First(); }
  const ParseNode* Body() const { return body_.First(); }
  bool HasBody() const { return body_.First() != nullptr; }
  // A body was attached, even an empty one.
  bool IsDefined() const { return defined_; }
  VariableSet& Locals() { return locals_; }
  const VariableSet& Locals() const { return locals_; }
  // The parameters as variables, numbered from 0.
  VariableSet& ParameterVariables() { return parameterVariables_; }
  const VariableSet& ParameterVariables() const { return parameterVariables_; }
  ProcedureCode& Code() { return code_; }
  const ProcedureCode& Code() const { return code_; }

  // A declaration or a definition's header: the routine's signature, its
  // result cell and its parameters; reports what the header gets wrong.
  void Declare(std::optional<LibraryPart> library, ParseNode* parameters, int32_t declaredType, bool isStatic,
               CompileErrors& errors);
  void SetLibraryIndex(int32_t index) { libraryIndex_ = index; }
  void MarkStatic() { static_ = true; }
  // The body's place among the top-level statements and definitions.
  void SetDefinitionPoint(int32_t topLevelCount) { definitionPoint_ = topLevelCount; }
  int32_t DefinitionPoint() const { return definitionPoint_; }
  // Where its End Sub or End Function stands.
  void SetEnd(int32_t line, int32_t fileIndex) {
    endLine_ = line;
    endFileIndex_ = fileIndex;
  }
  int32_t EndLine() const { return endLine_; }
  int32_t EndFileIndex() const { return endFileIndex_; }
  void AttachBody(ParseNode* body, bool isStatic);
  // Two headers of one name agree in kind, result, library and parameters
  // (ByVal aside).
  bool SameDeclaration(const Procedure& other) const;

 private:
  std::string name_;
  bool function_;
  bool static_ = false;
  bool defined_ = false;
  int32_t resultType_ = 0;
  std::optional<LibraryPart> library_;
  int32_t libraryIndex_ = -1;
  int32_t definitionPoint_ = 0;
  int32_t endLine_ = 0;
  int32_t endFileIndex_ = 0;
  NodeChain parameters_;
  NodeChain body_;
  VariableSet locals_;
  VariableSet parameterVariables_;
  ProcedureCode code_;
};

// The script's procedures by name, in any letter case, in the order of
// their first declaration.
class ProcedureSet {
 public:
  // The procedure of that name: a new one is entered; a later declaration
  // that differs from the first is reported and dropped.
  Procedure& Declare(std::string_view name, bool function, std::optional<LibraryPart> library, ParseNode* parameters,
                     int32_t declaredType, bool isStatic, CompileErrors& errors);
  // The body of a declared procedure; a second body, or one for a library
  // routine, is reported and deleted.
  void AttachBody(Procedure& procedure, ParseNode* body, bool isStatic, CompileErrors& errors);
  Procedure* Find(std::string_view name) const;
  size_t Count() const { return procedures_.size(); }
  Procedure& At(size_t index) const { return *procedures_[index]; }
  // Library routines numbered in the order of their declarations.
  int32_t LibraryCount() const { return libraryCount_; }

 private:
  std::vector<std::unique_ptr<Procedure>> procedures_;
  int32_t libraryCount_ = 0;
};

}  // namespace ql::script::compiler
