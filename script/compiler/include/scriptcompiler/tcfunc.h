// The built-in catalogue: every named routine of the built-in list
// (script/builtinlist.h) with its number, its parameters and its result,
// kept sorted by name without regard to case, overloads of one name side by
// side in increasing number. Calls choose among overloads by the cost of
// converting their arguments.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "script/builtinlist.h"
#include "scriptcompiler/tcscanner.h"

namespace ql::script::compiler {

inline constexpr int32_t kVariableCount = -1;
inline constexpr int32_t kCostRefused = 1000;

struct BuiltinParam {
  int32_t type = 0;
  bool byReference = false;
};

struct BuiltinEntry {
  std::string_view name;
  int32_t id = 0;
  int32_t resultType = 0;
  // kVariableCount: any arguments, unchecked.
  int32_t count = 0;
  std::array<BuiltinParam, builtin::kMostParameters> params{};
};

// One argument as the catalogue sees it.
struct BuiltinArgument {
  int32_t type = 0;
  bool variable = false;
};

// The sorted entries.
std::span<const BuiltinEntry> BuiltinCatalogue();
bool IsBuiltinName(std::string_view name);
// The entries of that name, in table order; empty when none.
std::span<const BuiltinEntry> BuiltinOverloads(std::string_view name);
// What converting an argument of one type to a parameter type costs.
int32_t ConversionCost(int32_t from, int32_t to);
int32_t EntryCost(const BuiltinEntry& entry, std::span<const BuiltinArgument> arguments);
// The cheapest overload below the refused cost, the first on a tie; the
// first of the name when none is; null for an unknown name.
const BuiltinEntry* FindBuiltin(std::string_view name, std::span<const BuiltinArgument> arguments);

// The scanner's view of the catalogue; procedure names come from elsewhere.
class BuiltinNames : public NameCatalogue {
 public:
  bool IsBuiltinName(std::string_view name) const override { return compiler::IsBuiltinName(name); }
  bool IsProcName(std::string_view) const override { return false; }
};

}  // namespace ql::script::compiler
