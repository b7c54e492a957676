// A Tandem 6530 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal and its store at hand and
// the store's check that the display shows what the memory holds.
#pragma once

#include <string>

#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653module.h"
#include "testing/emulationharness.h"
#include "testing/emulationscript.h"

namespace ql::tandem::test {

using ql::testing::Attribute;

// What the session runs on.
struct TandemSetting {
  // A terminal window, whose default attribute (message 29) has the
  // display's colours 0 and 7; else a kernel that answers none.
  bool window = false;
  // Blocks framed for telnet (the setting's default); else for a
  // poll/select line.
  bool telnet = true;
};

class Tandem653Harness : public ql::testing::EmulationHarness {
 public:
  static constexpr CellAttr kWindowAttribute{0, 0, 7};

  Tandem653Harness() : EmulationHarness(Descriptor()) {}
  explicit Tandem653Harness(TandemSetting setting);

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

// Script cases on sessions of the setting.
ql::testing::EmulationScript::HarnessMaker HarnessFor(TandemSetting setting);

}  // namespace ql::tandem::test
