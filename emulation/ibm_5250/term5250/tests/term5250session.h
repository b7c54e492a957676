// A term5250 session on the display kernel: TN5250 records framed as the
// telnet module delivers them, in pieces with their packet status, and the
// records the module sends back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "term5250/term5250em.h"
#include "term5250/term5250module.h"
#include "testing/emulationharness.h"
#include "testing/hostbytes.h"

namespace ql::ibm5250::test {

using ql::testing::Ebcdic;
using ql::testing::HexBytes;

// A whole TN5250 record: the length, 12 A0, 00 00, the variable header
// (04, two flag bytes, the operation) and the data.
std::string Frame(uint8_t operation, const std::string& data);
// The records of a stream of sent bytes, each whole.
std::vector<std::string> SplitRecords(const std::string& sent);

class Term5250Test : public ::testing::Test {
 protected:
  Term5250EmEx& Em() { return static_cast<Term5250EmEx&>(harness.Emulation()); }
  void Packet(const std::string& bytes, int32_t status);
  // A record with operation 3 (put/get) and data given in hex.
  void Record(std::string_view hex, uint8_t operation = 3) { Packet(Frame(operation, HexBytes(hex)), 2); }
  void RecordBytes(const std::string& data, uint8_t operation = 3) { Packet(Frame(operation, data), 2); }
  // The records sent so far, and forgetting them.
  std::vector<std::string> SentRecords() const { return SplitRecords(harness.Sent()); }
  void ClearSent() { harness.Kernel().sent.clear(); }
  template <typename Change>
  void Apply(Change change) {
    change(Em().Settings5250());
    Em().ApplySettings();
  }
  std::string Row(int32_t row) const { return harness.Line(row); }
  std::u16string Cells(int32_t row, int32_t column, int32_t count) const;
  const PresentationEntry& Entry(int32_t position) { return Em().Table().At(position); }

  testing::EmulationHarness harness{Term5250Descriptor()};
};

}  // namespace ql::ibm5250::test
