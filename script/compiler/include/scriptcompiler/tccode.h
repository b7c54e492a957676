// The compiler's back end: from the parse tree of a script that parsed
// without error to its compiled image. A first walk resolves every
// variable (declaring the implicit ones), enters the labels and makes the
// hidden temporaries of For and Select Case; the second types each
// expression as the context asks and emits the code of the top-level
// statements and of every procedure; fix-ups then write the addresses of
// labels, procedures and loop ends, and the image is laid out behind its
// 60-byte header. Errors are reported at the statement they concern; with
// any error no image is produced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/builtinlist.h"
#include "script/opcodes.h"
#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tcdata.h"
#include "scriptcompiler/tcdialognodes.h"
#include "scriptcompiler/tcevent.h"
#include "scriptcompiler/tcexprnodes.h"
#include "scriptcompiler/tcfilenodes.h"
#include "scriptcompiler/tcfunc.h"
#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tclines.h"
#include "scriptcompiler/tcnode.h"
#include "scriptcompiler/tcstmtnodes.h"
#include "scriptcompiler/tcsymbols.h"

namespace ql::script::compiler {

// What a compilation gives the generator.
struct GeneratorScope {
  CompileErrors& errors;
  SourceInput& input;
  ProcedureSet& procedures;
  VariableSet& globals;
  // The place of the top-level statements and procedures from which
  // Option Explicit holds (-1: nowhere).
  int32_t explicitFrom;
  // Option NewMouseEvent was seen.
  bool secondEventTable;
  // The dialog-table entries the parser handed out.
  int32_t dialogEntries = 0;
};

class CodeGenerator {
 public:
  explicit CodeGenerator(GeneratorScope scope);

  // The image of the top-level statements and the procedures; empty when
  // an error was reported.
  std::vector<uint8_t> Generate(const ParseNode* statements);

 private:
  struct ExprInfo {
    int32_t natural = kTypeNone;
    int32_t wanted = kTypeNone;
  };
  // A jump or call operand left as 0, and what fills it.
  struct Fixup {
    uint32_t operand = 0;
    std::string name;
    SourcePos position;
    const Procedure* target = nullptr;
  };
  struct LabelEntry {
    std::string name;
    std::optional<uint32_t> address;
  };
  // The jumps to resolve with one procedure's code (or the top level's).
  struct JumpSets {
    std::vector<Fixup> gotos;
    std::vector<Fixup> onGotos;
    std::vector<uint32_t> exits;
  };
  struct LoopTemps {
    VarDefn* end = nullptr;
    VarDefn* step = nullptr;
  };
  struct CaseTemp {
    VarDefn* temp = nullptr;
    int32_t type = kTypeNone;
  };
  // One entry of the dialog table: its kind, the cell of the variable it
  // binds (-1 none) and its number within its group.
  struct DialogEntry {
    int32_t index = 0;
    int32_t kind = 0;
    int32_t cell = -1;
    int32_t number = 0;
  };

  // tccode.cpp: the walks, the fix-ups and the image.
  void At(const ParseNode& node);
  SourcePos PositionOf(const ParseNode& node) const;
  void Prepare(const ParseNode* chain);
  void PrepareNode(const ParseNode& node);
  VarDefn* HiddenTemporary(int32_t type);
  // The next cell of the current procedure's frame, unless it has one.
  void NumberLocal(VarDefn& variable);
  void GenerateStatements(const ParseNode* chain);
  void ResolveJumps(JumpSets& jumps, const Procedure* owner);
  void RunFixups();
  const LabelEntry* FindLabel(const std::string& name) const;
  std::optional<uint32_t> ProcStart(const Procedure& procedure, const SourcePos& position);
  std::vector<uint8_t> Layout();
  std::vector<uint8_t> VariableTable();
  std::vector<uint8_t> LibraryTable();
  std::vector<uint8_t> DialogTable();
  JumpSets& CurrentJumps() { return procedure_ != nullptr ? procedureJumps_[procedure_] : topJumps_; }

  // Emitting.
  void Op(Opcode op) { emit_.Byte(static_cast<uint8_t>(op)); }
  void OpType(Opcode op, uint8_t type) { emit_.Bytes(static_cast<uint8_t>(op), type); }
  void OpInt(Opcode op, int32_t operand) {
    Op(op);
    emit_.Int(operand);
  }
  void OpTypeInt(Opcode op, uint8_t type, int32_t operand) {
    OpType(op, type);
    emit_.Int(operand);
  }
  void PushInteger(int32_t value) { OpTypeInt(Opcode::kPushImm, 0, value); }
  void CallBuiltin(int32_t id) { OpInt(Opcode::kCallBuiltin, id); }
  // A jump to an address not known yet: the operand's offset.
  uint32_t JumpLater(Opcode op);
  void JumpTo(Opcode op, uint32_t address) { OpInt(op, static_cast<int32_t>(address)); }
  void PatchHere(uint32_t operand) { emit_.Patch(operand, emit_.Offset()); }
  void RecordLine(const ParseNode& node) { lines_.RecordLine(node, emit_.Offset(), input_, constants_); }
  // The end of a block: the line entry where Resume Next goes on after the
  // block's last statement (a loop's step or jump back, the jump over an
  // Else, a procedure's epilogue, the script's end), so that it does not go
  // on in the statement that follows the block's code.
  void RecordBlockEnd(const ParseNode& node) { RecordLine(node); }
  void RecordBlockEnd(int32_t line, int32_t fileIndex) {
    lines_.RecordLine(line, fileIndex, emit_.Offset(), input_, constants_);
  }

  // tcexprcode.cpp: variables, expressions and conditions.
  VarDefn* FindVariable(const std::string& name) const;
  VarDefn* Resolve(const VarRef& ref);
  void CheckIndices(const VarRef& ref);
  void LoadCode(const VarRef& ref);
  void StoreCode(const VarRef& ref);
  void ReferenceCode(const VarDefn& variable);
  // An element of the array: its subscripts from the expressions, or from
  // the frame's Integer cells that hold them (one per subscript).
  void IndexedAccess(const VarRef& ref, const VarDefn& variable, bool store, const std::vector<int32_t>& indexCells = {});
  int32_t TypeOf(const ParseNode* expr);
  int32_t NaturalType(const ExprNode& expr);
  int32_t BinaryType(const ExprNode& expr);
  int32_t CallType(const ParseNode& term);
  int32_t BoundType(const BoundFunc& bound);
  // The expression is to give the type: 0, or -1 for a string and a number.
  int32_t Coerce(const ParseNode* expr, int32_t wanted, bool report);
  int32_t CommonType(const ParseNode* left, const ParseNode* right);
  // A whole variable, which can be passed by reference.
  bool IsVariable(const ParseNode* expr) const;
  const VarRef* VariableOf(const ParseNode* expr) const;
  // An element of an array, which a call passes by reference through a
  // cell of its own and writes back.
  const VarRef* ElementOf(const ParseNode* expr) const;
  void EmitExpr(const ParseNode* expr);
  void EmitValue(const ExprNode& expr);
  void CheckCondition(const ParseNode* condition);
  void EmitCondition(const ParseNode* condition);

  // tcstmtcode.cpp: statements.
  void GenerateStatement(const ParseNode& node);
  void GenerateDim(const DimNode& dim);
  void GenerateAssign(const AssignNode& assign);
  void GenerateFuncAssign(const FuncAssignNode& assign);
  void GenerateErrorAssign(const ErrorAssignNode& assign);
  void GenerateIf(const IfNode& node);
  void GenerateWhile(const WhileNode& node);
  void GenerateDo(const DoStmnt& node);
  void GenerateFor(const ForNode& node);
  void LoadLoopVariable(const VarRef& variable);
  void StoreLoopVariable(const VarRef& variable);
  void GenerateSelect(const CaseStmnt& node);
  void GenerateCaseTest(const CaseExpr& test, const CaseTemp& temp);
  void GenerateOnGoto(const OnGotoStmnt& node);
  void GenerateOnGosub(const OnGosubStmnt& node);
  void GenerateOnError(const OnErrorNode& node);
  void GenerateResume(const ResumeNode& node);
  void GenerateOnEvent(const OnEventNode& node);
  void GenerateSessionList(const GetSessList& node);

  // tcdialogcode.cpp: dialog definitions and the Dialog statement.
  void GenerateDialog(const DialogDefn& dialog);
  // The checks of a control in the dialog's state; its table entry.
  DialogEntry CheckControl(const DlgCtrl& control, int32_t buttonGroup, int32_t optionGroup, int32_t& buttons,
                           int32_t& options);
  // The cell of a global variable bound to a dialog, -1 (and the error)
  // for a local or a parameter.
  int32_t DialogCell(const ParseNode* variable);
  void GenerateControl(const DlgCtrl& control);
  void EmitDialogFont(const DlgFont& font);
  void GenerateDialogStatement(const DialogStmnt& statement);

  // tcfilecode.cpp: the file and print statements.
  void GenerateOpen(const OpenStmnt& node);
  void GenerateClose(const CloseStmnt& node);
  void GenerateInput(const InputStmnt& node);
  void GenerateLineInput(const LineInputStmnt& node);
  void GeneratePrint(const PrintStmnt& node, bool write);
  void GenerateName(const NameStmnt& node);
  // A "#" file number that is not an Integer: "illegal file number".
  void CheckFileNumber(const ParseNode* expr);
  // "#n" or an Integer constant.
  bool IsFileNumberItem(const ParseNode* expr) const;

  // tcproc.cpp: procedures and calls.
  void GenerateProcedure(Procedure& procedure);
  int32_t FrameCells() const;
  const Procedure* ResolveUserCall(const ParseNode& call);
  void EmitUserCall(const ParseNode& call);
  // The array element an argument passes by reference: its subscripts and
  // its value in new cells of the frame, the value's cell's number pushed.
  struct ElementArgument {
    const VarRef* element;
    const VarDefn* array;
    int32_t type;
    std::vector<int32_t> indexCells;
    int32_t valueCell;
  };
  ElementArgument PassElement(const VarRef& element, const VarDefn& array);
  // The temporary cell of a call's argument: its frame-relative number.
  int32_t NewArgumentCell(int32_t type);
  const BuiltinEntry* ResolveBuiltin(const FuncCall& call);
  void EmitBuiltinCall(const FuncCall& call);
  void EmitInput(const InputFunc& input);
  void EmitBound(const BoundFunc& bound);

  CompileErrors& errors_;
  SourceInput& input_;
  ProcedureSet& procedures_;
  VariableSet& globals_;
  int32_t explicitFrom_;
  // The place of what is being prepared.
  int32_t point_ = 0;
  bool secondEventTable_;
  EventTable events_;

  ConstantSegment constants_;
  Emitter emit_;
  LineRecorder lines_;

  Procedure* procedure_ = nullptr;
  int32_t hiddenCount_ = 0;
  // Temporaries of the calls whose arguments are being evaluated.
  int32_t pendingTemps_ = 0;

  // The place of each top-level statement in the source's order.
  std::unordered_map<const ParseNode*, int32_t> pointOf_;
  std::unordered_map<const ParseNode*, ExprInfo> exprs_;
  std::unordered_map<const ParseNode*, VarDefn*> refs_;
  std::unordered_map<const ParseNode*, bool> indicesChecked_;
  std::unordered_map<const ParseNode*, int32_t> strings_;
  std::unordered_map<const ParseNode*, const BuiltinEntry*> builtins_;
  std::unordered_map<const ParseNode*, const Procedure*> userCalls_;
  std::unordered_map<const ParseNode*, const VarDefn*> bounds_;
  std::unordered_map<const ParseNode*, int32_t> conditions_;
  std::unordered_map<const ParseNode*, LoopTemps> loopTemps_;
  std::unordered_map<const ParseNode*, CaseTemp> caseTemps_;
  std::unordered_map<const DoStmnt*, uint32_t> doEnds_;

  std::vector<LabelEntry> labels_;
  std::unordered_map<const ParseNode*, size_t> labelIndex_;
  JumpSets topJumps_;
  std::unordered_map<const Procedure*, JumpSets> procedureJumps_;
  std::vector<Fixup> calls_;
  std::vector<Fixup> gosubs_;
  std::vector<std::pair<uint32_t, const DoStmnt*>> exitDos_;
  int32_t dialogEntries_;
  std::vector<DialogEntry> dialogTable_;
  std::vector<Fixup> eventHandlers_;
  std::vector<Fixup> errorLabels_;
  std::vector<Fixup> resumeLabels_;
};

}  // namespace ql::script::compiler
