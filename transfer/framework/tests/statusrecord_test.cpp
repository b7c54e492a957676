// The bytes of the status records a host-driven transfer reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/records.h"
#include "xfer/statusrecord.h"

namespace ql::xfer::test {
namespace {

const unsigned char* Bytes(const FtStatusRecord& record) { return reinterpret_cast<const unsigned char*>(&record); }

bool ZeroFrom(const FtStatusRecord& record, size_t offset) {
  for (size_t i = offset; i < sizeof(FtStatusRecord); ++i) {
    if (Bytes(record)[i] != 0) return false;
  }
  return true;
}

TEST(StatusRecordTest, SummaryHasOnlySizeAndKind) {
  const FtStatusRecord record = StatusRecord(kFtCompleted);
  ASSERT_EQ(sizeof(record), 432u);
  uint32_t size = 0;
  uint32_t kind = 0;
  std::memcpy(&size, Bytes(record), 4);
  std::memcpy(&kind, Bytes(record) + 4, 4);
  EXPECT_EQ(size, 432u);
  EXPECT_EQ(kind, 2u);
  EXPECT_TRUE(ZeroFrom(record, 8));
}

TEST(StatusRecordTest, LongNamesAreCutAtACharacterBoundary) {
  // 125 two-byte characters: 250 bytes of UTF-8.
  const std::u16string name(125, u'é');
  const FtStatusRecord record = NameStatus(name);
  EXPECT_EQ(record.kind, kFtFileStarts);
  const std::string stored(reinterpret_cast<const char*>(Bytes(record) + 32));
  // 199 would split the 100th character: 99 characters stay.
  EXPECT_EQ(stored.size(), 198u);
  std::string expected;
  for (int i = 0; i < 99; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(stored, expected);
  EXPECT_TRUE(ZeroFrom(record, 32 + 198));

  const FtStatusRecord shortName = NameStatus(u"a.txt");
  EXPECT_STREQ(shortName.text1, "a.txt");
  EXPECT_TRUE(ZeroFrom(shortName, 37));
}

TEST(StatusRecordTest, LogAndErrorTextsRunIntoTheSecondField) {
  struct Case {
    int32_t kind;
    std::u16string text;
    std::string expected;
  };
  const Case cases[] = {
      {kFtMessage, std::u16string(280, u'x') + u"ü", std::string(280, 'x') + "\xC3\xBC"},
      {kFtMessage, std::u16string(320, u'y'), std::string(299, 'y')},
      {kFtErrorText, std::u16string(250, u'e') + u"é€", std::string(250, 'e') + "\xE9?"},
      {kFtErrorText, std::u16string(400, u'z'), std::string(299, 'z')},
  };
  for (const Case& c : cases) {
    const FtStatusRecord record = TextStatus(c.kind, c.text);
    EXPECT_EQ(record.kind, c.kind);
    const std::string stored(reinterpret_cast<const char*>(Bytes(record) + 32));
    EXPECT_EQ(stored, c.expected) << c.kind;
    EXPECT_TRUE(ZeroFrom(record, 32 + stored.size())) << c.kind;
  }
}

}  // namespace
}  // namespace ql::xfer::test
