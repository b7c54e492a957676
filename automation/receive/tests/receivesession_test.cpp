// The receive program from <build>/bin as a user runs it from a shell,
// against a qln4gui.so session of the fake emulation (HLLAPI short name A)
// in the test's process. The test's host stands where the desktop's session
// panel does: it hears NEV_APPMSG, takes the names apart with the panel's
// SplitTransferNames and starts the transfer with FtReceiveW on the
// recording file-transfer module, whose end it then tells as the module
// would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "desktop/appmessagetexts.h"
#include "framework/kernelerrors.h"
#include "guikerneltesting.h"
#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;

constexpr char kUsage[] =
    "Command line formats:\n\nVM/CMS:\n\n"
    "     RECEIVE ['][d:][\\temp\\]filename.ext['] [A:]fn ft fm[ [\\[](options]\n"
    "             +------A------++----B--------+ +------C---++------D------+\n\n"
    "MVS/TSO:\n\n"
    "     RECEIVE ['][d:][\\temp\\]filename.ext['] [A:]data-set-name\n"
    "             +------A------++------B------+ +-------C-------+\n\n"
    "         [ (member-name)][/password][ [\\[]options]\n"
    "         +-------D------++----E----++------F-----+\n\n"
    "CICS:\n\n"
    "     RECEIVE [\"][d:][\\temp\\]filename.ext[\"] [A:]fn [ft][ [\\[](options)]\n"
    "             +------A------++----B--------+ +---C---++------D------+\n\n";

// The receive requests the session handed on, as the panel takes them.
std::vector<std::u16string> receiveRequests;

int32_t OnAppMessage(uint64_t, uint32_t, uint64_t, uint64_t code, uint64_t data) {
  if (code == kAppMsgReceiveFile && data) receiveRequests.emplace_back(reinterpret_cast<const char16_t*>(data));
  return 0;
}

// What a run of the program printed (standard error too) and how it ended.
struct ProgramEnd {
  std::string output;
  int exitCode = -1;
};

class ReceiveSessionTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n[FileXferList]\nfakeft=Recording\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=fakecomms.dll\nFileTransfer=fakeft.dll\n"
           "AutoConnect=0\nHLLAPIShortName=A\nHLLAPILongName=FIRST\n";
  }

  void SetUp() override {
    GuiKernelTest::SetUp();
    if (HasFatalFailure()) return;
    receiveRequests.clear();
    ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_APPMSG, 0, &OnAppMessage, &registration_), 0);
    ftReceive_ = LoadedExport<decltype(&::FtReceiveW)>("qln4gui.so", "FtReceiveW");
    ASSERT_NE(ftReceive_, nullptr);
    TransferCalls();
  }
  void TearDown() override {
    if (registration_) Kernel().UnregisterEvent(Session(), NEV_APPMSG, static_cast<int32_t>(registration_));
    GuiKernelTest::TearDown();
  }

  // The program started with the arguments and standard input.
  static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                             const std::optional<std::string>& input = std::nullopt) {
    auto child = std::make_unique<ChildProcess>(QL_RECEIVE_PROGRAM, arguments, true, input);
    EXPECT_TRUE(child->Started());
    return child;
  }
  // Serves the session until the program has ended.
  static ProgramEnd Finish(ChildProcess& child) {
    std::optional<int> status;
    EXPECT_TRUE(RunUntil([&] { return (status = child.WaitForExit(0)).has_value(); }, std::chrono::minutes(2)));
    ProgramEnd run;
    run.output = child.Unread();
    if (status && WIFEXITED(*status)) run.exitCode = WEXITSTATUS(*status);
    return run;
  }
  // The next receive request, started as the panel starts it: the transfer
  // module's call, which the test reads back.
  std::string TakeRequestAndStartTransfer() {
    EXPECT_TRUE(RunUntil([] { return !receiveRequests.empty(); }));
    if (receiveRequests.empty()) return {};
    const std::optional<ql::desktop::TransferNames> names = ql::desktop::SplitTransferNames(receiveRequests.front());
    receiveRequests.erase(receiveRequests.begin());
    EXPECT_TRUE(names);
    if (!names) return {};
    EXPECT_EQ(ftReceive_(Session(), names->localFile.c_str(), names->remoteFile.c_str()), TE_OK);
    return TransferCalls();
  }
  // The transfer module's end, as it tells the kernel.
  void TransferEnds(int32_t result) const { Kernel().CustomMessage(Session(), kKernelMsgFileTransfer, 0, result); }
  static std::string TransferCalls() {
    const auto calls = LoadedExport<const char* (*)()>("fakeft.so", "FakeFtCalls");
    return calls ? calls() : "(fakeft.so not loaded)";
  }
  // The kernel's text of a result, as the HLLAPI status carries it.
  static std::string StatusText(int32_t result) {
    const auto text = LoadedExport<decltype(&::GetErrorStringW)>("qln4gui.so", "GetErrorStringW");
    std::u16string buffer(512, u'\0');
    uint64_t needed = 0;
    if (!text || text(result, buffer.data(), buffer.size(), &needed) != 0) return "(no text)";
    buffer.resize(Length(buffer.c_str()));
    return std::to_string(result) + ": " + Utf16ToUtf8(Latin1ToUtf16(Utf16ToLatin1Lossy(buffer)));
  }

 private:
  uint32_t registration_ = 0;
  decltype(&::FtReceiveW) ftReceive_ = nullptr;
};

TEST_F(ReceiveSessionTest, AReceiveReachesTheTransferModuleAndReportsItsEnd) {
  const std::string local = Home().Path("my local.txt");
  struct Case {
    const char* what;
    int32_t result;
    std::string printed;
    int exitCode;
  };
  const Case cases[] = {
      {"received", TE_OK, "File receive successful.\n", 0},
      {"refused by the host", TE_HOST_NOT_READY, StatusText(TE_HOST_NOT_READY) + "\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto child = Start({"'" + local + "'", "A:USER.DATA", "ascii", "CRLF"});
    const std::string calls = TakeRequestAndStartTransfer();
    EXPECT_NE(calls.find("FtCmdGet \x01USER.DATA\x01IND$FILE GET USER.DATA ascii CRLF\x01TSO\x01" "1\x01" "0\x01" "0 " +
                         local + "\n"),
              std::string::npos)
        << calls;
    // Still running: the program polls while the transfer does.
    EXPECT_FALSE(RunUntil([&] { return child->WaitForExit(0).has_value(); }, std::chrono::milliseconds(400)));
    TransferEnds(c.result);
    const ProgramEnd run = Finish(*child);
    EXPECT_EQ(run.output, "RECEIVE\n" + c.printed);
    EXPECT_EQ(run.exitCode, c.exitCode);
  }
}

TEST_F(ReceiveSessionTest, AReceiveWhileATransferRunsIsRefused) {
  // A transfer the user started, as its module reports it.
  Kernel().CustomMessage(Session(), kKernelMsgFileTransfer, 1, 0);
  const auto child = Start({"local.txt", "USER.DATA"});
  ProgramEnd run = Finish(*child);
  EXPECT_EQ(run.output, "RECEIVE\nError 4: APIFTXSEGMENTED\n");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_TRUE(receiveRequests.empty());
  TransferEnds(TE_OK);
}

TEST_F(ReceiveSessionTest, ProgramEndsWithoutASessionToReceiveFrom) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string printed;
  };
  const Case cases[] = {
      {"no arguments", {}, "Missing remote file details.\n" + std::string(kUsage)},
      {"an unknown short name", {"local.txt", "Q:USER.DATA"}, "ConnectPS Error 1: APINOTCONNECTED\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto child = Start(c.arguments);
    const ProgramEnd run = Finish(*child);
    EXPECT_EQ(run.output, "RECEIVE\n" + c.printed);
    EXPECT_EQ(run.exitCode, 1);
  }
  EXPECT_TRUE(receiveRequests.empty());
}

TEST_F(ReceiveSessionTest, APasswordFromStandardInputReachesOnlyTheHostCommand) {
  const std::string trace = Home().Path("hllapi.log");
  Home().SetVariable("QUILLON_HLLAPI_LOG", trace);
  const auto child = Start({"--password-stdin", "local.txt", "USER.DATA", "ascii"}, std::string("secret\n"));
  const std::string calls = TakeRequestAndStartTransfer();
  EXPECT_NE(calls.find("IND$FILE GET USER.DATA/secret ascii\x01"), std::string::npos) << calls;
  TransferEnds(TE_OK);
  const ProgramEnd run = Finish(*child);
  EXPECT_EQ(run.output, "RECEIVE\nFile receive successful.\n");
  EXPECT_EQ(run.exitCode, 0);
  const std::string traced = Home().ReadFile(trace);
  EXPECT_NE(traced.find("ConnectSession (A)"), std::string::npos) << "the calls were traced";
  EXPECT_EQ(traced.find("secret"), std::string::npos);
}

}  // namespace
}  // namespace ql::gui::test
