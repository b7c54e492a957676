// The keyboard pictures we ship, as the build made them in the
// installation's data folder: both load and attach, each is what its
// layout text says, and termvt's says of each key the name that termvt's
// own key list gives its id.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "api/moduleexports.h"
#include "cfgeditors/kdffile.h"
#include "cfgeditors/layouttext.h"
#include "kdftesting.h"
#include "testing/emulationharness.h"
#include "text/utf16.h"
#include "vttermvt/termvtprofile.h"

namespace ql::cfg::test {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string PicturePath(const std::string& name) {
  return std::string(QL_SHARE_DIR) + "/Corvane/Quillon4/" + name + ".kdf";
}
std::string TextPath(const std::string& name) {
  return std::string(QL_SOURCE_DIR) + "/config/editors/pictures/" + name + ".txt";
}

TEST(ShippedPictures, BothLoadAttachAndAreWhatTheirTextsSay) {
  const struct {
    const char* file;
    const char* entry;
    std::vector<std::string> layouts;
  } pictures[] = {
      {"at102", kPcKeyboardEntry, {"102-key (ISO)", "101-key (US)"}},
      {"termvt", "termvt", {"VT220"}},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.file);
    GKbKeyboard keyboard;
    ASSERT_EQ(LoadFile(PicturePath(picture.file), picture.entry, keyboard), kKdfLoaded);
    keyboard.AttachLayouts();
    std::vector<std::string> names;
    for (size_t l = 0; l < keyboard.LayoutCount(); ++l) {
      GKbLayout& layout = keyboard.Layout(l);
      names.push_back(layout.name);
      EXPECT_GT(layout.KeyCount(), 60u);
      for (size_t k = 0; k < layout.KeyCount(); ++k) EXPECT_EQ(layout.Key(k).layout, &layout);
    }
    EXPECT_EQ(names, picture.layouts);
    // The file is the text's, as kdfgen writes it.
    const LayoutText text = ReadLayoutText(ReadWhole(TextPath(picture.file)), picture.file);
    ExpectSameKeyboard(keyboard, *text.keyboard);
    KdfWriter writer;
    writer.Add(text.entryName, *text.keyboard);
    EXPECT_TRUE(writer.Bytes() == ReadWhole(PicturePath(picture.file))) << "the file is not what the text makes";
  }
}

// Keys without a code are drawn only: nothing can be chosen on them but
// a modifier.
void ExpectCodelessKeysDrawnOnly(const KbLayout& layout) {
  for (const KbKey& key : layout.keys) {
    if (key.code != 0 || key.modifierBits != 0) continue;
    for (const KbKeyShift& entry : key.normal) EXPECT_TRUE(entry.disabled) << key.normal[0].label;
  }
}

TEST(ShippedPictures, TermvtsKeysAreTheIdsOfTheKeysTheTextNames) {
  ql::testing::EmulationHarness harness(ql::vt::termvt::Descriptor());
  const auto* entries =
      reinterpret_cast<const EmKeyListEntry*>(harness.Session().KeyMapRequest(kKeyMapRequestKeyNames, 0, nullptr));
  ASSERT_NE(entries, nullptr);
  std::map<int32_t, std::string> names;
  for (const EmKeyListEntry* entry = entries; entry->id >= 0; ++entry) names[entry->id] = Utf16ToUtf8(entry->name);

  const LayoutText text = ReadLayoutText(ReadWhole(TextPath("termvt")), "termvt.txt");
  EXPECT_EQ(text.entryName, "termvt") << "termvt's EmulationId";
  const KbLayout& layout = text.keyboard->layouts.at(0);
  std::map<size_t, const LayoutTextName*> named;
  for (const LayoutTextName& name : text.names) named[name.key] = &name;
  size_t ids = 0;
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    const KbKey& key = layout.keys[k];
    if (key.code == 0) continue;
    SCOPED_TRACE(key.normal[0].label);
    ASSERT_TRUE(named.count(k)) << "every id's key says which key it is";
    EXPECT_EQ(names[key.code], named[k]->name);
    ++ids;
    if (key.alternateCode != 0) {
      EXPECT_EQ(names[key.alternateCode], named[k]->alternateName);
      ++ids;
    }
  }
  EXPECT_GE(ids, 60u);
  ExpectCodelessKeysDrawnOnly(layout);
}

}  // namespace
}  // namespace ql::cfg::test
