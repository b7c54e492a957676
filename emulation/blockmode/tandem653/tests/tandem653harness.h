// A Tandem 6530 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal and its store at hand and
// the store's check that the display shows what the memory holds.
#pragma once

#include <string>

#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653module.h"
#include "testing/emulationharness.h"

namespace ql::tandem::test {

using ql::testing::Attribute;

class Tandem653Harness : public ql::testing::EmulationHarness {
 public:
  Tandem653Harness() : EmulationHarness(Descriptor()) {}

  Tandem653EmEx& Terminal() const { return static_cast<Tandem653EmEx&>(Emulation()); }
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

}  // namespace ql::tandem::test
