/*
 * Turns script text into something a test can compare: an instruction listing, an error text or
 * the final value of a global. CompileText parses, generates and copies out errors, image and
 * globals; ListingOf reads that image back and hands its code to Listing, while CompileAndRun
 * gives the same image to a task. An empty image marks a failed compilation throughout, so the
 * later steps check for it before reading.
 */
#include "compiledscript.h"

#include <bit>
#include <cstring>

#include "scannerharness.h"
#include "script/opcodes.h"
#include "scriptcompiler/tcfunc.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler::test {
namespace {

// The operand layout behind an opcode byte, which decides how far Listing moves on: None 0 bytes,
// Type 1, TwoBytes 2, Int 4, TypeInt and ByteInt 5, Immediate 5 or 9 depending on its type byte.
enum class Shape { None, Type, TypeInt, Int, TwoBytes, ByteInt, Immediate };

struct OpInfo {
  const char* name;
  Shape shape;
};

OpInfo InfoOf(uint8_t op) {
  switch (static_cast<Opcode>(op)) {
    case Opcode::kPushImm: return {"PUSH_IMM", Shape::Immediate};
    case Opcode::kPushVar: return {"PUSH_VAR", Shape::TypeInt};
    case Opcode::kPushLocal: return {"PUSH_LOCAL", Shape::TypeInt};
    case Opcode::kPushParamRef: return {"PUSH_PARAM_REF", Shape::Int};
    case Opcode::kPushParam: return {"PUSH_PARAM", Shape::TypeInt};
    case Opcode::kPop: return {"POP", Shape::Type};
    case Opcode::kStoreVar: return {"STORE_VAR", Shape::TypeInt};
    case Opcode::kStoreLocal: return {"STORE_LOCAL", Shape::TypeInt};
    case Opcode::kStoreParam: return {"STORE_PARAM", Shape::TypeInt};
    case Opcode::kAdd: return {"ADD", Shape::Type};
    case Opcode::kSub: return {"SUB", Shape::Type};
    case Opcode::kMul: return {"MUL", Shape::Type};
    case Opcode::kDiv: return {"DIV", Shape::Type};
    case Opcode::kPow: return {"POW", Shape::Type};
    case Opcode::kNeg: return {"NEG", Shape::Type};
    case Opcode::kMod: return {"MOD", Shape::Type};
    case Opcode::kNot: return {"NOT", Shape::None};
    case Opcode::kAnd: return {"AND", Shape::None};
    case Opcode::kOr: return {"OR", Shape::None};
    case Opcode::kCmpEq: return {"CMP_EQ", Shape::Type};
    case Opcode::kCmpNe: return {"CMP_NE", Shape::Type};
    case Opcode::kCmpLt: return {"CMP_LT", Shape::Type};
    case Opcode::kCmpGt: return {"CMP_GT", Shape::Type};
    case Opcode::kCmpLe: return {"CMP_LE", Shape::Type};
    case Opcode::kCmpGe: return {"CMP_GE", Shape::Type};
    case Opcode::kJmp: return {"JMP", Shape::Int};
    case Opcode::kJmpFalse: return {"JMP_FALSE", Shape::Int};
    case Opcode::kJmpTrue: return {"JMP_TRUE", Shape::Int};
    case Opcode::kCallBuiltin: return {"CALL_BUILTIN", Shape::Int};
    case Opcode::kEnd: return {"END", Shape::None};
    case Opcode::kConvert: return {"CONVERT", Shape::TwoBytes};
    case Opcode::kEnter: return {"ENTER", Shape::None};
    case Opcode::kLeave: return {"LEAVE", Shape::None};
    case Opcode::kCall: return {"CALL", Shape::ByteInt};
    case Opcode::kNewLocal: return {"NEW_LOCAL", Shape::Type};
    case Opcode::kNewLocalArray: return {"NEW_LOCAL_ARRAY", Shape::TypeInt};
    case Opcode::kFreeLocals: return {"FREE_LOCALS", Shape::Int};
    case Opcode::kLocalRef: return {"LOCAL_REF", Shape::None};
    case Opcode::kPushResult: return {"PUSH_RESULT", Shape::Type};
    case Opcode::kStoreResult: return {"STORE_RESULT", Shape::TwoBytes};
    case Opcode::kReturnFunc: return {"RETURN_FUNC", Shape::Int};
    case Opcode::kReturnSub: return {"RETURN_SUB", Shape::Int};
    case Opcode::kCallDll: return {"CALL_DLL", Shape::None};
    case Opcode::kOnEvent: return {"ON_EVENT", Shape::ByteInt};
    case Opcode::kOnError: return {"ON_ERROR", Shape::Int};
    case Opcode::kResume: return {"RESUME", Shape::Int};
    case Opcode::kPushCallFrame: return {"PUSH_CALL_FRAME", Shape::None};
    case Opcode::kOnEventAlt: return {"ON_EVENT_ALT", Shape::ByteInt};
  }
  // An unknown byte is listed as ? without operands, so the listing goes on at the next byte and
  // may read operands as opcodes from there.
  return {"?", Shape::None};
}

}  // namespace

int32_t CompiledScript::SlotOf(const std::string& name) const {
  for (const GlobalCell& cell : globals) {
    if (EqualsNoCaseA(cell.name, name)) return cell.slot;
  }
  return -1;
}

CompiledScript CompileText(const std::string& text) {
  static const BuiltinNames builtins;
  const MemoryIncludeFiles files;
  ScriptCompilation compilation(text, "main.cvl", {}, builtins, files);
  CompiledScript compiled;
  // Generation needs a complete tree; after a failed parse the image stays empty and the errors
  // tell why.
  if (compilation.Parse() == kParseDone) compiled.image = compilation.Generate();
  compiled.errors = compilation.Errors().Text();
  compiled.errorCount = compilation.Errors().Count();
  // Names and numbers are copied because the compilation ends with this call. The effective type
  // is taken, so an undeclared x counts as Variant and x% as Integer.
  for (size_t i = 0; i < compilation.Globals().Count(); ++i) {
    const VarDefn& variable = compilation.Globals().At(i);
    compiled.globals.push_back({variable.Name(), variable.Slot(), variable.EffectiveType()});
  }
  return compiled;
}

// The start has to be the first byte of an instruction, since nothing in the code marks
// boundaries. Jump operands are printed as stored and not made relative to start.
std::string Listing(std::span<const uint8_t> code, size_t start) {
  std::string out;
  size_t at = start;
  // Reads four bytes, lowest first, taking those past the end as zero: 2C 00 00 00 gives 44. The
  // callers cast to signed, so F0 FF FF FF prints as -16.
  const auto word = [&](size_t offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4 && offset + i < code.size(); ++i) value |= static_cast<uint32_t>(code[offset + i]) << (8 * i);
    return value;
  };
  while (at < code.size()) {
    const OpInfo info = InfoOf(code[at]);
    if (!out.empty()) out += "; ";
    out += info.name;
    ++at;
    switch (info.shape) {
      case Shape::None: break;
      case Shape::Type: out += FormatA(" %d", code[at]); at += 1; break;
      case Shape::Int: out += FormatA(" %d", static_cast<int32_t>(word(at))); at += 4; break;
      case Shape::TypeInt:
        out += FormatA(" %d %d", code[at], static_cast<int32_t>(word(at + 1)));
        at += 5;
        break;
      case Shape::TwoBytes: out += FormatA(" %d %d", code[at], code[at + 1]); at += 2; break;
      case Shape::ByteInt:
        out += FormatA(" %d %d", code[at], static_cast<int32_t>(word(at + 1)));
        at += 5;
        break;
      // The type byte sets the width: a Double has eight bytes, low word first, which makes the
      // whole instruction 10 bytes; the others have four. Single and Double are rebuilt from their
      // bits, while a String shows the number stored for it and not its text.
      case Shape::Immediate: {
        const uint8_t type = code[at];
        if (type == 2) {
          out += FormatA(" 2 %g", static_cast<double>(std::bit_cast<float>(word(at + 1))));
          at += 5;
        } else if (type == 3) {
          const uint64_t bits = word(at + 1) | static_cast<uint64_t>(word(at + 5)) << 32;
          out += FormatA(" 3 %g", std::bit_cast<double>(bits));
          at += 9;
        } else {
          out += FormatA(" %d %d", type, static_cast<int32_t>(word(at + 1)));
          at += 5;
        }
        break;
      }
    }
  }
  return out;
}

std::string ListingOf(const std::string& text) {
  const CompiledScript compiled = CompileText(text);
  if (compiled.image.empty()) return compiled.errors;
  std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(compiled.image);
  if (!image) return "unreadable image";
  return Listing(image->Code());
}

std::string ScriptRun::Global(const std::string& name) {
  const int32_t slot = compiled.SlotOf(name);
  if (slot < 0 || task == nullptr) return "?";
  int32_t type = 0;
  for (const GlobalCell& cell : compiled.globals) {
    if (cell.slot == slot) type = cell.type;
  }
  // A Variant is asked for as a String, so its value comes back as text. The other compiler types
  // are cast directly, which needs their numbers to equal those of ValueType.
  const bool text = type == kTypeString || type == kTypeVariant;
  ScriptValue value = task->Variables().Load(text ? ValueType::kTypeString : static_cast<ValueType>(type),
                                             static_cast<uint32_t>(slot));
  std::string shown;
  switch (value.type) {
    case ValueType::kTypeString: shown = std::string(TextOf(value.text)); break;
    case ValueType::kTypeSingle: shown = FormatA("%g", static_cast<double>(value.single)); break;
    case ValueType::kTypeDouble: shown = FormatA("%g", value.real); break;
    default: shown = FormatA("%d", value.whole); break;
  }
  // The value is released only after shown holds its own copy of the text.
  ReleaseValue(value);
  return shown;
}

// The result is never null. If compiling or reading the image fails, task stays null, the errors
// are in compiled and Global answers with a question mark.
std::unique_ptr<ScriptRun> CompileAndRun(const std::string& text) {
  auto run = std::make_unique<ScriptRun>();
  run->compiled = CompileText(text);
  if (run->compiled.image.empty()) return run;
  std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(run->compiled.image);
  if (!image) return run;
  // The reporter lives in the heap object, so its address stays the same when the pointer is
  // returned.
  run->task = std::make_unique<TScriptTask>(std::move(*image), run->reporter);
  // The limit of 1000 slices lets a script that loops forever come back with its state still
  // kRunning.
  for (int slice = 0; slice < 1000 && run->task->State() == TScriptTask::kRunning; ++slice) run->task->Run();
  return run;
}

}  // namespace ql::script::compiler::test
