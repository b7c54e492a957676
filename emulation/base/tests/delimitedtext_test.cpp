// The delimited-text collector: on its own, and on the session's
// next-character hook with the host's data split anywhere.
#include "emulbase/delimitedtext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testing/emulationharness.h"
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

using Load = std::pair<std::u16string, char16_t>;

struct TakeCase {
  const char* name;
  DelimitedText::Format format;
  std::u16string input;
  // The text and delimiter once ended, and how many characters it took.
  std::u16string text;
  char16_t delimiter;
  // The ending character is counted too: "key\rrest" takes 4, three letters and the carriage
  // return. A full buffer that drops still counts what it drops, so the case with 13 characters
  // and a delimiter takes 14 while keeping 8.
  size_t taken;
};

const TakeCase kTakeCases[] = {
    {"EndsAtAnyDelimiter", kDropFormat, u"key\rrest", u"key", u'\r', 4},
    {"ControlCharactersAreText", kDropFormat, u"a\x1b[b\x7f", u"a\x1b[b", u'\x7f', 5},
    {"FullBufferDropsUntilTheDelimiter", kDropFormat, u"0123456789abc\x7f", u"01234567", u'\x7f', 14},
    {"FullBufferFinishes", kFinishFormat, u"abcdef", u"abcd", 0, 4},
    {"DelimiterBeforeFullFinish", kFinishFormat, u"ab\rcd", u"ab", u'\r', 3},
    {"QuoteMakesTheDelimiterText", kQuoteFormat, u"a\x10\x19z\x19", u"a\x19z", u'\x19', 5},
    {"QuotedQuoteIsKeptOnce", kQuoteFormat, u"\x10\x10\x19", u"\x10", u'\x19', 3},
    {"EmptyText", kDropFormat, u"\r", u"", u'\r', 1},
};

void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }

class DelimitedTextTakeTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(DelimitedTextTakeTest, TakesUntilTheTextEnds) {
  const TakeCase& c = GetParam();
  DelimitedText text;
  text.Begin(c.format);
  size_t taken = 0;
  // The count rises before the step is looked at, so the character that ends the text is included.
  // If the input ran out first, the collector would still be active and the next check would fail.
  while (taken < c.input.size() && text.Take(c.input[taken++]) == DelimitedText::Step::kMore) {
  }
  EXPECT_FALSE(text.Active());
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(text.Text(), c.text);
  EXPECT_EQ(text.Delimiter(), c.delimiter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DelimitedTextTakeTest, ::testing::ValuesIn(kTakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelimitedText, ANewTextStartsEmpty) {
  DelimitedText text;
  text.Begin(kDropFormat);
  text.Take(u'a');
  // Beginning again in the middle of a text throws away the "a" already taken and needs no cancel
  // or delimiter first.
  text.Begin(kFinishFormat);
  EXPECT_TRUE(text.Active());
  EXPECT_EQ(text.Text(), u"");
}

class CollectedLoadTest : public ::testing::Test {
 protected:
  testing::EmulationHarness host{TextLoadDescriptor()};
  TextLoadEmulation& Emulation() { return static_cast<TextLoadEmulation&>(host.Emulation()); }
};

TEST_F(CollectedLoadTest, TheHostTextSplitAnywhereIsOneLoad) {
  const std::string stream = "before\x1bzdkey\x1b[1\x7flater";
  // Both ends are included, so the 21 characters give 22 splits, and the first and last of them
  // feed one empty piece.
  for (size_t split = 0; split <= stream.size(); ++split) {
    // A fresh harness for each split keeps the loads and shown text of one split out of the next
    // one's checks.
    testing::EmulationHarness harness(TextLoadDescriptor());
    auto& emulation = static_cast<TextLoadEmulation&>(harness.Emulation());
    harness.Feed(stream.substr(0, split)).Feed(stream.substr(split));
    EXPECT_EQ(emulation.loads, (std::vector<Load>{{u"key\x1b[1", u'\x7f'}})) << "split at " << split;
    EXPECT_EQ(emulation.shown, u"beforelater") << "split at " << split;
  }
}

TEST_F(CollectedLoadTest, EachCharacterInItsOwnCall) {
  // The quote character 0x10 and the 0x19 it protects arrive in separate calls, so the quoting
  // state has to survive between them. Only the second 0x19 ends the load.
  for (char c : std::string("\x1bzq1\x10\x19x\x19shown")) host.Feed(std::string(1, c));
  EXPECT_EQ(Emulation().loads, (std::vector<Load>{{u"1\x19x", u'\x19'}}));
  EXPECT_EQ(Emulation().shown, u"shown");
}

TEST_F(CollectedLoadTest, AFinishedLoadLeavesTheHookToTheParser) {
  // The first load ends by itself after four characters, with delimiter 0, so "efg" is shown at
  // once. The second escape sequence must then be parsed as usual for "12" to be collected.
  host.Feed("\x1bzfabcdefg\x1bzd12\r3");
  EXPECT_EQ(Emulation().loads, (std::vector<Load>{{u"abcd", 0}, {u"12", u'\r'}}));
  EXPECT_EQ(Emulation().shown, u"efg3");
}

TEST_F(CollectedLoadTest, ACancelledLoadTakesNoMore) {
  host.Feed("\x1bzdab");
  Emulation().load.Cancel(host.Session());
  // The "ab" taken before the cancel is neither loaded nor shown. The 0x7F that would have ended
  // the load is now shown like any other character.
  host.Feed("cd\x7fgh");
  EXPECT_TRUE(Emulation().loads.empty());
  EXPECT_EQ(Emulation().shown, u"cd\x7fgh");
}

}  // namespace
}  // namespace ql::emulbase::test
