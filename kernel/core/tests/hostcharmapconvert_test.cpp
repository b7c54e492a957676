// A session whose character map is still in format version 1, as a host
// program sees it: the kernel has the converter beside it rewrite the map,
// or reports why it could not and goes on with the file as it is.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "barekerneltest.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

struct Report {
  int32_t code;
  int32_t level;
  std::u16string text;
  int32_t integer;
};

constexpr char kOldMap[] = "[Latin]\r\n1=ISO,0=QLS1\r\n[Latin ISO from host]\r\n0x41=0x0041 0x0142\r\n[Version]\r\nMajor=1\r\n";

template <typename Base>
class CharMapFixture : public Base {
 protected:
  std::string UserFile(const std::string& name) const { return this->Home().Path(".config/Corvane/Quillon4/" + name); }
  static void Write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) { return ql::testing::TempHome::ReadFile(path); }

  // Starts a session on a configuration whose map is `map.cmp` holding the
  // given text, recording its messages.
  void StartOnMap(const std::string& mapText) {
    Write(UserFile("map.cmp"), mapText);
    Write(UserFile("conv.qlc"), "[Session]\r\nAutoConnect=0\r\n[_Environment]\r\nMapFile=map.cmp\r\n");
    if (!initialised_) {
      ASSERT_EQ(this->Initialise(), TE_OK);
      initialised_ = true;
    }
    const uint64_t session = this->CreateSession();
    uint32_t registration = 0;
    ASSERT_EQ(this->api.RegisterEvent(session, NEV_MESSAGE, reinterpret_cast<uint64_t>(this), Record, &registration),
              TE_OK);
    ASSERT_EQ(this->api.SessionStartW(session, u"conv"), TE_OK);
  }

  static int32_t Record(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
    const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
    reinterpret_cast<CharMapFixture*>(userData)->reports.push_back(
        {info->errorId, info->level, info->stringParam, info->intParam});
    return 0;
  }

  std::vector<Report> reports;

 private:
  bool initialised_ = false;
};

using CharMapConversion = CharMapFixture<KernelHostTest>;
using CharMapWithoutConverter = CharMapFixture<BareKernelTest>;

TEST_F(CharMapConversion, AnOldMapIsConvertedWithTheConverterBesideTheKernel) {
  StartOnMap(kOldMap);
  const std::string map = UserFile("map.cmp");
  ASSERT_EQ(reports.size(), 1u) << ql::Utf16ToUtf8(reports.empty() ? u"" : reports.back().text);
  EXPECT_EQ(reports[0].code, TE_CHARMAP_CONVERT);
  EXPECT_EQ(reports[0].level, 3);
  EXPECT_EQ(reports[0].text, ql::Utf8ToUtf16(map));
  EXPECT_EQ(Read(map + ".bak"), kOldMap);
  const std::string converted = Read(map);
  EXPECT_NE(converted.find("[Latin ISO from host]\r\n41=41 2550\r\n"), std::string::npos) << converted;
  EXPECT_TRUE(converted.ends_with("[Version]\r\nMajor=2\r\n\r\n"));
}

TEST_F(CharMapConversion, AFailedConversionReportsTheConvertersMessage) {
  // A backup that cannot be written: the converter refuses and the map stays.
  std::filesystem::create_directories(UserFile("map.cmp.bak"));
  StartOnMap(kOldMap);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].code, TE_CHARMAP_CONVERT);
  EXPECT_EQ(reports[1].code, TE_CONVERSION_FAILED);
  EXPECT_EQ(reports[1].level, 2);
  EXPECT_EQ(reports[1].text, ql::Utf8ToUtf16("Could not create backup file " + UserFile("map.cmp.bak")));
  EXPECT_EQ(reports[1].integer, TE_CONVERSION_FAILED);
  EXPECT_EQ(Read(UserFile("map.cmp")), kOldMap);
}

TEST_F(CharMapConversion, ACurrentOrUnversionedMapIsLeftAlone) {
  for (const std::string map : {"[Version]\r\nMajor=2\r\n[S]\r\n41=42\r\n", "[S]\r\n0x41=0x42\r\n"}) {
    reports.clear();
    StartOnMap(map);
    EXPECT_TRUE(reports.empty()) << map;
    EXPECT_EQ(Read(UserFile("map.cmp")), map);
    EXPECT_FALSE(std::filesystem::exists(UserFile("map.cmp.bak")));
  }
}

TEST_F(CharMapWithoutConverter, AMissingConverterIsReportedAndTheSessionGoesOn) {
  StartOnMap(kOldMap);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].code, TE_CHARMAP_CONVERT);
  EXPECT_EQ(reports[1].code, TE_MODULE_LOAD_FAIL);
  EXPECT_EQ(reports[1].level, 2);
  EXPECT_EQ(reports[1].text, u"qln4conv.dll");
  // The session started all the same, on the map as it is.
  EXPECT_NE(reports[1].integer, 0);
  EXPECT_EQ(Read(UserFile("map.cmp")), kOldMap);
}

}  // namespace
}  // namespace ql::kernel::test
