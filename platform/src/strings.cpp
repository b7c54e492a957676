/*
 * Keeps each module's texts by number in one process-wide table, under one lock. A module
 * registers its table before LoadStringW can find its texts, and they are gone once it
 * unregisters.
 */
#include "platform/strings.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "platform/errors.h"
#include "text/utf16.h"

namespace {

struct StringTables {
  std::mutex lock;
  std::map<HMODULE, std::map<UINT, std::u16string>> modules;
};

// Never destroyed: a module may look its texts up while the process ends.
StringTables& Tables() {
  // The language makes this first-use initialization safe across threads.
  static StringTables* tables = new StringTables;
  return *tables;
}

}  // namespace

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  buffer[0] = 0;
  StringTables& tables = Tables();
  std::lock_guard guard(tables.lock);
  const auto module = tables.modules.find(instance);
  if (module == tables.modules.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const auto text = module->second.find(id);
  if (text == module->second.end()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // One place is kept for the final zero: "Hello" with size 4 gives "Hel" and returns 3.
  const size_t count = std::min(text->second.size(), static_cast<size_t>(size) - 1);
  std::copy_n(text->second.data(), count, buffer);
  buffer[count] = 0;
  return static_cast<int>(count);
}

namespace ql {

void RegisterStringTable(HMODULE module, std::span<const StringResource> table) {
  // Built before the lock is taken, to hold it briefly. If an id occurs twice, the later entry
  // wins.
  std::map<UINT, std::u16string> texts;
  for (const StringResource& entry : table) texts[entry.id] = View(entry.text);
  StringTables& tables = Tables();
  std::lock_guard guard(tables.lock);
  // Replaces the module's earlier table as a whole; nothing is merged.
  tables.modules[module] = std::move(texts);
}

void UnregisterStringTable(HMODULE module) {
  StringTables& tables = Tables();
  std::lock_guard guard(tables.lock);
  tables.modules.erase(module);
}

}  // namespace ql
