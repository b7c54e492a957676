/*
 * Keeps the variables and procedures a script declares, matching names without regard to case by
 * linear search. ProcedureSet::Declare builds a Procedure from a header, compares it with an
 * earlier one of that name and keeps the first; AttachBody later adds the statements. A Procedure
 * turns its parameters and, for a function, its result into VarDefn objects with slots. Both sets
 * own what is handed to them, including duplicates and refused bodies.
 */
#include "scriptcompiler/tcsymbols.h"

#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tctypes.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler {
namespace {

bool SameLibrary(const LibraryPart& a, const LibraryPart& b) {
  return a.kind == b.kind && EqualsNoCaseA(a.library, b.library) && EqualsNoCaseA(a.alias, b.alias);
}

}  // namespace

VarDefn::VarDefn(std::string name, int32_t storageClass, ParseNode* bounds, int32_t type, const Procedure* procedure)
    : name_(std::move(name)),
      storageClass_(storageClass),
      type_(type),
      suffixType_(compiler::SuffixType(name_)),
      effectiveType_(compiler::EffectiveType(type, suffixType_)),
      procedure_(procedure) {
  SetChildren(bounds);
  // Bounds come in pairs of lower and upper, so a(1, 2) has four children and two dimensions.
  dimensions_ = ChildCount() / 2;
}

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

int32_t ProcParam::Type() const { return EffectiveType(type_, SuffixType(name_)); }

// Takes ownership in both cases. The first variable of a name stays the one Find returns; a later
// one is only kept alive in others_. The result tells whether the types agree: a second x As
// Integer gives true, x As String after it false.
bool VariableSet::Insert(VarDefn* variable) {
  const VarDefn* entered = Find(variable->Name());
  if (entered == nullptr) {
    variables_.emplace_back(variable);
    return true;
  }
  others_.emplace_back(variable);
  return entered->EffectiveType() == variable->EffectiveType();
}

bool VariableSet::InsertChecked(VarDefn* variable, CompileErrors& errors) {
  if (Insert(variable)) return true;
  errors.ReportError(FormatA(CompilerText("tcsets_cpp_58", "redefinition of %s"), variable->Name()));
  return false;
}

VarDefn* VariableSet::Find(std::string_view name) const {
  for (const auto& variable : variables_) {
    if (EqualsNoCaseA(variable->Name(), name)) return variable.get();
  }
  return nullptr;
}

void Procedure::Declare(std::optional<LibraryPart> library, ParseNode* parameters, int32_t declaredType,
                        bool isStatic, CompileErrors& errors) {
  // The library has to be set before the parameters are walked, because the As Any check asks
  // IsDll.
  library_ = std::move(library);
  parameters_ = NodeChain(parameters);
  static_ = isStatic;
  if (function_) {
    const int32_t suffix = SuffixType(name_);
    // After this error the declared type still wins, so F$ As Integer goes on as an Integer
    // function.
    if (declaredType != kTypeNone && suffix != kTypeNone && declaredType != suffix) {
      errors.ReportError(
          CompilerText("tcproc_cpp_285", "cannot override the function type when using $ ! @ # % or &"));
    }
    resultType_ = EffectiveType(declaredType, suffix);
    // The result cell takes its slot before any other local; the $$ in its name keeps it apart
    // from script variables.
    auto* result = new VarDefn("$$Return", kStorageLocal, nullptr, resultType_, this);
    result->SetSlot(locals_.TakeSlot());
    locals_.Insert(result);
  }
  for (const ParseNode* node = parameters_.First(); node != nullptr; node = node->Next()) {
    const auto& parameter = static_cast<const ProcParam&>(*node);
    const int32_t suffix = SuffixType(parameter.Name());
    if (parameter.DeclaredType() != kTypeNone && suffix != kTypeNone && parameter.DeclaredType() != suffix) {
      errors.ReportError(FormatA(
          CompilerText("tcnode_cpp_2696", "cannot override the type when using $ ! @ # %% or & in parameter %s"),
          parameter.Name()));
    }
    if (parameter.Type() == kTypeAny && !IsDll()) {
      errors.ReportError(
          FormatA(CompilerText("tcproc_cpp_427", "%s : As Any is only valid for DLL parameters"), parameter.Name()));
    }
    auto* variable = new VarDefn(parameter.Name(), kStorageParameter, nullptr, parameter.Type(), this);
    variable->SetSlot(parameterVariables_.TakeSlot());
    parameterVariables_.Insert(variable);
  }
  if (EqualsNoCaseA(name_, "Main")) {
    if (function_) {
      errors.ReportError(CompilerText("tcproc_cpp_218", "Main must be declared as a Sub"));
    } else if (parameters_.First() != nullptr) {
      errors.ReportError(CompilerText("tcproc_cpp_221", "Sub Main cannot have parameters"));
    }
  }
  if (library_ && library_->kind == 0) {
    errors.ReportError(CompilerText("tcproc_cpp_229", "BasicLib declarations are not supported"));
  }
}

void Procedure::AttachBody(ParseNode* body, bool isStatic) {
  body_ = NodeChain(body);
  static_ = isStatic;
  defined_ = true;
}

// Parameter names, types and array marks count, ByVal does not. Libraries are compared only if
// both sides name one, so a plain header can follow a Lib declaration.
bool Procedure::SameDeclaration(const Procedure& other) const {
  if (function_ != other.function_ || resultType_ != other.resultType_) return false;
  if (library_ && other.library_ && !SameLibrary(*library_, *other.library_)) return false;
  const ParseNode* a = parameters_.First();
  const ParseNode* b = other.parameters_.First();
  for (; a != nullptr && b != nullptr; a = a->Next(), b = b->Next()) {
    const auto& x = static_cast<const ProcParam&>(*a);
    const auto& y = static_cast<const ProcParam&>(*b);
    if (!EqualsNoCaseA(x.Name(), y.Name()) || x.IsArray() != y.IsArray() || x.Type() != y.Type()) return false;
  }
  // Both chains must end together, or one side has more parameters.
  return a == nullptr && b == nullptr;
}

// The new header is built in full first, so its own errors are reported even if the name is known.
// It is then dropped and the existing object returned, which keeps references handed out earlier
// valid.
Procedure& ProcedureSet::Declare(std::string_view name, bool function, std::optional<LibraryPart> library,
                                 ParseNode* parameters, int32_t declaredType, bool isStatic, CompileErrors& errors) {
  auto header = std::make_unique<Procedure>(std::string(name), function);
  header->Declare(std::move(library), parameters, declaredType, isStatic, errors);
  if (Procedure* existing = Find(name); existing != nullptr) {
    if (!existing->SameDeclaration(*header)) {
      errors.ReportError(FormatA(existing->IsFunction()
                                     ? CompilerText("tcproc_cpp_68", "Function %s is declared differently")
                                     : CompilerText("tcproc_cpp_97", "Sub routine %s is declared differently"),
                                 existing->Name()));
    }
    if (isStatic) existing->MarkStatic();
    return *existing;
  }
  // Only a newly added DLL procedure uses up an index, so repeating a declaration leaves no gap in
  // the numbering.
  if (header->IsDll()) header->SetLibraryIndex(libraryCount_++);
  return *procedures_.emplace_back(std::move(header));
}

// The body belongs to this call from here on: it goes to the procedure or, after an error, is
// deleted, so the caller must not touch it again.
void ProcedureSet::AttachBody(Procedure& procedure, ParseNode* body, bool isStatic, CompileErrors& errors) {
  if (procedure.IsDefined()) {
    errors.ReportError(FormatA(CompilerText("tcproc_cpp_325", "%s %s has already been defined"),
                               procedure.IsFunction() ? "Proc" : "Sub", procedure.Name()));
    DeleteChain(body);
    return;
  }
  if (procedure.Library()) {
    errors.ReportError(FormatA(CompilerText("tcproc_cpp_332", "%s is a declared as a %s : it cannot have a body"),
                               procedure.Name(), procedure.Library()->kind == 1 ? "DLL" : "BasicLib"));
    DeleteChain(body);
    return;
  }
  procedure.AttachBody(body, isStatic);
}

Procedure* ProcedureSet::Find(std::string_view name) const {
  for (const auto& procedure : procedures_) {
    if (EqualsNoCaseA(procedure->Name(), name)) return procedure.get();
  }
  return nullptr;
}

}  // namespace ql::script::compiler
