/*
 * Passes packets to the harness's session with explicit lengths, so null bytes survive, and reads
 * back messages and cells.
 */
#include "term3270session.h"

#include "term3270/term3270module.h"

namespace ql::ibm3270::test {

const EmModuleDescriptor& Term3270Test::Term3270DescriptorForTests() { return Term3270Descriptor(); }

void Term3270Test::Packet(const std::string& bytes, int32_t status) {
  harness.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                  status);
}

int32_t Term3270Test::MessagesOf(uint32_t id) const {
  int32_t count = 0;
  // Counts from the harness's whole list; compare two counts to find new messages.
  for (const auto& [message, argument] : harness.KernelMessages()) count += message == id ? 1 : 0;
  return count;
}

std::u16string Term3270Test::Cells(int32_t row, int32_t column, int32_t count) const {
  std::u16string cells;
  // Trailing blanks stay, unlike in Row.
  for (int32_t i = 0; i < count; ++i) cells += harness.Char(row, column + i);
  return cells;
}

}  // namespace ql::ibm3270::test
