#include "scriptcompiler/tcfunc.h"

#include <algorithm>
#include <vector>

#include "scriptcompiler/tcexprnodes.h"

namespace ql::script::compiler {
namespace {

// The compiler's type code of a letter of the list: String 1 to any 7.
int32_t TypeOfLetter(char letter) {
  return static_cast<int32_t>(builtin::kTypeLetters.find(builtin::LowerCase(letter))) + 1;
}
static_assert(builtin::kTypeLetters[kTypeString - 1] == 's' && builtin::kTypeLetters[kTypeVariant - 1] == 'v' &&
              builtin::kTypeLetters[kTypeAny - 1] == 'a');

BuiltinEntry EntryOf(const builtin::Row& row) {
  BuiltinEntry entry;
  entry.name = row.name;
  entry.id = row.number;
  entry.resultType = row.result.empty() ? kTypeNone : TypeOfLetter(row.result[0]);
  if (row.parameters == builtin::kAnyArguments) {
    entry.count = kVariableCount;
    return entry;
  }
  entry.count = static_cast<int32_t>(row.parameters.size());
  for (size_t i = 0; i < row.parameters.size(); ++i) {
    const char letter = row.parameters[i];
    entry.params[i] = {TypeOfLetter(letter), letter != builtin::LowerCase(letter)};
  }
  return entry;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char x = builtin::LowerCase(a[i]);
    const char y = builtin::LowerCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<BuiltinEntry> SortedEntries() {
  std::vector<BuiltinEntry> entries;
  for (const builtin::Row& row : builtin::kRows)
    if (!row.name.empty()) entries.push_back(EntryOf(row));
  std::sort(entries.begin(), entries.end(), [](const BuiltinEntry& a, const BuiltinEntry& b) {
    const int order = CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.id < b.id;
  });
  return entries;
}

}  // namespace

std::span<const BuiltinEntry> BuiltinCatalogue() {
  static const std::vector<BuiltinEntry> entries = SortedEntries();
  return entries;
}

std::span<const BuiltinEntry> BuiltinOverloads(std::string_view name) {
  const std::span<const BuiltinEntry> all = BuiltinCatalogue();
  const auto first = std::lower_bound(all.begin(), all.end(), name, [](const BuiltinEntry& entry, std::string_view key) {
    return CompareNoCase(entry.name, key) < 0;
  });
  auto last = first;
  while (last != all.end() && CompareNoCase(last->name, name) == 0) ++last;
  return all.subspan(static_cast<size_t>(first - all.begin()), static_cast<size_t>(last - first));
}

bool IsBuiltinName(std::string_view name) { return !BuiltinOverloads(name).empty(); }

int32_t ConversionCost(int32_t from, int32_t to) {
  if (from == to || to == kTypeAny) return 0;
  switch (from) {
    case kTypeString: return to == kTypeVariant ? 1 : kCostRefused;
    case kTypeInteger:
    case kTypeLong: return to == kTypeString ? kCostRefused : 2;
    case kTypeSingle:
      if (to == kTypeInteger) return 1;
      return to == kTypeString ? kCostRefused : 2;
    case kTypeDouble:
      if (to == kTypeLong || to == kTypeVariant) return 1;
      return to == kTypeString ? kCostRefused : 2;
    case kTypeVariant: return 1;
    default: return kCostRefused;
  }
}

int32_t EntryCost(const BuiltinEntry& entry, std::span<const BuiltinArgument> arguments) {
  int32_t cost = 0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (static_cast<int32_t>(i) >= entry.count) {
      cost = kCostRefused;
      break;
    }
    cost += ConversionCost(arguments[i].type, entry.params[i].type);
    if (entry.params[i].byReference && !arguments[i].variable) cost = kCostRefused;
  }
  if (static_cast<int32_t>(arguments.size()) != entry.count) cost = kCostRefused;
  return cost;
}

const BuiltinEntry* FindBuiltin(std::string_view name, std::span<const BuiltinArgument> arguments) {
  const std::span<const BuiltinEntry> overloads = BuiltinOverloads(name);
  if (overloads.empty()) return nullptr;
  const BuiltinEntry* best = nullptr;
  int32_t bestCost = kCostRefused;
  for (const BuiltinEntry& entry : overloads) {
    const int32_t cost = EntryCost(entry, arguments);
    if (cost < bestCost) {
      best = &entry;
      bestCost = cost;
    }
  }
  return best != nullptr ? best : &overloads.front();
}

}  // namespace ql::script::compiler
