// The operator's keys through qln4core.so, telnet.dll and term3270.dll
// against a scripted TN3270E host on 127.0.0.1: text typed with KbdTextW
// and keys pressed with KbdEmKey, settings changed with PropSetValueW, and
// the exact inbound records the host receives.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "term3270kernel.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

// Emulation keys of the display module.
constexpr uint32_t kEnter = 2;
constexpr uint32_t kPa2 = 35;
constexpr uint32_t kTestRequest = 45;
constexpr uint32_t kClear = 49;
constexpr uint32_t kPageDown = 62;
constexpr uint32_t kTab = 4;
constexpr uint32_t kCursorSelect = 64;

// The inbound record the host expects, with its header (the client counts
// its records from 0) and IAC EOR.
HostStep Expect(uint16_t sequence, const std::string& record) {
  return HostStep::Expect(tn::EndOfRecord(tn::Tn3270eHeader(tn::kDataType3270, sequence) + record));
}

// A write that frees the keyboard and shows a text on the last row.
HostStep Restore(uint16_t sequence, const std::string& text) {
  return Send(sequence, tn::Record().Command(0xF1).Wcc(0x02).Sba(23 * 80).Text(text).Bytes());
}

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class AttentionKeys : public Term3270Kernel {
 protected:
  void Type(const std::u16string& text) {
    const auto type = reinterpret_cast<decltype(&::KbdTextW)>(dlsym(api.Library(), "KbdTextW"));
    ASSERT_TRUE(type);
    EXPECT_EQ(type(session, text.data(), text.size()), TE_OK);
  }
  // The host's text is on the screen and the session has settled: what the
  // comms module sent is reported, so the keyboard is free.
  bool Settled(const std::string& text) { return WaitForText(text) && kernel::test::PumpUntilQuiet(); }
  void Press(uint32_t key) {
    const auto press = reinterpret_cast<decltype(&::KbdEmKey)>(dlsym(api.Library(), "KbdEmKey"));
    ASSERT_TRUE(press);
    press(session, key);
  }
  // A setting of the display module, changed as a host program changes it.
  void SetBool(const char16_t* name, bool value) {
    ASSERT_EQ(api.PropSetValueW(session, name, kPropBoolean, &value), TE_OK) << Utf16ToUtf8(name);
  }
  void SetInt(const char16_t* name, int32_t value) {
    ASSERT_EQ(api.PropSetValueW(session, name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
  }
};

TEST_F(AttentionKeys, TheHostReceivesTheExactInboundRecords) {
  // A protected label at 0, an unprotected field at 84 (data from 85), a
  // numeric field at 164 and a protected label at 200; the cursor at 85.
  const std::string form = tn::Record()
                               .Command(0xF5)
                               .Wcc(0xC3)
                               .Sba(0)
                               .Sf(0xF0)
                               .Text("NAME")
                               .Sba(84)
                               .Sf(0x40)
                               .Sba(164)
                               .Sf(0x50)
                               .Sba(200)
                               .Sf(0xF0)
                               .Text("END")
                               .Sba(85)
                               .Ic()
                               .Bytes();
  const std::string hello = tn::Ebcdic("HELLO");
  // The cursor after typing is 90, the field's data starts at 85.
  const std::string modified = Bytes({0x11, 0xC1, 0xD5}) + hello;
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    const std::vector<HostStep> script{
        Send(1, form),
        Expect(0, Bytes({0x7D, 0xC1, 0x5A}) + modified),
        Restore(2, "READY1"),
        Expect(1, Bytes({0x6E})),
        Restore(3, "READY2"),
        Expect(2, Bytes({0xF8, 0xC1, 0x5A}) + modified),
        Restore(4, "READY3"),
        Expect(3, Bytes({0x01, 0x6C, 0x61, 0x02}) + modified),
        Restore(5, "READY4"),
        Expect(4, Bytes({0x6D})),
        // An unformatted screen: "AB" at 85, "C" at 170, the cursor at 90.
        Send(6, tn::Record().Command(0xF5).Wcc(0xC2).Sba(85).Text("AB").Sba(170).Text("CD").Sba(90).Ic().Bytes()),
        Expect(5, Bytes({0x7D, 0xC1, 0x5A}) + tn::Ebcdic("ABCD")),
        Restore(7, "DONE"),
    };
    steps.insert(steps.end(), script.begin(), script.end());
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(WaitForText("NAME")) << host.Transcript() << Screen();
  Type(u"HELLO");
  ASSERT_TRUE(Settled("HELLO")) << Screen();
  Press(kEnter);
  ASSERT_TRUE(Settled("READY1")) << host.Transcript() << Screen();
  Press(kPa2);
  ASSERT_TRUE(Settled("READY2")) << host.Transcript() << Screen();
  Press(kPageDown);
  ASSERT_TRUE(Settled("READY3")) << host.Transcript() << Screen();
  Press(kTestRequest);
  ASSERT_TRUE(Settled("READY4")) << host.Transcript() << Screen();
  Press(kClear);
  ASSERT_TRUE(Settled("CD")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(0), "");
  Press(kEnter);
  ASSERT_TRUE(WaitForText("DONE")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

TEST_F(AttentionKeys, WithoutTypeAheadAKeyTypedWhileTheReplyIsAwaitedIsDropped) {
  // An unprotected field at 84, the cursor at 85.
  const std::string form =
      tn::Record().Command(0xF5).Wcc(0xC3).Sba(84).Sf(0x40).Sba(100).Sf(0xF0).Text("FORM").Sba(85).Ic().Bytes();
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    // Both Enters carry the cursor alone: the letter typed in between never
    // reached the field.
    const std::vector<HostStep> script{
        Send(1, form),
        Expect(0, Bytes({0x7D, 0xC1, 0xD5})),
        Restore(2, "READY"),
        Expect(1, Bytes({0x7D, 0xC1, 0xD5})),
        Restore(3, "DONE"),
    };
    steps.insert(steps.end(), script.begin(), script.end());
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(Settled("FORM")) << host.Transcript() << Screen();
  Press(kEnter);
  Type(u"A");
  ASSERT_TRUE(Settled("READY")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(1), std::string(21, ' ') + "FORM");
  Press(kEnter);
  ASSERT_TRUE(WaitForText("DONE")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

TEST_F(AttentionKeys, WithTypeAheadAKeyTypedWhileTheReplyIsAwaitedLandsAfterTheKeyboardRestore) {
  // An unprotected field at 84, the cursor at 85.
  const std::string form =
      tn::Record().Command(0xF5).Wcc(0xC3).Sba(84).Sf(0x40).Sba(100).Sf(0xF0).Text("FORM").Sba(85).Ic().Bytes();
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    // The first Enter carries the cursor alone; the second the cursor at 86
    // and the field at 85 holding the "A" typed while the keyboard was
    // locked.
    const std::vector<HostStep> script{
        Send(1, form),
        Expect(0, Bytes({0x7D, 0xC1, 0xD5})),
        Restore(2, "READY"),
        Expect(1, Bytes({0x7D, 0xC1, 0xD6, 0x11, 0xC1, 0xD5}) + tn::Ebcdic("A")),
        Restore(3, "DONE"),
    };
    steps.insert(steps.end(), script.begin(), script.end());
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  SetBool(u"TypeAhead", true);
  ASSERT_TRUE(Settled("FORM")) << host.Transcript() << Screen();
  const std::string formRow = std::string(21, ' ') + "FORM";
  Press(kEnter);
  Type(u"A");
  EXPECT_EQ(Line(1), formRow) << "the key waits for the keyboard restore";
  ASSERT_TRUE(Settled("READY")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(1), std::string(5, ' ') + "A" + std::string(15, ' ') + "FORM");
  Press(kEnter);
  ASSERT_TRUE(WaitForText("DONE")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

TEST_F(AttentionKeys, ClearWithPaddingSendsThreePadCharactersAndErasesTheScreen) {
  const std::string form =
      tn::Record().Command(0xF5).Wcc(0xC3).Sba(0).Sf(0xF0).Text("NAME").Sba(84).Sf(0x40).Text("DATA").Bytes();
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    // The host answers with a plain write (no erase) on the last row, so
    // every other row shows what Clear left.
    const std::vector<HostStep> script{
        Send(1, form),
        Expect(0, Bytes({0x6D, 0x40, 0x40, 0x40})),
        Restore(2, "CLEARED"),
    };
    steps.insert(steps.end(), script.begin(), script.end());
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  SetBool(u"ClearPadding", true);
  SetInt(u"ClearPad", 0x40);
  ASSERT_TRUE(Settled("DATA")) << host.Transcript() << Screen();
  Press(kClear);
  ASSERT_TRUE(Settled("CLEARED")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  for (int32_t row = 0; row < 23; ++row) EXPECT_EQ(Line(row), "") << row;
  EXPECT_EQ(Line(23), "CLEARED");
}

TEST_F(AttentionKeys, CursorSelectTogglesADesignatorOrSendsForAnImmediateOne) {
  // Selector-pen detectable fields: at 84 with the designator ">" (data
  // from 85), at 164 with "&" (data from 165); the cursor at 85.
  const std::string form = tn::Record()
                               .Command(0xF5)
                               .Wcc(0xC3)
                               .Sba(84)
                               .Sf(0x44)
                               .Text(">")
                               .Sba(100)
                               .Sf(0xF0)
                               .Sba(164)
                               .Sf(0x44)
                               .Text("&")
                               .Sba(180)
                               .Sf(0xF0)
                               .Text("END")
                               .Sba(85)
                               .Ic()
                               .Bytes();
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    // The ">" only turns into "?": the first record the host receives is
    // the one of the "&" field, with the cursor and the field at 165.
    const std::vector<HostStep> script{
        Send(1, form),
        Expect(0, Bytes({0x7D, 0xC2, 0xE5, 0x11, 0xC2, 0xE5, 0x50})),
        Restore(2, "DONE"),
    };
    steps.insert(steps.end(), script.begin(), script.end());
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(Settled("END")) << host.Transcript() << Screen();
  Press(kCursorSelect);
  ASSERT_TRUE(Settled("?")) << Screen();
  EXPECT_EQ(Line(1).find('>'), std::string::npos);
  Press(kTab);
  Press(kCursorSelect);
  ASSERT_TRUE(WaitForText("DONE")) << host.Transcript() << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm3270::test
