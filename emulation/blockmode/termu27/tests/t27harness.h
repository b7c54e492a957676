// A T27 session for tests: the module opened on the display kernel with
// the display keeping its field lists, its terminal and store at hand, and
// the store's check that the display shows what the memory holds.
#pragma once

#include <string>

#include "termu27/t27emex.h"
#include "termu27/t27module.h"
#include "testing/emulationharness.h"
#include "testing/emulationscript.h"

namespace ql::t27::test {

class T27Harness : public ql::testing::EmulationHarness {
 public:
  T27Harness();

  T27EmEx& Terminal() const { return static_cast<T27EmEx&>(Emulation()); }
  BlockScreenBuffer& Store() const { return Terminal().screen; }
  // Empty while the display shows the current window's band of the memory
  // and the fields of its page; else what differs first.
  std::string Disagreement();
  // The row as it looks: empty (NUL) cells blank, trailing blanks dropped.
  std::string Shown(int32_t row) const;
  // Characters into the memory from a position on (page 1), shown.
  void Put(int32_t row, int32_t column, std::u16string_view text);
  // The fields the memory holds.
  size_t FieldCount() const;
  // A setting changed as the configuration dialog changes it.
  void SetNumber(std::u16string_view name, int32_t value);
  void SetFlag(std::u16string_view name, bool value);
  void SetText(std::u16string_view name, const std::u16string& value);
};

// Script cases, each on a new session; on a poll/select line with the
// terminal address "00".
ql::testing::EmulationScript::HarnessMaker Harness();
ql::testing::EmulationScript::HarnessMaker PollSelectHarness();

}  // namespace ql::t27::test
