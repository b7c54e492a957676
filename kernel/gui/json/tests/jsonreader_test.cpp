// The lenient reader: stripped texts, what the members of request texts
// read as, arrays and objects that become null, rejected texts, the number
// forms, reading only what is looked into, and deep nesting.
#include "guijson/jsonreader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "guijson/jsonvalue.h"

namespace ql::gui::test {
namespace {

using namespace std::string_literals;

// Each comment style comes out as its text between two # bytes, and blanks vanish outside strings
// and comments only. An escaped quote becomes the byte 0x01, so that later scans can take the next
// plain quote as the end of a string. Outside strings, a byte that fits nowhere ends the text:
// "[1]/2" keeps "[1]" because its slash opens no comment. Unclosed strings pass through here
// without an error.
TEST(JsonReader, StripsBlanksCommentsAndEscapedQuotes) {
  const struct {
    // A std::string, not a char pointer, so that the row with an embedded NUL keeps the bytes
    // after it.
    std::string source;
    std::string stripped;
  } cases[] = {
      {" {\t\"a b\" :\r\n 1 } ", "{\"a b\":1}"},
      {"# c\n[1]", "# c#[1]"},
      {"// c\n[1]", "# c#[1]"},
      {"[/* c */1]", "[# c #1]"},
      {"[1]/* open", "[1]# open#"},
      {"[1]# to the end", "[1]# to the end#"},
      {R"(["a\"b\\"])", "[\"a\\\x01"s + "b\\\\\"]"},
      {"[\"\xE9\t\"]", "[\"\xE9\t\"]"},
      {"[1]\xE9[2]", "[1]"},
      {"[1]/2", "[1]"},
      {"[1]\x7F", "[1]"},
      {"[1]\x05", "[1]"},
      {"[\"unclosed", "[\"unclosed"},
      {"[\"ends in \\", "[\"ends in "},
      // The text ends at a NUL, and at a marker byte anywhere.
      {"[\"a\0b\"]"s, "[\"a"},
      {"[\"a\x01" "b\"]", "[\"a"},
      {"[#a\x01" "b\n1]", "[#a#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(JsonStrip(c.source), c.stripped);
  }
}

TEST(JsonReader, MembersOfRequestTexts) {
  const struct {
    std::string request;
    const char* member;
    JsonKind kind;
    std::string text;
    int64_t asInt;
  } cases[] = {
      {"{\"function\":4}", "function", JsonKind::kNumber, "4", 4},
      {"{ \"function\"\r\n :\t4 \n}", "function", JsonKind::kNumber, "4", 4},
      {"# first\n{\"a\":1}", "a", JsonKind::kNumber, "1", 1},
      {"{/* c */\"a\":1}", "a", JsonKind::kNumber, "1", 1},
      {"{\"a\":1 # c\n}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":/*c*/1}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":\"caf\xE9\"}", "a", JsonKind::kString, "caf\xE9", 0},
      {"{\"a\":1}\xE9 \"b\":2}", "a", JsonKind::kNumber, "1", 1},
      {"{\"a\":tru}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":True}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":TRUE}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":true}", "a", JsonKind::kBoolean, "true", 1},
      {"{\"a\":nil}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":'x'}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":\"\"}", "a", JsonKind::kString, "", 0},
      {"{\"a\":\"}", "a", JsonKind::kNull, "null", 0},
      {"{\"a\":\"x\\u0041y\"}", "a", JsonKind::kString, "xAy", 0},
      {"{\"a\":\"\\u00e9\"}", "a", JsonKind::kString, "\xE9", 0},
      {"{\"a\":\"\\u20AC\"}", "a", JsonKind::kString, "?", 0},
      {"{\"a\":\"\\t\"}", "a", JsonKind::kString, "\t", 0},
      {"{\"a\":\"\\b\\f\\n\\r\\v\\/\\\\\\q\"}", "a", JsonKind::kString, "\b\f\n\r\v/\\q", 0},
      {"{\"a\":\"\\x41\"}", "a", JsonKind::kString, "A", 0},
      {"{\"a\":\"\\101\"}", "a", JsonKind::kString, "A", 0},
      {"{\"a\":\"\\777\"}", "a", JsonKind::kString, "\xFF", 0},
      {"{\"a\":\"say \\\"hi\\\"\"}", "a", JsonKind::kString, "say \"hi\"", 0},
      // Bytes that are no digits count as 0; escapes cut by the end of the
      // string give NUL and the rest as it stands.
      {"{\"a\":\"\\xZ1\"}", "a", JsonKind::kString, "\x01", 0},
      {"{\"a\":\"\\u0G4Z\"}", "a", JsonKind::kString, "@", 0},
      {"{\"a\":\"\\18Z\"}", "a", JsonKind::kString, "@", 0},
      {"{\"a\":\"\\x4\"}", "a", JsonKind::kString, "\0" "4"s, 0},
      {"{\"a\":\"\\u12\"}", "a", JsonKind::kString, "\0" "12"s, 0},
      {"{\"a\":\"\\7\"}", "a", JsonKind::kString, "\0"s, 0},
      {"{\"a\\\"b\":1}", "a\"b", JsonKind::kNumber, "1", 1},
      {"{\"a\\u0041\":1}", "aA", JsonKind::kNumber, "1", 1},
      {"{abc:1}", "b", JsonKind::kNumber, "1", 1},
      {"{ab:1}", "", JsonKind::kNumber, "1", 1},
      {"{\"n\":\"42\"}", "n", JsonKind::kString, "42", 42},
      {"{\"n\":0x10}", "n", JsonKind::kNumber, "0x10", 0},
      {"{\"n\":1e3}", "n", JsonKind::kNumber, "1e3", 1000},
      {"{\"n\":.5}", "n", JsonKind::kNumber, ".5", 0},
      {"{\"n\":1.2.3}", "n", JsonKind::kNull, "null", 0},
      {"{\"a\":[1,2],\"b\":2}", "b", JsonKind::kNumber, "2", 2},
      {"{\"a\":{\"x\":[1,{\"y\":2}]},\"b\":\"}\"}", "b", JsonKind::kString, "}", 0},
      {"{\"a\":[1,2}", "a", JsonKind::kNull, "null", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    JsonRef request = JsonParse(c.request);
    const JsonRef* member = request->Find(c.member);
    // Ends the test on a missing member, since the checks below dereference the pointer.
    ASSERT_NE(member, nullptr);
    EXPECT_EQ((*member)->Kind(), c.kind);
    EXPECT_EQ((*member)->AsString(), c.text);
    EXPECT_EQ((*member)->AsInt(), c.asInt);
  }
}

// Comments that follow one another are joined by a line break. A member's comment stands before
// its name, an element's before its value.
TEST(JsonReader, CommentsBeforeValuesAreKept) {
  JsonRef request = JsonParse("# about\n/* the\nrequest */ {# first\n// second\n\"a\":1,\"b\":[/*x*/2]}");
  EXPECT_EQ(request->Comment(), " about\n the\nrequest ");
  EXPECT_EQ(request.At("a")->Comment(), " first\n second");
  JsonRef b = request.At("b");
  ASSERT_EQ(b->Children().size(), 1u);
  EXPECT_EQ(b->Children()[0]->Comment(), "x");
  // Reads 2 only because the comment was cut from the element's text first; "#x#2" would be null.
  EXPECT_EQ(b->Children()[0]->AsInt(), 2);
}

TEST(JsonReader, ArraysAndObjectsThatBecomeNull) {
  JsonRef gaps = JsonParse("[1,,2]");
  ASSERT_EQ(gaps->Children().size(), 3u);
  EXPECT_EQ(gaps->Children()[1]->Kind(), JsonKind::kNull);
  // An empty element has the kind null but an empty text, unlike a written null.
  EXPECT_EQ(gaps->Children()[1]->AsString(), "");
  // After the last comma an empty third element is still cut out, whereas a trailing comma in an
  // object makes the whole object null.
  EXPECT_EQ(JsonParse("[1,2,]")->Children().size(), 3u);
  EXPECT_TRUE(JsonParse("[]")->Children().empty());
  EXPECT_TRUE(JsonParse("{}")->Children().empty());

  // A member without its colon, or an element with one: the whole
  // container is null and has no members.
  for (const char* text : {R"({"a":1,})", R"({"a":1,"b"})", R"([1,"a":2])", R"({"a"})"}) {
    SCOPED_TRACE(text);
    JsonRef root = JsonParse(text);
    // Children() runs the split, which finds the fault, so the kind is checked after it. In three
    // of these texts a first child was already added and has to be dropped again.
    EXPECT_TRUE(root->Children().empty());
    EXPECT_EQ(root->Kind(), JsonKind::kNull);
    EXPECT_EQ(root->Find("a"), nullptr);
  }
  // Name texts too short for a name.
  for (const char* text : {R"({:1})", R"({x:1})"}) {
    SCOPED_TRACE(text);
    JsonRef unnamed = JsonParse(text);
    ASSERT_EQ(unnamed->Children().size(), 1u);
    // For {:1} nothing stands before the colon, and for {x:1} the one byte there is dropped as the
    // closing quote. The value is kept in both.
    EXPECT_EQ(unnamed->Children()[0]->Name(), "");
    EXPECT_EQ(unnamed->Children()[0]->AsInt(), 1);
  }
}

// These fail in JsonParse itself, while a fault such as a trailing comma shows only when the
// container is read. A comment after the closing bracket is refused, though one before the opening
// bracket is accepted. The byte order mark ends the text before its first brace, and the \xE9 in
// the last row ends it before the closing one.
TEST(JsonReader, RejectsTextsThatAreNoArrayOrObject) {
  for (const std::string& text : {""s, "123"s, "\"a\""s, "{\"a\":1} # c"s, "{\"a\":1}\n// c"s, "[1"s, "["s,
                                 "{\"a\":1]"s, "# only a comment"s, "\xEF\xBB\xBF{}"s, "{\"a\":1,\xE9\"b\":2}"s}) {
    SCOPED_TRACE(text);
    try {
      // A try block instead of EXPECT_THROW, because the message is checked as well.
      JsonParse(text);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& rejected) {
      EXPECT_STREQ(rejected.what(), "");
    }
  }
}

// JsonIsNumber judges the form alone and so decides between number and null for a child; the value
// is worked out separately. Some accepted forms have no digits, such as "." and "0x". A leading 0
// allows octal digits after it, so 017 passes and 018 does not, and the hexadecimal x must be
// lower case.
TEST(JsonReader, NumberForms) {
  for (const char* text : {"12", "-3.5", "+7", ".5", "5.", ".", "1e10", "2E-3", "0x1f", "0x", "017", "0", "-0",
                           "0.25", "0e+", "1E+5", "9.75e-1"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(JsonIsNumber(text));
  }
  for (const char* text : {"", "-", "--1", "1e", "1e+", "1.2.3", "1e5.5", "0.5.1", "00", "08", "0-", "abc", "-.5",
                           "0x1g", "018", "1-", "1e5e5", "+e1", "0X1F", "1 "}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonIsNumber(text));
  }
}

// Looking up one member splits the root only; its other children keep their source text. The
// unread ones here are an object and a string, since booleans and nulls count as parsed from the
// start.
TEST(JsonReader, ReadsOnlyWhatIsLookedInto) {
  JsonRef request = JsonParse(R"({"class":{"x":[1,2]},"function":4,"text":"a\u0041"})");
  EXPECT_FALSE(request->Parsed());
  EXPECT_EQ(request.At("function")->AsInt(), 4);
  EXPECT_TRUE(request->Parsed());
  const JsonRef* unread = request->Find("class");
  ASSERT_NE(unread, nullptr);
  EXPECT_FALSE((*unread)->Parsed());
  EXPECT_FALSE((*request->Find("text"))->Parsed());
}

// Each level of this text is cut out when it is read, down to the level
// where the reader's limit makes arrays null, however deep the text goes.
TEST(JsonReader, DeepNestingReadsAsNullBelowTheLimit) {
  // Far more levels than a recursive walk should meet. Brackets are matched by counting in a loop,
  // and the depth limit bounds the tree that cloning, writing and freeing go through recursively.
  constexpr size_t kLevels = 300000;
  const std::string text = "{\"a\":" + std::string(kLevels, '[') + std::string(kLevels, ']') + "}";
  JsonRef request = JsonParse(text);
  JsonRef level = request.At("a");
  int arrays = 0;
  // A child's kind is settled when its parent is split, so the loop stops at the null without
  // reading it.
  while (level->Kind() == JsonKind::kArray) {
    ++arrays;
    ASSERT_EQ(level->Children().size(), 1u);
    const JsonRef next = level->Children()[0];
    level = next;
  }
  // The root object and 255 arrays: the 256th array is null.
  EXPECT_EQ(arrays, 255);
  EXPECT_EQ(level->Kind(), JsonKind::kNull);

  // The read tree copies, writes and frees within that depth.
  const JsonRef copy = request->Clone();
  // The 1024 only reserves space for the output and does not limit its length.
  const std::string written = JsonValue::WriteCompact(copy, 1024);
  // The 256th array was given the text "null" when it was cut out, so nothing of the levels inside
  // it is left to write.
  EXPECT_EQ(written, "{\"a\":" + std::string(255, '[') + "null" + std::string(255, ']') + "}");
}

}  // namespace
}  // namespace ql::gui::test
