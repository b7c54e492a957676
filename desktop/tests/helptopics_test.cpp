// The help-topics file: topics and their section ids read from a file in
// the temporary home, every problem reported with its true line number,
// and the good lines kept.
#include "desktop/helptopics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

std::vector<std::string> Errors(const THelpTopics& help) {
  std::vector<std::string> errors;
  for (const std::u16string& error : help.errors) errors.push_back(Utf16ToUtf8(error));
  return errors;
}

class HelpTopicsTest : public ::testing::Test {
 protected:
  THelpTopics Load(const std::string& content, bool* ok = nullptr) {
    home_.WriteFile("topics.htp", content);
    THelpTopics help;
    const bool loaded = LoadHelpTopics(help, home_.WidePath("topics.htp"));
    if (ok) *ok = loaded;
    return help;
  }
  ql::testing::TempHome home_;
};

TEST_F(HelpTopicsTest, CommentsAndBlankLinesAreSkippedButCounted) {
  bool ok = true;
  const THelpTopics help = Load("   ;a comment\n//another\n\n\tquillon4.AboutDlg\t1072\nTopicB\n", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(help.topics, (std::map<std::u16string, int32_t>{{u"quillon4.AboutDlg", 1072}}));
  EXPECT_EQ(Errors(help), std::vector<std::string>{"line 5: invalid line"});
  EXPECT_EQ(help.ErrorText(), u"line 5: invalid line\n");
}

TEST_F(HelpTopicsTest, EachFirstLineGivesItsOwnResult) {
  const struct {
    const char* line;
    std::map<std::u16string, int32_t> topics;
    std::vector<std::string> errors;
  } cases[] = {
      {"TopicA 12 extra", {{u"TopicA", 12}}, {}},
      {"TopicA 12x", {}, {"line 1: invalid integer token '12x'"}},
      {"TopicA 0x10", {}, {"line 1: invalid integer token '0x10'"}},
      {"TopicA -7", {{u"TopicA", -7}}, {}},
      {"TopicA +7", {{u"TopicA", 7}}, {}},
      {"TopicA -", {}, {"line 1: invalid integer token '-'"}},
      {"TopicA 99999999999", {}, {"line 1: invalid integer token '99999999999'"}},
      {"TopicA", {}, {"line 1: invalid line"}},
      {"TopicA 5\r", {{u"TopicA", 5}}, {}},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const THelpTopics help = Load(std::string(c.line) + "\n", &ok);
    EXPECT_EQ(help.topics, c.topics) << c.line;
    EXPECT_EQ(Errors(help), c.errors) << c.line;
    EXPECT_EQ(ok, c.errors.empty()) << c.line;
  }
}

TEST_F(HelpTopicsTest, ADuplicateKeepsTheFirstAndTopicsAreCaseSensitive) {
  const THelpTopics help = Load("TopicA 1\ntopica 2\nTopicA 3\n");
  EXPECT_EQ(help.topics, (std::map<std::u16string, int32_t>{{u"TopicA", 1}, {u"topica", 2}}));
  EXPECT_EQ(Errors(help), std::vector<std::string>{"line 3: topic string 'TopicA' has already been defined"});
  EXPECT_EQ(help.Find(u"TopicA"), 1);
  EXPECT_EQ(help.Find(u"TOPICA"), -1);
}

TEST_F(HelpTopicsTest, AMissingFileGivesOneErrorAndNoTopics) {
  THelpTopics help;
  help.topics[u"old"] = 1;
  EXPECT_FALSE(LoadHelpTopics(help, home_.WidePath("absent.htp")));
  EXPECT_TRUE(help.topics.empty());
  EXPECT_EQ(Errors(help), std::vector<std::string>{"could not open file"});
}

TEST_F(HelpTopicsTest, ReadingStopsSilentlyAtALineLongerThan599Characters) {
  const std::string topic(597, 't');
  const std::string fits = topic + " 1";
  ASSERT_EQ(fits.size(), 599u);
  const THelpTopics help = Load("First 1\n" + fits + "\n" + std::string(598, 'l') + " 2\nAfter 3\n");
  EXPECT_EQ(help.topics, (std::map<std::u16string, int32_t>{{u"First", 1}, {Latin1ToUtf16(topic), 1}}));
  EXPECT_TRUE(help.errors.empty()) << Errors(help).front();
}

TEST_F(HelpTopicsTest, BytesAreReadAsLatin1AndALoadReplacesTheLastOne) {
  THelpTopics help = Load("Gr\xFC\xDF" " 4\n");
  EXPECT_EQ(help.Find(u"Gr\u00FC\u00DF"), 4);
  home_.WriteFile("topics.htp", "Other 5\nbad\n");
  LoadHelpTopics(help, home_.WidePath("topics.htp"));
  EXPECT_EQ(help.topics, (std::map<std::u16string, int32_t>{{u"Other", 5}}));
  EXPECT_EQ(Errors(help), std::vector<std::string>{"line 2: invalid line"});
}

}  // namespace
}  // namespace ql::desktop
