// The status row below the screen as the display kernel holds it: the
// session mode, the input-inhibit texts in both styles, the wait animation,
// the response area, the cursor position, the field type, the double-byte
// indicators, Shift and Caps Lock, the momentary and the memory indications,
// the attention message and the row's colours.
#include <gtest/gtest.h>

#include <string>

#include "platform/ticks.h"
#include "term3270/term3270module.h"
#include "term3270session.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

constexpr int32_t kStatusRow = 24;
constexpr int32_t kKeyEnter = 2;
constexpr int32_t kKeyPa2 = 35;

class StatusRow : public Term3270Test {
 protected:
  void TearDown() override { SetTickOffset(0); }
  // The periodic notification: the wait animation and the redraw.
  void Tick() { Em().PeriodicNotify(4, 0, 0); }
  std::u16string Status(int32_t column, int32_t count) {
    Tick();
    return Cells(kStatusRow, column, count);
  }
  // A write that restores the keyboard, then Enter, and the host's answer
  // after `ms` milliseconds of the tick count: true when the measured time is
  // exactly that (the time the calls themselves take may add to it).
  static bool ReplyAfter(testing::EmulationHarness& session, int32_t ms) {
    auto& em = static_cast<Em3270&>(session.Emulation());
    const auto record = [&](const std::string& hex) {
      const std::string bytes = HexBytes(hex);
      session.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<uint32_t>(bytes.size()), 2);
    };
    record("F1 02");
    const int32_t replies = static_cast<int32_t>(em.ResponseTime().replies);
    session.PressKey(kKeyEnter);
    SetTickOffset(TickOffset() + ms);
    record("F1 02");
    return static_cast<int32_t>(em.ResponseTime().replies) == replies + 1 && em.ResponseTime().last == ms;
  }
};

TEST_F(StatusRow, ANewSessionShowsItsWaitInBothStyles) {
  EXPECT_EQ(Em().StatusCode(), 22);
  EXPECT_EQ(Status(0, 3), u"\u0054\uE350\uE353");
  EXPECT_EQ(Status(12, 17), u"\uE34D \uE2FA              ");
  for (const int32_t separator : {10, 30, 37, 43, 69}) {
    EXPECT_EQ(harness.Char(kStatusRow, separator), u'\u2502') << separator;
  }
  const CellAttr attribute = harness.Attr(kStatusRow, 12);
  EXPECT_EQ(attribute.flags, 0x20u);
  EXPECT_EQ(attribute.colour1, 3) << "cyan background";
  EXPECT_EQ(attribute.colour2, 0) << "black text";
  Apply([](Term3270Settings& s) { s.OriginalFormatStatus = true; });
  EXPECT_EQ(Status(0, 7), u" NVT   ");
  EXPECT_EQ(Status(12, 17), u"x Clock          ");
  Enter3270();
  EXPECT_EQ(Status(0, 7), u" 3279-2");
  Apply([](Term3270Settings& s) { s.OriginalFormatStatus = false; });
  EXPECT_EQ(Status(0, 3), u"\u0054\uE350\uE329");
}

TEST_F(StatusRow, TheWaitSymbolStepsAtMostEveryQuarterSecond) {
  const std::u16string cycle = u"\u2665\uE28A\uE204\u2665";
  SetTickOffset(1000);
  Tick();
  EXPECT_EQ(harness.Char(kStatusRow, 8), cycle[0]);
  const DWORD stepped = GetTickCount();
  Tick();
  // Unless the machine stalled for a quarter of a second in between.
  if (GetTickCount() - stepped < 250) {
    EXPECT_EQ(harness.Char(kStatusRow, 8), cycle[0]);
  }
  for (size_t step = 1; step < cycle.size(); ++step) {
    SetTickOffset(TickOffset() + 250);
    Tick();
    EXPECT_EQ(harness.Char(kStatusRow, 8), cycle[step]) << step;
    EXPECT_EQ(harness.Attr(kStatusRow, 8).colour2, 4) << "red";
  }
  // No wait, no animation.
  Enter3270();
  Record("F5 C2");
  EXPECT_EQ(Em().StatusCode(), 0);
  SetTickOffset(TickOffset() + 1000);
  EXPECT_EQ(Status(8, 1), u" ");
}

TEST_F(StatusRow, TheResponseAreaShowsTheLastOrTheAverageResponse) {
  Enter3270();
  EXPECT_EQ(Status(44, 24), std::u16string(24, u' '));
  Apply([](Term3270Settings& s) { s.StatusType = 2; });
  EXPECT_EQ(Status(44, 25), u"Last Response:      0.000");
  bool exact = false;
  for (int attempt = 0; attempt < 50 && !exact; ++attempt) exact = ReplyAfter(harness, 1234);
  ASSERT_TRUE(exact);
  EXPECT_EQ(Status(44, 25), u"Last Response:      1.234");

  exact = false;
  for (int attempt = 0; attempt < 50 && !exact; ++attempt) {
    testing::EmulationHarness session{Term3270Descriptor()};
    auto& em = static_cast<Em3270&>(session.Emulation());
    em.Settings3270().StatusType = 1;
    em.ApplyProperties();
    const std::string enter = HexBytes("40 04");
    session.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(enter.data()), 2, 3);
    exact = ReplyAfter(session, 100) && ReplyAfter(session, 201);
    if (!exact) continue;
    em.PeriodicNotify(4, 0, 0);
    std::u16string area;
    for (int32_t column = 44; column < 69; ++column) area += session.Char(kStatusRow, column);
    EXPECT_EQ(area, u"Average Response:   0.150");
  }
  EXPECT_TRUE(exact);
}

TEST_F(StatusRow, TheCursorPositionFillsTheLastTenCells) {
  Enter3270();
  EXPECT_EQ(Status(70, 10), u"0  : 1,1  ");
  Record("F5 C3 11 C1 D5 13");
  EXPECT_EQ(Status(70, 10), u"0  : 2,6  ");
  Apply([](Term3270Settings& s) { s.Personality = 3; });
  Record("7E C3 11 C1 D5 13");
  EXPECT_EQ(harness.Columns(), 132);
  Tick();
  EXPECT_EQ(Cells(27, 121, 1), u"\u2502");
  EXPECT_EQ(Cells(27, 122, 10), u"0  : 1,86 ");
}

TEST_F(StatusRow, TheFieldTypeFollowsTheCursor) {
  struct Case {
    const char* record;
    bool useNumeric;
    const char16_t* type;
  };
  // A field attribute at 84; the cursor at 85, or on the attribute.
  const Case cases[] = {
      {"F5 C3 11 C1 D4 1D 40 13", false, u"an "},       {"F5 C3 11 C1 D4 1D 60 13", false, u"pro"},
      {"F5 C3 11 C1 D4 1D 50 13", false, u"an "},       {"F5 C3 11 C1 D4 1D 50 13", true, u"num"},
      {"F5 C3 11 C1 D4 1D 40 11 C1 D4 13", false, u"pro"}, {"F5 C3 11 C1 D5 13", false, u"an "},
  };
  Enter3270();
  for (const Case& c : cases) {
    Apply([&](Term3270Settings& s) { s.UseNumeric = c.useNumeric; });
    Record(c.record);
    EXPECT_EQ(Status(39, 3), c.type) << c.record << " " << c.useNumeric;
  }
}

TEST_F(StatusRow, DoubleByteIndicatorsAreDoubleWidthPieces) {
  Apply([](Term3270Settings& s) {
    s.DBCSEnabled = true;
    s.DBCSPrimaryCodePage = 939;
  });
  Em().SetInputMode(2);
  EXPECT_EQ(Status(37, 4), u"\u5168\u5168\u89D2\u89D2");
  EXPECT_EQ(Status(32, 4), u"\u82F1\u82F1\u6570\u6570");
  for (int32_t column = 32; column <= 40; ++column) {
    if (column == 36) continue;
    const uint32_t flags = harness.Attr(kStatusRow, column).flags;
    EXPECT_EQ(flags & 0x10000u, 0x10000u) << column;
    EXPECT_EQ(flags & 0x80000000u, (column - 32) % 5 % 2 ? 0x80000000u : 0u) << column;
  }
  EXPECT_EQ(harness.Attr(kStatusRow, 36).flags, 0x20u);
  Em().SetInputMode(0);
  EXPECT_EQ(Status(37, 4), u"\u534A\u534A\u89D2\u89D2");
  // Another code page names the modes.
  Apply([](Term3270Settings& s) { s.DBCSPrimaryCodePage = 37; });
  EXPECT_EQ(Status(33, 4), u"SBCS");
  Em().SetInputMode(2);
  EXPECT_EQ(Status(33, 4), u"DBCS");
  EXPECT_EQ(Status(41, 3), u"an ");
}

TEST_F(StatusRow, ShiftAndCapsLockShowWhileOn) {
  Enter3270();
  Tick();
  // The Shift symbol is a control code, drawn as the character map shows it.
  harness.PressPcKey(0x10, kNoCharacter, 0x01);
  EXPECT_TRUE(Em().StatusRedraw());
  EXPECT_EQ(Em().StatusBuffer()[33], u'\u0018');
  harness.ReleasePcKey(0x10, 0);
  EXPECT_EQ(Em().StatusBuffer()[33], u' ');
  EXPECT_EQ(Status(33, 2), u"  ");
  harness.PressPcKey(0x14, kNoCharacter, 0x08);
  EXPECT_EQ(Status(33, 2), u" A");
  harness.ReleasePcKey(0x14, 0x08);
  EXPECT_EQ(Status(33, 2), u" A") << "Caps Lock stays on after its key";
  harness.PressPcKey(0x14, kNoCharacter, 0);
  EXPECT_EQ(Status(33, 2), u"  ");
}

TEST_F(StatusRow, MomentaryAndMemoryIndications) {
  Enter3270();
  Record("F5 C2");
  Em().ShowUnsupportedStatus();
  EXPECT_EQ(Cells(kStatusRow, 12, 17), u"! NOT IMPLEMENTED");
  EXPECT_EQ(Em().StatusCode(), 0);
  EXPECT_EQ(Status(12, 17), std::u16string(17, u' '));
  Em().SetStatusCode(-2);
  EXPECT_EQ(Status(45, 9), u"NO MEMORY");
  EXPECT_EQ(harness.Attr(kStatusRow, 45).colour2, 4);
}

TEST_F(StatusRow, TheAttentionMessageCoversTheResponseArea) {
  Enter3270();
  Apply([](Term3270Settings& s) { s.StatusType = 2; });
  Record("F5 C3 11 C1 D4 1D 40 13");
  harness.PressKey(kKeyPa2);
  EXPECT_EQ(Status(44, 16), u" attn 2 pressed ");
  EXPECT_EQ(harness.Attr(kStatusRow, 44).colour2, 4);
  EXPECT_EQ(harness.Attr(kStatusRow, 68).colour2, 4);
}

}  // namespace
}  // namespace ql::ibm3270::test
