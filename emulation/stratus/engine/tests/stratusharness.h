// A Stratus session for tests: a build's module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand and its
// settings written as the configuration dialogs write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "emulbase/moduledescriptor.h"
#include "stratus/tvistratusex.h"
#include "testing/emulationharness.h"

namespace ql::stratus::test {

// Several values in one vector, to compare them at once.
template <typename T, typename... More>
std::vector<T> Values(T first, More... more) {
  return {first, static_cast<T>(more)...};
}

class StratusHarness : public ql::testing::EmulationHarness {
 public:
  // A session of the build the descriptor describes.
  explicit StratusHarness(const EmModuleDescriptor& descriptor) : EmulationHarness(descriptor) {}

  TviStratusEx& Terminal() const { return static_cast<TviStratusEx&>(Emulation()); }

  // One setting written through the session's property list (each write a
  // configuration change of its own); the list's answer.
  int32_t SetNumber(std::u16string_view name, int32_t value);
  int32_t SetFlag(std::u16string_view name, bool value);
  int32_t SetText(std::u16string_view name, std::u16string_view value);
  // A setting read back as text, as the dialogs read it.
  std::u16string Text(std::u16string_view name);
  // The control functions the host data reached, by dispatch index, since
  // the last call (one session at a time records them).
  void RecordDispatch();
  std::vector<uint16_t> Dispatched();
};

// A session read as the host addresses its screen: rows counted from the
// host's first, without the upper information line above it.
class StratusHostScreen : public StratusHarness {
 public:
  using StratusHarness::StratusHarness;

  int32_t Offset() const { return Terminal().InfoLineOffset(); }
  std::string Line(int32_t row) const { return StratusHarness::Line(row + Offset()); }
  char16_t Char(int32_t row, int32_t column) const { return StratusHarness::Char(row + Offset(), column); }
  CellAttr Attr(int32_t row, int32_t column) const { return StratusHarness::Attr(row + Offset(), column); }
  std::pair<int32_t, int32_t> Cursor() const;
  // The host screen's rows, each ended by a newline.
  std::string Screen() const;
};

}  // namespace ql::stratus::test
