#include "basicengine/librarycalls.h"

#include <ffi.h>

#include <cstring>
#include <deque>
#include <string_view>

#include "basicengine/enginelog.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

using script::ScriptCell;
using script::ValueType;

constexpr int32_t kByReference = 0x80;
// The most bytes a String result copies from the returned address.
constexpr size_t kMaxResultText = 64 * 1024;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Why a declared library name may not be loaded, empty when it may: only a
// bare file name, never a path or a step out of the directory.
std::string RefusedName(std::string_view name) {
  if (name.empty()) return "the library name is empty";
  if (name.find("..") != std::string_view::npos) return "the library name contains \"..\"";
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return "the library name has a directory";
  return {};
}

void Trace(const std::string& text) { WriteAlways(Latin1ToUtf16("Library calls: " + text)); }

// The library table entry's fields.
struct LibraryEntry {
  uint32_t fileName;
  bool byName;
  int32_t ordinal;
  uint32_t entryName;
  int32_t resultType;
};

LibraryEntry EntryAt(std::span<const uint8_t> table, size_t index) {
  const size_t at = index * script::CompiledScriptImage::kLibraryEntrySize;
  return {script::ReadWord(table, at), table[at + 4] != 0, static_cast<int32_t>(script::ReadWord(table, at + 5)),
          script::ReadWord(table, at + 9), static_cast<int32_t>(script::ReadWord(table, at + 13))};
}

}  // namespace

LibraryCalls::~LibraryCalls() {
  for (auto library = loaded_.rbegin(); library != loaded_.rend(); ++library) FreeLibrary(library->module);
}

std::string LibraryCalls::LibraryDirectory() {
  char16_t path[4096] = {};
  const DWORD length = GetModuleFileNameW(ModuleOfAddress(reinterpret_cast<const void*>(&LibraryCalls::LibraryDirectory)),
                                          reinterpret_cast<LPWSTR>(path), 4096);
  std::string file = Utf16ToUtf8(std::u16string(path, length));
  // Never a directory relative to wherever the process stands.
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos || file.front() != '/') return {};
  file.erase(slash + 1);
  return file + "scriptlibs/";
}

void LibraryCalls::TakeOver(const script::CompiledScriptImage& image, bool allowed) {
  allowed_ = allowed;
  resolved_.assign(image.Libraries().size() / script::CompiledScriptImage::kLibraryEntrySize, nullptr);
}

HMODULE LibraryCalls::LoadLibraryByName(script::TScriptTask& task, const std::string& name) {
  std::string refused = !refusal_.empty() ? refusal_
                        : allowed_      ? RefusedName(name)
                                        : "AllowLibraryCalls=1 is not set in [Scripts] of the settings file";
  HMODULE module = nullptr;
  const std::string directory = LibraryDirectory();
  if (refused.empty() && directory.empty()) refused = "the engine's own directory is not known";
  if (refused.empty()) {
    const std::string path = directory + name;
    module = LoadLibraryW(reinterpret_cast<LPCWSTR>(Utf8ToUtf16(path).c_str()));
    if (!module) refused = "\"" + path + "\" does not load: " + LastLoadErrorText();
  }
  if (!module) {
    Trace("\"" + name + "\" refused: " + refused);
    task.FatalError("trtask_cpp_6309", "unable to load DLL. error=0");
    return nullptr;
  }
  loaded_.push_back({name, module});
  return module;
}

void* LibraryCalls::ResolveLibraryEntry(script::TScriptTask& task, int32_t index) {
  const script::CompiledScriptImage& image = task.Image();
  if (index < 0 || static_cast<size_t>(index) >= resolved_.size()) {
    task.FatalError("trtask_cpp_6244", "Library table breached");
    return nullptr;
  }
  if (resolved_[index]) return resolved_[index];
  const LibraryEntry entry = EntryAt(image.Libraries(), static_cast<size_t>(index));
  const std::string name(image.ConstantString(entry.fileName).value_or(""));
  HMODULE module = nullptr;
  for (const LoadedLibrary& library : loaded_) {
    if (SameNameIgnoringCase(library.name, name)) module = library.module;
  }
  if (!module) module = LoadLibraryByName(task, name);
  if (!module) return nullptr;
  // Linux libraries have no ordinals: an entry declared by one is not found.
  if (entry.byName) {
    const std::string symbol(image.ConstantString(entry.entryName).value_or(""));
    resolved_[index] = reinterpret_cast<void*>(GetProcAddress(module, symbol.c_str()));
    if (!resolved_[index]) Trace("\"" + symbol + "\" is not in \"" + name + "\"");
  } else {
    Trace("\"" + name + "\": entries by ordinal do not exist on this system");
  }
  if (!resolved_[index]) task.FatalError("trtask_cpp_6263", "unable to locate function in DLL");
  return resolved_[index];
}

void LibraryCalls::Call(script::TScriptTask& task) {
  script::OperandStack& stack = task.Stack();
  const int32_t index = stack.PopInteger();
  const int32_t count = stack.PopInteger();
  if (count < 0) {
    task.FatalError("trtask_cpp_5481", "Out of Memory");
    return;
  }
  std::vector<int32_t> kinds(static_cast<size_t>(count));
  std::vector<int32_t> cells(static_cast<size_t>(count));
  for (int32_t& kind : kinds) kind = stack.PopInteger();
  for (int32_t& cell : cells) cell = stack.PopInteger();
  void* const entry = ResolveLibraryEntry(task, index);
  if (!entry) return;

  // One value per argument slot, in argument order; libffi takes their
  // addresses.
  struct Slot {
    ffi_type* type;
    union {
      int64_t whole;
      float single;
      double real;
      void* pointer;
    };
  };
  std::vector<Slot> slots;
  slots.reserve(kinds.size());
  // The texts of Variants passed as Strings, alive for the call.
  std::deque<std::string> texts;
  script::VariableTable& variables = task.Variables();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const auto cellNumber = static_cast<uint32_t>(cells[i]);
    const int32_t kind = kinds[i] & 0x7F;
    Slot slot{};
    if (kinds[i] & kByReference) {
      ScriptCell* cell = variables.Check(cellNumber, script::kTypeNone, 0, true);
      if (!cell) return;
      slot.type = &ffi_type_pointer;
      slot.pointer = &cell->whole;
      slots.push_back(slot);
      continue;
    }
    if (kind == script::kTypeString) {
      ScriptCell* cell = variables.Check(cellNumber, script::kTypeString, 0, true);
      if (!cell) return;
      slot.type = &ffi_type_pointer;
      if (cell->type == script::kTypeString) {
        // The routine may change the bytes in place: the cell owns a block
        // even for the empty text.
        if (!cell->text) script::ScriptString::Assign(task, cell->text, {});
        if (!cell->text) return;
        slot.pointer = const_cast<char*>(cell->text->Data());
      } else {
        texts.push_back(cell->variant ? cell->variant->ToText() : std::string());
        slot.pointer = texts.back().data();
      }
      slots.push_back(slot);
      continue;
    }
    if (kind == script::kTypeVariant) continue;
    ScriptCell* cell = variables.Check(cellNumber, script::kTypeNone, -1, false);
    if (!cell) return;
    switch (cell->type) {
      case script::kTypeInteger:
      case script::kTypeLong:
        if (kind != script::kTypeInteger && kind != script::kTypeLong) {
          task.FatalError("trtask_cpp_4522", "Variable type mismatch");
          return;
        }
        if (cell->dimensions != 0) {
          task.FatalError("trtask_cpp_4525", "Variable dimension mismatch");
          return;
        }
        slot.type = &ffi_type_sint64;
        slot.whole = cell->whole;
        break;
      case script::kTypeSingle:
        if (!variables.Check(cellNumber, script::kTypeSingle, 0, false)) return;
        slot.type = &ffi_type_float;
        slot.single = cell->single;
        break;
      case script::kTypeDouble:
        if (!variables.Check(cellNumber, script::kTypeDouble, 0, false)) return;
        slot.type = &ffi_type_double;
        slot.real = cell->real;
        break;
      default:
        // A Variant cell by value adds no argument.
        continue;
    }
    slots.push_back(slot);
  }

  const int32_t resultType = EntryAt(task.Image().Libraries(), static_cast<size_t>(index)).resultType;
  ffi_type* returnType = &ffi_type_void;
  switch (resultType) {
    case script::kTypeString: returnType = &ffi_type_pointer; break;
    case script::kTypeInteger:
    case script::kTypeLong: returnType = &ffi_type_sint64; break;
    case script::kTypeSingle: returnType = &ffi_type_float; break;
    case script::kTypeDouble: returnType = &ffi_type_double; break;
    default: break;
  }
  std::vector<ffi_type*> types;
  std::vector<void*> values;
  for (Slot& slot : slots) {
    types.push_back(slot.type);
    values.push_back(&slot.whole);
  }
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(types.size()), returnType, types.data()) != FFI_OK) {
    task.FatalError("trtask_cpp_5481", "Out of Memory");
    return;
  }
  // Large enough and aligned for every return type libffi writes.
  union {
    ffi_arg whole;
    float single;
    double real;
    void* pointer;
  } result{};
  ffi_call(&cif, reinterpret_cast<void (*)()>(entry), &result, values.data());

  switch (resultType) {
    case script::kTypeString: {
      const char* text = static_cast<const char*>(result.pointer);
      const std::string_view view = text ? std::string_view(text, strnlen(text, kMaxResultText)) : std::string_view();
      stack.PushString(script::ScriptString::Create(task, view));
      break;
    }
    case script::kTypeInteger: stack.PushInteger(static_cast<int32_t>(result.whole & 0xFFFF)); break;
    case script::kTypeLong: stack.PushLong(static_cast<int32_t>(static_cast<uint32_t>(result.whole))); break;
    case script::kTypeSingle: stack.PushSingle(result.single); break;
    case script::kTypeDouble: stack.PushDouble(result.real); break;
    case script::kTypeVariant: stack.PushVariant(script::ScriptVariant::Create(task)); break;
    default: break;
  }
}

}  // namespace ql::basic
