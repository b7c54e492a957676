// A capture of a live session, as a host program runs it: qln4core.so with
// telnet.dll and termvt.dll against a real telnetd on 127.0.0.1. The same
// run captured without compression and compressed at levels 1 and 9 reads
// back to the same start records and the same host data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/capturefile.h"
#include "api/kernelmessages.h"
#include "capturereader.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

namespace cf = ql::capture;

// What must agree between the captures of one run: the start records (but
// the global INI file, which each session rewrites as it closes) and the
// host's bytes, however the reads split them.
struct CapturedRun {
  std::vector<ql::testing::CaptureRecord> startRecords;
  std::string received;
};

class LiveCapture : public ql::testing::TelnetTerminalTest {
 protected:
  LiveCapture() : TelnetTerminalTest({"termvt.dll", "DEC VT series", "vt420"}) {}

  // A session on the configuration, captured into the file from before it
  // connects until the host's screen is drawn.
  void CaptureRun(const std::string& file, uint32_t flags, int32_t level) {
    session_ = StartSession("terminal");
    ASSERT_NE(session_, 0u);
    ASSERT_EQ(api.PropSetValueW(session_, u"CompressionLevel", kPropInteger, &level), TE_OK);
    const std::u16string path = Home().WidePath(file);
    CaptureStartRecord record;
    record.flags = flags;
    record.fileName = path.c_str();
    ASSERT_EQ(api.CustomMessage(session_, kKernelMsgCaptureStart, 0, reinterpret_cast<uint64_t>(&record)), TE_OK);
    ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
    ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
    Type(u"typed text\r");
    // The tty echoes the next Return as it comes: typed only once the host
    // has reported its size, it lands at one place in every run's bytes.
    ASSERT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
    Type(u"\r");
    ASSERT_TRUE(ScreenShows(u"END")) << Screen();
    ASSERT_EQ(api.CustomMessage(session_, kKernelMsgCaptureStop, 0, 0), TE_OK);
    EXPECT_EQ(ShutDown(session_), TE_OK);
  }

  CapturedRun Read(const std::string& file, uint16_t compressed) {
    const ql::testing::CaptureFile capture = ql::testing::ReadCaptureFile(Home().Path(file));
    EXPECT_EQ(capture.error, "") << file;
    EXPECT_EQ(capture.header.compressed, compressed) << file;
    CapturedRun run;
    for (const ql::testing::CaptureRecord& record : capture.records) {
      if (record.type <= cf::kKeyList && record.type != cf::kGlobalIniFile) run.startRecords.push_back(record);
      if (record.type == cf::kReceived) run.received += record.data;
      if (record.type == cf::kReceivedPacket) run.received += record.data.substr(sizeof(cf::PacketPrefix));
    }
    return run;
  }
};

TEST_F(LiveCapture, CompressedCapturesReadBackAsTheUncompressedOne) {
  ASSERT_NO_FATAL_FAILURE(WriteConfig(TelnetdPort(), ""));
  ASSERT_NO_FATAL_FAILURE(CaptureRun("plain.cap", kCaptureFormatDiagnostic, 9));
  ASSERT_NO_FATAL_FAILURE(CaptureRun("fastest.cap", kCaptureCompress, 1));
  ASSERT_NO_FATAL_FAILURE(CaptureRun("best.cap", kCaptureCompress, 9));

  const CapturedRun plain = Read("plain.cap", 0);
  ASSERT_FALSE(plain.startRecords.empty());
  EXPECT_EQ(plain.startRecords.front().type, cf::kVersionReport);
  EXPECT_NE(plain.startRecords.front().data.find("Emulation : termvt.dll 4.8.1.3848\r\n"), std::string::npos)
      << plain.startRecords.front().data;
  EXPECT_NE(plain.startRecords.front().data.find("Communications : telnet.dll "), std::string::npos);
  EXPECT_NE(plain.received.find("PLACED"), std::string::npos);
  EXPECT_NE(plain.received.find("GOT=typed text"), std::string::npos);
  for (const std::string file : {"fastest.cap", "best.cap"}) {
    SCOPED_TRACE(file);
    const CapturedRun compressed = Read(file, 1);
    ASSERT_EQ(compressed.startRecords.size(), plain.startRecords.size());
    for (size_t index = 0; index < plain.startRecords.size(); ++index) {
      EXPECT_EQ(compressed.startRecords[index].type, plain.startRecords[index].type);
      EXPECT_EQ(compressed.startRecords[index].data, plain.startRecords[index].data);
    }
    EXPECT_EQ(compressed.received, plain.received);
  }
  // zlib's stream header tells the level each capture was written at.
  const std::string fastest = ql::testing::ReadBytes(Home().Path("fastest.cap"));
  const std::string best = ql::testing::ReadBytes(Home().Path("best.cap"));
  EXPECT_EQ(static_cast<uint8_t>(fastest[sizeof(cf::FileHeader) + 1]) >> 6, 0);
  EXPECT_EQ(static_cast<uint8_t>(best[sizeof(cf::FileHeader) + 1]) >> 6, 3);
}

}  // namespace
}  // namespace ql::kernel::test
