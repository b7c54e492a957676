// The keyboard pictures as the keyboard editor finds them from a termvt
// session of qln4gui.so: the keyboard description read by the runner
// names the folder (KdfPath) where both shipped pictures load, the
// emulation's under its EmName, and every code of the PC picture is a
// physical key the description lists.
#include <gtest/gtest.h>

#include <set>

#include "cfgeditors/kdffile.h"
#include "cfgrunner/configrunner.h"
#include "framework/kernelerrors.h"
#include "framework/stringconv.h"
#include "guikerneltesting.h"

namespace ql::cfg::test {
namespace {

using ql::gui::test::GuiKernelTest;
using ql::gui::test::Kernel;

class KeyboardPicturesLiveTest : public GuiKernelTest {
 protected:
  std::u16string Description(int32_t id) const {
    uint64_t needed = 0;
    if (Kernel().ConfigGetXMLW(Session(), id, nullptr, 0, &needed) != TE_BUFFTOOSMALL) return {};
    std::u16string text(needed, u'\0');
    if (Kernel().ConfigGetXMLW(Session(), id, text.data(), text.size(), &needed) != TE_OK) return {};
    text.resize(needed - 1);
    return text;
  }
  static std::u16string Value(const TConfigRunner& runner, std::u16string_view name) {
    for (const TDataValue& value : runner.DataValues)
      if (value.Name == name) return value.Value;
    ADD_FAILURE() << "no data value " << std::string(name.begin(), name.end());
    return {};
  }
  // The keyboard of the file and entry, attached; empty after a failure.
  static void Load(const std::u16string& path, const std::string& entry, GKbKeyboard& keyboard) {
    const KdfStream file = OpenKdfFile(path);
    ASSERT_TRUE(file) << std::string(path.begin(), path.end());
    ASSERT_EQ(GKbHdr().Load(file.get(), entry, keyboard), kKdfLoaded);
    keyboard.AttachLayouts();
  }
};

TEST_F(KeyboardPicturesLiveTest, TheDescriptionsFolderHoldsBothPicturesAndThePcKeysAreItsPhysicalKeys) {
  TConfigRunner runner;
  runner.LoadXmlText(Description(100));
  const std::u16string folder = Value(runner, u"KdfPath");
  EXPECT_EQ(folder, TStringConv((std::string(QL_SHARE_DIR) + "/Corvane/Quillon4").c_str()).Wide());

  // The emulation's picture: "<KdfPath>/<EmName>.kdf", entry EmName.
  const std::u16string emulation = Value(runner, u"EmName");
  GKbKeyboard terminal;
  Load(KdfFileName(folder, emulation), TStringConv(emulation.c_str()).Narrow(), terminal);
  ASSERT_EQ(terminal.LayoutCount(), 1u);
  EXPECT_EQ(terminal.Layout(0).name, "VT220");

  // The PC picture of an empty Keyboard setting: at102, entry "pc".
  EXPECT_EQ(Value(runner, u"Keyboard"), u"");
  GKbKeyboard pc;
  Load(PcKdfFileName(folder, Value(runner, u"Keyboard")), kPcKeyboardEntry, pc);
  ASSERT_EQ(pc.LayoutCount(), 2u);
  std::set<int32_t> physical;
  for (const KeyDef& key : runner.KeyData.PhysicalKeys) physical.insert(key.Id);
  ASSERT_GT(physical.size(), 100u);
  std::set<int32_t> pictured;
  for (size_t l = 0; l < pc.LayoutCount(); ++l) {
    GKbLayout& layout = pc.Layout(l);
    for (size_t k = 0; k < layout.KeyCount(); ++k) {
      const GKbKey& key = layout.Key(k);
      SCOPED_TRACE(layout.name + " " + key.normal[0].label);
      // A key the kernel has no id for is drawn only.
      if (key.code == 0) {
        for (const KbKeyShift& entry : key.normal) EXPECT_TRUE(entry.disabled);
        continue;
      }
      EXPECT_EQ(key.code & 0x700, 0);
      EXPECT_TRUE(physical.count(key.code)) << std::hex << key.code;
      pictured.insert(key.code);
      if (key.alternateCode != 0) {
        EXPECT_TRUE(physical.count(key.alternateCode)) << std::hex << key.alternateCode;
        pictured.insert(key.alternateCode);
      }
    }
  }
  // And every physical key is on the pictures.
  EXPECT_EQ(pictured, physical);
}

}  // namespace
}  // namespace ql::cfg::test
