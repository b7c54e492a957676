#include "scriptcompiler/tccode.h"

#include <algorithm>
#include <cstdlib>

#include "script/compiledimage.h"
#include "scriptcompiler/tctypes.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler {
namespace {

bool IsDialogKind(NodeKind kind) {
  return kind == NodeKind::DialogDefn || kind == NodeKind::DlgCtrl || kind == NodeKind::DlgInstr;
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace

CodeGenerator::CodeGenerator(GeneratorScope scope)
    : errors_(scope.errors),
      input_(scope.input),
      procedures_(scope.procedures),
      globals_(scope.globals),
      explicitFrom_(scope.explicitFrom),
      secondEventTable_(scope.secondEventTable),
      events_(scope.secondEventTable),
      constants_(scope.errors),
      emit_(scope.errors),
      dialogEntries_(scope.dialogEntries) {
  constants_.AddStringNoNul("");
}

SourcePos CodeGenerator::PositionOf(const ParseNode& node) const {
  return {input_.FileNameOfIndex(node.FileIndex()), node.Line()};
}

void CodeGenerator::At(const ParseNode& node) {
  if (node.Line() != 0) errors_.SetStatementPosition(PositionOf(node));
}

uint32_t CodeGenerator::JumpLater(Opcode op) {
  Op(op);
  const uint32_t operand = emit_.Offset();
  emit_.Unsigned(0);
  return operand;
}

std::vector<uint8_t> CodeGenerator::Generate(const ParseNode* statements) {
  lines_.Start();
  // In the order of the source: the variables a procedure uses before the
  // top level does are its own.
  std::vector<Procedure*> defined;
  for (size_t i = 0; i < procedures_.Count(); ++i) {
    if (procedures_.At(i).IsDefined()) defined.push_back(&procedures_.At(i));
  }
  std::stable_sort(defined.begin(), defined.end(),
                   [](const Procedure* a, const Procedure* b) { return a->DefinitionPoint() < b->DefinitionPoint(); });
  auto nextDefined = defined.begin();
  errors_.Hold();
  const auto prepareProcedure = [this](Procedure& procedure) {
    procedure_ = &procedure;
    point_ = procedure.DefinitionPoint();
    errors_.SetRank(point_);
    Prepare(procedure.Body());
    procedure_ = nullptr;
  };
  int32_t point = 0;
  for (const ParseNode* node = statements; node != nullptr; node = node->Next(), ++point) {
    for (; nextDefined != defined.end() && (*nextDefined)->DefinitionPoint() == point; ++nextDefined, ++point) {
      prepareProcedure(**nextDefined);
    }
    point_ = point;
    errors_.SetRank(point);
    pointOf_[node] = point;
    PrepareNode(*node);
  }
  for (; nextDefined != defined.end(); ++nextDefined) prepareProcedure(**nextDefined);

  Procedure* main = procedures_.Find("Main");
  std::optional<uint32_t> mainOperand;
  if (main != nullptr) {
    for (const ParseNode* node = statements; node != nullptr; node = node->Next()) {
      errors_.SetRank(pointOf_[node]);
      if (IsDialogKind(node->Kind())) GenerateStatement(*node);
    }
    // Main returns through the call frame of a call like any other, and
    // its On Error handler is kept there.
    Op(Opcode::kPushCallFrame);
    emit_.Bytes(static_cast<uint8_t>(Opcode::kCall), 6);
    mainOperand = emit_.Offset();
    emit_.Unsigned(0);
    Op(Opcode::kEnd);
  }
  for (const ParseNode* node = statements; node != nullptr; node = node->Next()) {
    errors_.SetRank(pointOf_[node]);
    if (main == nullptr || !IsDialogKind(node->Kind())) GenerateStatement(*node);
  }
  // The end of the main text, where the script ends; a script without
  // statements has no lines at all.
  if (!lines_.Lines().empty()) RecordBlockEnd(input_.LastMainLine(), 0);
  Op(Opcode::kEnd);
  for (size_t i = 0; i < procedures_.Count(); ++i) {
    if (procedures_.At(i).IsDefined()) GenerateProcedure(procedures_.At(i));
  }
  errors_.ReleaseHeld();
  errors_.SetStatementPosition(std::nullopt);
  if (main != nullptr) {
    if (const std::optional<uint32_t> start = ProcStart(*main, errors_.CurrentPosition())) {
      emit_.Patch(*mainOperand, *start);
    }
  }
  RunFixups();
  errors_.SetStatementPosition(std::nullopt);
  if (errors_.Count() != 0) return {};
  return Layout();
}

void CodeGenerator::Prepare(const ParseNode* chain) {
  for (const ParseNode* node = chain; node != nullptr; node = node->Next()) PrepareNode(*node);
}

void CodeGenerator::PrepareNode(const ParseNode& node) {
  At(node);
  switch (node.Kind()) {
    case NodeKind::VarRef: Resolve(static_cast<const VarRef&>(node)); break;
    case NodeKind::VarDefn: {
      auto& variable = const_cast<VarDefn&>(static_cast<const VarDefn&>(node));
      if (variable.StorageClass() != kStorageLocal || variable.Slot() >= 0 || procedure_ == nullptr) break;
      VarDefn* entered = procedure_->Locals().Find(variable.Name());
      if (entered != nullptr && entered != &variable) {
        NumberLocal(*entered);
        variable.SetSlot(entered->Slot());
      } else {
        NumberLocal(variable);
      }
      break;
    }
    case NodeKind::LabelNode: {
      const auto& label = static_cast<const LabelNode&>(node);
      bool known = false;
      for (const LabelEntry& entry : labels_) known = known || EqualsNoCaseA(entry.name, label.Name());
      if (known) {
        errors_.ReportError(FormatA(CompilerText("tcnode_cpp_1636", "label '%s' redefined"), label.Name()));
      } else {
        labelIndex_[&node] = labels_.size();
        labels_.push_back({label.Name(), std::nullopt});
      }
      break;
    }
    default: break;
  }
  for (const ParseNode* part : node.Parts()) PrepareNode(*part);
  Prepare(node.FirstChild());
  if (node.Kind() == NodeKind::ForNode) {
    LoopTemps temps;
    temps.end = HiddenTemporary(kTypeInteger);
    if (static_cast<const ForNode&>(node).Step() != nullptr) temps.step = HiddenTemporary(kTypeInteger);
    loopTemps_[&node] = temps;
  } else if (node.Kind() == NodeKind::CaseStmnt) {
    At(node);
    const int32_t type = TypeOf(static_cast<const CaseStmnt&>(node).Selector());
    caseTemps_[&node] = {HiddenTemporary(type), type};
  }
}

void CodeGenerator::NumberLocal(VarDefn& variable) {
  if (variable.Slot() < 0) variable.SetSlot(procedure_->Locals().TakeSlot());
}

VarDefn* CodeGenerator::HiddenTemporary(int32_t type) {
  auto* temp = new VarDefn(FormatA("$$Var%4.4d", hiddenCount_++), kStorageGlobal, nullptr, type, nullptr);
  temp->SetSlot(globals_.TakeSlot());
  globals_.InsertChecked(temp, errors_);
  return temp;
}

void CodeGenerator::GenerateStatements(const ParseNode* chain) {
  for (const ParseNode* node = chain; node != nullptr; node = node->Next()) GenerateStatement(*node);
}

const CodeGenerator::LabelEntry* CodeGenerator::FindLabel(const std::string& name) const {
  for (const LabelEntry& entry : labels_) {
    if (EqualsNoCaseA(entry.name, name)) return &entry;
  }
  return nullptr;
}

std::optional<uint32_t> CodeGenerator::ProcStart(const Procedure& procedure, const SourcePos& position) {
  if (procedure.Code().generated) return procedure.Code().start;
  errors_.SetStatementPosition(position);
  errors_.ReportError(FormatA(CompilerText("tcproc_cpp_606", "%s has not been defined"), procedure.Name()));
  return std::nullopt;
}

void CodeGenerator::ResolveJumps(JumpSets& jumps, const Procedure* owner) {
  // A label of a procedure generated later has no address yet: it is not
  // inside this one.
  const auto inside = [owner](const LabelEntry& label) {
    if (!label.address) return false;
    return owner == nullptr || (*label.address >= owner->Code().start && *label.address < owner->Code().end);
  };
  for (const Fixup& jump : jumps.gotos) {
    const LabelEntry* label = FindLabel(jump.name);
    if (label == nullptr) {
      errors_.ReportErrorAt(jump.position, FormatA(owner ? CompilerText("tcproc_cpp_548", "unresolved goto label '%s'")
                                                         : CompilerText("tccode_cpp_330", "unresolved goto label '%s'"),
                                                   jump.name));
    } else if (!inside(*label)) {
      errors_.ReportErrorAt(jump.position, CompilerText("tcproc_cpp_554", "cannot jump out of a procedure"));
    } else {
      emit_.Patch(jump.operand, *label->address);
    }
  }
  for (const Fixup& jump : jumps.onGotos) {
    const LabelEntry* label = FindLabel(jump.name);
    if (label == nullptr) {
      errors_.ReportErrorAt(jump.position,
                            FormatA(CompilerText("tcnode_cpp_3569", "unresolved goto label '%s'"), jump.name));
    } else if (!inside(*label)) {
      errors_.ReportErrorAt(jump.position, CompilerText("tcnode_cpp_3576", "cannot jump out of a procedure"));
    } else {
      emit_.Patch(jump.operand, *label->address);
    }
  }
  if (owner != nullptr) {
    for (const uint32_t exit : jumps.exits) emit_.Patch(exit, owner->Code().epilogue);
  }
}

void CodeGenerator::RunFixups() {
  ResolveJumps(topJumps_, nullptr);
  for (const Fixup& call : calls_) {
    if (const std::optional<uint32_t> start = ProcStart(*call.target, call.position)) emit_.Patch(call.operand, *start);
  }
  for (const Fixup& call : gosubs_) {
    if (const std::optional<uint32_t> start = ProcStart(*call.target, call.position)) emit_.Patch(call.operand, *start);
  }
  for (const auto& [operand, loop] : exitDos_) {
    if (const auto found = doEnds_.find(loop); found != doEnds_.end()) emit_.Patch(operand, found->second);
  }
  for (const Fixup& handler : eventHandlers_) {
    if (const std::optional<uint32_t> start = ProcStart(*handler.target, handler.position)) {
      emit_.Patch(handler.operand, *start);
    }
  }
  for (const Fixup& label : errorLabels_) {
    if (const LabelEntry* entry = FindLabel(label.name); entry != nullptr && entry->address) {
      emit_.Patch(label.operand, *entry->address);
    } else {
      errors_.ReportErrorAt(label.position, FormatA(CompilerText("tccode_cpp_434",
                                                                 "unresolved label '%s' in On Error statement"),
                                                    label.name));
    }
  }
  for (const Fixup& label : resumeLabels_) {
    if (const LabelEntry* entry = FindLabel(label.name); entry != nullptr && entry->address) {
      emit_.Patch(label.operand, *entry->address);
    } else {
      errors_.ReportErrorAt(label.position, FormatA(CompilerText("tccode_cpp_463",
                                                                 "unresolved label '%s' in Resume statement"),
                                                    label.name));
    }
  }
}

std::vector<uint8_t> CodeGenerator::VariableTable() {
  const auto count = static_cast<size_t>(globals_.SlotCount());
  std::vector<uint8_t> table(count * CompiledScriptImage::kCellSize, 0);
  const auto write = [&](const VarDefn& variable, const char* key) {
    if (variable.Slot() < 0 || static_cast<size_t>(variable.Slot()) >= count) {
      errors_.ReportFatal(CompilerText(key, "Internal consistency failure - Var table"));
      return;
    }
    const size_t at = static_cast<size_t>(variable.Slot()) * CompiledScriptImage::kCellSize;
    PutWord(table, at, static_cast<uint32_t>(variable.EffectiveType()));
    PutWord(table, at + 12, static_cast<uint32_t>(variable.Dimensions()));
  };
  for (size_t i = 0; i < globals_.Count(); ++i) write(globals_.At(i), "tccode_cpp_527");
  for (size_t p = 0; p < procedures_.Count(); ++p) {
    const VariableSet& locals = procedures_.At(p).Locals();
    for (size_t i = 0; i < locals.Count(); ++i) {
      if (locals.At(i).StorageClass() == kStorageGlobal) write(locals.At(i), "tccode_cpp_544");
    }
  }
  return table;
}

std::vector<uint8_t> CodeGenerator::LibraryTable() {
  const auto count = static_cast<size_t>(procedures_.LibraryCount());
  std::vector<uint8_t> table(count * CompiledScriptImage::kLibraryEntrySize, 0);
  for (size_t p = 0; p < procedures_.Count(); ++p) {
    const Procedure& procedure = procedures_.At(p);
    if (!procedure.IsDll()) continue;
    if (procedure.LibraryIndex() < 0 || static_cast<size_t>(procedure.LibraryIndex()) >= count) {
      errors_.ReportFatal(CompilerText("tccode_cpp_586", "Internal consistency failure - Library defn table"));
      continue;
    }
    const LibraryPart& library = *procedure.Library();
    const size_t at = static_cast<size_t>(procedure.LibraryIndex()) * CompiledScriptImage::kLibraryEntrySize;
    PutWord(table, at, static_cast<uint32_t>(constants_.AddString(library.library)));
    const bool byOrdinal = !library.alias.empty() && library.alias.front() == '#';
    table[at + 4] = byOrdinal ? 0 : 1;
    PutWord(table, at + 5, byOrdinal ? static_cast<uint32_t>(std::atoi(library.alias.c_str() + 1)) : 0xFFFFFFFFu);
    const std::string& entry = library.alias.empty() ? procedure.Name() : library.alias;
    PutWord(table, at + 9, byOrdinal ? 0 : static_cast<uint32_t>(constants_.AddString(entry)));
    PutWord(table, at + 13, static_cast<uint32_t>(procedure.IsFunction() ? procedure.ResultType() : 0));
  }
  return table;
}

std::vector<uint8_t> CodeGenerator::Layout() {
  const std::vector<uint8_t> variables = VariableTable();
  const std::vector<uint8_t> libraries = LibraryTable();
  const std::vector<uint8_t> dialogs = DialogTable();
  if (errors_.Count() != 0) return {};
  const std::vector<uint8_t>& constants = constants_.Data().Bytes();
  const std::vector<uint8_t>& code = emit_.Code().Bytes();
  // Header pairs by word, in the order the segments follow the header.
  struct Piece {
    uint32_t word;
    const std::vector<uint8_t>* bytes;
  };
  const Piece pieces[] = {
      {CompiledScriptImage::kConstantsWord, &constants}, {CompiledScriptImage::kVariablesWord, &variables},
      {CompiledScriptImage::kLibrariesWord, &libraries}, {CompiledScriptImage::kDialogsWord, &dialogs},
      {CompiledScriptImage::kLinesWord, &lines_.Lines()}, {CompiledScriptImage::kFilesWord, &lines_.Files()},
      {CompiledScriptImage::kCodeWord, &code},
  };
  size_t total = CompiledScriptImage::kHeaderSize;
  for (const Piece& piece : pieces) total += piece.bytes->size();
  if (total > CompiledScriptImage::kMaxSize) {
    errors_.ReportFatal(CompilerText("tccode_cpp_134", "Total code exceeds 64K"));
    return {};
  }
  std::vector<uint8_t> image(CompiledScriptImage::kHeaderSize, 0);
  PutWord(image, 0, CompiledScriptImage::kVersion);
  for (const Piece& piece : pieces) {
    PutWord(image, piece.word * 4, static_cast<uint32_t>(image.size()));
    PutWord(image, piece.word * 4 + 4, static_cast<uint32_t>(piece.bytes->size()));
    image.insert(image.end(), piece.bytes->begin(), piece.bytes->end());
  }
  return image;
}

}  // namespace ql::script::compiler
