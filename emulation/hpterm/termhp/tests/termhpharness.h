// An HP 700/92 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with the terminal's state and settings at
// hand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "termhp/hpemex.h"
#include "termhp/termhpmodule.h"
#include "testing/emulationharness.h"
#include "text/utf16.h"

namespace ql::termhp::test {

class TermHpHarness : public ql::testing::EmulationHarness {
 public:
  TermHpHarness() : EmulationHarness(Descriptor()) {}
  explicit TermHpHarness(const EmModuleDescriptor& descriptor) : EmulationHarness(descriptor) {}

  HPEmEx& Terminal() const { return static_cast<HPEmEx&>(Emulation()); }
  // Properties written as the configuration dialogs write them.
  void SetIntProperty(const char16_t* name, int32_t value) {
    ASSERT_EQ(Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
  }
  void SetFlagProperty(const char16_t* name, bool value) {
    ASSERT_EQ(Session().PropertySets().SetValue(name, kPropBoolean, &value), TE_OK) << Utf16ToUtf8(name);
  }
  void SetTextProperty(const char16_t* name, const std::u16string& value) {
    ASSERT_EQ(Session().PropertySets().SetValue(name, kPropWideText, value.c_str()), TE_OK) << Utf16ToUtf8(name);
  }
  // Properties read as the configuration dialogs read them.
  int32_t IntProperty(const char16_t* name) {
    int32_t value = 0;
    uint64_t size = sizeof value;
    EXPECT_EQ(Session().PropertySets().GetValue(name, kPropInteger, &value, &size), TE_OK) << Utf16ToUtf8(name);
    return value;
  }
  std::u16string TextProperty(const char16_t* name) {
    char16_t text[512] = {};
    uint64_t size = sizeof text;
    EXPECT_EQ(Session().PropertySets().GetValue(name, kPropWideText, text, &size), TE_OK) << Utf16ToUtf8(name);
    return text;
  }
  // The comms module the session runs over, as the kernel names it
  // (message 8208): "nsvt", "telnet" ...
  void LinkOver(std::u16string name) {
    ASSERT_EQ(Message(kEmMsgCommsName, 0, name.data()), TE_OK);
  }
  // Memory line `line`'s text up to its first cell never written.
  std::string MemoryText(int32_t line) const {
    const DisplayMemory& memory = Terminal().Memory();
    std::string text;
    for (int32_t column = 0; column < memory.TextEnd(line); ++column)
      text += static_cast<char>(memory.Char(line, column));
    return text;
  }
  // The sizes sent to the kernel so far (message 59): rows | columns << 16.
  std::vector<LPARAM> ScreenSizesSent() {
    std::vector<LPARAM> sizes;
    for (size_t i = 0; i < Kernel().messages.size(); ++i)
      if (Kernel().messages[i].first == kDispMsgTerminalSize) sizes.push_back(Kernel().messageRecords[i]);
    return sizes;
  }
};

// What a session sent the host, a reply at a time.
class HostReplies {
 public:
  explicit HostReplies(const TermHpHarness& hp) : hp_(hp) {}
  // What was sent since the last call.
  std::string Next() {
    const std::string& sent = hp_.Sent();
    std::string text = sent.substr(std::min(seen_, sent.size()));
    seen_ = sent.size();
    return text;
  }

 private:
  const TermHpHarness& hp_;
  size_t seen_ = 0;
};

// A harness whose session makes its emulation object with `Factory`, for
// the tests that reach into the object (the VT modes' identity before
// their sequences).
template <typename Emulation>
const EmModuleDescriptor& DescriptorWith() {
  static const EmModuleDescriptor descriptor = [] {
    EmModuleDescriptor copy = Descriptor();
    copy.CreateEmulation = &CreateEmulationOf<Emulation>;
    return copy;
  }();
  return descriptor;
}

}  // namespace ql::termhp::test
