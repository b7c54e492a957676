// Serial print jobs on a pseudo-terminal standing for the port, named by
// its absolute path: the job's bytes at the far end with the line-end
// settings, a missing device, and a service deleted while its far end has
// stopped reading.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "framework/kernelerrors.h"
#include "printing/apmservice.h"
#include "printmngrtesting.h"
#include "testing/ptypair.h"
#include "text/utf16.h"

namespace ql::printing::test {

namespace {

using Clock = std::chrono::steady_clock;

TEST_F(PrintMngrTest, ASerialJobsBytesArriveAtTheFarEndWithTheLineEndSettings) {
  struct Row {
    int32_t cr;
    int32_t lf;
    std::string expected;
  };
  const Row rows[] = {
      {0, 3, "START\r\nreport\r\r\n\r\nline two\r\nEND"},
      {1, 0, "START\r\nreport\n\nline two\nEND"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("ProcessCR " + std::to_string(row.cr) + " ProcessLF " + std::to_string(row.lf));
    ql::testing::PtyPair pty;
    ASSERT_TRUE(pty.Opened());
    Renew();
    Manager().PrintToSerial = true;
    Manager().sSerialPort = ql::Utf8ToUtf16(pty.SlavePath());
    Manager().Baudrate = u"9600";
    Manager().ProcessCR = row.cr;
    Manager().ProcessLF = row.lf;
    Manager().PrintStart = u"START\r\n";
    Manager().PrintEnd = u"END";
    ASSERT_EQ(Manager().Open(false), TE_OK);
    const std::u16string text = u"report\r\n\nline two\n";
    ASSERT_EQ(Manager().QueueData(text.data(), text.size()), TE_OK);
    ASSERT_EQ(Manager().Close(TPrintMngr::kCloseAfterText), TE_OK);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Manager().JobOpen() && Clock::now() < deadline) {
      Manager().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Manager().JobOpen());
    // The start text was printed at once, as it is; the rest through the
    // queue with its line ends rewritten.
    std::string received;
    EXPECT_TRUE(pty.ReceiveUntil(received, "END"));
    EXPECT_EQ(received, row.expected);
    EXPECT_EQ(pty.SlaveSettings().outputSpeed, 9600u);
  }
}

TEST_F(PrintMngrTest, AMissingSerialDeviceIsReportedOnceThenOnlyTheJobFails) {
  Manager().PrintToSerial = true;
  Manager().sSerialPort = u"/dev/no-such-printer-port";
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(Manager().Open(false), TE_FAIL);
    EXPECT_FALSE(Manager().JobOpen());
  }
  ASSERT_EQ(Owner().errors.size(), 3u);
  EXPECT_EQ(Owner().errors[0].code, TE_AUXPORT);
  EXPECT_EQ(Owner().errors[0].level, 2);
  EXPECT_EQ(Owner().errors[0].text,
            u"The open of device /dev/no-such-printer-port failed with error 2.\nThis is a one time notification.");
  EXPECT_EQ(Owner().errors[1].code, TE_PRINTING_START_FAILED);
  EXPECT_EQ(Owner().errors[2].code, TE_PRINTING_START_FAILED);
  // A file that is no terminal is no port either.
  Manager().sSerialPort = Home().WidePath("plain.txt");
  Home().WriteFile("plain.txt", "x");
  EXPECT_EQ(Manager().Open(false), TE_FAIL);
  EXPECT_EQ(Owner().errors[3].code, TE_AUXPORT);
}

TEST_F(PrintMngrTest, AServiceWhoseFarEndStoppedReadingIsDeletedWithinItsWriteTimeOut) {
  ql::testing::PtyPair pty;
  ASSERT_TRUE(pty.Opened());
  Manager().sSerialPort = ql::Utf8ToUtf16(pty.SlavePath());
  std::u16string notified;
  auto service = std::make_unique<gui::ApmService>(Manager(), Owner(), notified);
  ASSERT_TRUE(service->StartService());
  EXPECT_EQ(service->PortSettings().BaudRate, 9600u);
  // The far end reads nothing: fill what the line buffers.
  const int filler = open(pty.SlavePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(filler, 0);
  const std::string chunk(4096, 'f');
  while (write(filler, chunk.data(), chunk.size()) > 0) {
  }
  while (write(filler, "f", 1) > 0) {
  }
  close(filler);
  const std::string block(256, 'x');
  ASSERT_EQ(service->Write(reinterpret_cast<const uint8_t*>(block.data()), block.size()), 1);
  EXPECT_EQ(service->Write(reinterpret_cast<const uint8_t*>(block.data()), block.size()), 0);
  EXPECT_TRUE(service->Busy());
  const auto started = Clock::now();
  service.reset();
  // The write time-out of the block (2 ms a byte and 500 ms) twice over,
  // with room to spare on a loaded machine.
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(30));
}

TEST(ApmServiceRates, TheNearestSupportedRateIsChosenTheLowerOfTwoAsNear) {
  struct Row {
    std::u16string asked;
    uint32_t rate;
  };
  const Row rows[] = {{u"9600", 9600},   {u"128000", 115200}, {u"256000", 115200}, {u"7200", 4800},
                      {u"14400", 9600},  {u"0", 75},          {u"50", 75},         {u"56000", 57600},
                      {u"nonsense", 75}, {u"1500", 1200},
  };
  for (const Row& row : rows)
    EXPECT_EQ(gui::ApmService::NearestRate(row.asked), row.rate) << ql::Utf16ToUtf8(row.asked);
}

}  // namespace

}  // namespace ql::printing::test
