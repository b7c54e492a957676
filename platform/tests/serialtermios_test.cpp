// The line settings as termios flags, on a termios2 record of the test's
// own: what a pseudo-terminal cannot keep (the byte size and the parity
// switch) and what Linux lacks, traced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "termiossettings.h"

namespace ql::serial::test {

namespace {

// Turns DCB settings into termios flags on a record in memory, with no device opened. Each table
// row fills a DCB through this helper, passes it to ApplyLineSettings and compares masked groups
// of flags, so a failure points at one setting. RunnableLineSettings is asked separately whether a
// combination can run at all. Whatever can't be mapped exactly comes back as text in the notes,
// which the tests check too.
DCB Settings(uint32_t rate, uint8_t size, uint8_t parity, uint8_t stopBits) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = rate;
  dcb.ByteSize = size;
  dcb.Parity = parity;
  dcb.StopBits = stopBits;
  dcb.XonChar = 17;
  dcb.XoffChar = 19;
  return dcb;
}

TEST(TermiosSettings, SizeParityStopBitsAndSpeed) {
  // The flags cover size, parity and stop bits only; the speed is compared under its own mask, as
  // both live in c_cflag.
  struct Row {
    const char* name;
    DCB settings;
    tcflag_t flags;
    tcflag_t speed;
  };
  const Row rows[] = {
      {"9600 8N1", Settings(9600, 8, kParityNone, kOneStopBit), CS8, B9600},
      {"300 7E1", Settings(300, 7, kParityEven, kOneStopBit), CS7 | PARENB, B300},
      {"115200 6O2", Settings(115200, 6, kParityOdd, kTwoStopBits), CS6 | PARENB | PARODD | CSTOPB, B115200},
      {"128000 5M1", Settings(128000, 5, kParityMark, kOneStopBit), CS5 | PARENB | PARODD | CMSPAR, BOTHER},
      {"256000 8S1.5", Settings(256000, 8, kParitySpace, kOne5StopBits), CS8 | PARENB | CMSPAR | CSTOPB, BOTHER},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    termios2 line{};
    // What a terminal starts with: cooked, echoing, another size and speed.
    line.c_iflag = ICRNL | IXON | INPCK;
    line.c_oflag = OPOST | ONLCR;
    line.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    // These bits must be replaced, not added to: in the 8N1 row a PARENB left over from here would
    // fail the comparison.
    line.c_cflag = CS7 | PARENB | B38400 | CLOCAL | HUPCL;
    line.c_cc[VMIN] = 1;
    std::vector<std::string> notes;
    ASSERT_TRUE(RunnableLineSettings(row.settings));
    ApplyLineSettings(row.settings, false, line, notes);
    EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), row.flags);
    EXPECT_EQ(line.c_cflag & CBAUD, row.speed);
    // The rate itself is kept here even where no B constant exists: the 128000 row expects BOTHER
    // in the flags and 128000 in this field.
    EXPECT_EQ(line.c_ospeed, row.settings.BaudRate);
    // CLOCAL was set at the start and has to go, since the carrier is not ignored here; CREAD has
    // to be added and HUPCL has to survive.
    EXPECT_EQ(line.c_cflag & (CREAD | HUPCL | CLOCAL), tcflag_t{CREAD | HUPCL});
    EXPECT_EQ(line.c_iflag, 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    // With both VMIN and VTIME at 0 a read returns at once with whatever has arrived, so waiting
    // is left to the caller.
    EXPECT_EQ(line.c_cc[VMIN], 0);
    EXPECT_EQ(line.c_cc[VTIME], 0);
    // One and a half stop bits become CSTOPB, the flag for two, and that substitution is the one
    // thing noted in this table.
    EXPECT_EQ(notes.size(), row.settings.StopBits == kOne5StopBits ? 1u : 0u);
  }
}

// Each call spoils a single field of 9600 8N1, which the table above shows to be runnable, so the
// refusal can only come from that field.
TEST(TermiosSettings, LinesTermiosCannotRunAreRefused) {
  EXPECT_FALSE(RunnableLineSettings(Settings(9600, 4, kParityNone, kOneStopBit)));
  EXPECT_FALSE(RunnableLineSettings(Settings(9600, 9, kParityNone, kOneStopBit)));
  EXPECT_FALSE(RunnableLineSettings(Settings(9600, 8, 5, kOneStopBit)));
  EXPECT_FALSE(RunnableLineSettings(Settings(9600, 8, kParityNone, 3)));
}

// Linux couples both directions of hardware flow control: CRTSCTS only with
// CTS output flow; the handshakes it lacks are traced.
TEST(TermiosSettings, FlowControlAndWhatLinuxLacks) {
  struct Row {
    const char* name;
    // Seen from the host: fromHost fills fInX and shows up as IXOFF, toHost fills fOutX and shows
    // up as IXON.
    bool fromHost, toHost, cts, dsr;
    uint32_t dtr, rts;
    bool ignoreCarrier;
    tcflag_t iflags, cflags;
    std::vector<std::string> notes;
  };
  const Row rows[] = {
      {"defaults", true, false, false, false, kControlOn, kControlHandshake, false, IXOFF, 0,
       {"RTS handshake without CTS flow: Linux lacks it, RTS is raised instead\n"}},
      {"CTS with RTS handshake", false, true, true, false, kControlOn, kControlHandshake, false, IXON, CRTSCTS, {}},
      {"DSR and DTR handshake", true, true, false, true, kControlHandshake, kControlOff, true, IXON | IXOFF, CLOCAL,
       {"DSR output flow control: Linux lacks it, output runs without it\n",
        "DTR handshake: Linux lacks it, DTR is raised instead\n"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DCB dcb = Settings(9600, 8, kParityNone, kOneStopBit);
    dcb.fInX = row.fromHost;
    dcb.fOutX = row.toHost;
    dcb.fOutxCtsFlow = row.cts;
    dcb.fOutxDsrFlow = row.dsr;
    dcb.fDtrControl = row.dtr;
    dcb.fRtsControl = row.rts;
    // Differ from the 17 and 19 the helper sets, so the checks on VSTART and VSTOP show that the
    // characters come from the DCB.
    dcb.XonChar = 0x05;
    dcb.XoffChar = 0x06;
    termios2 line{};
    std::vector<std::string> notes;
    ApplyLineSettings(dcb, row.ignoreCarrier, line, notes);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), row.iflags);
    EXPECT_EQ(line.c_cflag & (CRTSCTS | CLOCAL), row.cflags);
    EXPECT_EQ(line.c_cc[VSTART], 0x05);
    EXPECT_EQ(line.c_cc[VSTOP], 0x06);
    // Compares the whole list, so wording, order and the closing newline count, and a row with no
    // notes must produce none.
    EXPECT_EQ(notes, row.notes);
  }
}

}  // namespace

}  // namespace ql::serial::test
