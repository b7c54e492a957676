// Printer output: a long host print in pieces a poll on one job, the
// destinations by pass-out device, a kernel printer that refuses or ends
// the job itself, a traced character, and the auxiliary port on a
// pseudo-terminal: a stalled aux printer, the line group "%" sets, the
// framed blocks of the auxiliary input device, its end, and a configured
// path to an ordinary file.
#include <termios.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "api/moduleexports.h"
#include "emulbase/apmservice.h"
#include "framework/kernelerrors.h"
#include "term3151harness.h"
#include "testing/ptypair.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;
using Clock = std::chrono::steady_clock;

// An upper bound for waits on the pseudo-terminal. A passing test leaves its loop as soon as the
// awaited state is there, so the length costs time only when something hangs.
constexpr auto kDeadline = std::chrono::seconds(60);

// An empty feed carries no host data but still runs the terminal's pending work, so a test can
// move a waiting print or send on by exactly one piece.
void Poll(Term3151Harness& t) { t.Feed(""); }

// The message field is 12 characters wide from offset 14 of the status line, so expected texts are
// padded with spaces: "PRINTING" is 8 characters plus 4 spaces, and a cleared field is 12 spaces.
std::string Message(Term3151Harness& t) { return t.StatusLine().substr(14, 12); }

// Host data as the kernel hands them over: only while host input is on,
// each poll in between.
void Deliver(Term3151Harness& t, const std::string& bytes) {
  // DisplayString returns how many bytes it took, and it may take fewer than offered, so the
  // position advances by that count and the rest is offered again once host input is on.
  size_t at = 0;
  const auto deadline = Clock::now() + kDeadline;
  while (at < bytes.size() && Clock::now() < deadline) {
    if (t.Kernel().eventFlags[kEventFlagHostInput] == 0) {
      Poll(t);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    at += static_cast<size_t>(t.Session().DisplayString(reinterpret_cast<const uint8_t*>(bytes.data()) + at,
                                                        static_cast<uint32_t>(bytes.size() - at), 0));
  }
  // Reached short of the full length only when the deadline ends the loop. A fatal assertion in a
  // helper leaves just the helper, so the calling test goes on to its own checks.
  ASSERT_EQ(at, bytes.size());
}

// The piece size is 132 characters, so a job of 300 goes out as 132, 132 and 36. The first piece
// leaves during the feed that holds the command, and each later one takes a poll.
TEST(Term3151Printer, A300CharacterHostPrintGoesOutAPieceAPollOnOneJob) {
  Term3151Harness t;
  // Three rows of 84 characters' worth: 4 rows of 63, the row ends and the
  // closing CR LF.
  for (int32_t row = 0; row < 4; ++row) t.Feed(At(row, 0) + std::string(63, static_cast<char>('a' + row)));
  // ESC ! W prints all 24 rows of the partition: 4 x 63 = 252 characters plus 24 x 2 = 48 for the
  // CR LF after each row, 300 in all.
  t.Feed("\x1b!W");
  EXPECT_EQ(t.Kernel().printed.size(), 132u);
  EXPECT_EQ(t.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(t.Kernel().printCloses, 0);
  EXPECT_EQ(Message(t), "PRINTING    ");
  // Host input stays off while pieces wait, so no further host data can get between the parts of
  // the job.
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 0);
  Poll(t);
  EXPECT_EQ(t.Kernel().printed.size(), 264u);
  EXPECT_EQ(Message(t), "PRINTING    ");
  Poll(t);
  EXPECT_EQ(t.Kernel().printed.size(), 300u);
  EXPECT_EQ(t.Kernel().printOpens.size(), 1u);
  // The close comes with the last piece, not a poll later. The message, the host input flag and
  // the progress state all return in that same step.
  EXPECT_EQ(t.Kernel().printCloses, 1);
  EXPECT_EQ(Message(t), std::string(12, ' '));
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1);
  EXPECT_FALSE(t.Terminal().PrintInProgress());
}

TEST(Term3151Printer, TheDestinationsOfPassThroughData) {
  struct Case {
    const char* name;
    int32_t device;
    std::string printed;
    size_t opens;
  };
  // The opens column also serves as the expected number of closes: 0 when the data are dropped, 1
  // when they are printed.
  const Case cases[] = {
      {"None drops the data whatever their length", T::kPassOutNone, "", 0},
      {"the QUILLON printer takes them on one job", T::kPassOutPrinter, std::string(300, 'p') + "\r\nend", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    // The default device is the aux printer, so a case that is to reach the kernel's printer, or
    // nothing, has to choose its device before any data arrive.
    ASSERT_EQ(t.SetInteger(u"PassOutDevice", c.device), TE_OK);
    // The literal is split before "after" because a hex escape takes every hex digit that follows
    // it, and "\x14af" would be read as one character. The line feed inside the data is printed as
    // CR LF.
    Deliver(t, "\x10\x12" + std::string(300, 'p') + "\nend\x10\x14" "after");
    EXPECT_EQ(Utf16ToUtf8(t.Kernel().printed), c.printed);
    EXPECT_EQ(t.Kernel().printOpens.size(), c.opens);
    EXPECT_EQ(t.Kernel().printCloses, static_cast<int32_t>(c.opens)) << "closed when the pass-through ends";
    EXPECT_EQ(t.Line(0), "after");
    EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1);
  }
}

// A refused open must leave no trace: no job, no buffered output, no message and host input on.
// Otherwise the terminal would wait for a printer that never takes the data.
TEST(Term3151Printer, ARefusingPrinterPrintsNothingAndTheBufferGoes) {
  Term3151Harness t;
  t.Kernel().printerRefuses = true;
  t.Feed("text\x1bU");
  EXPECT_EQ(t.Printed(), "");
  EXPECT_FALSE(t.Terminal().PrinterJobOpen());
  EXPECT_EQ(t.Terminal().OutputCount(), 0);
  EXPECT_FALSE(t.Terminal().PrintInProgress());
  EXPECT_EQ(Message(t), std::string(12, ' '));
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1);
  // The next print finds the printer back.
  t.Kernel().printerRefuses = false;
  // The row is still on the screen and is printed from there. The text appears once, which shows
  // that the buffer of the refused print was dropped and not put in front of this one.
  t.Feed("\x1bU");
  EXPECT_EQ(t.Printed(), "text\r\n");
}

// The kernel's notification clears the open job on the terminal's side while the pass-through
// itself goes on. The DLE DC4 that follows then finds no job to close, hence 0 closes.
TEST(Term3151Printer, AJobTheKernelEndedIsNotClosedAgain) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", T::kPassOutPrinter), TE_OK);
  t.Feed("\x10\x12" "abc");
  ASSERT_TRUE(t.Terminal().PrinterJobOpen());
  t.Session().Notify(kEmNotifyPrintJobClosed, 0, 0);
  EXPECT_FALSE(t.Terminal().PrinterJobOpen());
  t.Feed("\x10\x14");
  EXPECT_EQ(t.Kernel().printCloses, 0);
  t.Feed("\x10\x12" "d\x10\x14");
  EXPECT_EQ(t.Kernel().printOpens.size(), 2u) << "a new pass-through opens a new job";
  // The harness collects the output of both jobs in one text, so "abc" from the job the kernel
  // ended stands before the "d" of the second.
  EXPECT_EQ(t.Printed(), "abcd");
}

// ESC SP : starts the trace and is not printed itself, while the ESC SP ; that ends it is printed
// before the job closes. Opening a job per character would show here as more than one open.
TEST(Term3151Printer, TracedCharactersShareOneJobUntilTheTraceEnds) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", T::kPassOutPrinter), TE_OK);
  t.Feed("\x1b :ab\x1b ;");
  EXPECT_EQ(t.Printed(), "ab\x1b ;");
  EXPECT_EQ(t.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(t.Kernel().printCloses, 1);
}

// Only the outermost DLE DC2 and DLE DC4 are commands. The inner pair counts the depth up and down
// and goes to the printer as data, so the first DLE DC4 does not end the pass-through and "after"
// reaches the screen only behind the second.
TEST(Term3151Printer, NestedPassThroughPrintsTheInnerPair) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", T::kPassOutPrinter), TE_OK);
  t.Feed("\x10\x12\x10\x12X\x10\x14\x10\x14" "after");
  EXPECT_EQ(t.Printed(), "\x10\x12X\x10\x14");
  EXPECT_EQ(t.Terminal().PassThroughDepth(), 0);
  EXPECT_EQ(t.Line(0), "after");
  EXPECT_EQ(t.Kernel().printCloses, 1);
}

// The job is opened before the pass-through begins, and a refusal leaves the depth at 0. If the
// depth went up regardless, the text behind it would be swallowed until a DLE DC4 arrived.
TEST(Term3151Printer, ARefusedJobStartsNoPassThrough) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", T::kPassOutPrinter), TE_OK);
  t.Kernel().printerRefuses = true;
  t.Feed("\x10\x12" "shown");
  EXPECT_EQ(t.Terminal().PassThroughDepth(), 0);
  EXPECT_EQ(t.Line(0), "shown") << "the host's text stays on the screen";
  // In transparent mode alike.
  t.Feed("\x10\x02\x10\x12");
  // DLE STX switched the mode before the refused DLE DC2. The refusal must not undo that, so the
  // terminal is still transparent.
  ASSERT_TRUE(t.Terminal().Transparent());
  EXPECT_EQ(t.Terminal().PassThroughDepth(), 0);
}

// Pass-through interrupts transparent mode and has to return to it, not to the normal set. The "d"
// in the first cell also shows that none of the three printed characters took a place on the
// screen.
TEST(Term3151Printer, TransparentModesDleDc2StartsPassThrough) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", T::kPassOutPrinter), TE_OK);
  t.Feed("\x10\x02\x10\x12" "abc\x10\x14" "d");
  EXPECT_EQ(t.Printed(), "abc");
  EXPECT_TRUE(t.Terminal().Transparent());
  EXPECT_EQ(t.Terminal().WantedSet(), kTransparentSet) << "back to the transparent set";
  EXPECT_EQ(t.Char(0, 0), u'd');
  EXPECT_EQ(t.Char(0, 1), kEmptyTransparentCell);
}

TEST(Term3151Printer, LocalIgnoresHostTextAndAnswersEsc6) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", T::kPassOutPrinter), TE_OK);
  // LOCAL is entered by setting the wanted set directly, with no host sequence. In this set host
  // text is dropped, yet ESC 6 is answered and pass-through still works.
  t.Terminal().SetWantedSet(kLocalModeSet);
  t.Feed("text\x1b" "6");
  EXPECT_EQ(t.Line(0), "");
  EXPECT_EQ(t.Sent(), "\x1b" "6 @\r");
  // Pass-through in LOCAL: the outer pair starts and ends it, an inner one
  // is printed.
  t.Feed("\x10\x12" "ab\x10\x12" "c\x10\x14\x10\x14");
  // The outer pair is missing from the output and the inner one is there, the same counting as
  // outside LOCAL.
  EXPECT_EQ(t.Printed(), "ab\x10\x12" "c\x10\x14");
  EXPECT_EQ(t.Terminal().PassThroughDepth(), 0);
}

TEST(Term3151Printer, ATracePrintsThePrintersOwnCodesAsSpaces) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", T::kPassOutPrinter), TE_OK);
  t.Feed("\x1b :a\x11\x1e\xb3\xc4z");
  // Four codes stand between "a" and "z" and four spaces come out, so each code is replaced by one
  // space and the column positions hold.
  EXPECT_EQ(Utf16ToUtf8(t.Kernel().printed), "a    z");
}

// ---- the auxiliary port -----------------------------------------------------------------------

class Term3151AuxPort : public ::testing::Test {
 protected:
  // The default pass-out device is the aux printer, so naming the port is all the setup these
  // tests need. A fatal failure here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(pty_.Opened());
    ASSERT_EQ(t_.SetText(u"AuxPort", Utf8ToUtf16(pty_.SlavePath())), TE_OK);
  }
  // Polls until the condition holds or the deadline passes.
  template <typename Condition>
  bool PollUntil(Condition condition, bool notify = false) {
    // The condition is tested before each poll and may have effects of its own, such as draining
    // the far end. With notify set, each round also sends the periodic notification on which the
    // auxiliary input device is read.
    const auto deadline = Clock::now() + kDeadline;
    while (!condition()) {
      if (Clock::now() > deadline) return false;
      if (notify) t_.Session().Notify(kEmNotifyPeriodic, 0, 0);
      Poll(t_);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Declared before the harness and so destroyed after it: the session is gone before the
  // pseudo-terminal it has open.
  ql::testing::PtyPair pty_;
  Term3151Harness t_;
};

// The line is held before any data are sent, so the printer stalls from the start. The test then
// follows the message from AUX BUSY to PRINTING to blank, and compares every byte received.
TEST_F(Term3151AuxPort, AStalledAuxPrinterShowsAuxBusyAndLosesNothing) {
  ASSERT_TRUE(pty_.HoldLine());
  const std::string data(300, 'p');
  Deliver(t_, "\x10\x12" + data + "\x10\x14");
  ASSERT_TRUE(PollUntil([&] { return Message(t_) == "AUX BUSY    "; }));
  EXPECT_EQ(t_.Kernel().eventFlags[kEventFlagHostInput], 0) << "host input held while a piece waits";
  // The far end takes data again.
  ASSERT_TRUE(pty_.ReleaseLine());
  // Reading happens inside the wait conditions, so the far end keeps making room while the
  // terminal is polled. The bytes from both waits collect in this one string.
  std::string received;
  ASSERT_TRUE(PollUntil([&] {
    pty_.ReceiveNow(received);
    return Message(t_) == "PRINTING    ";
  })) << "the message is \"" << Message(t_) << "\" after " << received.size() << " bytes";
  // Both parts are needed: the terminal may have finished writing while bytes still sit in the
  // pseudo-terminal, and the length alone says nothing of the terminal's state.
  ASSERT_TRUE(PollUntil([&] {
    pty_.ReceiveNow(received);
    return !t_.Terminal().TransferRunning() && received.size() >= data.size();
  }));
  EXPECT_EQ(received, data);
  EXPECT_EQ(Message(t_), std::string(12, ' '));
  EXPECT_EQ(t_.Kernel().eventFlags[kEventFlagHostInput], 1);
  EXPECT_TRUE(t_.Kernel().printOpens.empty()) << "nothing went to the kernel's printer";
}

TEST_F(Term3151AuxPort, PassThroughToTheAuxPrinterTellsTheKernel) {
  Deliver(t_, "\x10\x12" "ABC\x10\x14");
  std::string received;
  ASSERT_TRUE(pty_.ReceiveUntil(received, "ABC"));
  EXPECT_EQ(received, "ABC");
  EXPECT_EQ(t_.Line(0), "");
  std::vector<std::u16string> texts;
  // The entries of messages and messageRecords belong together by index, and a status field record
  // is read as zero-terminated UTF-16 text. The empty second text clears the first when the
  // pass-through ends.
  for (size_t i = 0; i < t_.Kernel().messages.size(); ++i)
    if (t_.Kernel().messages[i].first == kKernelMsgStatusFieldText)
      texts.emplace_back(reinterpret_cast<const char16_t*>(t_.Kernel().messageRecords[i]));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Printing to aux", u""}));
}

TEST_F(Term3151AuxPort, ATracedCharacterPrintsWithoutAMessage) {
  ASSERT_TRUE(pty_.HoldLine());
  Deliver(t_, "\x1b :ab");
  ASSERT_TRUE(t_.Terminal().TransferRunning()) << "the second character waits for the first";
  // Twenty polls on a held line would be enough to bring up a message if a trace showed one. A
  // print of a traced character stays silent even while it waits.
  for (int32_t i = 0; i < 20; ++i) Poll(t_);
  EXPECT_EQ(Message(t_), std::string(12, ' '));
  // Cancelling drops the waiting character and gives host input back, so the terminal is usable
  // although the line is still held.
  t_.Terminal().CancelPrinting();
  EXPECT_FALSE(t_.Terminal().TransferRunning());
  EXPECT_EQ(t_.Terminal().OutputCount(), 0);
  EXPECT_EQ(t_.Kernel().eventFlags[kEventFlagHostInput], 1);
}

TEST_F(Term3151AuxPort, GroupPercentSetsTheLine) {
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t speed;
    uint8_t dataBits;
    bool twoStops;
    uint8_t parity;
  };
  // In the rows below, bit 0x10 of the first byte goes with two stop bits and its low four bits
  // pick the speed. In the second byte bit 0x08 means 8 data bits and the low three bits pick the
  // parity. So 0x3a 0x24 is code 10 for 2400, two stops, 7 bits and 4 for even.
  const Case cases[] = {
      {"4800 8N1", "\x2c\x28\x20", 4800, 8, false, ql::serial::kParityNone},
      {"2400 7E2", "\x3a\x24\x20", 2400, 7, true, ql::serial::kParityEven},
      {"19200 8O1", "\x2f\x2b\x20", 19200, 8, false, ql::serial::kParityOdd},
      {"1200 7S1", "\x28\x21\x20", 1200, 7, false, ql::serial::kParitySpace},
      {"code 3 (134) at the nearest rate, mark parity", "\x23\x2a\x20", 150, 8, false, ql::serial::kParityMark},
  };
  ASSERT_EQ(t_.SetInteger(u"AuxInputDevice", 1), TE_OK);
  // All cases run on one harness, so each one after the first has to replace the settings of the
  // case before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Byte 4 bit 2 reads the input device, which opens the port.
    t_.Feed("\x1b%9" + c.bytes + "\x44");
    ASSERT_TRUE(t_.Terminal().AuxInputActive());
    ASSERT_TRUE(t_.Session().AuxiliaryPrinter().PortOpen());
    // What the driver holds; a pseudo-terminal keeps 8 bits and no parity
    // whatever it is asked, so those are read from the line settings the
    // port was given.
    const ql::testing::PtyPair::LineSettings line = pty_.SlaveSettings();
    // The speed is checked twice, on the driver and on the settings the port was given, since only
    // the first shows that the value reached the line.
    EXPECT_EQ(line.outputSpeed, c.speed);
    EXPECT_EQ((line.cflag & CSTOPB) != 0, c.twoStops);
    EXPECT_EQ(line.iflag & IXON, 0u) << "no flow control while the Dynjab DVR is read";
    const ql::serial::DCB& given = t_.Session().AuxiliaryPrinter().Line();
    EXPECT_EQ(given.BaudRate, c.speed);
    EXPECT_EQ(given.ByteSize, c.dataBits);
    EXPECT_EQ(given.Parity, c.parity);
    EXPECT_EQ(given.fDsrSensitivity, 0u);
  }
}

TEST_F(Term3151AuxPort, ADynjabBlockReachesTheHostFramedEvery32Characters) {
  ASSERT_EQ(t_.SetInteger(u"AuxInputDevice", 1), TE_OK);
  t_.Feed("\x1b%9\x2e\x28\x20\x44");
  ASSERT_TRUE(t_.Terminal().AuxInputActive());
  EXPECT_EQ(t_.Kernel().eventFlags[kEventFlagPeriodicNotify], 1);
  // One STX, 70 characters and the closing ETB make 72 bytes, which are framed as 32, 32 and 8.
  const std::string data = "\x02" + std::string(70, 'd') + "\x17";
  // Half a block first: nothing goes until the ETB.
  ASSERT_TRUE(pty_.Send(data.substr(0, 40)));
  // The 40 bytes sent so far would fill one frame of 32. That nothing leaves in 20 periodic reads
  // shows that framing starts from a complete block, not from a full frame.
  for (int32_t i = 0; i < 20; ++i) {
    t_.Session().Notify(kEmNotifyPeriodic, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(t_.Sent(), "");
  ASSERT_TRUE(pty_.Send(data.substr(40)));
  const std::string framed = "\x10\x12" + data.substr(0, 32) + "\x10\x14\x10\x12" + data.substr(32, 32) +
                             "\x10\x14\x10\x12" + data.substr(64) + "\x10\x14";
  // The wait ends at 72 + 3 x 4 = 84 bytes or more, so surplus output fails the comparison below
  // at once and does not run into the deadline.
  ASSERT_TRUE(PollUntil([&] { return t_.Sent().size() >= framed.size(); }, true));
  EXPECT_EQ(t_.Sent(), framed);
  EXPECT_FALSE(t_.Terminal().AuxInputActive()) << "reading stops with the block";
  EXPECT_EQ(t_.Kernel().eventFlags[kEventFlagPeriodicNotify], 0);
}

// Closing the master is the end of the device. With no block begun, the host gets a lone SUB
// without the DLE DC2 and DLE DC4 frame, and reading stops.
TEST_F(Term3151AuxPort, TheDevicesEndSendsSub) {
  ASSERT_EQ(t_.SetInteger(u"AuxInputDevice", 1), TE_OK);
  t_.Feed("\x1b%9\x2e\x28\x20\x44");
  ASSERT_TRUE(t_.Terminal().AuxInputActive());
  pty_.CloseMaster();
  ASSERT_TRUE(PollUntil([&] { return !t_.Sent().empty(); }, true));
  EXPECT_EQ(t_.Sent(), "\x1a");
  EXPECT_FALSE(t_.Terminal().AuxInputActive());
  EXPECT_EQ(t_.Kernel().eventFlags[kEventFlagHostInput], 1);
}

// The path is accepted as a setting, and only the attempt to print finds that it is no port. The
// data then wait under AUX NOT RDY, and the file must be neither truncated nor written.
TEST(Term3151AuxPortPath, AnOrdinaryFileIsNoPortAndStaysUnchanged) {
  ql::testing::TempHome home;
  const std::string path = home.WriteFile("plain.txt", "untouched");
  Term3151Harness t;
  ASSERT_EQ(t.SetText(u"AuxPort", Utf8ToUtf16(path)), TE_OK);
  Deliver(t, "\x10\x12" "data\x10\x14");
  EXPECT_EQ(Message(t), "AUX NOT RDY ");
  EXPECT_FALSE(t.Session().AuxiliaryPrinter().PortOpen());
  // The data would otherwise stay waiting for a port that cannot open. Host input is checked after
  // this call because the cancel is what clears them.
  t.Terminal().CancelPrinting();
  EXPECT_EQ(ql::testing::TempHome::ReadFile(path), "untouched");
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1);
}

}  // namespace
}  // namespace ql::term3151::test
