// The converter library as the kernel calls it: version-1 maps in a temporary
// home rewritten in place through the export of qln4conv.so.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "api/charmapconverter.h"
#include "qln4conv/charmapconverter.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::charmapconv::test {
namespace {

// Drives the converter through its exported function, loaded from the built library, and compares
// the files it leaves on disk. The fixture loads the library for each test and gives it a
// temporary home; most tests then write a map, convert it and read back the map and its backup.
// Expected texts are written with "\n" and turned to CR LF here, then completed with the default
// block and version section. The failure tests check the return code, the message and what is left
// on disk.
std::string CrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The whole converted file for the given sections before the default block.
std::string Converted(const std::string& sections) {
  // The block comes from DefaultBlock itself, so comparisons with this text check its place in the
  // file and not its content; the golden file test compares the written text in full.
  return CrLf(sections + std::string(DefaultBlock()) + "[Version]\nMajor=2\n\n");
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. A failed stat
// gives 0, which matches neither mode expected below.
mode_t Mode(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class CharmapConverter : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    const char* bin = std::getenv("QL_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    // RTLD_NOW resolves the library's functions at load, so a missing one fails here with the
    // dlerror text and not in the middle of a test.
    library_ = dlopen((std::string(bin) + "/qln4conv.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    convert_ = reinterpret_cast<CharmapConvV1ToV2Fn>(dlsym(library_, kCharmapConverterExport));
    ASSERT_NE(convert_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when the library may not have been loaded.
    if (library_) dlclose(library_);
    TempHomeTest::TearDown();
  }

  int32_t Convert(const std::string& path, char16_t* buffer = nullptr, uint32_t size = 0) {
    // The temporary UTF-16 string lives until the end of the full expression, so the pointer stays
    // valid throughout the call.
    return convert_(ql::Utf8ToUtf16(path).c_str(), buffer, size);
  }
  // Each call reuses one path, so from the second call on an older backup is in the way and has to
  // be replaced for the comparison to hold. The checks are EXPECT since ASSERT cannot be used in a
  // function that returns a value.
  std::string ConvertContent(const std::string& content) {
    const std::string path = Home().WriteFile("maps/old.cmp", content);
    EXPECT_EQ(Convert(path), 0);
    EXPECT_EQ(ql::testing::TempHome::ReadFile(path + ".bak"), content);
    return ql::testing::TempHome::ReadFile(path);
  }

 private:
  void* library_ = nullptr;
  CharmapConvV1ToV2Fn convert_ = nullptr;
};

TEST_F(CharmapConverter, RewritesEachKindOfSection) {
  struct Case {
    const char* what;
    std::string version1;
    std::string version2;  // the sections before the default block
  };
  // In 0x0142 the slot is 1 and the byte 0x42: without a record it reads as Windows 1252 and stays
  // 42, with a default record table E gives 2550. In the case of two [G] sections both "G V" and
  // "G VT" begin the section's name; the later record gives 2560 by table E, whereas the second
  // [G] would have given 41. In the last case the from-host key "zz" is only put in upper case,
  // while the values "zz" and "0x" are parsed and give 00.
  const std::vector<Case> cases = {
      {"only a version section", "[Version]\nMajor=1\n", ""},
      {"from host without a record: Windows 1252, the slot ignored", "[Latin from host]\n0x41=0x0041 0x0142\n",
       "[Latin from host]\n41=41 42\n\n"},
      {"from host with a record keeping its defaults: slot 1 is table E",
       "[Latin]\n1=ISO,0=QLS1\n[Latin ISO from host]\n0x41=0x0041 0x0142\n",
       "[Latin]\n1=ISO\n\n[Latin ISO from host]\n41=41 2550\n\n"},
      {"to host through table N in slot 1", "[G]\n1=VT,1=QLSN\n[G VT to host]\n0x0141=0x41\n",
       "[G]\n1=VT\n\n[G VT to host]\nE2C6=41\n\n"},
      {"to host values copied in upper case", "[K to host]\n0x0041=0x1b 0x5b\t5a\n", "[K to host]\n41=1B 5B 5A\n\n"},
      {"a slot of 6 or more reads Windows 1252", "[G]\n1=VT,1=QLSN\n[G VT from host]\n0x80=0x0641 0x0080\n",
       "[G]\n1=VT\n\n[G VT from host]\n80=41 20AC\n\n"},
      {"the last matching record of the first matching definition section wins",
       "[G]\n1=V,1=QLSN\n2=VT,1=QLSE\n[G VT from host]\n0x41=0x0141\n[G]\n1=VT,1=QLS1\n",
       "[G]\n1=V\n2=VT\n\n[G]\n1=VT\n\n[G VT from host]\n41=2560\n\n"},
      {"a record without a name matches no section", "[G]\n1=VT,1=QLSN\n2=\n[G VT to host]\n0x0141=0x41\n",
       "[G]\n1=VT\n\n[G VT to host]\nE2C6=41\n\n"},
      {"slot pieces that do not parse leave the default",
       "[G]\n1=VT,1=QLSX,9=QLSN,1=QLS,1QLSN,x=QLSN\n[G VT from host]\n0x41=0x0141\n",
       "[G]\n1=VT\n\n[G VT from host]\n41=2560\n\n"},
      {"Windows 1251 and 1253 by their selectors", "[C]\n1=R,0=QLSc,2=QLSg\n[C R from host]\n0xC0=0x00C0 0x02D2\n",
       "[C]\n1=R\n\n[C R from host]\nC0=0410 F8FA\n\n"},
      {"records without a name neither written nor numbered", "[D]\n1=A\n2=\n3=,1=QLSE\n4=B\n",
       "[D]\n1=A\n2=B\n\n"},
      {"printer and charset-to-charset sections dropped",
       "[X Printer]\n0x41=0x42\n[X Printer1]\n0x41=0x42\n[A QLS1 to QLS1]\n0x41=0x42\n"
       "[A QLSe to QLS1]\n0x41=0x42\n[A QLSn to QLS1]\n0x41=0x42\n",
       ""},
      {"a from-host section whose first entry lacks 0x dropped", "[F from host]\n41=0x42\n0x43=0x44\n", ""},
      {"two sections of one name both written", "[S]\n0x41=0x42\n[S]\n0x43=0x44\n", "[S]\n41=42\n\n[S]\n43=44\n\n"},
      {"definitions before conversions; comments, blanks, CR LF and stray entries skipped",
       "0x41=0x42\r\n; comment\r\n\r\n[S]\r\n  0x61=0x62  \r\n[ D ]\r\n1=Name\r\n",
       "[D]\n1=Name\n\n[S]\n61=62\n\n"},
      {"entries that do not parse convert as far as they parse", "[S]\n0xzz=\n0x41\n0x42=zz 0x\n",
       "[S]\nZZ=\n41=\n42=00 00\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertContent(c.version1), Converted(c.version2)) << c.what;
}

TEST_F(CharmapConverter, SplitsLinesLongerThanItsLineBuffer) {
  // The first 1023 bytes make one line; the rest arrives as a line of its own.
  const std::string longName = std::string(1018, 'n');
  // "0x41=" and 1018 letters fill the 1023 bytes exactly. The value starts with "n", no
  // hexadecimal digit, and gives 00; the rest, "0x4243", is an entry without "=" and gives
  // "4243=".
  EXPECT_EQ(ConvertContent("[S]\n0x41=" + longName + "0x4243\n"),
            Converted("[S]\n41=00\n4243=\n\n"));
}

TEST_F(CharmapConverter, KeepsTheMapsModeAndMakesAPrivateBackup) {
  const std::string path = Home().WriteFile("maps/old.cmp", "[S]\n0x41=0x42\n");
  // A mode other than the backup's 0600 shows that the two files get their modes separately.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(Convert(path), 0);
  EXPECT_EQ(Mode(path), 0640u);
  EXPECT_EQ(Mode(path + ".bak"), 0600u);
}

TEST_F(CharmapConverter, FailuresLeaveTheFileUntouchedAndExplainThemselves) {
  const std::string content = "[S]\n0x41=0x42\n";
  const std::string directory = Home().Path("maps");
  struct Case {
    const char* what;
    std::string file;
    std::string message;
  };
  // The first and last cases fail when the map is opened for reading and writing, the middle one
  // only when the backup is written, after the map has been read.
  const std::vector<Case> cases = {
      {"no such file", "missing.cmp", "Could not open " + directory + "/missing.cmp for writing"},
      {"the backup is a directory", "blocked.cmp", "Could not create backup file " + directory + "/blocked.cmp.bak"},
      {"the map is a directory", "folder.cmp", "Could not open " + directory + "/folder.cmp for writing"},
  };
  // This comes before the mkdir calls because mkdir makes no missing parent directory.
  Home().WriteFile("maps/blocked.cmp", content);
  ASSERT_EQ(mkdir((directory + "/blocked.cmp.bak").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((directory + "/folder.cmp").c_str(), 0700), 0);
  for (const Case& c : cases) {
    // A fresh zeroed buffer for each case keeps an earlier message from passing for this one.
    char16_t buffer[kCharmapConverterErrorSize] = {};
    EXPECT_EQ(Convert(directory + "/" + c.file, buffer, kCharmapConverterErrorSize), 710) << c.what;
    EXPECT_EQ(ql::Utf16ToUtf8(buffer), c.message) << c.what;
  }
  EXPECT_EQ(ql::testing::TempHome::ReadFile(directory + "/blocked.cmp"), content);
}

TEST_F(CharmapConverter, TheRewriteFailingLeavesTheMapWhole) {
  // The map is a link to a file whose name leaves no room for the name of a
  // temporary file beside it: the backup beside the link is written, the
  // map itself cannot be replaced.
  const std::string content = "[S]\n0x41=0x42\n";
  // With 250 letters the name is within the usual limit of 255 bytes, but only five are left for a
  // longer name beside it.
  const std::string target = Home().WriteFile("real/" + std::string(250, 'm'), content);
  const std::string link = Home().Path("maps/old.cmp");
  // Written only so that the directory exists when the link is made in it.
  Home().WriteFile("maps/notes.txt", "");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  char16_t buffer[kCharmapConverterErrorSize] = {};
  EXPECT_EQ(Convert(link, buffer, kCharmapConverterErrorSize), 710);
  // The message names the path as the caller gave it, the link and not its target.
  EXPECT_EQ(ql::Utf16ToUtf8(buffer), "Could not open " + link + " for writing");
  EXPECT_EQ(ql::testing::TempHome::ReadFile(target), content);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(link + ".bak"), content);
}

TEST_F(CharmapConverter, CutsTheMessageToTheBuffer) {
  const std::string path = Home().Path("missing.cmp");
  const std::string message = "Could not open " + path + " for writing";
  struct Case {
    uint32_t size;
    std::string expected;
  };
  // One unit has room for the terminator alone, six for five characters and the terminator.
  for (const Case& c : std::vector<Case>{{1, ""}, {6, "Could"}, {200, message}}) {
    std::u16string buffer(kCharmapConverterErrorSize + 8, u'#');
    EXPECT_EQ(Convert(path, buffer.data(), c.size), 710);
    EXPECT_EQ(ql::Utf16ToUtf8(buffer.c_str()), c.expected) << c.size;
    // The first unit past the stated size must keep its filler; the buffer is larger than that
    // size so that an overrun can be seen.
    EXPECT_EQ(buffer[c.size], u'#') << c.size;
  }
  // Size 0 and a null buffer: nothing written, still the failure.
  char16_t untouched[2] = {u'#', u'#'};
  EXPECT_EQ(Convert(path, untouched, 0), 710);
  EXPECT_EQ(untouched[0], u'#');
  EXPECT_EQ(Convert(path), 710);
}

TEST_F(CharmapConverter, ConvertsARealisticMapToItsGoldenFile) {
  const std::string data = std::string(QL_SOURCE_DIR) + "/tools/qln4conv/tests/data/";
  const std::string version1 = ql::testing::TempHome::ReadFile(data + "terminal.cmp");
  // With empty input the comparison below would say nothing about a realistic map, so the test
  // stops here.
  ASSERT_FALSE(version1.empty());
  EXPECT_EQ(ConvertContent(version1), ql::testing::TempHome::ReadFile(data + "terminal.golden.cmp"));
}

}  // namespace
}  // namespace ql::charmapconv::test
