// The character-map record: the host's reply read into it, its put
// document, the table bounds, and the get request's names.
#include "cfgrunner/charmaprecord.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

// Checks the character-map record from both sides: literal reply texts go through ParseReply and
// the resulting tables are compared whole, and records filled by hand are turned into put and get
// texts that pugixml reads back. Record gives each test a fresh record under the same three names,
// and Identity builds the table in which an entry holds its own index. Expected tables start as
// identity tables and take just the entries a case lists, so a stray write anywhere else also
// fails. The put test closes the circle by handing the built document to ParseReply again.
CharMapRecord Record() { return CharMapRecord(u"termvt", u"DEC Multinational", u"English"); }

// The cast loses nothing up to 65536 entries, the largest table asked for here: its last index is
// 65535, which still fits 16 bits.
std::vector<uint16_t> Identity(size_t count) {
  std::vector<uint16_t> table(count);
  for (size_t i = 0; i < count; ++i) table[i] = static_cast<uint16_t>(i);
  return table;
}

TEST(CharMapRecord, RepliesReadIntoTheRecord) {
  struct Case {
    const char* name;
    std::u16string reply;
    // Zero for a reply that was read, otherwise one of the two kCharMap codes; both of those go
    // with empty tables.
    int32_t result;
    size_t entries;
    // Entries that are not their own index: code, value, default.
    std::vector<std::array<uint16_t, 3>> changed;
  };
  // Numbers in a reply are hexadecimal: start 40 and length c0 give 0x40 + 0xC0 = 256 entries, yet
  // a block's idx counts from code 0, not from start. In the 16-entry case, idx e with "1 2 3"
  // fills 0xE and 0xF and drops the 3, "5 zz 6" stores just the 5, and 10000 is too large for an
  // entry and stores nothing. The root's tag may be charmap, x or c.
  const Case cases[] = {
      {"the wide map has 65535 entries whatever its length says",
       u"<charmap flags=\"1\"><map start=\"20\" length=\"10\"><block idx=\"41\" map=\"c1 \"/></map></charmap>", 0,
       65535, {{0x41, 0xC1, 0x41}}},
      {"no blocks: identity tables of start plus length",
       u"<charmap flags=\"0\"><map start=\"0\" length=\"100\"/></charmap>", 0, 256, {}},
      {"blocks counted from code 0, defaults from defmap",
       u"<x flags=\"4\"><map start=\"40\" length=\"c0\"><block idx=\"41\" map=\"42 43 \"/></map>"
       u"<defmap><block idx=\"41\" map=\"42\"/></defmap></x>",
       0, 256, {{0x41, 0x42, 0x42}, {0x42, 0x43, 0x42}}},
      {"a block stops at its first non-number and at the table's end",
       u"<c><map start=\"0\" length=\"10\"><block idx=\"e\" map=\"1 2 3\"/>"
       u"<block idx=\"1\" map=\"5 zz 6\"/><block idx=\"2\" map=\"10000\"/><block idx=\"99\" map=\"7\"/></map></c>",
       0, 16, {{0x1, 0x5, 0x1}, {0xE, 0x1, 0xE}, {0xF, 0x2, 0xF}}},
      {"a defmap before the map stores nothing",
       u"<c><defmap><block idx=\"0\" map=\"9\"/></defmap><map start=\"0\" length=\"2\"/></c>", 0, 2, {}},
      {"a start and length past the 16-bit codes stop at 65536 entries",
       u"<c><map start=\"ffffffff\" length=\"ffffffff\"/></c>", 0, 65536, {}},
      {"a refusal", u"<charmap error=\"2\" flags=\"0\"><map start=\"0\" length=\"100\"/></charmap>", kCharMapRefused,
       0, {}},
      {"not a document", u"<charmap", kCharMapUnreadable, 0, {}},
      {"an empty reply (no host)", u"", kCharMapUnreadable, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharMapRecord record = Record();
    ASSERT_EQ(record.ParseReply(c.reply), c.result);
    ASSERT_EQ(record.Values.size(), c.entries);
    ASSERT_EQ(record.Defaults.size(), c.entries);
    std::vector<uint16_t> values = Identity(c.entries), defaults = Identity(c.entries);
    // The codes index the expected tables unchecked, so a case must list codes below its own entry
    // count.
    for (const auto& [code, value, defaultValue] : c.changed) {
      values[code] = value;
      defaults[code] = defaultValue;
    }
    EXPECT_EQ(record.Values, values);
    EXPECT_EQ(record.Defaults, defaults);
  }
}

TEST(CharMapRecord, TheFlagsStartAndLengthOfAReply) {
  CharMapRecord record = Record();
  ASSERT_EQ(record.ParseReply(u"<c flags=\"8\"><map start=\"40\" length=\"c0\"/></c>"), 0);
  EXPECT_EQ(record.Flags, 8u);
  EXPECT_EQ(record.Start, 0x40u);
  EXPECT_EQ(record.Length, 0xC0u);
}

// The put carries the entries that differ from their defaults; a run of
// 33 gives blocks of 32 and 1, each value followed by a blank, which the
// reader takes back.
TEST(CharMapRecord, ThePutDocumentAndItsBlocks) {
  CharMapRecord record = Record();
  record.Resize(256);
  // The put writes this in hexadecimal, which is why the length attribute is expected as "100"
  // below.
  record.Length = 256;
  // Codes 0x40 to 0x60 take the values 0x140 to 0x160. The 33rd, at 0x60, is one more than a block
  // holds and so opens the second block.
  for (size_t code = 0x40; code < 0x40 + 33; ++code) record.SetValueAt(code, static_cast<uint16_t>(code + 0x100));
  // Lies apart from the run, so it needs a block with an idx of its own.
  record.SetValueAt(0xF0, 0x20AC);
  const std::u16string put = record.BuildPutDocument();
  pugi::xml_document document;
  // The put is UTF-16 text while load_string takes a narrow string, hence the conversion.
  ASSERT_TRUE(document.load_string(Utf16ToUtf8(put).c_str()));
  const pugi::xml_node root = document.child("charmap");
  EXPECT_STREQ(root.attribute("op").value(), "put");
  EXPECT_STREQ(root.attribute("emname").value(), "termvt");
  EXPECT_STREQ(root.attribute("mapname").value(), "DEC Multinational");
  EXPECT_STREQ(root.attribute("language").value(), "English");
  EXPECT_STREQ(root.attribute("flags").value(), "0");
  const pugi::xml_node map = root.child("map");
  EXPECT_STREQ(map.attribute("start").value(), "0");
  EXPECT_STREQ(map.attribute("length").value(), "100");
  std::vector<std::pair<std::string, std::string>> blocks;
  for (pugi::xml_node block : map.children("block"))
    blocks.emplace_back(block.attribute("idx").value(), block.attribute("map").value());
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].first, "40");
  EXPECT_EQ(blocks[0].second.substr(0, 8), "140 141 ");
  EXPECT_EQ(std::count(blocks[0].second.begin(), blocks[0].second.end(), ' '), 32);
  EXPECT_EQ(blocks[1], std::make_pair(std::string("60"), std::string("160 ")));
  EXPECT_EQ(blocks[2], std::make_pair(std::string("f0"), std::string("20ac ")));

  CharMapRecord back = Record();
  // Start 0 and length 100 size the new tables to 256 entries, so the two Values tables can be
  // equal.
  ASSERT_EQ(back.ParseReply(put), 0);
  EXPECT_EQ(back.Values, record.Values);
  // A record without changes puts a map without blocks.
  record.ResetToDefaults();
  // Loading again destroys the earlier nodes; root and map must not be used from here on.
  ASSERT_TRUE(document.load_string(Utf16ToUtf8(record.BuildPutDocument()).c_str()));
  EXPECT_FALSE(document.child("charmap").child("map").child("block"));
}

TEST(CharMapRecord, TableBounds) {
  CharMapRecord record = Record();
  record.Resize(4);
  // A smaller size is ignored: the tables grow but do not shrink.
  record.Resize(2);
  EXPECT_EQ(record.Values.size(), 4u);
  EXPECT_EQ(record.ValueAt(4), 0);
  // Outside the table a code reads as 0 but does not count as being at its default.
  EXPECT_FALSE(record.IsDefaultAt(4));
  record.SetValueAt(4, 9);
  EXPECT_EQ(record.Values.size(), 4u);
  EXPECT_TRUE(record.IsDefaultAt(3));
  record.SetValueAt(3, 9);
  EXPECT_FALSE(record.IsDefaultAt(3));
  EXPECT_EQ(record.ValueAt(3), 9);
  // Grows the tables to index plus one, 11 entries, and gives the codes in between their own index
  // as value and default.
  record.SetValueGrowing(10, 0x41);
  ASSERT_EQ(record.Values.size(), 11u);
  EXPECT_EQ(record.Values[7], 7);
  EXPECT_EQ(record.Defaults[10], 10);
  EXPECT_EQ(record.ValueAt(10), 0x41);
  // Returns the size of the table, not the number of entries put back: just 3 and 10 had been
  // changed.
  EXPECT_EQ(record.ResetToDefaults(), 11u);
  EXPECT_EQ(record.Values, Identity(11));
}

TEST(CharMapRecord, KeysAndTheGetRequest) {
  EXPECT_TRUE(Record().SameKey(Record()));
  // Names compare with their case, so "english" is another key than "English".
  EXPECT_FALSE(Record().SameKey(CharMapRecord(u"termvt", u"DEC Multinational", u"english")));
  EXPECT_FALSE(Record().SameKey(CharMapRecord(u"termvt", u"DEC Multinational", u"German")));
  EXPECT_EQ(CharMapGetRequest(u"termvt", u"to host", u"English"),
            u"<charmap op=\"get\" emname=\"termvt\" mapname = \"to host\" language=\"English\"/>");
  // Names that are not plain text arrive as they are.
  const std::u16string request = CharMapGetRequest(u"a\"b", u"<map>", u"R&D");
  pugi::xml_document document;
  // Reading the request back through a parser checks that the quote, the angle brackets and the
  // ampersand were escaped, without fixing which escapes are used.
  ASSERT_TRUE(document.load_string(Utf16ToUtf8(request).c_str()));
  EXPECT_STREQ(document.child("charmap").attribute("emname").value(), "a\"b");
  EXPECT_STREQ(document.child("charmap").attribute("mapname").value(), "<map>");
  EXPECT_STREQ(document.child("charmap").attribute("language").value(), "R&D");
}

}  // namespace
}  // namespace ql::cfg::test
