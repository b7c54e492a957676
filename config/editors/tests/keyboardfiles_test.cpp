// Keyboard definition files read from real files: one table of files made
// byte by byte and by the writer, each with its result and what the
// keyboard holds after it; the writer's files read back field for field;
// where the editor looks for a file; the model's look-ups and shift state;
// and layout texts with their errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <boost/ptr_container/exception.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "cfgeditors/kdffile.h"
#include "cfgeditors/layouttext.h"
#include "kdftesting.h"
#include "testing/temphome.h"

namespace ql::cfg::test {
namespace {

// A keyboard of one layout with the keys given as records.
std::string OneLayoutFile(const std::vector<std::string>& keys, std::string_view entry = "pc") {
  // The five arguments after the code in RawKey are x, y, width, height and modifier bits, and
  // then comes the alternate code. The helper fixes the layout name and its label size of 40, so a
  // test varies nothing but the keys and the entry name.
  return RawFile({{std::string(entry), RawKeyboard("kb", {RawLayout("main", 40, keys)})}});
}

// A plain key: one run for every index.
std::string PlainKey(int32_t code, std::string label = "K") { return RawKey(code, 0, 0, 10, 10, 0, 0, {{8, label}}); }

// A keyboard of the writer: `layouts` layouts of `keys` keys with codes
// from `firstCode` up.
std::unique_ptr<GKbKeyboard> WrittenKeyboard(std::string name, int layouts = 1, int keys = 2, int firstCode = 1) {
  auto keyboard = std::make_unique<GKbKeyboard>(std::move(name));
  for (int l = 0; l < layouts; ++l) {
    keyboard->layouts.push_back(keyboard->CreateLayout("layout " + std::to_string(l)));
    for (int k = 0; k < keys; ++k) {
      KbKey* key = keyboard->layouts.back().CreateKey(firstCode + k);
      // A new entry starts disabled, so each one is enabled below. The eight entries end up equal,
      // which lets the writer store them as a single run. The alternate entries stay at their
      // defaults and the alternate code stays 0.
      key->normal.fill(KbKeyShift{});
      for (KbKeyShift& entry : key->normal) {
        entry.label = "k" + std::to_string(k);
        entry.disabled = false;
      }
      // From here the layout's pointer container owns the key. Until then it is a bare pointer.
      keyboard->layouts.back().keys.push_back(key);
    }
  }
  return keyboard;
}

// The pointers are borrowed, so the keyboards must outlive the call. Entries are added in the
// order given, and the case of several names that differ only in upper and lower case rests on
// that order.
std::string Written(const std::vector<std::pair<std::string, const KbKeyboard*>>& keyboards) {
  KdfWriter writer;
  for (const auto& [entry, keyboard] : keyboards) writer.Add(entry, *keyboard);
  return writer.Bytes();
}

class KdfFilesTest : public ql::testing::TempHomeTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) const {
    return Home().WriteFile(name, bytes);
  }
};

TEST_F(KdfFilesTest, EachFileGivesItsResultAndWhatTheKeyboardHolds) {
  const auto first = WrittenKeyboard("first");
  const auto second = WrittenKeyboard("second");
  const auto third = WrittenKeyboard("third");
  const std::string good = Written({{"pc", first.get()}});
  // Numbers are stored low byte first, so byte 0 is the low byte of the magic 0x2270 and becomes
  // 0x71. Byte 2 is the low byte of the version, and 102 replaces 103 there. The rest of the file
  // stays valid, so the result can come from that one byte alone.
  std::string wrongMagic = good;
  wrongMagic[0] = 0x71;
  std::string wrongVersion = good;
  wrongVersion[2] = 102;
  // The length of 7 is passed because a string made from the bare literal would end at the zero
  // byte. The file must hold all seven bytes, so that the reader has to step over "more" to find
  // the layout.
  const std::string labelled = RawFile(
      {{"pc", RawKeyboard(std::string("AB\0more", 7),
                          {RawLayout("", 40, {RawKey(5, 0, 0, 10, 10, 0, 0, {{1, "A"}, {1, "B"}, {6, "C"}}),
                                              RawKey(6, 0, 0, 10, 10, 0, 0, {{2, "A"}, {0, ""}}),
                                              RawKey(7, 0, 0, 10, 10, 0, 0, {{5, "A"}, {9, "B", true, -2, 200}}),
                                              RawKey(8, 20, 30, 40, 50, 1, 0, {{8, "after"}})})})}});
  // The first key has an alternate code and a second set of runs, the next key has neither. If the
  // reader skipped the first key's alternate runs, or expected some for the second key, it would
  // be out of step with the file.
  const std::string alternate = OneLayoutFile(
      {RawKey(0x24, 0, 0, 10, 10, 0, 0x67, {{8, "Home"}}, {{8, "7"}}), PlainKey(0x25, "next")});
  // The header says the directory is at 2^31 and beyond, or just past the
  // end; a keyboard record past the end; counts that no 40-byte file can
  // hold (every count of the format is 16 bits: 65535 of a kind).
  const auto header = [](uint32_t offset, uint32_t count) {
    // The header is 10 bytes: magic 2, version 2, directory offset 4, entry count 2. An offset of
    // 10 therefore puts the directory right behind the header.
    return RawBytes().U16(0x2270).U16(103).U32(offset).U16(count).Bytes();
  };
  const auto padded = [](std::string bytes) {
    // Every padded file is exactly 40 bytes, which makes a directory offset of 41 the one just
    // past the end.
    bytes.resize(40, '\0');
    return bytes;
  };
  // An entry is a 4-byte offset and a string with a 2-byte length, so at least 6 bytes. The 30
  // zero bytes after the header make five nameless entries, and then the data ends. The result
  // expected is a short read, not a missing entry.
  const std::string huge = padded(header(10, 65535));
  // The one entry takes 4 + 2 + 2 = 8 bytes, so the keyboard record starts at 10 + 8 = 18 with its
  // layout count. Count and name end at 24, and the 16 zero bytes left would just make one empty
  // layout. The case still expects no layouts at all.
  const std::string manyLayouts = padded(RawBytes().Raw(header(10, 1)).U32(18).Str("pc").U16(65535).Str("kb").Bytes());
  // A layout record is four strings, two signed numbers, the count of named values and the count
  // of keys. Here the named values are 0 and the file ends at the key count; the next file ends
  // one field earlier, at the count of named values.
  const std::string manyKeys = RawFile({{"pc", RawBytes().U16(1).Str("kb").Str("").Str("").Str("").Str("")
                                                   .I16(40).I16(0).U16(0).U16(65535).Bytes()}});
  const std::string manyValues = RawFile({{"pc", RawBytes().U16(1).Str("kb").Str("").Str("").Str("").Str("")
                                                     .I16(40).I16(0).U16(65535).Bytes()}});
  // The oversized length belongs to the entry's name: it stands at 14, after the 4-byte offset,
  // and only 24 bytes follow it.
  const std::string longString = padded(RawBytes().Raw(header(10, 1)).U32(16).U16(65535).Bytes());
  // The directory itself is complete and "pc" is found in it. The file has 18 bytes, so reading
  // can fail only when the keyboard record at 1000 is wanted.
  const std::string pastEnd = RawBytes().Raw(header(10, 1)).U32(1000).Str("pc").Bytes();
  // A second layout cut short, in a file whose directory comes first: the
  // first layout stays.
  const std::string written = Written({{"pc", WrittenKeyboard("two", 2, 3).get()}});
  // Two of the four offset bytes are enough, because a file of six small keys is far shorter than
  // 65536 bytes. The casts keep a byte above 0x7F from being widened as a negative char.
  const uint32_t directoryAt = static_cast<uint8_t>(written[4]) | (static_cast<uint8_t>(written[5]) << 8);
  // The writer puts the keyboard behind the header and the directory after it. With one keyboard,
  // everything between byte 10 and the directory is its record.
  const std::string record = written.substr(10, directoryAt - 10);
  // With the directory moved to the front, the end of the file is the end of the last layout.
  // Cutting the writer's own file would have taken away the directory, and the keyboard would not
  // have been found at all.
  const std::string cut =
      RawBytes().Raw(header(10, 1)).U32(18).Str("pc").Raw(record.substr(0, record.size() - 10)).Bytes();

  using Check = std::function<void(const GKbKeyboard&)>;
  const Check nothing = [](const GKbKeyboard& keyboard) { EXPECT_TRUE(keyboard.layouts.empty()); };
  const struct {
    const char* name;
    std::string bytes;
    const char* entry;
    int result;
    // Runs after failed loads too, since what a failed load leaves in the keyboard is also part of
    // the expected result.
    Check check;
  } cases[] = {
      {"empty", "", "pc", kKdfShortRead, nothing},
      {"nine bytes of a wrong magic", wrongMagic.substr(0, 9), "pc", kKdfShortRead, nothing},
      {"wrong magic, right version", wrongMagic, "pc", kKdfWrongMagic, nothing},
      {"wrong version", wrongVersion, "pc", kKdfWrongVersion, nothing},
      {"no such entry", good, "at", kKdfNoEntry, nothing},
      {"the writer's file", good, "pc", kKdfLoaded,
       [](const GKbKeyboard& keyboard) { EXPECT_EQ(keyboard.name, "first"); }},
      {"names match whatever their case, the first wins",
       Written({{"at", third.get()}, {"Pc", first.get()}, {"PC", second.get()}, {"pc", third.get()}}), "pc",
       kKdfLoaded, [](const GKbKeyboard& keyboard) { EXPECT_EQ(keyboard.name, "first"); }},
      {"the entry name's case does not matter", Written({{"pc", second.get()}}), "PC", kKdfLoaded,
       [](const GKbKeyboard& keyboard) { EXPECT_EQ(keyboard.name, "second"); }},
      {"names, runs and the key after them", labelled, "pc", kKdfLoaded,
       [](const GKbKeyboard& keyboard) {
         // The name is cut at its zero byte, but all seven stored bytes are consumed; the layout
         // checked next could not be read otherwise.
         EXPECT_EQ(keyboard.name, "AB") << "the text up to its zero byte";
         ASSERT_EQ(keyboard.layouts.size(), 1u);
         const KbLayout& layout = keyboard.layouts[0];
         EXPECT_EQ(layout.name, "") << "a string of length 0 leaves the name empty";
         ASSERT_EQ(layout.keys.size(), 4u);
         // Runs 1, 1, 6.
         const auto labels = [&](size_t key) {
           // Joins the eight labels in index order, with "-" for an empty one, so that a gap keeps
           // its place in the string.
           std::string all;
           for (const KbKeyShift& entry : layout.keys[key].normal) all += entry.label.empty() ? "-" : entry.label;
           return all;
         };
         EXPECT_EQ(labels(0), "ABCCCCCC");
         // Runs 2, 0: the rest keep their default entries.
         EXPECT_EQ(labels(1), "AA------");
         // Index 1 was filled by the run of 2 and is enabled; index 2 is the first one left at its
         // default. The run of length 0 ends the key's runs, and the next bytes belong to the next
         // key.
         EXPECT_FALSE(layout.keys[1].normal[1].disabled);
         EXPECT_TRUE(layout.keys[1].normal[2].disabled);
         // A run longer than the indexes left fills those.
         EXPECT_EQ(labels(2), "AAAAABBB");
         // The run of 5 fills indexes 0 to 4, so the run of 9 starts at 5 and is cut to three
         // entries. Its flag, code and extra byte must reach the last of them, index 7.
         EXPECT_TRUE(layout.keys[2].normal[7].disabled);
         EXPECT_EQ(layout.keys[2].normal[7].code, -2);
         EXPECT_EQ(layout.keys[2].normal[7].extraByte, 200);
         // Without an alternate code the next key follows the runs at once.
         EXPECT_EQ(layout.keys[3].code, 8);
         EXPECT_EQ(layout.keys[3].x, 20);
         EXPECT_EQ(layout.keys[3].height, 50);
         EXPECT_EQ(layout.keys[3].modifierBits, 1);
         EXPECT_EQ(labels(3), "afterafterafterafterafterafterafterafter");
       }},
      {"alternate runs only with an alternate code", alternate, "pc", kKdfLoaded,
       [](const GKbKeyboard& keyboard) {
         const KbLayout& layout = keyboard.layouts.at(0);
         ASSERT_EQ(layout.keys.size(), 2u);
         EXPECT_EQ(layout.keys[0].alternate[3].label, "7");
         EXPECT_EQ(layout.keys[1].code, 0x25);
         EXPECT_EQ(layout.keys[1].normal[0].label, "next");
         // With no alternate code nothing is read for this set, and its entries stay disabled as
         // they were made.
         EXPECT_TRUE(layout.keys[1].alternate[0].disabled);
       }},
      {"directory at 2^31", padded(header(0x80000000u, 1)), "pc", kKdfShortRead, nothing},
      {"directory at 2^32 - 1", padded(header(0xFFFFFFFFu, 1)), "pc", kKdfShortRead, nothing},
      {"directory past the end", padded(header(41, 1)), "pc", kKdfShortRead, nothing},
      {"keyboard past the end", pastEnd, "pc", kKdfShortRead, nothing},
      {"65535 directory entries in 40 bytes", huge, "pc", kKdfShortRead, nothing},
      {"65535 layouts", manyLayouts, "pc", kKdfShortRead, nothing},
      {"65535 keys", manyKeys, "pc", kKdfShortRead,
       [](const GKbKeyboard& keyboard) { EXPECT_TRUE(keyboard.layouts.at(0).keys.empty()); }},
      {"65535 named values", manyValues, "pc", kKdfShortRead,
       [](const GKbKeyboard& keyboard) { EXPECT_TRUE(keyboard.layouts.at(0).namedValues.empty()); }},
      {"a string of 65535 bytes", longString, "pc", kKdfShortRead, nothing},
      {"cut in its second layout", cut, "pc", kKdfShortRead,
       [](const GKbKeyboard& keyboard) {
         // The second layout is in the list although its keys are incomplete, so a failed load
         // does not take back what it has begun.
         ASSERT_EQ(keyboard.layouts.size(), 2u);
         EXPECT_EQ(keyboard.layouts[0].keys.size(), 3u) << "what was read before stays";
       }},
  };
  // QL_KDF_SEED_DIR names where the fuzz target's seeds are written afresh.
  const char* seeds = std::getenv("QL_KDF_SEED_DIR");
  // Seeds are numbered from 1 in table order, so "edge1.kdf" is the empty file. Inserting a case
  // in the middle renumbers the seeds after it.
  int number = 0;
  for (const auto& file : cases) {
    SCOPED_TRACE(file.name);
    const std::string path = Write("case.kdf", file.bytes);
    // A new keyboard for each case, so that nothing loaded before can satisfy or spoil the next
    // check.
    GKbKeyboard keyboard;
    EXPECT_EQ(LoadFile(path, file.entry, keyboard), file.result);
    // An ASSERT that fails inside a check returns from that lambda only, and the remaining cases
    // still run.
    file.check(keyboard);
    ++number;
    if (seeds)
      std::ofstream(std::string(seeds) + "/edge" + std::to_string(number) + ".kdf", std::ios::binary) << file.bytes;
  }
}

// Every field a file holds, with values at the ends of their ranges.
std::unique_ptr<GKbKeyboard> GeneratedKeyboard() {
  // The fixed seed repeats the same keyboard on every run with one standard library. Another
  // library may turn the same engine output into other numbers, so no test should expect
  // particular values.
  std::mt19937 random(141);
  const auto number = [&](int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random);
  };
  auto keyboard = std::make_unique<GKbKeyboard>("gen\xE4rated");
  for (int l = 0; l < 3; ++l) {
    KbLayout* layout = keyboard->CreateLayout("layout " + std::to_string(l));
    keyboard->layouts.push_back(layout);
    layout->text2 = l == 1 ? "" : "second text";
    layout->text3 = "\xA3 third";
    // A length of 300 does not fit one byte, so both bytes of the string's length count.
    layout->text4 = std::string(300, 'x');
    layout->labelSize = number(-32768, 32767);
    layout->value2 = l == 2 ? -32768 : 32767;
    // The layouts get 0, 2 and 4 named values, so a list without values is covered as well.
    for (int v = 0; v < l * 2; ++v) layout->namedValues.push_back({"value " + std::to_string(v), number(0, 255)});
    for (int k = 0; k < 40; ++k) {
      KbKey* key = layout->CreateKey(number(-32768, 32767));
      // The container keeps the very object the pointer names, so filling in the key after adding
      // it still changes the key in the layout.
      layout->keys.push_back(key);
      key->x = number(-32768, 32767);
      key->y = number(0, 2000);
      key->width = number(0, 400);
      key->height = number(0, 400);
      key->modifierBits = std::array{0, 1, 2, 4, 0x10, -1}[static_cast<size_t>(k % 6)];
      // Keys 0, 3, 6 and so on have no alternate code. The others draw from 1 upwards, because a
      // random 0 would mean none.
      key->alternateCode = k % 3 == 0 ? 0 : number(1, 0x7FFF);
      key->extraByte = number(0, 255);
      for (auto* entries : {&key->normal, &key->alternate}) {
        // The writer leaves out alternate entries of a key without an alternate code. Values set
        // here would be lost on the way through the file, and the comparison would fail.
        if (entries == &key->alternate && key->alternateCode == 0) continue;
        // Runs of equal entries of every length, and entries that differ
        // only in one field.
        for (size_t i = 0; i < entries->size(); ++i) {
          KbKeyShift& entry = (*entries)[i];
          // The few possible values make equal neighbours likely enough for runs to form. Kinds 2
          // and 3 both give "L0" to "L2", so about half of the entries have such a label.
          const int kind = number(0, 3);
          entry.label = kind == 0 ? "" : kind == 1 ? "<sh>" : "L" + std::to_string(number(0, 2));
          entry.disabled = number(0, 1) == 1;
          entry.code = number(-2, 2);
          entry.extraByte = static_cast<uint8_t>(number(0, 1) * 255);
        }
      }
    }
  }
  return keyboard;
}

TEST_F(KdfFilesTest, TheWritersFileReadsBackEveryField) {
  const auto keyboard = GeneratedKeyboard();
  const auto other = WrittenKeyboard("other");
  // The wanted keyboard is second, so its record starts at an offset that the reader must take
  // from the directory.
  const std::string bytes = Written({{"other", other.get()}, {"generated", keyboard.get()}});
  GKbKeyboard loaded;
  ASSERT_EQ(LoadFile(Write("generated.kdf", bytes), "generated", loaded), kKdfLoaded);
  ExpectSameKeyboard(loaded, *keyboard);

  // Runs in their normal form: eight equal entries are one run.
  const auto plain = WrittenKeyboard("plain", 1, 1);
  const std::string one = Written({{"pc", plain.get()}});
  // WrittenKeyboard gives no position or size, so all numbers but the code are 0. The bytes are
  // searched for in the whole file, which leaves its other records out of the comparison.
  const std::string key = RawKey(1, 0, 0, 0, 0, 0, 0, {{8, "k0"}});
  EXPECT_NE(one.find(key), std::string::npos);

  // Alternate entries of a key without an alternate code are not written.
  auto dropped = WrittenKeyboard("dropped", 1, 1);
  dropped->layouts[0].keys[0].alternate[0].label = "lost";
  GKbKeyboard back;
  ASSERT_EQ(LoadFile(Write("dropped.kdf", Written({{"pc", dropped.get()}})), "pc", back), kKdfLoaded);
  EXPECT_EQ(back.layouts[0].keys[0].alternate[0].label, "");

  // What a file cannot hold is refused with where it is.
  auto wide = WrittenKeyboard("wide", 1, 1, 40000);
  try {
    (void)Written({{"pc", wide.get()}});
    ADD_FAILURE() << "a code of 40000 was written";
  } catch (const KdfWriteError& error) {
    EXPECT_NE(std::string(error.what()).find("key 40000 code 40000 does not fit"), std::string::npos) << error.what();
  }
  // A string's length is stored in 16 bits, so 65535 bytes is the limit and a name of 70000 must
  // be refused.
  wide = WrittenKeyboard(std::string(70000, 'n'));
  EXPECT_THROW((void)Written({{"pc", wide.get()}}), KdfWriteError);
}

TEST_F(KdfFilesTest, TheEditorsFileNamesJoinTheFolderAndAppendTheExtension) {
  // A slash is put in only where the folder does not already end in one. An empty keyboard name
  // stands for "at102".
  EXPECT_EQ(KdfFileName(u"/opt/share/Corvane/Quillon4", u"termvt"), u"/opt/share/Corvane/Quillon4/termvt.kdf");
  EXPECT_EQ(KdfFileName(u"/opt/pictures/", u"termvt"), u"/opt/pictures/termvt.kdf");
  EXPECT_EQ(PcKdfFileName(u"/opt/pictures", u""), u"/opt/pictures/at102.kdf");
  EXPECT_EQ(PcKdfFileName(u"/opt/pictures", u"de105"), u"/opt/pictures/de105.kdf");

  const auto pc = WrittenKeyboard("pc keyboard");
  const std::string bytes = Written({{"pc", pc.get()}});
  // An absolute Keyboard value is taken as it is, with ".kdf" appended.
  Write("mine/own.kdf", bytes);
  EXPECT_EQ(PcKdfFileName(u"/nowhere", Home().WidePath("mine/own")), Home().WidePath("mine/own.kdf"));
  // An empty KdfPath opens at102.kdf of the current directory.
  Write("cwd/at102.kdf", bytes);
  // The current directory belongs to the whole process. It is put back right after the file is
  // opened and before the ASSERT, which would otherwise leave the test with the directory changed.
  // The open stream does not depend on it any more.
  const std::filesystem::path kept = std::filesystem::current_path();
  std::filesystem::current_path(Home().Path("cwd"));
  const KdfStream file = OpenKdfFile(PcKdfFileName(u"", u""));
  std::filesystem::current_path(kept);
  ASSERT_TRUE(file);
  GKbKeyboard keyboard;
  EXPECT_EQ(GKbHdr().Load(file.get(), kPcKeyboardEntry, keyboard), kKdfLoaded);
  EXPECT_EQ(keyboard.name, "pc keyboard");
  // A file that is not there gives an empty stream, which tests as false.
  EXPECT_FALSE(OpenKdfFile(KdfFileName(Home().WidePath("cwd"), u"missing")));
}

// ---- the model ----

// A layout of keys at the rectangles given, codes and alternate codes.
struct PlacedKey {
  int32_t code;
  int32_t alternate;
  RECT rect;
  int32_t modifierBits = 0;
};
std::unique_ptr<GKbLayout> Placed(const std::vector<PlacedKey>& keys) {
  auto layout = std::make_unique<GKbLayout>("placed");
  for (const PlacedKey& placed : keys) {
    layout->keys.push_back(layout->CreateKey(placed.code));
    // The key just added is the last one. It is fetched again through Key because CreateKey's
    // result does not give access to rect.
    GKbKey& key = layout->Key(layout->KeyCount() - 1);
    key.alternateCode = placed.alternate;
    key.rect = placed.rect;
    key.modifierBits = placed.modifierBits;
  }
  // Attaching comes after the loop, when all keys are in the layout.
  layout->AttachKeys();
  return layout;
}

TEST(KeyboardModel, FindKeyByCodeTakesOwnCodesFirstAndTheModifiersAsShiftIndex) {
  // Bits 8 to 10 of a code are the modifiers: 0x4525 is key 0x4025 with shift index 5. A match by
  // alternate code adds 0x10, so 0x0168 finds the key with alternate 0x68 and gives 0x11. Bit
  // 0x4000 is part of the code itself, which is why 0x0025 finds nothing.
  const auto layout = Placed({{0x4025, 0, {}}, {0x24, 0x67, {}}, {0x26, 0x68, {}}, {0x67, 0, {}}});
  const struct {
    int32_t code;
    int key;  // -1: none
    int32_t shift;
  } cases[] = {
      {0x4025, 0, 0},  {0x4225, 0, 2},  {0x4525, 0, 5},   {0x4725, 0, 7},
      {0x0168, 2, 0x11}, {0x0068, 2, 0x10}, {0x0067, 3, 0} /* an own code before an alternate one */,
      {0x0025, -1, 0}, {0, -1, 0} /* no alternate code matches 0 */,
  };
  for (const auto& c : cases) {
    // Starting at 99 shows that the shift index is written in every case, and set to 0 when no key
    // is found.
    int32_t shift = 99;
    const GKbKey* key = layout->FindKeyByCode(c.code, shift);
    EXPECT_EQ(key, c.key < 0 ? nullptr : &layout->Key(static_cast<size_t>(c.key))) << std::hex << c.code;
    EXPECT_EQ(shift, c.shift) << std::hex << c.code;
  }
}

TEST(KeyboardModel, HitTestTakesTheLastKeyAndLeavesRightAndBottomOutside) {
  // The first two keys overlap from 40 to 49 across and 20 to 29 down, where the later one wins.
  // The third is last of all but has an empty rectangle, so even the point 0,0 does not hit it.
  const auto layout = Placed({{1, 0, {10, 10, 50, 30}}, {2, 0, {40, 20, 80, 40}}, {3, 0, {0, 0, 0, 0}}});
  const struct {
    POINT point;
    int key;
  } cases[] = {{{10, 10}, 0}, {{45, 25}, 1}, {{49, 29}, 1}, {{45, 15}, 0}, {{50, 15}, -1},
               {{20, 30}, -1}, {{79, 39}, 1}, {{80, 39}, -1}, {{0, 0}, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(layout->HitTest(c.point), c.key < 0 ? nullptr : &layout->Key(static_cast<size_t>(c.key)))
        << c.point.x << "," << c.point.y;
}

TEST(KeyboardModel, TheShiftStatePressesTheModifiersNotMarkedInIt) {
  const auto layout = Placed({{0x10, 0, {}, kKbShiftBit}, {0x11, 0, {}, kKbCtrlBit}, {0x41, 0, {}},
                              {0x90, 0, {}, kKbAlternateSet}, {0x24, 0x67, {}}});
  GKbKey& shift = layout->Key(0);
  GKbKey& ctrl = layout->Key(1);
  GKbKey& letter = layout->Key(2);
  GKbKey& numLock = layout->Key(3);
  letter.pressed = true;
  layout->SetShiftState(kKbShiftBit);
  EXPECT_TRUE(shift.pressed);
  EXPECT_FALSE(ctrl.pressed);
  EXPECT_TRUE(letter.pressed) << "a key without modifier bits keeps its flag";
  // Each bit given is flipped: Shift was on and goes off, Ctrl was off and goes on.
  layout->ToggleShift(kKbShiftBit | kKbCtrlBit);
  EXPECT_EQ(layout->shiftState, kKbCtrlBit);
  EXPECT_FALSE(shift.pressed);
  EXPECT_TRUE(ctrl.pressed);
  // Marked in index 1, Shift keeps its flag in state 1.
  shift.marks[1] = true;
  layout->SetShiftState(kKbShiftBit);
  EXPECT_FALSE(shift.pressed);
  EXPECT_FALSE(ctrl.pressed);
  layout->ToggleShift(kKbAlternateSet);
  EXPECT_TRUE(numLock.pressed);
  EXPECT_EQ(layout->shiftState, kKbShiftBit | kKbAlternateSet);

  // Marks and entries: the alternate set's for keys with an alternate code.
  GKbKey& keypad = layout->Key(4);
  keypad.marks[1] = true;
  keypad.alternateMarks[2] = true;
  keypad.normal[1].label = "Home";
  keypad.alternate[1].label = "7";
  const struct {
    int32_t state;
    bool keypadMarked;
    bool letterMarked;
    // The low three bits are the index and 0x10 picks the alternate set. State 0x12 reads
    // alternateMarks[2], which is set, and alternate[2], whose label is empty; state 2 reads
    // marks[2], which is not set.
    const char* label;
  } states[] = {{1, true, false, "Home"}, {0x11, false, false, "7"}, {0x12, true, false, ""}, {2, false, false, ""}};
  letter.marks[1] = true;
  for (const auto& s : states) {
    EXPECT_EQ(keypad.IsMarked(s.state), s.keypadMarked) << s.state;
    EXPECT_EQ(keypad.Entry(s.state).label, s.label) << s.state;
    // The letter has no alternate code, so 0x10 is ignored and state 0x11 still reads marks[1].
    EXPECT_EQ(letter.IsMarked(s.state), (s.state & 7) == 1) << "no alternate set without an alternate code";
  }
}

TEST(KeyboardModel, ObjectsAreMadeByTheirOwnersKindAndNullIsRefused) {
  GKbHdr reader;
  std::unique_ptr<KbKeyboard> keyboard(reader.CreateKeyboard("made"));
  ASSERT_NE(dynamic_cast<GKbKeyboard*>(keyboard.get()), nullptr);
  EXPECT_EQ(keyboard->name, "made");
  keyboard->layouts.push_back(keyboard->CreateLayout("one"));
  // The cast to a reference throws if the keyboard made a layout of another kind, which ends the
  // test here.
  auto& layout = dynamic_cast<GKbLayout&>(keyboard->layouts[0]);
  layout.keys.push_back(layout.CreateKey(0x41));
  auto& key = dynamic_cast<GKbKey&>(layout.keys[0]);
  // A new key: its code, every other number 0, sixteen default entries.
  EXPECT_EQ(key.code, 0x41);
  EXPECT_EQ(key.x + key.y + key.width + key.height + key.modifierBits + key.alternateCode + key.extraByte, 0);
  for (const auto* entries : {&key.normal, &key.alternate})
    for (const KbKeyShift& entry : *entries) {
      EXPECT_TRUE(entry.label.empty());
      EXPECT_TRUE(entry.disabled);
      EXPECT_EQ(entry.code, 0);
      EXPECT_EQ(entry.extraByte, 0);
    }
  // Adding a key does not tell it its layout. The pointer stays null until AttachLayouts is called
  // on the keyboard.
  EXPECT_EQ(key.layout, nullptr);
  EXPECT_FALSE(key.pressed);
  static_cast<GKbKeyboard&>(*keyboard).AttachLayouts();
  EXPECT_EQ(key.layout, &layout);
  const std::unique_ptr<KbKeyboard> plain(KbHdr().CreateKeyboard("plain"));
  EXPECT_EQ(dynamic_cast<GKbKeyboard*>(plain.get()), nullptr);

  const auto refused = [](auto push) {
    try {
      push();
      ADD_FAILURE() << "a null object was taken";
    } catch (const boost::bad_pointer& error) {
      EXPECT_STREQ(error.what(), "Null pointer in 'push_back()'");
    }
  };
  refused([&] { reader.keyboards.push_back(nullptr); });
  refused([&] { keyboard->layouts.push_back(nullptr); });
  refused([&] { layout.keys.push_back(nullptr); });
}

// ---- layout texts ----

TEST(LayoutTexts, AKeyTakesItsPlaceLabelsAndOptions) {
  const LayoutText text = ReadLayoutText(R"text(# a comment
keyboard "vt" "VT keyboard"   # after a statement too
layout "VT220" 70
row 25 50 100
key 7 100 "PF1" name "Gold Key   (PF1)"
gap 50
key 0x4010 150 "<sh>" mod 1 h 200
key 11 100 "F6" "S F6" alt 49 "a" "b" "c" "d" "e" "f" "g" "h" name "F6" altname "Shift F6"
key 0 100 "\"" "\\" off
key 46 100 "," name "Paste\t\t(NP ,)"
layout "second" 40
row 0 0 10
key 7 10 "again"
)text",
                                         "vt.txt");
  EXPECT_EQ(text.entryName, "vt");
  EXPECT_EQ(text.keyboard->name, "VT keyboard");
  ASSERT_EQ(text.keyboard->layouts.size(), 2u);
  const KbLayout& layout = text.keyboard->layouts[0];
  EXPECT_EQ(layout.name, "VT220");
  EXPECT_EQ(layout.labelSize, 70);
  ASSERT_EQ(layout.keys.size(), 5u);
  // A row gives x, y and height; each key then starts where the one before ended. From 25, a width
  // of 100 and the gap of 50 lead to 175, then 150 more to 325. The option "h 200" holds for its
  // own key only, and the next one is 100 high again.
  const struct {
    int32_t code, x, y, width, height, modifierBits, alternate;
  } placed[] = {{7, 25, 50, 100, 100, 0, 0}, {0x4010, 175, 50, 150, 200, 1, 0}, {11, 325, 50, 100, 100, 0, 49},
                {0, 425, 50, 100, 100, 0, 0},  {46, 525, 50, 100, 100, 0, 0}};
  for (size_t i = 0; i < std::size(placed); ++i) {
    const KbKey& key = layout.keys[i];
    EXPECT_EQ(key.code, placed[i].code) << i;
    EXPECT_EQ(key.x, placed[i].x) << i;
    EXPECT_EQ(key.y, placed[i].y) << i;
    EXPECT_EQ(key.width, placed[i].width) << i;
    EXPECT_EQ(key.height, placed[i].height) << i;
    EXPECT_EQ(key.modifierBits, placed[i].modifierBits) << i;
    EXPECT_EQ(key.alternateCode, placed[i].alternate) << i;
  }
  // One label for all, two by the Shift bit, eight by index.
  EXPECT_EQ(layout.keys[0].normal[7].label, "PF1");
  // With two labels, even indexes take the first and odd ones the second, Shift being the lowest
  // bit. Index 2 is therefore "F6" and index 3 "S F6".
  EXPECT_EQ(layout.keys[2].normal[2].label, "F6");
  EXPECT_EQ(layout.keys[2].normal[3].label, "S F6");
  EXPECT_EQ(layout.keys[2].alternate[6].label, "g");
  EXPECT_FALSE(layout.keys[2].normal[0].disabled);
  EXPECT_FALSE(layout.keys[2].alternate[0].disabled);
  EXPECT_EQ(layout.keys[3].normal[0].label, "\"");
  EXPECT_EQ(layout.keys[3].normal[1].label, "\\");
  // "off" disables the entries but keeps their labels.
  EXPECT_TRUE(layout.keys[3].normal[0].disabled);
  EXPECT_TRUE(layout.keys[3].alternate[5].disabled);
  ASSERT_EQ(text.names.size(), 3u);
  EXPECT_EQ(text.names[0].name, "Gold Key   (PF1)");
  // The name refers to its key by position in the layout, not by code: the F6 key has code 11 but
  // is the third key. Keys without a name option get no record, so the three names belong to five
  // keys.
  EXPECT_EQ(text.names[1].key, 2u);
  EXPECT_EQ(text.names[1].alternateName, "Shift F6");
  EXPECT_EQ(text.names[2].name, "Paste\t\t(NP ,)");
  EXPECT_EQ(text.keyboard->layouts[1].keys[0].code, 7) << "each layout has codes of its own";
}

TEST(LayoutTexts, WhatATextCannotSayIsRefusedWithItsLine) {
  const std::string head = "keyboard \"pc\" \"PC\"\nlayout \"l\" 70\nrow 0 0 100\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "t.txt:1: no keyboard statement"},
      {"layout \"l\" 70\n", "t.txt:1: the keyboard statement comes first"},
      {"keyboard \"pc\" \"PC\"\nrow 0 0 100\n", "t.txt:2: \"row\" before the first layout"},
      {"keyboard \"pc\" \"PC\"\nlayout \"l\" 70\nkey 1 100 \"a\"\n", "t.txt:3: \"key\" before the layout's first row"},
      {"keyboard \"pc\" \"PC\"\nkeyboard \"at\" \"AT\"\n", "t.txt:2: a second keyboard statement"},
      {head + "press 1\n", "t.txt:4: unknown statement \"press\""},
      {head + "key 1 100\n", "t.txt:4: a key takes 1, 2 or 8 labels, not 0"},
      {head + "key 1 100 \"a\" \"b\" \"c\"\n", "t.txt:4: a key takes 1, 2 or 8 labels, not 3"},
      {head + "key 1 100 \"\xE2\x82\xAC\"\n", "t.txt:4: label \"\xE2\x82\xAC\" has a character outside Latin-1"},
      {head + "key 40000 100 \"a\"\n", "t.txt:4: key code 40000 is outside -32768 to 32767"},
      {head + "key 0x1G 100 \"a\"\n", "t.txt:4: key code \"0x1G\" is not a number"},
      {head + "key 1 -5 \"a\"\n", "t.txt:4: key width -5 is outside 0 to 32767"},
      {head + "key 1 100 \"a\nkey 2 100 \"b\"\n", "t.txt:4: a text without its closing quote"},
      {head + "key 1 100 \"a\" shiny\n", "t.txt:4: unknown key option \"shiny\""},
      {head + "key 1 100 \"a\" mod\n", "t.txt:4: missing modifier bits"},
      {head + "key 1 100 \"a\" alt 0 \"b\"\n", "t.txt:4: an alternate code of 0 means none"},
      {head + "key 1 100 \"a\" altname \"b\"\n", "t.txt:4: an alternate name without an alternate code"},
      {head + "key 1 100 \"a\"\nkey 1 100 \"b\"\n", "t.txt:5: a second key of the code 1"},
      {head + "key 1 100 \"a\" alt 9 \"b\"\nkey 2 100 \"b\" alt 9 \"c\"\n",
       "t.txt:5: a second key of the alternate code 9"},
      {head + "key 1 100 \"a\" name \"x\" \"y\"\n", "t.txt:4: a label after the key's options"},
      {head + "gap 5 6\n", "t.txt:4: \"6\" after the end of the statement"},
      {head + "\"key\" 1\n", "t.txt:4: a statement begins with a word, not \"key\""},
  };
  for (const auto& c : cases) {
    try {
      (void)ReadLayoutText(c.text, "t.txt");
      ADD_FAILURE() << "taken: " << c.text;
    } catch (const LayoutTextError& error) {
      // Only the beginning of the message is compared, as far as the expected text goes, so the
      // reader may add more after it.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.error).size()), c.error) << c.text;
    }
  }
}

}  // namespace
}  // namespace ql::cfg::test
