// A term3270 session on the display kernel (the real display model behind
// the screen callbacks): host packets go in as the kernel passes them with
// their packet status, the screen and the kernel messages come back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "term3270/em3270.h"
#include "testing/emulationharness.h"
#include "testing/hostbytes.h"

namespace ql::ibm3270::test {

using ql::testing::Ebcdic;
using ql::testing::HexBytes;

class Term3270Test : public ::testing::Test {
 protected:
  Em3270Ex& Em() { return static_cast<Em3270Ex&>(harness.Emulation()); }
  // A packet of host bytes with its status (1 more, 2 end of record, 3
  // mode packet or operator message).
  void Packet(const std::string& bytes, int32_t status);
  void Record(std::string_view hex) { Packet(HexBytes(hex), 2); }
  // The comms module's notice that 3270 records run.
  void Enter3270() { Packet(HexBytes("40 04"), 3); }
  // The settings changed and applied.
  template <typename Change>
  void Apply(Change change) {
    change(Em().Settings3270());
    Em().ApplyProperties();
  }
  // Kernel messages with the id so far.
  int32_t MessagesOf(uint32_t id) const;
  // The row as UTF-8 with trailing blanks dropped; cells of the status row.
  std::string Row(int32_t row) const { return harness.Line(row); }
  std::u16string Cells(int32_t row, int32_t column, int32_t count) const;

  testing::EmulationHarness harness{Term3270DescriptorForTests()};

 private:
  static const EmModuleDescriptor& Term3270DescriptorForTests();
};

}  // namespace ql::ibm3270::test
