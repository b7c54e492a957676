/*
 * Sends query requests to the engine as hex records and checks the reply blocks that come back.
 * The helpers cut a block into its length-prefixed replies, turn them into hex text and pick out
 * the reply codes, so tests can compare either whole replies or just their order. Model number,
 * code page and device are changed through the settings or the descriptor before the request,
 * since the replies depend on them.
 */
#include <gtest/gtest.h>

#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// The query replies of a block (after the AID), each as hex.
std::vector<std::string> Replies(const std::string& block) {
  std::vector<std::string> replies;
  // Skips the AID at index 0. Each reply opens with a two-byte length, high byte first, that
  // counts itself. A length below 4 or past the end of the block stops the loop, which also keeps
  // a zero length from looping forever; replies already read are kept.
  for (size_t at = 1; at + 4 <= block.size();) {
    const size_t length = static_cast<uint8_t>(block[at]) << 8 | static_cast<uint8_t>(block[at + 1]);
    if (length < 4 || at + length > block.size()) break;
    std::string hex;
    // Four characters hold the longest output: a space, two digits and the terminator. The cast to
    // uint8_t below matters because a negative char would print as more than two digits.
    char byte[4];
    for (size_t i = at; i < at + length; ++i) {
      std::snprintf(byte, sizeof byte, hex.empty() ? "%02X" : " %02X", static_cast<uint8_t>(block[i]));
      hex += byte;
    }
    replies.push_back(hex);
    at += length;
  }
  return replies;
}

std::vector<std::string> CodesOf(const std::vector<std::string>& replies) {
  std::vector<std::string> codes;
  // A byte takes three characters in the text, so the fourth byte, the reply code, begins at
  // offset 9. Replies yields at least four bytes per entry, which makes the offset valid.
  for (const auto& reply : replies) codes.push_back(reply.substr(9, 2));
  return codes;
}

// Clears earlier sends so one session can be asked repeatedly. Anything other than exactly one
// block gives an empty list, which fails the caller's comparison.
std::vector<std::string> ReplyCodes(EngineSession& session, const char* hex) {
  session.kernel.sends.clear();
  session.Feed(hex);
  if (session.kernel.sends.size() != 1) return {};
  return CodesOf(Replies(session.kernel.sends[0]));
}

TEST(QueryReplies, QueryAnswersEveryReplyInOrder) {
  EngineSession session;
  session.Feed("F3 00 05 01 FF 02");
  ASSERT_EQ(session.kernel.sends.size(), 1u);
  const auto replies = Replies(session.kernel.sends[0]);
  ASSERT_FALSE(replies.empty());
  // The summary's length 0E is 14: four header bytes and ten codes. It lists the codes in another
  // order than the replies follow, so the next check spells out the sending order separately.
  EXPECT_EQ(replies[0], "00 0E 81 80 80 81 86 87 88 8A 98 A6 85 8C");
  EXPECT_EQ(CodesOf(replies), (std::vector<std::string>{"80", "85", "8C", "81", "86", "87", "88", "8A", "98", "A6"}));
  // 0xFDE has ten bits set, matching the ten replies sent.
  EXPECT_EQ(session.Engine().RepliesSent(), 0xFDEu);
}

TEST(QueryReplies, FixedBytes) {
  EngineSession session;
  session.Feed("F3 00 05 01 FF 02");
  const auto replies = Replies(session.kernel.sends.at(0));
  const std::vector<std::string> expected{
      "00 0F 81 87 05 00 F0 F1 F1 F2 F2 F4 F4 F8 F8",
      "00 07 81 88 00 01 02",
      "00 05 81 8A 00",
      "00 0A 81 8C 00 00 01 02 00 00",
      "00 06 81 98 80 00",
  };
  for (const auto& reply : expected) {
    EXPECT_NE(std::find(replies.begin(), replies.end(), reply), replies.end()) << reply;
  }
}

// When nothing on the list can be answered, the block holds the single reply 81 FF. A repeated
// code is answered once, and code 89 ends the list, so the 88 after it gets no reply.
TEST(QueryReplies, QueryListBuildsTheListedReplies) {
  struct ListCase {
    const char* name;
    const char* hex;
    const char* sent;
  };
  const ListCase cases[] = {
      {"only an unknown code in range", "F3 00 07 01 FF 03 00 84", "88 00 04 81 FF"},
      {"a list starting with 7F", "F3 00 08 01 FF 03 00 7F 86", "88 00 04 81 FF"},
      {"a repeated code", "F3 00 08 01 FF 03 00 88 88", "88 00 07 81 88 00 01 02"},
      {"format presentation", "F3 00 07 01 FF 03 00 90", "88 00 04 81 90"},
      {"a forbidden code stops the list", "F3 00 08 01 FF 03 00 89 88", "88 00 04 81 FF"},
  };
  for (const auto& c : cases) {
    EngineSession session;
    session.Feed(c.hex);
    EXPECT_EQ(session.TakeSent(), c.sent) << c.name;
  }
}

TEST(QueryReplies, EquivalentAndAllRequests) {
  EngineSession session;
  // The 40 request adds the listed codes to the normal query set: 90 is appended, while 86 is
  // already there and is not sent twice. The 80 request has an order of its own and leaves 90 out.
  EXPECT_EQ(ReplyCodes(session, "F3 00 08 01 FF 03 40 90 86"),
            (std::vector<std::string>{"80", "85", "8C", "81", "86", "87", "88", "8A", "98", "A6", "90"}));
  EXPECT_EQ(ReplyCodes(session, "F3 00 06 01 FF 03 80"),
            (std::vector<std::string>{"80", "85", "98", "8C", "8A", "A6", "86", "87", "88", "81"}));
}

TEST(QueryReplies, FujitsuModeSendsFourReplies) {
  EngineSession session;
  session.Engine().Settings().modelNumber = 9;
  EXPECT_EQ(ReplyCodes(session, "F3 00 05 01 FF 02"), (std::vector<std::string>{"81", "86", "87", "88"}));
  EXPECT_EQ(ReplyCodes(session, "F3 00 06 01 FF 03 80"), (std::vector<std::string>{"86", "87", "88", "81"}));
}

TEST(QueryReplies, UsableAreaAndColorByDeviceAndModel) {
  EngineSession printer(PrinterDescriptor());
  printer.Feed("F3 00 05 01 FF 02");
  const auto printerReplies = Replies(printer.kernel.sends.at(0));
  EXPECT_NE(std::find(printerReplies.begin(), printerReplies.end(),
                      "00 17 81 81 03 00 00 00 00 00 00 00 0A 02 E5 00 02 00 6F 09 10 00 00"),
            printerReplies.end());
  EXPECT_NE(std::find(printerReplies.begin(), printerReplies.end(),
                      "00 16 81 86 40 08 00 F4 F1 00 F2 00 F3 00 F4 00 F5 00 F6 00 F7 00"),
            printerReplies.end());

  // Model 2 reports 00 50 by 00 2B, that is 80 by 43, and the closing 0D 70 is 3440, their
  // product. The printer's reply carries zeros in those places.
  EngineSession display;
  display.Engine().Settings().modelNumber = 2;
  display.Feed("F3 00 05 01 FF 02");
  const auto replies = Replies(display.kernel.sends.at(0));
  for (const char* reply : {"00 17 81 81 03 00 00 50 00 2B 00 00 0A 02 E5 00 02 00 6F 09 0C 0D 70",
                            "00 16 81 86 00 08 00 F4 F1 00 F2 00 F3 00 F4 00 F5 00 F6 00 F7 00",
                            "00 11 81 A6 00 00 0B 01 00 00 50 00 18 00 50 00 2B"}) {
    EXPECT_NE(std::find(replies.begin(), replies.end(), reply), replies.end()) << reply;
  }
  // With extended attributes on, each colour from F1 to F7 is paired with itself; before, it was
  // paired with 00.
  display.Engine().Settings().extendedAttributes = true;
  display.kernel.sent.clear();
  display.Feed("F3 00 07 01 FF 03 00 86");
  EXPECT_EQ(display.TakeSent(), "88 00 16 81 86 00 08 00 F4 F1 F1 F2 F2 F3 F3 F4 F4 F5 F5 F6 F6 F7 F7");
}

TEST(QueryReplies, CharacterSetsCarryTheCodePage) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().primaryCodePage = 37;
  engine.LoadCodePage(37);
  session.Feed("F3 00 07 01 FF 03 00 85");
  // 00 25 is 37, the code page loaded above.
  EXPECT_EQ(session.TakeSent(), "88 00 1B 81 85 82 00 09 10 00 00 00 00 07 00 00 00 02 B9 00 25 01 00 F1 03 C3 01 36");

  engine.Settings().primaryCodePage = 939;
  engine.Settings().doubleByteEnabled = true;
  engine.LoadCodePage(939);
  session.Feed("F3 00 05 01 FF 02");
  const auto replies = Replies(session.kernel.sends.back());
  // The double-byte setting adds code 91 to the summary, so its length grows to 0F: four header
  // bytes and eleven codes. Reply 91 itself follows directly after 85, at index 2.
  EXPECT_EQ(replies.at(0), "00 0F 81 80 80 81 86 87 88 8A 98 A6 85 91 8C");
  const std::string& sets = replies.at(1);
  EXPECT_EQ(sets.substr(0, 11), "00 2E 81 85");
  // Offset 66 is byte 22 at three characters per byte. 04 03 is 1027, the single-byte code page
  // within the mixed page 939.
  EXPECT_EQ(sets.substr(66, 5), "04 03");
  EXPECT_EQ(replies.at(2), "00 0B 81 91 00 03 01 80 03 02 01");
}

}  // namespace
}  // namespace ql::ibm3270::test
