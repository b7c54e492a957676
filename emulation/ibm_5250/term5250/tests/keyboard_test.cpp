// The keys as the operator presses them: typing, the editing and cursor
// keys, the AID keys and the replies they send, the keys held back while
// a reply is queued in the kernel, hexadecimal entry and the
// system-request line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term5250/term5250keys.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

constexpr const char* kClearAndWrite = "04 40 04 11 00 08 ";
// Two five-position input fields at rows 2 and 3, a bypass field after
// them, then READ MDT FIELDS.
constexpr const char* kTwoFields =
    "11 02 01 1D 40 00 20 00 05 11 03 01 1D 40 00 20 00 05 11 04 01 1D 60 00 20 00 01 ";
constexpr const char* kReadMdt = "04 52 00 00";
constexpr int32_t kQueued = 320;

class Keyboard : public Term5250Test {
 protected:
  void TwoFieldsAndRead(const char* read = kReadMdt) {
    Record(std::string(kClearAndWrite) + kTwoFields + read);
    ClearSent();
  }
  // The bodies of the records sent since the last ClearSent.
  std::vector<std::string> Bodies() const {
    std::vector<std::string> out;
    for (const std::string& r : SentRecords()) out.push_back(r.substr(6));
    return out;
  }
  void Key(int32_t key) { harness.PressKey(key); }
};

TEST_F(Keyboard, EnterSendsTheModifiedFieldsOfReadMdtFields) {
  TwoFieldsAndRead();
  ASSERT_EQ(harness.Cursor(), std::make_pair(1, 1));
  harness.Type(u"AB");
  Key(kKeyFieldAdvance);
  harness.Type(u"CD");
  Key(kKeyEnter);
  EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes("04 00 00 03 03 04 F1 11 02 02 C1 C2 11 03 02 C3 C4")});
  EXPECT_EQ(Em().InhibitStatus(), 1);
}

TEST_F(Keyboard, NothingModifiedSendsTheHeaderAlone) {
  TwoFieldsAndRead();
  Key(kKeyEnter);
  EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes("04 00 00 03 02 02 F1")});
}

TEST_F(Keyboard, AModifiedFieldOfNullsSendsOnlyItsAddress) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 48 00 20 00 05 11 04 01 1D 60 00 20 00 01 " + kReadMdt);
  ClearSent();
  Key(kKeyEnter);
  EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes("04 00 00 03 02 02 F1 11 02 02")});
}

TEST_F(Keyboard, ASignedNumericFieldSendsItsSignAsTheZoneOfTheLastDigit) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 4F 00 20 00 06 F0 F0 F1 F2 F3 60 11 04 01 1D 60 00 20 00 01 " +
         "04 42 00 00");
  ClearSent();
  // Outside the field, so Enter leaves its contents as they are.
  Em().SetCursorFromPoint(1, 1);
  Key(kKeyEnter);
  ASSERT_EQ(Bodies().size(), 1u);
  EXPECT_EQ(Bodies()[0].substr(7), HexBytes("11 02 02 F0 F0 F1 F2 D3"));
}

TEST_F(Keyboard, AMaskedFunctionKeySendsTheHeaderOnly) {
  Record(std::string(kClearAndWrite) + "01 07 00 00 00 00 00 00 04 " + kTwoFields + kReadMdt);
  ClearSent();
  harness.Type(u"A");
  Key(kKeyF1 + 2);
  EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes("04 00 00 03 02 03 33")});
}

// READ INPUT FIELDS sends every input field once any field is modified,
// by the host's MDT bit or by the operator's typing.
TEST_F(Keyboard, ReadInputFieldsSendsEveryInputFieldOnceTheOperatorChangedOne) {
  struct Case {
    const char* name;
    const char* typed;
    const char* body;
  };
  const Case cases[] = {
      {"typed into the first field", "AB", "04 00 00 03 02 04 F1 11 02 02 C1 C2 40 40 40 11 03 02 40 40 40 40 40"},
      {"nothing typed", "", "04 00 00 03 02 02 F1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoFieldsAndRead("04 42 00 00");
    harness.Type(std::u16string(c.typed, c.typed + std::char_traits<char>::length(c.typed)));
    Key(kKeyEnter);
    EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes(c.body)});
    Key(kKeyReset);
  }
}

TEST_F(Keyboard, ADeletedCharacterAlsoCountsAsAChangeForReadInputFields) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 20 00 05 C1 C2 11 04 01 1D 60 00 20 00 01 04 42 00 00");
  ClearSent();
  Key(kKeyDelete);
  Key(kKeyEnter);
  EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes("04 00 00 03 02 02 F1 11 02 02 C2 40 40 40 40")});
}

// Clear Unit forgets the masks of the last Start Of Header: every function
// key returns its data again, as after power-on.
TEST_F(Keyboard, ClearUnitEndsTheFunctionKeyMasks) {
  struct Case {
    const char* name;
    const char* clear;
  };
  const Case cases[] = {{"Clear Unit", "04 40 "}, {"Clear Unit Alternate", "04 20 00 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record(std::string(kClearAndWrite) + "01 07 00 00 00 00 00 00 04 " + kTwoFields + kReadMdt);
    ASSERT_TRUE(Em().FunctionKeyMasksActive());
    Record(std::string(c.clear) + "04 11 00 08 " + kTwoFields + kReadMdt);
    EXPECT_FALSE(Em().FunctionKeyMasksActive());
    ClearSent();
    harness.Type(u"A");
    Key(kKeyF1 + 2);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0].substr(6), HexBytes("33 11 02 02 C1"));
    Key(kKeyReset);
  }
}

TEST_F(Keyboard, TheImmediateAidKeys) {
  struct Case {
    int32_t key;
    const char* body;
    bool locks;
  };
  const Case cases[] = {
      {kKeyClear, "04 00 00 03 BD", true},
      {kKeyTestRequest, "04 02 80 03", true},
      {kKeyAttention, "04 40 00 00", false},
  };
  for (const Case& c : cases) {
    TwoFieldsAndRead();
    Key(c.key);
    EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes(c.body)}) << c.key;
    EXPECT_EQ(Em().InhibitStatus() == 1, c.locks) << c.key;
  }
}

TEST_F(Keyboard, HomeSendsItsAidOnlyAtTheFirstPosition) {
  TwoFieldsAndRead();
  Em().SetCursorFromPoint(3, 5);
  Key(kKeyHome);
  EXPECT_TRUE(Bodies().empty());
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 1));
  Em().SetCursorFromPoint(1, 1);
  Key(kKeyHome);
  EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes("04 00 00 03 01 01 F8")});
}

TEST_F(Keyboard, HelpInTheErrorStateSendsTheErrorCodeOnceAndIsNotQueued) {
  Apply([](Term5250Settings& s) { s.TypeAhead = true; });
  TwoFieldsAndRead();
  // Write Error Code: an error line on the last row.
  RecordBytes(HexBytes("04 21") + Ebcdic("ERROR") + HexBytes("04"));
  ASSERT_EQ(Em().InhibitStatus(), 11);
  ClearSent();
  Key(kKeyHelp);
  ASSERT_EQ(Bodies().size(), 1u);
  EXPECT_EQ(Bodies()[0].size(), 6u);
  EXPECT_EQ(Bodies()[0].substr(0, 4), HexBytes("04 01 00 03"));
  EXPECT_EQ(Em().TypeAheadCount(), 0u);
  // Unlocked again: nothing replays.
  Key(kKeyReset);
  Record("04 11 00 08");
  EXPECT_EQ(Bodies().size(), 1u);
}

TEST_F(Keyboard, SystemRequestSendsItsBodyAndTheTypedText) {
  TwoFieldsAndRead();
  Key(kKeySystemRequest);
  ASSERT_TRUE(Em().SystemRequestMode());
  EXPECT_EQ(harness.Cursor(), std::make_pair(23, 1));
  harness.Type(u"ABC");
  Key(kKeyEnter);
  EXPECT_EQ(Bodies(), std::vector<std::string>{HexBytes("04 2C 20 04 C1 C2 C3")});
  EXPECT_FALSE(Em().SystemRequestMode());
}

TEST_F(Keyboard, KeysWhileAReplyIsQueuedInTheKernel) {
  TwoFieldsAndRead();
  harness.Kernel().sendResult = kQueued;
  Key(kKeyEnter);
  ASSERT_TRUE(Em().SendLocked());
  // Type-ahead off: the alarm.
  const int32_t bells = harness.Kernel().bells;
  harness.Type(u"X");
  EXPECT_GT(harness.Kernel().bells, bells);
  EXPECT_EQ(Em().TypeAheadCount(), 0u);
  // A record while the reply is queued leaves the keyboard locked.
  harness.Kernel().sendResult = 0;
  Record("04 11 00 08");
  EXPECT_EQ(Em().InhibitStatus(), 1);
  // Type-ahead on with room for 100: 100 keys are kept, the next refused.
  Apply([](Term5250Settings& s) {
    s.TypeAhead = true;
    s.TypeAheadSize = 100;
  });
  std::u16string keys;
  for (int i = 0; i < 101; ++i) keys += u'1';
  harness.Type(keys);
  EXPECT_EQ(Em().TypeAheadCount(), 100u);
  // Lowered below what it holds: the queue stops growing.
  Apply([](Term5250Settings& s) { s.TypeAheadSize = 5; });
  harness.Type(u"2");
  EXPECT_EQ(Em().TypeAheadCount(), 100u);
  // The kernel wrote the reply, the host unlocks: the keys run, filling
  // one field after the other.
  Em().Notify(3);
  EXPECT_FALSE(Em().SendLocked());
  Record("04 11 00 08");
  EXPECT_EQ(Em().TypeAheadCount(), 0u);
  EXPECT_EQ(Row(1), " 11111");
  EXPECT_EQ(Row(2), " 11111");
}

TEST_F(Keyboard, AReplayedCharacterKeepsSixteenBits) {
  Apply([](Term5250Settings& s) {
    s.TypeAhead = true;
    s.Model = 64;
    s.DBCSPrimaryCodePage = 930;
  });
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 00 82 80 20 00 08 11 04 01 1D 60 00 20 00 01");
  const char16_t wide = Em().TranslateHostChar(0x4562);
  ASSERT_TRUE(Em().IsDoubleByteChar(wide));
  Record("04 11 20 00");
  ASSERT_EQ(Em().InhibitStatus(), 1);
  harness.Kernel().sendResult = kQueued;
  Key(kKeyAttention);
  harness.Kernel().sendResult = 0;
  ASSERT_TRUE(Em().SendLocked());
  harness.Type(std::u16string(1, wide));
  ASSERT_EQ(Em().TypeAheadCount(), 1u);
  Em().Notify(3);
  Record("04 11 00 08");
  EXPECT_EQ(Entry(82).value, 0x45);
  EXPECT_EQ(Entry(83).value, 0x62);
}

TEST_F(Keyboard, HexadecimalEntry) {
  TwoFieldsAndRead();
  Key(kKeyHex);
  harness.Type(u"41");
  EXPECT_EQ(Entry(81).value, Em().TranslateDisplayChar(Em().TranslateHostChar(0x41)));
  const int32_t bells = harness.Kernel().bells;
  Key(kKeyHex);
  harness.Type(u"3");
  EXPECT_GT(harness.Kernel().bells, bells);
  EXPECT_EQ(Entry(82).value, 0);
}

TEST_F(Keyboard, CursorKeysAndFieldAdvance) {
  TwoFieldsAndRead();
  Em().SetCursorFromPoint(24, 10);
  Key(kKeyReturn);
  // Row 1 holds no input field: the next input field.
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 1));
  Key(kKeyFieldBackspace);
  EXPECT_EQ(harness.Cursor(), std::make_pair(2, 1));
  Key(kKeyUp);
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 1));
  Key(kKeyLeft);
  EXPECT_EQ(harness.Cursor(), std::make_pair(1, 0));
  // Unformatted: Field Advance does nothing.
  Record("04 40 04 11 00 08");
  Em().SetCursorFromPoint(5, 5);
  Key(kKeyFieldAdvance);
  EXPECT_EQ(harness.Cursor(), std::make_pair(4, 4));
  Key(kKeyReturn);
  EXPECT_EQ(harness.Cursor(), std::make_pair(5, 0));
  Em().SetCursorFromPoint(24, 5);
  ASSERT_EQ(harness.Cursor(), std::make_pair(23, 4));
  Key(kKeyReturn);
  // Row 1; its first position holds the cleared screen's attribute.
  EXPECT_EQ(harness.Cursor(), std::make_pair(0, 1));
}

TEST_F(Keyboard, DuplicateWithoutDupEnableLocksUntilReset) {
  TwoFieldsAndRead();
  Key(kKeyDuplicate);
  EXPECT_NE(Em().StatusRowText().find(u"DUP Not Allowed"), std::u16string_view::npos);
  harness.Type(u"A");
  EXPECT_EQ(Entry(81).value, 0);
  Key(kKeyReset);
  harness.Type(u"A");
  EXPECT_EQ(Entry(81).value, 0xC1);
  // With DUP enable the rest of the field fills with DUP codes.
  Record(std::string(kClearAndWrite) + "11 02 01 1D 50 00 20 00 05 11 04 01 1D 60 00 20 00 01");
  harness.Type(u"A");
  Key(kKeyDuplicate);
  EXPECT_EQ(Entry(82).value, 0x1C);
  EXPECT_EQ(Entry(85).value, 0x1C);
  EXPECT_EQ(harness.Char(1, 2), u'\uE360');
}

TEST_F(Keyboard, FieldExitInAZeroFillFieldAndTheNextField) {
  Record(std::string(kClearAndWrite) + "11 02 01 1D 40 05 20 00 05 11 03 01 1D 40 00 20 00 05 11 04 01 1D 60 00 20 00 01");
  harness.Type(u"12");
  Key(kKeyFieldExit);
  EXPECT_EQ(Row(1), " 00012");
  EXPECT_EQ(harness.Cursor(), std::make_pair(2, 1));
}

TEST_F(Keyboard, SaveScreenSentBackRebuildsTheScreen) {
  // The last input field runs to the end of the screen.
  Record(std::string(kClearAndWrite) + "11 01 02 C8 C5 D3 D3 D6 11 02 01 1D 40 00 20 00 05 C1 C2 11 18 46 1D 40 00 20 00 0B C3");
  const std::vector<PresentationEntry> before(Em().Table().Entries(), Em().Table().Entries() + 1920);
  const std::vector<std::string> rows = {Row(0), Row(1), Row(23)};
  ClearSent();
  Record("04 02");
  ASSERT_EQ(Bodies().size(), 1u);
  const std::string saved = Bodies()[0];
  ASSERT_EQ(saved.substr(0, 10), HexBytes("04 00 00 04 04 40 04 11 00 18"));
  Record("04 40 04 11 00 08");
  ASSERT_EQ(Row(0), "");
  RecordBytes(saved.substr(4));
  EXPECT_EQ((std::vector<std::string>{Row(0), Row(1), Row(23)}), rows);
  // The same field starts with the same words.
  for (int32_t p = 0; p < 1920; ++p) {
    EXPECT_EQ(Em().Table().At(p).flags & PresentationTable::kFieldStart, before[p].flags & PresentationTable::kFieldStart)
        << p;
    if (before[p].flags & PresentationTable::kFieldStart) {
      EXPECT_EQ(Em().Table().At(p).value, before[p].value) << p;
    }
  }
}

TEST_F(Keyboard, AReplyLongerThanTheReplyBufferIsCutAtItsEnd) {
  // One kilobyte of record buffers: 2048 reply bytes, less than a 27 x 132
  // screen image.
  Apply([](Term5250Settings& s) { s.MaxPacketSize = 1; });
  ASSERT_EQ(Em().Buffers().ReplyBytes(), 2048u);
  Record("04 20 00 04 11 00 08");
  ClearSent();
  Record("04 62");
  const std::vector<std::string> sent = SentRecords();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 2048u);
  EXPECT_EQ(sent[0].substr(6, 4), HexBytes("04 00 00 08"));
  ClearSent();
  Em().Notify(3);
  Record("04 11 00 08");
  ClearSent();
  Record("04 02");
  ASSERT_EQ(SentRecords().size(), 1u);
  EXPECT_LE(SentRecords()[0].size(), 2048u);
}

}  // namespace
}  // namespace ql::ibm5250::test
