// The display's module messages through a host program's calls on
// qln4core.so with telnet.dll and term3270.dll against a scripted TN3270E
// host: the emulation's cursor and the keyboard state before and after a
// send; a field's attribute word and text read by a host program.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "term3270kernel.h"

namespace ql::ibm3270::test {
namespace {

class ModuleMessagesKernel : public Term3270Kernel {
 protected:
  template <typename Export>
  Export Bind(const char* name) {
    // dlsym gives null when the library does not export the name, so each caller checks the
    // pointer before calling through it.
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }
  // Returns -1 when the export is absent or the call fails. No test waits for that value, so
  // PumpUntil goes on polling instead of taking a failure for a state.
  int32_t KeyboardState() {
    char16_t buffer[8] = {};
    const auto state = Bind<decltype(&::EmGetKeyboardState)>("EmGetKeyboardState");
    if (!state || state(session, buffer) != TE_OK) return -1;
    int32_t value = 0;
    // The state arrives as a 32-bit integer in the first two units of the text buffer; copying the
    // bytes avoids reading char16_t storage through an int32_t pointer.
    std::memcpy(&value, buffer, sizeof value);
    return value;
  }
};

TEST_F(ModuleMessagesKernel, CursorAndKeyboardStateAcrossASend) {
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    // Ic() follows Sba(85), so the cursor lands just after the attribute at 84. Counted from 1, 85
    // = 1 * 80 + 5 is row 2, column 6.
    steps.push_back(Send(1, tn::Record().Command(0xF5).Wcc(0xC3).Sba(84).Sf(0x40).Sba(0).Text("FORM").Sba(85).Ic().Bytes()));
    // 0x7D is the attention code of Enter, the key pressed below. The script ends here without a
    // reply, so the keyboard state stays at 1 and the last poll cannot miss it.
    steps.push_back(HostStep::Expect(std::string(1, '\x7D')));
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(WaitForText("FORM")) << host.Transcript() << Screen();
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return KeyboardState() == 0; })) << KeyboardState();
  int32_t row = 0, column = 0;
  const auto cursor = Bind<decltype(&::EmGetCursorPos)>("EmGetCursorPos");
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor(session, &row, &column), TE_OK);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 6);
  const auto press = Bind<decltype(&::KbdEmKey)>("KbdEmKey");
  ASSERT_TRUE(press);
  press(session, 2);
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return KeyboardState() == 1; })) << KeyboardState();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

TEST_F(ModuleMessagesKernel, AFieldsFlagsAndTextThroughCustomMessage) {
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    // The protected field's text runs from 85 to 99, with "NAME" in 85 to 88 and nulls after it.
    steps.push_back(Send(1, tn::Record().Command(0xF5).Wcc(0xC3).Sba(84).Sf(0x60).Text("NAME").Sba(100).Sf(0x40).Bytes()));
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(WaitForText("NAME")) << host.Transcript() << Screen();
  const auto message = Bind<decltype(&::CustomMessage)>("CustomMessage");
  ASSERT_TRUE(message);
  // Row 2, column 7 is address 86, the second letter of "NAME"; the text read still begins at the
  // field's first cell.
  const int32_t row = 2, column = 7;
  uint16_t flags = 0;
  FieldFlagsRecord flagsRecord{&row, &column, {}, &flags};
  EXPECT_EQ(message(session, kEmMsg3270FieldFlags, 0, reinterpret_cast<uint64_t>(&flagsRecord)), TE_OK);
  EXPECT_EQ(flags & 0xA0, 0xA0) << "a protected field attribute: " << flags;
  char16_t text[8] = {};
  // A count of 7 takes "NAME" and three nulls shown as blanks. The eighth unit stays 0 from the
  // initialiser and ends the string for the comparison.
  FieldTextRecord textRecord{&row, &column, {}, text, 7};
  EXPECT_EQ(message(session, kEmMsg3270FieldText, 0, reinterpret_cast<uint64_t>(&textRecord)), TE_OK);
  EXPECT_EQ(std::u16string(text), u"NAME   ");
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm3270::test
