// The graphics window: the vector parser, the item of vector lines the
// session is handed (read back from the records of messages 125 and 126),
// the mode's life cycle with and without a terminal window, the bound on
// the lines a host can send, and the close delay on the periodic
// notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "platform/ticks.h"
#include "strat102/strat102profile.h"
#include "stratus/stratussequences.h"
#include "stratusharness.h"

namespace ql::stratus::test {
namespace {

constexpr char kOn[] = "\x1b[?38h";
constexpr char kOff[] = "\x1b[?38l";
// GS and eight coordinate characters: y1 32, x1 0, y2 320, x2 0.
constexpr char kVector[] = "\x1d!@ @*@ @";

using Lines = std::vector<std::vector<int32_t>>;

// A session whose kernel has a terminal window, as a session of qln4gui.so.
class Windowed : public StratusHostScreen {
 public:
  Windowed() : StratusHostScreen(strat102::Descriptor()) { Kernel().windowHandle = reinterpret_cast<HWND>(1); }
  ~Windowed() { SetTickOffset(0); }

  // The item of the last add or update, as the session reads it.
  const TGrVectorLines* LastItem() {
    const auto& messages = Kernel().messages;
    for (size_t i = messages.size(); i-- > 0;) {
      const uint32_t id = messages[i].first;
      if (id == kKernelMsgAddGraphicsItem || id == kKernelMsgUpdateGraphicsItem)
        return reinterpret_cast<const TGrVectorLines*>(Kernel().messageRecords[i]);
    }
    return nullptr;
  }
  Lines ItemLines() {
    Lines lines;
    const TGrVectorLines* item = LastItem();
    if (!item || item->Kind() != TGraphicsItem::kKindVectorLines) return lines;
    for (int32_t i = 0; i < item->count; ++i)
      lines.push_back({item->lines[i].y1, item->lines[i].x1, item->lines[i].y2, item->lines[i].x2});
    return lines;
  }
  int32_t Count(uint32_t message) const {
    int32_t n = 0;
    for (const auto& m : KernelMessages()) n += m.first == message ? 1 : 0;
    return n;
  }
  void Periodic() { Terminal().PeriodicNotify(kEmNotifyPeriodic, 0, 0); }
};

TEST(StratusGraphicsWindow, AVectorBecomesALineOfTheItem) {
  Windowed f;
  f.Feed(kOn);
  ASSERT_NE(f.Terminal().Graphics(), nullptr);
  EXPECT_TRUE(f.Terminal().GraphicsText());
  EXPECT_EQ(f.Count(kKernelMsgAddGraphicsItem), 1);
  EXPECT_EQ(f.ItemLines(), Lines{}) << "a new window has no lines";
  f.Feed(kVector);
  EXPECT_EQ(f.ItemLines(), (Lines{{32, 0, 320, 0}})) << "y1, x1, y2, x2";
  // A GS among the eight is a coordinate (0x1D AND 0x1F = 29); values
  // above 767 stay as they are.
  f.Feed("\x1d\x1d\x1d??  !!");
  EXPECT_EQ(f.ItemLines(), (Lines{{32, 0, 320, 0}, {29 * 32 + 29, 1023, 0, 33}}));
  EXPECT_EQ(f.Line(0), "") << "host text goes to the parser, not the screen";
}

TEST(StratusGraphicsWindow, EachLineNeedsItsOwnGsAndOtherTextIsIgnored) {
  Windowed f;
  f.Feed(std::string(kOn) + "text\r\n" + kVector + "!@ @*@ @" + kVector);
  EXPECT_EQ(f.ItemLines(), (Lines{{32, 0, 320, 0}, {32, 0, 320, 0}}));
  EXPECT_EQ(f.Count(kKernelMsgUpdateGraphicsItem), 1) << "one update for the host data, not one a line";
}

// Parser mode 6: only ESC [ ? Pn l is a sequence; Pn 38 ends the mode.
TEST(StratusGraphicsWindow, OnlyEscBracketQuery38lEndsTheMode) {
  Windowed f;
  f.Feed(std::string(kOn) + "\x1b[?5l\x1b*" + kVector);
  EXPECT_TRUE(f.Terminal().GraphicsText());
  f.Feed(std::string(kOff) + "AB");
  EXPECT_FALSE(f.Terminal().GraphicsText());
  EXPECT_EQ(f.Line(0), "AB") << "text on the screen again";
  ASSERT_NE(f.Terminal().Graphics(), nullptr) << "the window stays for the delay";
  EXPECT_EQ(f.ItemLines(), (Lines{{32, 0, 320, 0}}));
  f.Feed(kVector);
  EXPECT_EQ(f.Terminal().Graphics()->Lines().size(), 1u);
}

// In the mode ESC [ ? 38 h is no sequence: the second comes after the
// first window's mode ended, while it waits to close.
TEST(StratusGraphicsWindow, ASecondOnStartsAFreshEmptyWindow) {
  Windowed f;
  f.Feed(std::string(kOn) + kVector + kOff + kOn);
  EXPECT_TRUE(f.Terminal().GraphicsText());
  EXPECT_FALSE(f.Terminal().Graphics()->Closing());
  EXPECT_EQ(f.Count(kKernelMsgAddGraphicsItem), 2);
  ASSERT_NE(f.Terminal().Graphics(), nullptr);
  EXPECT_TRUE(f.Terminal().Graphics()->Lines().empty());
  EXPECT_EQ(f.ItemLines(), Lines{});
}

// Message 12 unanswered, as a session of qln4core.so leaves it.
TEST(StratusGraphicsWindow, WithoutATerminalWindowTheTerminalStaysInTextMode) {
  StratusHostScreen f(strat102::Descriptor());
  f.Feed(std::string(kOn) + "AB" + kVector);
  EXPECT_EQ(f.Terminal().Graphics(), nullptr);
  EXPECT_FALSE(f.Terminal().GraphicsText());
  EXPECT_EQ(f.Line(0), "AB!@ @*@ @");
  for (const auto& message : f.KernelMessages()) EXPECT_NE(message.first, kKernelMsgAddGraphicsItem);
}

TEST(StratusGraphicsWindow, AHostStreamingVectorsIsHeldTo65536Lines) {
  Windowed f;
  std::string vectors;
  for (int i = 0; i < 70000; ++i) vectors += kVector;
  f.Feed(std::string(kOn) + vectors);
  EXPECT_EQ(f.Terminal().Graphics()->Lines().size(), GraphicsWindow::kMaxLines);
  EXPECT_EQ(f.ItemLines().size(), 65536u);
}

// The close waits for the delay, measured on the periodic notification
// across the tick counter's wrap; a delay of 0 closes at once.
TEST(StratusGraphicsWindow, TheWindowClosesWhenTheDelayHasPassed) {
  for (const int64_t start : {int64_t{0}, int64_t{0xFFFFFFFF} - GetTickCount() - 500}) {
    Windowed f;
    SetTickOffset(start);
    f.Feed(std::string(kOn) + kVector + kOff);
    ASSERT_NE(f.Terminal().Graphics(), nullptr);
    EXPECT_TRUE(f.Terminal().Graphics()->Closing());
    f.Periodic();
    ASSERT_NE(f.Terminal().Graphics(), nullptr) << "2000 ms have not passed";
    SetTickOffset(start + 2100);
    f.Periodic();
    EXPECT_EQ(f.Terminal().Graphics(), nullptr) << start;
  }
  Windowed f;
  ASSERT_EQ(f.SetNumber(u"GraphicsPersist", 0), TE_OK);
  f.Feed(std::string(kOn) + kVector + kOff);
  EXPECT_EQ(f.Terminal().Graphics(), nullptr);
}

// A reset takes the parser back to normal host data: the window goes, and
// text reaches the screen again.
TEST(StratusGraphicsWindow, AResetEndsTheModeAndClosesTheWindow) {
  Windowed f;
  f.Feed(std::string(kOn) + kVector);
  f.Terminal().Reset(0, 0, 0);
  EXPECT_EQ(f.Terminal().Graphics(), nullptr);
  EXPECT_FALSE(f.Terminal().GraphicsText());
  f.Feed("AB");
  EXPECT_EQ(f.Line(0), "AB");
}

TEST(StratusGraphicsWindow, GraphicsPersistIsHeldTo0To60000) {
  const struct {
    int32_t set;
    int32_t held;
  } kCases[] = {{-5, 0}, {0, 0}, {2000, 2000}, {60000, 60000}, {70000, 60000}};
  for (const auto& c : kCases) {
    Windowed f;
    ASSERT_EQ(f.SetNumber(u"GraphicsPersist", c.set), TE_OK);
    EXPECT_EQ(f.Terminal().GraphicsPersist, c.held) << c.set;
  }
}

}  // namespace
}  // namespace ql::stratus::test
