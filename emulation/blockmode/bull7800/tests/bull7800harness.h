// A BULL7800 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal and its store at hand and
// the store's check that the display shows what the memory holds.
#pragma once

#include <string>

#include "bull7800/bull7800module.h"
#include "bull7800/vipex.h"
#include "testing/emulationharness.h"
#include "testing/emulationscript.h"

namespace ql::bull::test {

class Bull7800Harness : public ql::testing::EmulationHarness {
 public:
  Bull7800Harness() : EmulationHarness(Descriptor()) {}

  VIPEx& Terminal() const { return static_cast<VIPEx&>(Emulation()); }
  block::BlockScreenBuffer& Store() const { return Terminal().store; }
  // Empty while the current window shows its memory band and every cell's
  // protected bit follows its protecting bits; else what differs first.
  std::string Disagreement() const;
  // The row as it looks: its empty (NUL) cells blank, trailing blanks
  // dropped.
  std::string Shown(int32_t row) const;
  // Every row of the screen, as Shown() gives them, one a line.
  std::string Screen() const;
};

// Script cases, each on a new session.
ql::testing::EmulationScript::HarnessMaker Harness();

}  // namespace ql::bull::test
