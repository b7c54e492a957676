// Every dialog table the configuration module registers is laid out
// sound: no id twice, every control inside its dialog, overlaps only where
// a control shares its place by design.
#include <gtest/gtest.h>

#include "cfgeditors/editordialogs.h"
#include "cfgrunner/runnerdialogs.h"

namespace ql::cfg::test {
namespace {

TEST(ModuleDialogTables, EveryTableIsLaidOutSound) {
  std::set<int> numbers;
  for (const auto& tables : {RunnerDialogTables(), EditorDialogTables()}) {
    for (const DialogTable& table : tables) {
      EXPECT_TRUE(numbers.insert(table.id).second) << "two templates numbered " << table.id;
      for (const std::string& fault : CheckDialogTable(table, EditorSharedPlaces(table.id))) ADD_FAILURE() << fault;
    }
  }
}

}  // namespace
}  // namespace ql::cfg::test
