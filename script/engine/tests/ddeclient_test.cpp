// The DDE built-ins on Linux, where no conversation starts: in compiled
// scripts on a task of the engine's dispatch, each row's values afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basicengine/builtindispatch.h"
#include "basicengine/kernelfunctions.h"
#include "compiledscript.h"
#include "sessionrun.h"
#include "standinkernel.h"
#include "script/compiledimage.h"

namespace ql::basic::test {
namespace {

// Runs small compiled scripts through the DDE built-ins and compares the globals they leave behind
// with a table. Each row gets its own RunScript call, and its task must end normally, with no
// fatal text and nothing shown by the reporter, before its values count for anything. An operation
// on an id with no conversation is expected to leave 3012 for DDEError to read back, while an id
// not yet used, such as 1 in the second row, reads 0.
TEST(DdeOnLinux, NoConversationStartsAndEveryOperationAnswersInvalidId) {
  struct Row {
    const char* what;
    std::string script;
    // Global name and expected value, both as text, so a number is written as "3012" and an empty
    // string as "".
    std::vector<std::pair<const char*, const char*>> values;
  };
  // Variables are filled beforehand where an untouched one could pass unnoticed: v and s$ start as
  // "x" to prove that the empty answer was really assigned, while "keep" and 5 prove that
  // DDEAdvise wrote nothing.
  const std::vector<Row> rows = {
      {"DDEInitiate answers 0", "c% = DDEInitiate(\"Excel\", \"Sheet1\")\n", {{"c%", "0"}}},
      {"DDEError of 0 and of 20, nothing recorded", "a% = DDEError(0)\nb% = DDEError(20)\nc% = DDEError(1)\n",
       {{"a%", "3012"}, {"b%", "3012"}, {"c%", "0"}}},
      {"DDEPoke on 1 records 3012", "DDEPoke 1, \"R1C1\", \"data\"\ne% = DDEError(1)\n", {{"e%", "3012"}}},
      {"DDERequest and DDERequest$ give the empty text and record 3012",
       "v = \"x\"\nv = DDERequest(2, \"R1C1\")\ns$ = \"x\"\ns$ = DDERequest$(3, \"R1C1\")\n"
       "e2% = DDEError(2)\ne3% = DDEError(3)\nl% = Len(s$)\n",
       {{"v", ""}, {"s$", ""}, {"l%", "0"}, {"e2%", "3012"}, {"e3%", "3012"}}},
      {"DDEExecute, also with 0 seconds", "DDEExecute 4, \"[Run]\"\nDDEExecute 5, \"[Run]\", 0\n"
       "a% = DDEError(4)\nb% = DDEError(5)\n", {{"a%", "3012"}, {"b%", "3012"}}},
      {"DDEAdvise answers 3012 and stores nothing; DDEUnAdvise records 3012",
       "s$ = \"keep\"\nf% = 5\nr% = DDEAdvise(6, \"R1C1\", s$)\nDDEAdvise 7, \"R1C1\", s$, f%\n"
       "DDEUnAdvise 8, \"R1C1\"\na% = DDEError(7)\nb% = DDEError(8)\n",
       {{"r%", "3012"}, {"s$", "keep"}, {"f%", "5"}, {"a%", "3012"}, {"b%", "3012"}}},
      {"DDETerminate on 0 and 1, DDETerminateAll", "DDETerminate 0\nDDETerminate 1\nDDETerminateAll\n"
       "a% = DDEError(0)\nb% = DDEError(1)\n", {{"a%", "3012"}, {"b%", "3012"}}},
      {"the server built-ins do nothing", "s$ = GetDDEItem$(\"a\", \"b\")\nd% = IsDDEItemDefined(\"a\", \"b\")\n",
       {{"s$", ""}, {"d%", "0"}}},
  };
  for (const Row& row : rows) {
    std::unique_ptr<SessionRun> run = RunScript(row.script);
    // Stops the test here, since the next checks dereference the task; the others only record a
    // failure and go on.
    ASSERT_NE(run->run.task, nullptr) << row.what;
    EXPECT_EQ(run->run.task->State(), script::TScriptTask::kEnded) << row.what;
    EXPECT_TRUE(run->run.task->FatalText().empty()) << row.what;
    EXPECT_TRUE(run->run.reporter.shown.empty()) << row.what;
    for (const auto& [name, value] : row.values) EXPECT_EQ(run->run.Global(name), value) << row.what << ": " << name;
  }
}

}  // namespace
}  // namespace ql::basic::test
