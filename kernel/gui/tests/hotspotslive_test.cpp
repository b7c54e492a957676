// The hotspots of a GUI session of qln4gui.so on the fake emulation, in a
// host window: loaded from the emulation's section of the session's
// hotspot file, PC keys turned into the names of the emulation keys they
// send, found on the screen as the host writes it, and the actions of
// auto-execute hotspots run by the window after its pass, once for each
// appearance;
// definitions added at run time through kernel message 14; another
// hotspot file chosen through the configuration XML.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "framework/textutil.h"
#include "guikerneltesting.h"
#include "testing/fakemodule.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::FakeCellsRequest;
using ql::testing::RunUntil;

// The key text of hotspots.
constexpr int32_t kHotspotTag = 9;

// The hotspot key text the session typed (NEV_KEYSTRING), in order.
std::vector<std::u16string> typed;

int32_t RecordKeyString(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
  if (info->value1 == kHotspotTag)
    typed.emplace_back(static_cast<const char16_t*>(info->data), static_cast<size_t>(info->length));
  return 0;
}

class HotspotsLiveTest : public GuiKernelTest {
 protected:
  void SetUp() override {
    typed.clear();
    GuiKernelTest::SetUp();
    if (HasFatalFailure()) return;
    emulation_ = dlopen((std::string(QL_GUI_KERNEL_DIR) + "/fakeemul.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(emulation_, nullptr) << "the session runs on the fake emulation";
    takeTyped_ = reinterpret_cast<decltype(takeTyped_)>(dlsym(emulation_, "FakeEmulTakeTyped"));
    takeCount_ = reinterpret_cast<decltype(takeCount_)>(dlsym(emulation_, "FakeModuleTakeMessageCount"));
    ASSERT_NE(takeTyped_, nullptr);
    ASSERT_NE(takeCount_, nullptr);
    uint32_t registration = 0;
    ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_KEYSTRING, 0, &RecordKeyString, &registration), 0);
  }
  void TearDown() override {
    GuiKernelTest::TearDown();
    if (emulation_) dlclose(emulation_);
  }

  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  // The hotspot file beside the session's: [fakeemul] is the fake's section
  // ([other] is not read). READY types "go", SECOND "two"; KEY is bound
  // to F1 (PC key 112), which the emulation's key map sends as its PF1.
  void BeforeSessionStart() override {
    Home().WriteFile("session.hsp",
                     "[other]\nHS1=never,2,3,0,0,0,0,0,READY,1,1,,,0,0,0,0,no,\n"
                     "[fakeemul]\nHS1=ready,2,3,0,0,0,0,0,READY,1,1,,,0,0,0,0,go,\n"
                     "HS2=second,2,3,0,0,0,0,0,SECOND,1,1,,,0,0,0,0,two,\n"
                     "HS3=key,1,3,0,0,0,0,0,KEY,1,1,,,112,\n");
  }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n[fakeemu_Environment]\nHSFile=" +
           Home().Path("session.hsp") + "\n";
  }

  // Cells written by the emulation, as host text shows them.
  void Write(int32_t row, int32_t column, const std::u16string& text) const {
    const std::vector<uint32_t> flags(text.size(), 0);
    FakeCellsRequest request{row, column, static_cast<int32_t>(text.size()), text.c_str(), flags.data()};
    ASSERT_EQ(Kernel().CustomMessage(Session(), ql::testing::kFakeEmulWriteCells, 0, reinterpret_cast<LPARAM>(&request)),
              0);
  }

  // Serves the window until the hotspots typed `count` texts.
  static bool TypedCount(size_t count) {
    return RunUntil([&] { return typed.size() >= count; });
  }

  std::u16string TakeTyped() const {
    char16_t text[256] = {};
    takeTyped_(text, 256);
    return text;
  }

  uint32_t (*takeTyped_)(char16_t*, uint32_t) = nullptr;
  uint32_t (*takeCount_)(uint32_t) = nullptr;

 private:
  void* emulation_ = nullptr;
};

TEST_F(HotspotsLiveTest, HostTextShowingThePatternRunsTheKeyMacroOnceAfterThePaintPass) {
  Write(5, 10, u"READY");
  // The cells are written, but no pass of the window has scanned them yet.
  EXPECT_TRUE(typed.empty());
  ASSERT_TRUE(TypedCount(1));
  EXPECT_EQ(typed[0], u"go");
  ASSERT_TRUE(RunUntil([&] { return !TakeTyped().empty(); })) << "the key text reached the emulation";

  // More host text and repaints while READY stays on the screen: SECOND
  // runs, READY does not run again.
  Write(9, 0, u"SECOND");
  Window()->Refresh();
  ASSERT_TRUE(TypedCount(2));
  EXPECT_EQ(typed[1], u"two");

  // Another READY is another hotspot; the PC key's hotspot sends the name
  // of the emulation key it is mapped to. They run in the definitions' order.
  Write(12, 40, u"READY KEY");
  ASSERT_TRUE(TypedCount(4));
  EXPECT_EQ(typed[2], u"{PF1}");
  EXPECT_EQ(typed[3], u"go");
  Write(20, 0, u"SECOND");
  ASSERT_TRUE(TypedCount(5));
  EXPECT_EQ(typed.size(), 5u) << "each hotspot ran once";
}

TEST_F(HotspotsLiveTest, DefinitionsAddedThroughMessage14RunAndGoAgain) {
  HotSpotRecord record;
  CopyTextW(record.name, u"module", kHotSpotTextUnits);
  CopyTextW(record.matchText, u"TOEMUL", kHotSpotTextUnits);
  record.actionType = 3;
  record.autoExecute = 1;
  record.caseSensitive = 1;
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgHotspots, kHotspotCmdAdd, reinterpret_cast<LPARAM>(&record)),
            TE_OK);
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgHotspots, kHotspotCmdAdd, 0), TE_INVALID_PARAM);
  takeCount_(kEmMsgHotspot);

  // The emulation hears of its hotspot; READY beside it shows the pass ran
  // over the whole row.
  Write(3, 0, u"TOEMUL READY");
  ASSERT_TRUE(TypedCount(1));
  EXPECT_EQ(takeCount_(kEmMsgHotspot), 1u);

  // Found by a point of its area: the definitions without one hold only
  // the top left cell, the first of them is "key"; elsewhere none.
  HotSpotRecord point;
  HotSpotRecord* found = &point;
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgHotspots, kHotspotCmdFind, reinterpret_cast<LPARAM>(&found)),
            TE_OK);
  EXPECT_EQ(std::u16string(found->name), u"key");
  EXPECT_EQ(std::u16string(found->actionText), u"{PF1}");
  point.top = 20;
  point.left = 70;
  found = &point;
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgHotspots, kHotspotCmdFind, reinterpret_cast<LPARAM>(&found)),
            TE_FAIL);
  EXPECT_EQ(found, &point);

  // Removed again: the hotspots are found anew, READY, still shown, does
  // not run again, TOEMUL shown anew runs nothing.
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgHotspots, kHotspotCmdRemoveRunTime, 0), TE_OK);
  Write(3, 0, u"      ");
  Write(6, 0, u"TOEMUL SECOND");
  ASSERT_TRUE(TypedCount(2));
  EXPECT_EQ(typed[1], u"two");
  EXPECT_EQ(typed.size(), 2u);
  EXPECT_EQ(takeCount_(kEmMsgHotspot), 0u);
}

// The hotspot editor rewrites the session's file moments after the
// session read it, and its result names the file: the new definitions are
// read, not the cache's copy.
TEST_F(HotspotsLiveTest, AFileRewrittenJustBeforeItIsAppliedIsReadAgain) {
  const auto setXml = LoadedExport<decltype(&ConfigSetXMLW)>("qln4gui.so", "ConfigSetXMLW");
  ASSERT_NE(setXml, nullptr);
  const std::string file = Home().Path("session.hsp");
  const std::u16string xml = Utf8ToUtf16("<Config><Data><Item Element=\"Hotspots\"><Item Element=\"filename\" Value=\"" +
                                         file + "\"/></Item></Data></Config>");
  ASSERT_EQ(setXml(Session(), 0, xml.c_str()), TE_OK);
  Home().WriteFile("session.hsp", "[fakeemul]\nHS1=fresh,2,3,0,0,0,0,0,FRESH,1,1,,,0,0,0,0,new,\n");
  ASSERT_EQ(setXml(Session(), 0, xml.c_str()), TE_OK);
  Write(3, 0, u"READY FRESH");
  ASSERT_TRUE(TypedCount(1));
  EXPECT_EQ(typed, std::vector<std::u16string>{u"new"});
}

TEST_F(HotspotsLiveTest, AHotspotFileChosenThroughTheConfigurationXmlReplacesTheFilesDefinitions) {
  const auto setXml = LoadedExport<decltype(&ConfigSetXMLW)>("qln4gui.so", "ConfigSetXMLW");
  ASSERT_NE(setXml, nullptr);
  Home().WriteFile("later.hsp", "[fakeemul]\nHS1=later,2,3,0,0,0,0,0,LATER,1,1,,,0,0,0,0,late,\n");
  const std::string file = Home().Path("later.hsp");
  const std::u16string xml = Utf8ToUtf16(
      "<Config><Data><Item Element=\"Hotspots\"><Item Element=\"filename\" Value=\"" + file +
      "\"/><Item Element=\"directory\" Value=\"/elsewhere\"/></Item></Data></Config>");
  ASSERT_EQ(setXml(Session(), 0, xml.c_str()), TE_OK);

  char16_t chosen[512] = {};
  uint64_t size = sizeof chosen;
  ASSERT_EQ(Kernel().PropGetValueW(Session(), u"HSFile", kPropWideText, chosen, &size), 0);
  EXPECT_EQ(std::u16string(chosen), Utf8ToUtf16(file)) << "outside the configuration directory: the full name";

  Write(2, 0, u"READY");
  Write(4, 0, u"LATER");
  ASSERT_TRUE(TypedCount(1));
  EXPECT_EQ(typed[0], u"late");
  Write(6, 0, u"LATER");
  ASSERT_TRUE(TypedCount(2));
  EXPECT_EQ(typed, (std::vector<std::u16string>{u"late", u"late"})) << "READY is not defined any more";
}

}  // namespace
}  // namespace ql::gui::test
