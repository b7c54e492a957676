// Character maps, character-map files and the messages 8395 and 8437 to
// 8440.
#include "emulbase/charmap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"
#include "tinysession.h"

namespace ql::emulation::test {

namespace {

using ql::testing::TempHome;
using ql::testing::TempHomeTest;

// Write remembers the path, so that Read shows what a later Save left in the same file.
class CharMapFile : public TempHomeTest {
 protected:
  // A character-map file of version 2 with the given sections.
  std::u16string Write(const std::string& sections, const std::string& version = "2") {
    // The version section always comes first, and a test passes another version to have the file
    // refused.
    path_ = Home().WriteFile("maps.cmp", "[Version]\nMajor=" + version + "\n" + sections);
    return ql::Utf8ToUtf16(path_);
  }
  std::string Read() const { return TempHome::ReadFile(path_); }
  std::string path_;
};

// Comma and space both separate values. The key names the code of the first value and the
// following ones go to the next codes: 41=61,62 63 sets 0x41, 0x42 and 0x43.
TEST_F(CharMapFile, ValuesOfAKeyFillTheFollowingCodes) {
  const std::u16string file = Write("[S]\n41=61,62 63\n");
  TWideCharMap map;
  EXPECT_EQ(map.Load(file.c_str(), u"S"), 0);
  EXPECT_EQ(map.Map(0x41), 0x61);
  EXPECT_EQ(map.Map(0x42), 0x62);
  EXPECT_EQ(map.Map(0x43), 0x63);
  // A code without a value of its own maps to itself.
  EXPECT_EQ(map.Map(0x44), 0x44);
  // The map covers its keys and 128 codes after the largest.
  EXPECT_EQ(map.First(), 0x41);
  // The range is 0x41 to 0xC1: the key itself and 128 more.
  EXPECT_EQ(map.Size(), 129u);
}

TEST_F(CharMapFile, ItemsThatAreNotHexGiveZero) {
  const std::u16string file = Write("[S]\n41=61 zz 63\n");
  TWideCharMap map;
  map.Load(file.c_str(), u"S");
  // The bad item still takes its place as 0, so 63 stays with 0x43 and does not move down to 0x42.
  EXPECT_EQ(map.Map(0x42), 0);
  EXPECT_EQ(map.Map(0x43), 0x63);
}

TEST_F(CharMapFile, SaveWritesChangedRunsOf16Values) {
  const std::u16string file = Write("[S]\nold=1\n");
  TWideCharMap map;
  // These 32 codes fill exactly two lines of 16 values, the second starting at 0x51.
  for (uint16_t code = 0x41; code <= 0x60; ++code) map.SetValue(code, code + 0x100);
  // A code mapped to itself counts as unchanged and must not appear in the file.
  map.SetValue(0x70, 0x70);
  EXPECT_EQ(map.Save(file.c_str(), u"S"), 0);
  // Saving replaces the section's old content, so old=1 is gone, and the lines now end in CR LF.
  EXPECT_EQ(Read(),
            "[Version]\r\nMajor=2\r\n\r\n[S]\r\n"
            "41=141 142 143 144 145 146 147 148 149 14A 14B 14C 14D 14E 14F 150 \r\n"
            "51=151 152 153 154 155 156 157 158 159 15A 15B 15C 15D 15E 15F 160 \r\n");
  // A second map proves that the written form can be loaded again.
  TWideCharMap again;
  again.Load(file.c_str(), u"S");
  EXPECT_EQ(again.Map(0x60), 0x160);
}

TEST_F(CharMapFile, OnlyVersion2FilesAreUsed) {
  const std::u16string file = Write("[S]\n41=61\n", "3");
  TWideCharMap map;
  map.SetValue(0x30, 0x31);
  EXPECT_EQ(map.Load(file.c_str(), u"S"), TE_WRONGVER);
  // The refused load has emptied the map, including the value set before it.
  EXPECT_EQ(map.Size(), 0u);
  // Set again so that Save has a value it could write.
  map.SetValue(0x30, 0x31);
  EXPECT_EQ(map.Save(file.c_str(), u"S"), TE_WRONGVER);
  // The refused save leaves the file as it was, down to its bare line feeds.
  EXPECT_EQ(Read(), "[Version]\nMajor=3\n[S]\n41=61\n");
}

constexpr uint16_t kDefaults[] = {0x61, 0x62, 0x63};

TEST_F(CharMapFile, AnEmulationsMapKeepsItsRange) {
  // The values reach from 0x40 to 0x44, while the map holds 0x41 to 0x43. The 1 and the 5 fall
  // outside and 0x41 gets the 2.
  const std::u16string file = Write("[S]\n40=1 2 3 4 5\n");
  TEmCharMap map(u"Small", kDefaults, 0x41);
  EXPECT_TRUE(map.FixedRange());
  map.Load(file.c_str(), u"S");
  EXPECT_EQ(map.First(), 0x41);
  EXPECT_EQ(map.Size(), 3u);
  EXPECT_EQ(map.Map(0x41), 2);
  // The fixed range did not grow to take in 0x40, which therefore still maps to itself.
  EXPECT_EQ(map.Map(0x40), 0x40);
  EXPECT_FALSE(map.IsDefault(0x41));
  // Codes outside the range count as default.
  EXPECT_TRUE(map.IsDefault(0x50));
  map.ResetToDefault();
  EXPECT_EQ(map.Map(0x41), 0x61);
  EXPECT_TRUE(map.IsDefault(0x41));
}

TEST(WideCharMap, RangesMergesAndTranslation) {
  TWideCharMap map;
  map.SetRange(0x10, 2);
  // The range grows downward to join both parts, 0x08 to 0x11, which makes 10 codes. The gap
  // between them is filled with codes that map to themselves.
  map.SetRange(0x08, 1);
  EXPECT_EQ(map.First(), 0x08);
  EXPECT_EQ(map.Size(), 10u);
  EXPECT_TRUE(map.IsUnchanged(0x09));
  TWideCharMap other;
  other.SetValue(0x20, 0x7F);
  // The offset is added to the code and not to the value: 0x20 lands on 0x10 and still gives 0x7F.
  map.Merge(other, -0x10);
  EXPECT_EQ(map.Map(0x10), 0x7F);
  char16_t text[] = {0x10, 0x11, 0x300};
  // Translation works in place, and 0x300 lies beyond the map and stays.
  map.Translate(text, 3);
  EXPECT_EQ(text[0], 0x7F);
  EXPECT_EQ(text[1], 0x11);
  EXPECT_EQ(text[2], 0x300);
  // The highest 16-bit code, where the end of the range, 0x10000, no longer fits 16 bits.
  map.SetValue(0xFFFF, 1);
  EXPECT_EQ(map.Map(0xFFFF), 1);
  TWideCharMap copy;
  copy.Assign(map);
  EXPECT_EQ(copy.Map(0x10), 0x7F);
  map.Clear();
  EXPECT_EQ(map.Size(), 0u);
  copy.SetFixedRange(true);
  copy.SetClearOnLoad(false);
  // Init empties the map and also puts both flags back, which is why they were changed first.
  copy.Init();
  EXPECT_EQ(copy.Size(), 0u);
  EXPECT_FALSE(copy.FixedRange());
  EXPECT_TRUE(copy.ClearOnLoad());
}

// A tiny session whose kernel names a character-map file.
class CharMapSets : public TempHomeTest {
 protected:
  // The temporary home is set up before the session starts and outlives it in TearDown. The
  // session starts before UseFile has named a file.
  void SetUp() override {
    TempHomeTest::SetUp();
    tiny_.emplace();
  }
  void TearDown() override {
    tiny_.reset();
    TempHomeTest::TearDown();
  }
  // Writes the file and enters its path in the kernel's definitions, where the session finds it.
  // Until a test calls this, the kernel names no file.
  void UseFile(const std::string& content) {
    path_ = Home().WriteFile("maps.cmp", "[Version]\nMajor=2\n" + content);
    const std::u16string file = ql::Utf8ToUtf16(path_);
    std::copy(file.begin(), file.end() + 1, tiny_->kernel.defs.texts[kModuleDefsCharMapFile]);
  }
  std::string Read() const { return TempHome::ReadFile(path_); }
  EmulSession& Session() { return *tiny_->session; }
  ql::tiny::TinyEmulation& Emulation() { return tiny_->Emulation(); }
  TEmCharMap& Ascii() { return *Emulation().CharMaps()[0]; }
  int32_t Create(const char16_t* name, const char16_t* copyOf, int32_t& status) {
    // The status starts at -1, so a 0 read afterwards was written by the session.
    EmCreateCharMapSetRecord record{.status = -1, .name = name, .copyOf = copyOf};
    const int32_t result = Session().Message(kEmMsgCreateCharMapSet, 0, &record);
    status = record.status;
    return result;
  }
  std::string path_;

 private:
  std::optional<TinySession> tiny_;
};

// Status 1 is a name already in use, even when the set to copy exists. Status 2 is a name with
// brackets, which delimit section heads in the file. Status 3 is a set to copy that does not
// exist. An empty copyOf counts as none.
TEST_F(CharMapSets, CreateSetStatusTable) {
  UseFile("[TINY]\n1=English, Latin 1\n2=Greek\n");
  struct Case {
    const char16_t* name;
    const char16_t* copyOf;
    int32_t result;
    int32_t status;
  };
  const Case cases[] = {
      {u"Greek", nullptr, TE_FAIL, 1},
      {u"Greek", u"English, Latin 1", TE_FAIL, 1},
      {u"New [set]", nullptr, TE_FAIL, 2},
      {u"Other", u"Missing", TE_FAIL, 3},
      {u"Other", u"", 0, 0},
  };
  // The rows share one file, and the one that succeeds comes last.
  for (const Case& c : cases) {
    int32_t status = -1;
    EXPECT_EQ(Create(c.name, c.copyOf, status), c.result) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(status, c.status) << ql::Utf16ToUtf8(c.name);
  }
  // The refused names left no trace, and the new set takes the next number, 3.
  EXPECT_EQ(Read(), "[Version]\r\nMajor=2\r\n[TINY]\r\n1=English, Latin 1\r\n2=Greek\r\n3=Other\r\n");
  // The comma in the first name belongs to it and does not split it.
  EXPECT_EQ(Session().CharMapSetNames(), (std::vector<std::u16string>{u"English, Latin 1", u"Greek", u"Other"}));
  EXPECT_EQ(Session().Message(kEmMsgCreateCharMapSet, 0, nullptr), TE_INVALID_PARAM);
}

// The copy gets a section for each map, Graphics included, although Greek has no such section. The
// sections are looked up one by one, so their order is left open.
TEST_F(CharMapSets, CreateSetAsACopyCopiesEveryMap) {
  UseFile("[TINY]\n1=Greek\n[TINY Greek ASCII]\n41=391\n[TINY Greek to host]\n391=41\n");
  int32_t status = -1;
  EXPECT_EQ(Create(u"Copy", u"Greek", status), 0);
  const std::string file = Read();
  EXPECT_NE(file.find("[TINY Copy to host]\r\n391=41 \r\n"), std::string::npos);
  EXPECT_NE(file.find("[TINY Copy ASCII]\r\n41=391 \r\n"), std::string::npos);
  EXPECT_NE(file.find("[TINY Copy Graphics]\r\n"), std::string::npos);
}

TEST_F(CharMapSets, DeleteTheLastOfThreeSets) {
  UseFile("[TINY]\n1=A\n2=B\n3=C\n");
  EXPECT_EQ(Session().Message(kEmMsgDeleteCharMapSet, 0, const_cast<char16_t*>(u"C")), 0);
  EXPECT_EQ(Read(), "[Version]\r\nMajor=2\r\n[TINY]\r\n1=A\r\n2=B\r\n");
  // Deleting from the front renumbers the rest: B moves from 2 to 1.
  EXPECT_EQ(Session().Message(kEmMsgDeleteCharMapSet, 0, const_cast<char16_t*>(u"A")), 0);
  EXPECT_EQ(Read(), "[Version]\r\nMajor=2\r\n[TINY]\r\n1=B\r\n");
  // Deleting a name that is not there succeeds.
  EXPECT_EQ(Session().Message(kEmMsgDeleteCharMapSet, 0, const_cast<char16_t*>(u"Z")), 0);
}

TEST_F(CharMapSets, SelectingASetLoadsItsMaps) {
  UseFile("[TINY]\n1=Greek\n[TINY Greek ASCII]\n41=391\n[TINY Greek to host]\n391=41\n");
  const std::u16string file = ql::Utf8ToUtf16(path_);
  // The message takes one buffer with the file name and the set name, each closed by a null.
  std::u16string record = file + u'\0' + u"Greek" + u'\0';
  EXPECT_EQ(Session().Message(kEmMsgSelectCharMapSet, 0, record.data()), 0);
  EXPECT_EQ(Session().CharMapSet(), u"Greek");
  EXPECT_EQ(Ascii().Map(0x41), 0x391);
  EXPECT_EQ(Session().MapToHost(0x391), 0x41);
  // The screen is cleared as the last step of the selection.
  EXPECT_EQ(Emulation().Calls().back(), "ClearScreen");
  // A new set without maps: every map back to its defaults, "to host" empty.
  int32_t status = -1;
  Create(u"Plain", nullptr, status);
  record = file + u'\0' + u"Plain" + u'\0';
  Session().Message(kEmMsgSelectCharMapSet, 0, record.data());
  // 0x391 from the Greek set must not linger in a set that has no ASCII section.
  EXPECT_EQ(Ascii().Map(0x41), 0x41);
  EXPECT_EQ(Session().ToHostMap().Size(), 0u);
  // An empty set name changes nothing.
  record = file + u'\0' + u'\0';
  Session().Message(kEmMsgSelectCharMapSet, 0, record.data());
  EXPECT_EQ(Session().CharMapSet(), u"Plain");
}

TEST_F(CharMapSets, ReloadUsesTheKernelsFileAndTheCurrentSet) {
  // Sent before UseFile, while the kernel names no file. The last recorded call is still the one
  // from the start.
  Session().Message(kEmMsgReloadCharMaps, 0, nullptr);
  EXPECT_EQ(Emulation().Calls().back(), "Start") << "no file: nothing";
  // No set is selected here, so loading from this section shows that the session begins with
  // English, Latin 1.
  UseFile("[TINY]\n1=English, Latin 1\n[TINY English, Latin 1 ASCII]\n42=2\n");
  EXPECT_EQ(Session().Message(kEmMsgReloadCharMaps, 0, nullptr), 0);
  EXPECT_EQ(Ascii().Map(0x42), 2);
}

// Requests and replies are XML text carried in one record. Ask returns the reply, or an empty
// string when the message fails, and hands out the message's code if wanted.
class CharMapXml : public CharMapSets {
 protected:
  // The reply, or the code when there is none.
  std::u16string Ask(const std::u16string& xml, int32_t* code = nullptr) {
    std::vector<char16_t> reply(8192);
    EmCharMapXmlRecord record{.size = sizeof(EmCharMapXmlRecord),
                              .request = xml.c_str(),
                              .reply = reply.data(),
                              .replyCapacity = reply.size()};
    const int32_t result = Session().Message(kEmMsgCharMapXml, 0, &record);
    if (code) *code = result;
    return result == 0 ? std::u16string(reply.data()) : u"";
  }
};

TEST_F(CharMapXml, GetTheToHostMapAndAModuleMap) {
  // One key in "to host" gives 0x391 and 128 codes after it, hence the hexadecimal length 81 in
  // the reply, which lists the changed values alone.
  UseFile("[TINY]\n1=Greek\n[TINY Greek to host]\n391=41 42\n[TINY Greek Graphics]\n60=2666\n");
  EXPECT_EQ(Ask(u"<charmap op=\"get\" emname=\"TINY\" mapname=\"to host\" language=\"Greek\"/>"),
            u"<charmap op=\"data\" emname=\"TINY\" mapname=\"to host\" language=\"Greek\" flags=\"1\">"
            u"<map start=\"391\" length=\"81\"><block idx=\"391\" map=\"41 42 \"/></map></charmap>");
  const std::u16string graphics = Ask(u"<charmap op=\"get\" emname=\"TINY\" mapname=\"Graphics\" language=\"Greek\"/>");
  // The file's value for 0x60 shows in the map as 2666, while the defmap below still has the
  // default 25c6.
  EXPECT_NE(graphics.find(u"flags=\"0\"><map start=\"5f\" length=\"20\"><block idx=\"5f\" map=\"a0 2666 2592 "),
            std::u16string::npos);
  EXPECT_NE(graphics.find(u"<defmap start=\"5f\" length=\"20\"><block idx=\"5f\" map=\"a0 25c6 2592 "),
            std::u16string::npos);
}

// Problems with the names or the content come back as a reply with an error number: 1 for another
// emulation's name, 2 for an unknown map name, where case counts, and 3 for a put without a map
// element. The message itself still returns 0.
TEST_F(CharMapXml, ErrorsInTheReply) {
  UseFile("[TINY]\n1=Greek\n");
  EXPECT_EQ(Ask(u"<charmap op=\"get\" emname=\"VT\" mapname=\"ASCII\" language=\"Greek\"/>"),
            u"<charmap op=\"data\" emname=\"VT\" mapname=\"ASCII\" language=\"Greek\" error=\"1\" flags=\"0\"/>");
  EXPECT_EQ(Ask(u"<charmap op=\"put\" emname=\"VT\" mapname=\"ASCII\" language=\"Greek\"/>"),
            u"<charmap op=\"data\" emname=\"VT\" mapname=\"ASCII\" language=\"Greek\" error=\"1\"/>");
  EXPECT_EQ(Ask(u"<charmap op=\"get\" emname=\"TINY\" mapname=\"ascii\" language=\"Greek\"/>"),
            u"<charmap op=\"data\" emname=\"TINY\" mapname=\"ascii\" language=\"Greek\" error=\"2\" flags=\"0\"/>");
  EXPECT_EQ(Ask(u"<charmap op=\"put\" emname=\"TINY\" mapname=\"ASCII\" language=\"Greek\"><defmap/></charmap>"),
            u"<charmap op=\"data\" emname=\"TINY\" mapname=\"ASCII\" language=\"Greek\" error=\"3\"/>");
  int32_t code = 0;
  // Broken XML, a wrong root element and an unknown operation fail the message itself, without a
  // reply.
  for (const std::u16string xml : {u"<charmap op=\"get\"", u"<other op=\"get\"/>", u"<charmap op=\"set\"/>"}) {
    Ask(xml, &code);
    EXPECT_EQ(code, TE_XMLERROR) << ql::Utf16ToUtf8(xml);
  }
  // A record whose size field does not match is refused with a code of its own, though it has a
  // request.
  EmCharMapXmlRecord wrongSize{.size = 40, .request = u"<charmap/>"};
  EXPECT_EQ(Session().Message(kEmMsgCharMapXml, 0, &wrongSize), TE_WRONGSIZE);
  EmCharMapXmlRecord noRequest{.size = sizeof(EmCharMapXmlRecord)};
  EXPECT_EQ(Session().Message(kEmMsgCharMapXml, 0, &noRequest), TE_INVALID_PARAM);
  EXPECT_EQ(Session().Message(kEmMsgCharMapXml, 0, nullptr), TE_INVALID_PARAM);
}

TEST_F(CharMapXml, PutWritesTheMapSection) {
  UseFile("[TINY]\n1=Greek\n[TINY Greek to host]\n20=21\n");
  // An empty map element removes the section instead of leaving an empty one.
  Ask(u"<charmap op=\"put\" emname=\"TINY\" mapname=\"to host\" language=\"Greek\"><map/></charmap>");
  EXPECT_EQ(Read(), "[Version]\r\nMajor=2\r\n[TINY]\r\n1=Greek\r\n");
  // The ASCII map starts at 0x20 and ends at 0x7E, so the 7 for 0x1F and the 6 for 0x7F are
  // dropped. The block at 30 ends at the q, and the 1 after it is lost. The section is written in
  // ascending order, whatever the order of the blocks.
  Ask(u"<charmap op=\"put\" emname=\"TINY\" mapname=\"ASCII\" language=\"Greek\"><map>"
      u"<block idx=\"1f\" map=\"7 8 9\"/><block idx=\"7e\" map=\"5 6\"/><block idx=\"30\" map=\"a q 1\"/>"
      u"</map></charmap>");
  EXPECT_NE(Read().find("[TINY Greek ASCII]\r\n20=08 09 \r\n30=0A \r\n7e=05 \r\n"), std::string::npos);
}

TEST_F(CharMapXml, AReplyExactlyAtCapacityIsTooLarge) {
  UseFile("[TINY]\n1=Greek\n");
  const std::u16string xml = u"<charmap op=\"get\" emname=\"TINY\" mapname=\"ASCII\" language=\"Greek\"/>";
  // A first request with ample room yields the exact length for the tight buffer.
  const std::u16string reply = Ask(xml);
  std::vector<char16_t> buffer(reply.size() + 1, u'#');
  EmCharMapXmlRecord record{.size = sizeof(EmCharMapXmlRecord),
                            .request = xml.c_str(),
                            .reply = buffer.data(),
                            .replyCapacity = reply.size()};
  EXPECT_EQ(Session().Message(kEmMsgCharMapXml, 0, &record), TE_BUFFTOOSMALL);
  // The length needed, null included, is reported even on failure, so a caller can allocate and
  // ask again.
  EXPECT_EQ(record.replyLength, reply.size() + 1);
  // The fill character shows that nothing was written to the buffer that was too small.
  EXPECT_EQ(buffer[0], u'#');
  record.replyCapacity = reply.size() + 1;
  EXPECT_EQ(Session().Message(kEmMsgCharMapXml, 0, &record), 0);
  EXPECT_EQ(std::u16string(buffer.data()), reply);
}

}  // namespace

}  // namespace ql::emulation::test
