// Request blocks read only within what their record covers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hllapi/hllapirequestview.h"

namespace ql::test {
namespace {

// Checks that a view over a received request block reads no further than the size its record
// states, whatever length the block itself claims. Block builds a header with fixed values and
// appends the data unchanged, so a test can make the stated length disagree with the bytes
// present. One test covers complete headers with right and wrong lengths, the other blocks too
// short or missing.
std::vector<char> Block(int32_t length, const std::string& data) {
  HllapiRequest header{};
  header.value = 7;
  header.options = 3;
  header.token = 0x1122334455667788ull;
  header.length = length;
  std::vector<char> bytes(sizeof header + data.size());
  memcpy(bytes.data(), &header, sizeof header);
  memcpy(bytes.data() + sizeof header, data.data(), data.size());
  return bytes;
}

TEST(HllapiRequestViewTest, ReadsOnlyTheBytesTheRecordCovers) {
  struct Case {
    const char* what;
    int32_t length;
    std::string data;  // exactly what the record covers after the header
    bool complete;
    int32_t expectLength;
    std::string expectText;
  };
  // The length is held between 0 and the data present: 5000 with 4 bytes gives 4, -9 gives 0. The
  // text ignores it and runs to the first zero byte or the end of the data, so -9 still yields
  // "xy".
  const Case cases[] = {
      {"well formed", 3, std::string("abc\0\0\0\0", 7), true, 3, "abc"},
      {"length beyond the data", 5000, std::string("xy\0\0", 4), true, 4, "xy"},
      {"negative length", -9, std::string("xy\0\0", 4), true, 0, "xy"},
      {"no zero byte", 4, "wxyz", true, 4, "wxyz"},
      {"header only", 12, "", true, 0, ""},
  };
  for (const Case& c : cases) {
    // Heap copies of exactly the covered size: AddressSanitizer sees any
    // read beyond them.
    std::vector<char> bytes = Block(c.length, c.data);
    auto* exact = new char[bytes.size()];
    memcpy(exact, bytes.data(), bytes.size());
    // The number has a bit set above the low 32, yet Function must give 8.
    const COPYDATASTRUCT record{0x100000000ull | 8, static_cast<DWORD>(bytes.size()), exact};
    const HllapiRequestView view(record);
    EXPECT_EQ(view.Complete(), c.complete) << c.what;
    EXPECT_EQ(view.Function(), 8u) << c.what;
    EXPECT_EQ(view.Value(), 7) << c.what;
    EXPECT_EQ(view.Options(), 3) << c.what;
    EXPECT_EQ(view.Token(), 0x1122334455667788ull) << c.what;
    EXPECT_EQ(view.Length(), c.expectLength) << c.what;
    EXPECT_EQ(view.Text(), c.expectText) << c.what;
    // The index one past the last byte must give zero instead of reading there.
    EXPECT_EQ(view.Byte(view.Bytes().size()), '\0') << c.what;
    delete[] exact;
  }
}

TEST(HllapiRequestViewTest, ShortOrMissingBlocksAreIncomplete) {
  // One byte short of the 28-byte header. The last record claims 100 bytes with a null pointer, so
  // the size alone must not make a block complete.
  char bytes[27] = {};
  for (const COPYDATASTRUCT& record : {COPYDATASTRUCT{4, 27, bytes}, COPYDATASTRUCT{4, 0, bytes},
                                       COPYDATASTRUCT{4, 0, nullptr}, COPYDATASTRUCT{4, 100, nullptr}}) {
    const HllapiRequestView view(record);
    EXPECT_FALSE(view.Complete()) << record.cbData;
    EXPECT_EQ(view.Length(), 0);
    EXPECT_TRUE(view.Text().empty());
  }
}

}  // namespace
}  // namespace ql::test
