// System and listing type detection against the scripted FTP server: MVS
// with its HFS folders, VMS with its folder names, the listings of each and
// the sizes not asked of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ftpsessiontesting.h"
#include "testing/scriptedftpserver.h"

namespace ql::xfer::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedFtpServer;
using ql::testing::Steps;
using Rows = std::vector<FileListEntry>;
constexpr FileListEntry::Kind kFolder = FileListEntry::kFolder;
constexpr FileListEntry::Kind kFile = FileListEntry::kFile;

// The port stands between the third and fourth bar, so 50000 gives "(|||50000|)". The reply
// carries no address, only the port.
std::string ExtendedPassiveReply(uint16_t port) {
  return "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)\r\n";
}

// The log-on with the system's answer to SYST, then PWD.
std::vector<HostStep> LogOnAs(const std::string& systReply, const std::string& folder, bool mvs) {
  // The steps are in the order the session must send its commands: the log-on first, then SYST,
  // and PWD last.
  std::vector<HostStep> steps = ScriptedFtpServer::LogOn("user", "secret");
  steps.push_back(HostStep::Expect("SYST\r\n"));
  steps.push_back(HostStep::Send(systReply + "\r\n"));
  // An MVS server gets one more command between SYST and PWD, so the script needs this pair
  // exactly here. The UNIX and VMS log-ons go straight on to PWD.
  if (mvs) {
    steps.push_back(HostStep::Expect("SITE DIRECTORYMODE\r\n"));
    steps.push_back(HostStep::Send("200 SITE command was accepted\r\n"));
  }
  steps.push_back(HostStep::Expect("PWD\r\n"));
  // The folder goes inside double quotes as it stands. An MVS prefix keeps its own single quotes
  // within them: 257 "'USER.'" is working directory.
  steps.push_back(HostStep::Send("257 \"" + folder + "\" is working directory.\r\n"));
  return steps;
}

// The control side of one passive listing; the rows themselves come from the data steps given to
// Start. The preliminary 150 and the final 226 go out in a single send, so the final reply may be
// read before the data connection has ended.
std::vector<HostStep> Listing(uint16_t dataPort) {
  return {HostStep::Expect("EPSV\r\n"), HostStep::Send(ExtendedPassiveReply(dataPort)), HostStep::Expect("LIST\r\n"),
          HostStep::Send("150 listing\r\n226 done\r\n")};
}

// The server is a member of this class and the session belongs to a base, so the server is
// destroyed first and the session after it.
class FtpSystemsTest : public ::testing::Test, public FtpSessionFixture {
 protected:
  // Returns void because ASSERT_TRUE leaves the function with a plain return. Such a failure ends
  // Start, not the test body that called it.
  void Start(const ScriptedFtpServer::ControlScript& control, std::vector<HostStep> data = {}) {
    server_ = std::make_unique<ScriptedFtpServer>(control, std::move(data));
    ASSERT_TRUE(server_->Started());
    Connect("127.0.0.1", server_->Port(), "user", "secret");
    ASSERT_TRUE(session.IsConnected()) << monitor.Joined() << server_->Control().Transcript();
  }
  std::unique_ptr<ScriptedFtpServer> server_;
};

TEST_F(FtpSystemsTest, MvsWithAnHfsFolderAndItsDatasetListing) {
  // The control script is a function of the data port because the EPSV reply has to name that
  // port.
  Start(
      [](uint16_t dataPort) {
        return Steps({LogOnAs("215 MVS is the operating system of this server. FTP Server is running on z/OS.",
                              "'USER.'", true),
                      Listing(dataPort),
                      {HostStep::Expect("CWD /u/abc\r\n"),
                       HostStep::Send("250 HFS directory /u/abc is the current working directory.\r\n"),
                       HostStep::Expect("CWD USER.DATA\r\n"),
                       HostStep::Send("250 \"'USER.DATA.'\" is the working directory name prefix.\r\n")}});
      },
      {HostStep::Send("Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname\r\n"
                      "WRK001 3390 2020/01/02 1 15 FB 80 27920 PO PROJ.SOURCE\r\n"
                      "WRK001 3390 2020/01/02 1 1 VB 255 27998 PS PROJ.LOG\r\n"),
       HostStep::Close()});
  EXPECT_EQ(session.systemType, "MVS");
  EXPECT_EQ(session.listingType, "MVS");
  EXPECT_TRUE(monitor.Has("---- System type: MVS")) << monitor.Joined();
  EXPECT_TRUE(monitor.Has(">>>> SITE DIRECTORYMODE")) << monitor.Joined();

  Rows rows;
  session.RepopulateRemoteList(rows);
  // The ".." row is not in the server's text, and the heading line gives no row. The PO dataset
  // becomes a folder without a date; the PS dataset becomes a file that keeps its referred date.
  EXPECT_EQ(rows, (Rows{{kFolder, u"..", u"", u"", u"dr-xr-xr-x"},
                        {kFolder, u"PROJ.SOURCE", u"", u"", u""},
                        {kFile, u"PROJ.LOG", u"", u"2020/01/02", u""}}))
      << server_->Control().Transcript();

  // Emptied so that the check for SIZE sees only what RemoteFileSize itself adds.
  monitor.lines.clear();
  EXPECT_EQ(session.RemoteFileSize(u"PROJ.LOG"), 0u);
  EXPECT_FALSE(monitor.HasStart(">>>> SIZE")) << "no exchange for an MVS listing";

  Command(u"cd /u/abc");
  EXPECT_EQ(session.systemType, "MVS");
  // The two types move apart here: the system stays MVS while the listing type follows the folder,
  // UNIX after the HFS reply and MVS again after the dataset prefix reply.
  EXPECT_EQ(session.listingType, "UNIX");
  EXPECT_TRUE(monitor.Has("---- Listing type: UNIX")) << monitor.Joined();
  Command(u"cd USER.DATA");
  EXPECT_EQ(session.listingType, "MVS");
  EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
}

// A member listing has other columns than a dataset listing. BETA has no statistics after its name
// and must still give a row, and ALPHA's size and dates are left out of its row.
TEST_F(FtpSystemsTest, MvsMemberListing) {
  Start([](uint16_t dataPort) { return Steps({LogOnAs("215 MVS is the operating system", "'USER.'", true),
                                              Listing(dataPort)}); },
        {HostStep::Send(" Name     VV.MM   Created       Changed      Size  Init   Mod   Id\r\n"
                        " ALPHA     01.00 2020/01/02 2020/01/02 10:00    10    10     0 USER\r\n"
                        " BETA\r\n"),
         HostStep::Close()});
  Rows rows;
  session.RepopulateRemoteList(rows);
  EXPECT_EQ(rows, (Rows{{kFolder, u"..", u"", u"", u"dr-xr-xr-x"},
                        {kFile, u"ALPHA", u"", u"", u""},
                        {kFile, u"BETA", u"", u"", u""}}));
}

TEST_F(FtpSystemsTest, VmsListingFolderNamesAndNoSizes) {
  Start(
      [](uint16_t dataPort) {
        // These three CWD lines are the expected results of the ChangeRemoteDir calls at the end
        // of the test, in the same order.
        return Steps({LogOnAs("215 VMS system type. VMS V5.5", "DKA0:[USER]", false), Listing(dataPort),
                      {HostStep::Expect("CWD [-]\r\n"), HostStep::Send("250 ok\r\n"),
                       HostStep::Expect("CWD [.WORK]\r\n"), HostStep::Send("250 ok\r\n"),
                       HostStep::Expect("CWD WORK.DIR;1\r\n"), HostStep::Send("250 ok\r\n")}});
      },
      {HostStep::Send("\r\nDirectory DKA0:[USER]\r\n\r\nVERYLONGFILENAME.TXT;1\r\n"
                      "                    12/36 1-JAN-2020 12:34:56.78 [GRP,USR] (RWED,RWED,RE,)\r\n"
                      "WORK.DIR;1  1/3 2-FEB-2021 08:00:00.00 [GRP,USR] (RWE,RWE,RE,E)\r\n"
                      "\r\nTotal of 2 files, 13/39 blocks.\r\n"),
       HostStep::Close()});
  EXPECT_EQ(session.systemType, "VMS");
  EXPECT_EQ(session.listingType, "VMS");
  Rows rows;
  session.RepopulateRemoteList(rows);
  // The long name stands alone on its line with its details on the next, and both make one row.
  // WORK.DIR;1 is a folder by its name, the size stays text such as "12/36", and the parent row is
  // "-" instead of "..". The directory heading and the total give no rows.
  EXPECT_EQ(rows, (Rows{{kFolder, u"-", u"", u"", u""},
                        {kFile, u"VERYLONGFILENAME.TXT;1", u"12/36", u"1-JAN-2020 12:34:56.78", u"(RWED,RWED,RE,)"},
                        {kFolder, u"WORK.DIR;1", u"1/3", u"2-FEB-2021 08:00:00.00", u"(RWE,RWE,RE,E)"}}));

  monitor.lines.clear();
  // The answer is 0 although the row shows "1/3": that text is not turned into a byte count, and
  // the server is not asked.
  EXPECT_EQ(session.RemoteFileSize(u"WORK.DIR;1"), 0u);
  EXPECT_FALSE(monitor.HasStart(">>>> SIZE"));

  // A picked folder is rewritten; a typed one never.
  EXPECT_EQ(session.ChangeRemoteDir(u"-", xfer_FTP::kPicked), 0);
  // Picked, "WORK.DIR;1" loses ".DIR;1" and goes out as "[.WORK]"; typed, the same text goes out
  // unchanged.
  EXPECT_EQ(session.ChangeRemoteDir(u"WORK.DIR;1", xfer_FTP::kPicked), 0);
  EXPECT_EQ(session.ChangeRemoteDir(u"WORK.DIR;1", xfer_FTP::kTyped), 0);
  EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
}

TEST_F(FtpSystemsTest, VmsByTheAnswerToACommand) {
  // The port goes unnamed because this script opens no data connection.
  Start([](uint16_t) {
    return Steps({LogOnAs("215 UNIX Type: L8", "/", false),
                  {HostStep::Expect("SITE ANYTHING\r\n"), HostStep::Send("200 VMS mode entered\r\n")}});
  });
  EXPECT_EQ(session.systemType, "UNIX");
  Command(u"SITE ANYTHING");
  // The "error " in front is added by the monitor's ReportError. The line is a notice here: the
  // command still goes to the server, whose reply the next checks depend on.
  EXPECT_TRUE(monitor.Has("error No local command - trying remote.")) << monitor.Joined();
  // The log-on had settled on UNIX, so both types can only have changed through the 200 reply that
  // names VMS.
  EXPECT_EQ(session.systemType, "VMS");
  EXPECT_EQ(session.listingType, "VMS");
}

}  // namespace
}  // namespace ql::xfer::test
