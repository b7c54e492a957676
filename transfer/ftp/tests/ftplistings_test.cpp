// The rows of remote listings: UNIX entries, MVS dataset and member
// listings and VMS entries over two lines, line by line; the settings of an
// FTP session as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/propertydef.h"
#include "ftp/ftpproperties.h"
#include "ftp/remotelistings.h"
#include "ftpsessiontesting.h"
#include "testing/temphome.h"

namespace ql::xfer::test {
namespace {

using Rows = std::vector<FileListEntry>;
constexpr FileListEntry::Kind kFolder = FileListEntry::kFolder;
constexpr FileListEntry::Kind kFile = FileListEntry::kFile;

// Permissions are not passed in, so the expected strings are fixed ones: drwxrwxrwx for a folder
// and -rwxrwxrwx for a file. A folder has neither size nor date. 5000000000 lies above 4294967295,
// so a size cut to 32 bits anywhere on the way would show up as a different number.
TEST(RemoteListingRows, UnixEntriesGetFixedPermissionsAndWideSizes) {
  xfer_FTP session(nullptr, nullptr);
  Rows rows;
  RemoteRepopulator repopulator(session, rows);
  ASSERT_EQ(session.TopConsumer(), &repopulator);
  repopulator.AddFolder(u"src");
  repopulator.AddFile(u"notes.txt", 1234, u"Jan  2 10:30");
  repopulator.AddFile(u"huge.img", 5000000000ull, u"Mar 14  2019");
  EXPECT_EQ(rows, (Rows{{kFolder, u"src", u"", u"", u"drwxrwxrwx"},
                        {kFile, u"notes.txt", u"1234", u"Jan  2 10:30", u"-rwxrwxrwx"},
                        {kFile, u"huge.img", u"5000000000", u"Mar 14  2019", u"-rwxrwxrwx"}}));
}

TEST(RemoteListingRows, ConsumersStackAndTheNewestReceives) {
  xfer_FTP session(nullptr, nullptr);
  Rows outer;
  Rows inner;
  {
    // A repopulator registers with the session when built and leaves when destroyed. The nested
    // scopes fix the order: second goes first and uncovers first, and after the outer brace
    // nothing is left, hence the null.
    RemoteRepopulator first(session, outer);
    {
      RemoteRepopulator second(session, inner);
      EXPECT_EQ(session.TopConsumer(), &second);
    }
    EXPECT_EQ(session.TopConsumer(), &first);
  }
  EXPECT_EQ(session.TopConsumer(), nullptr);
}

struct MvsCase {
  const char* name;
  std::vector<std::u16string> lines;
  Rows rows;
};

// A row depends on the header seen before it. Under the dataset header, PO gives a folder without
// a date and PS a file with its referred date; migrated and ARCIVE lines carry no such columns and
// come out as folders. Under the member header only the name is kept. Blank and tab-only lines
// give no row.
TEST(RemoteListingRows, MvsListings) {
  const std::vector<MvsCase> cases = {
      {"datasets",
       {u"Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname",
        u"WRK001 3390 2020/01/02 1 15 FB 80 27920 PO PROJ.SOURCE",
        u"WRK001 3390 2020/01/02 1 1 VB 255 27998 PS PROJ.LOG", u"", u"HSM Migrated OLD.DATA", u"ARCIVE STUB"},
       {{kFolder, u"PROJ.SOURCE", u"", u"", u""},
        {kFile, u"PROJ.LOG", u"", u"2020/01/02", u""},
        {kFolder, u"OLD.DATA", u"", u"", u""},
        {kFolder, u"ARCIVE", u"", u"", u""}}},
      {"members",
       {u"Name     VV.MM   Created       Changed      Size  Init   Mod   Id",
        u"MEMBER1   01.00 2020/01/02 2020/01/02 10:00    10    10     0 USER", u"\t", u"MEMBER2"},
       {{kFile, u"MEMBER1", u"", u"", u""}, {kFile, u"MEMBER2", u"", u"", u""}}},
      {"no header", {u"WRK001 3390 2020/01/02 1 15 FB 80 27920 PO PROJ.SOURCE"}, {}},
  };
  for (const MvsCase& c : cases) {
    // Each case needs a fresh object because the header is remembered between calls to Add. The
    // last case repeats the PROJ.SOURCE line that gives a folder in the first one, and without a
    // header it must give nothing.
    MvsListingRows listing;
    Rows rows;
    for (const std::u16string& line : c.lines)
      if (auto row = listing.Add(line)) rows.push_back(*row);
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

// A name alone on its line yields no row yet; the indented line after it completes the entry. The
// eight lines therefore make three rows, with the blank, Directory and Total lines dropped.
TEST(RemoteListingRows, VmsEntriesMayRunOverTwoLines) {
  VmsListingRows listing;
  Rows rows;
  for (const char16_t* line : {u"", u"Directory DKA0:[USER]", u"", u"VERYLONGFILENAME.TXT;1",
                               u"                    12/36 1-JAN-2020 12:34:56.78 [GRP,USR] (RWED,RWED,RE,)",
                               u"WORK.DIR;1  1/3 2-FEB-2021 08:00:00.00 [GRP,USR] (RWE,RWE,RE,E)",
                               u"SHORT.COM;2 4/6 3-MAR-2022 09:10:11.12", u"Total of 3 files, 17/45 blocks."})
    if (auto row = listing.Add(line)) rows.push_back(*row);
  // The version stays part of the name, and .DIR before it makes the entry a folder. The bracketed
  // owner is left out, and an entry that ends after its time has empty permissions.
  EXPECT_EQ(rows, (Rows{{kFile, u"VERYLONGFILENAME.TXT;1", u"12/36", u"1-JAN-2020 12:34:56.78", u"(RWED,RWED,RE,)"},
                        {kFolder, u"WORK.DIR;1", u"1/3", u"2-FEB-2021 08:00:00.00", u"(RWE,RWE,RE,E)"},
                        {kFile, u"SHORT.COM;2", u"4/6", u"3-MAR-2022 09:10:11.12", u""}}));
}

TEST(FtpSettings, DefaultsStorageAndMetadata) {
  xfer_FTP session(nullptr, nullptr);
  TFProperties& p = session.Properties();
  EXPECT_EQ(p.port, 21);
  EXPECT_EQ(p.BlockTimeout, 10);
  EXPECT_EQ(p.TransferMode, 2);
  EXPECT_EQ(p.FileExists, 0);
  EXPECT_EQ(p.textFileTypes, u"txt ini qlc");
  EXPECT_EQ(p.TLSMode, 0);
  EXPECT_FALSE(p.UseEnvVars);
  EXPECT_TRUE(p.address.empty() && p.username.empty() && p.password.empty());

  ql::testing::TempHome home;
  p.username = u"alice";
  p.password = u"s3cret-word";
  p.FileTransferDir = u"/tmp/x";
  p.FileTransferDirAlias = u"X:";
  const std::u16string file = home.WidePath("session.qlc");
  ASSERT_EQ(session.CfgSave(file.c_str()), 0);
  const std::string stored = ql::testing::TempHome::ReadFile(home.Path("session.qlc"));
  EXPECT_NE(stored.find("[FTP]"), std::string::npos) << stored;
  // User name and password must not be readable in the stored file, though the reload below has to
  // get both back.
  EXPECT_EQ(stored.find("s3cret-word"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("alice"), std::string::npos) << stored;
  // This search also covers FileTransferDirAlias, which begins with the same text; neither of the
  // two may be stored.
  EXPECT_EQ(stored.find("FileTransferDir"), std::string::npos) << stored;
  EXPECT_NE(stored.find("TLSMode=0"), std::string::npos) << stored;

  // A new session starts with empty log-on details, so what it holds after CfgLoad can only have
  // come from the file.
  xfer_FTP reloaded(nullptr, nullptr);
  reloaded.CfgLoad(file.c_str());
  EXPECT_EQ(reloaded.Properties().password, u"s3cret-word");
  EXPECT_EQ(reloaded.Properties().username, u"alice");

  const TPropertyDef* password = p.FindProperty(u"password");
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->metadataFlags & kPropMetaPassword);
  const TPropertyDef* mode = p.FindProperty(u"TransferMode");
  ASSERT_NE(mode, nullptr);
  // The position in this list is the stored value: 0 is Text, 1 Binary and 2, the default, Auto
  // Detect.
  EXPECT_EQ(std::u16string(mode->strings), u"Text,Binary,Auto Detect");
  const TPropertyDef* tls = p.FindProperty(u"TLSMode");
  ASSERT_NE(tls, nullptr);
  EXPECT_EQ(tls->id, 113);
  EXPECT_EQ(std::u16string(tls->strings), u"None,Explicit TLS");
  EXPECT_EQ(std::u16string(tls->dialogGroup), u"Connection");
}

TEST(FtpTransferModes, ByTheSettingAndTheExtension) {
  xfer_FTP session(nullptr, nullptr);
  struct Case {
    int32_t setting;
    const char16_t* name;
    int32_t mode;
  };
  // Results are 0 for text and 1 for binary. Setting 2 looks the extension up in textFileTypes
  // without regard to case, and a name with no listed extension is binary. In dir.txt/README the
  // dot belongs to the folder, so the file has no extension. Settings 0 and 1 ignore the name.
  for (const Case& c : {Case{2, u"setup.INI", 0}, Case{2, u"notes.TXT", 0}, Case{2, u"data.bin", 1},
                        Case{2, u"image.png", 1}, Case{2, u"README", 1}, Case{2, u"dir.txt/README", 1},
                        Case{0, u"data.bin", 0}, Case{0, u"README", 0}, Case{1, u"notes.txt", 1}}) {
    session.Properties().TransferMode = c.setting;
    EXPECT_EQ(session.TransferModeForFile(c.name), c.mode) << c.setting << " " << ql::Utf16ToUtf8(c.name);
  }
  session.Properties().TransferMode = 2;
  session.Properties().textFileTypes = u"TXT \u00c9T\u00c9";
  EXPECT_EQ(session.TransferModeForFile(u"r\u00e9sum\u00e9.\u00e9t\u00e9"), 0) << "folded beyond ASCII";
}

}  // namespace
}  // namespace ql::xfer::test
