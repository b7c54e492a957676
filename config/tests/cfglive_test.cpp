// The configuration runner against the real GUI kernel: a termvt session
// of qln4gui.so in a host window hands out its descriptions, answers the
// link requests at the window its <Link> names, and takes a result
// document back; the real qln4cfg.so's mouse and hotspot editors, driven
// from their starts, hand the session what was chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/configmodule.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "cfgeditors/hotspotconfig.h"
#include "cfgrunner/configerror.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/mouseconfig.h"
#include "cfgrunner/resultdocuments.h"
#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "platform/controls.h"
#include "platform/loader.h"
#include "platformgui/dialogs.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using ql::gui::test::GuiKernelTest;
using ql::gui::test::Kernel;

// The user configuration directory of the test's home, where the kernel's
// SSH key folder lies by default.
constexpr char kKeyFolder[] = ".config/Corvane/Quillon4/sshkeys";

// The help topics the session raised as NEV_APPMSG, with their codes.
std::vector<std::pair<uint64_t, std::u16string>> appMessages;

int32_t RecordAppMessage(uint64_t, uint32_t, uint64_t, uint64_t wParam, uint64_t lParam) {
  appMessages.emplace_back(wParam, lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : u"");
  return 0;
}

class ConfigLiveTest : public GuiKernelTest {
 protected:
  void BeforeSessionStart() override {
    Home().WriteFile(std::string(kKeyFolder) + "/id_ed25519", "key");
    Home().WriteFile(std::string(kKeyFolder) + "/host.pub", "key");
    Home().WriteFile(std::string(kKeyFolder) + "/.hidden", "key");
    std::filesystem::create_directories(Home().Path(std::string(kKeyFolder) + "/old"));
  }

  // The description of a module id as the kernel writes it.
  std::u16string Description(int32_t id) const {
    uint64_t needed = 0;
    int32_t answer = Kernel().ConfigGetXMLW(Session(), id, nullptr, 0, &needed);
    if (answer != TE_BUFFTOOSMALL) return {};
    std::u16string text(needed, u'\0');
    answer = Kernel().ConfigGetXMLW(Session(), id, text.data(), text.size(), &needed);
    if (answer != TE_OK) return {};
    text.resize(needed - 1);
    return text;
  }
  std::unique_ptr<TConfigRunner> Runner(int32_t id) const {
    auto runner = std::make_unique<TConfigRunner>();
    runner->LoadXmlText(Description(id));
    return runner;
  }
  std::u16string Property(const char16_t* name) const {
    char16_t value[512] = {};
    uint64_t size = sizeof value;
    if (const int64_t answer = Kernel().PropGetValueW(Session(), name, kPropWideText, value, &size); answer != 0)
      return u"?" + ToString(answer);
    return value;
  }
};

TEST_F(ConfigLiveTest, EveryDescriptionOfTheKernelReads) {
  for (const int32_t id : {0, 1, 2, 3, 100, 101, 102, 103, 104}) {
    SCOPED_TRACE(id);
    const std::u16string text = Description(id);
    ASSERT_FALSE(text.empty());
    // QL_CFG_SEED_DIR names where the fuzz target's seeds of the kernel's
    // descriptions are written afresh.
    if (const char* folder = std::getenv("QL_CFG_SEED_DIR"))
      std::ofstream(std::string(folder) + "/kernel" + std::to_string(id) + ".xml") << Utf16ToUtf8(text);
    TConfigRunner runner;
    try {
      runner.LoadXmlText(text);
    } catch (const ECfgError& error) {
      ADD_FAILURE() << error.what();
      continue;
    }
    runner.AddMissingElements();
    EXPECT_EQ(runner.LinkWindow, reinterpret_cast<uintptr_t>(Handle()) & 0xFFFFFFFFu);
    EXPECT_EQ(runner.LinkMessage, LinkMessageId);
    EXPECT_FALSE(runner.Elements.empty());
    // What a dedicated editor would hand back reads as a result.
    pugi::xml_document result;
    EXPECT_TRUE(XmlParseText(result, WriteConfigResultXml(runner, false)));
  }
}

// Request 123 while the description is read: the kernel's SSH key folder
// (its default in the user configuration directory) and its key files.
TEST_F(ConfigLiveTest, TheKeyFolderComesFromTheKernelsSetting) {
  const std::unique_ptr<TConfigRunner> runner = Runner(0);
  EXPECT_EQ(runner->KeyFiles.Folder, Home().WidePath(kKeyFolder));
  EXPECT_EQ(runner->KeyFiles.Names, (std::vector<std::u16string>{u"host.pub", u"id_ed25519"}));
}

// Request 8204 names termvt's character maps; the "to host" map comes as
// a charmap document through request 8437 with its retry.
TEST_F(ConfigLiveTest, TheEmulationsNameAndItsWideMapComeFromTheEmulation) {
  const std::unique_ptr<TConfigRunner> runner = Runner(2);
  const std::u16string name = QueryEmulationName(*runner);
  EXPECT_EQ(name, u"TERMVT");
  const std::u16string reply = QueryHostText(
      LR_CHARMAP_EXCHANGE, *runner,
      u"<charmap op=\"get\" emname=\"" + name + u"\" mapname=\"to host\" language=\"\"/>");
  pugi::xml_document document;
  ASSERT_TRUE(XmlParseText(document, reply)) << Utf16ToUtf8(reply.substr(0, 200));
  const pugi::xml_node root = document.document_element();
  EXPECT_STREQ(root.name(), "charmap");
  EXPECT_STREQ(root.attribute("op").value(), "data");
  EXPECT_STREQ(root.attribute("flags").value(), "1");
  EXPECT_FALSE(root.attribute("error"));
  EXPECT_TRUE(root.child("map"));
  EXPECT_FALSE(root.child("defmap"));
  // Codes 0x100 to 0x4FF sent as 'A' to 'P' in the session's language: the
  // wide map's reply then needs more than the first room, and comes whole
  // on the second send.
  std::u16string put = u"<charmap op=\"put\" emname=\"" + name +
                       u"\" mapname=\"to host\" language=\"\" flags=\"0\"><map start=\"0\" length=\"ffff\">";
  for (uint32_t block = 0x100; block < 0x500; block += 32) {
    put += u"<block idx=\"" + ToHexString(block) + u"\" map=\"";
    for (uint32_t code = block; code < block + 32; ++code) put += ToHexString(0x41 + code % 16) + u" ";
    put += u"\"/>";
  }
  put += u"</map></charmap>";
  ASSERT_TRUE(XmlParseText(document, QueryHostText(LR_CHARMAP_EXCHANGE, *runner, put)));
  EXPECT_FALSE(document.document_element().attribute("error")) << "the put is taken";
  const std::u16string edited = QueryHostText(
      LR_CHARMAP_EXCHANGE, *runner,
      u"<charmap op=\"get\" emname=\"" + name + u"\" mapname=\"to host\" language=\"\"/>");
  EXPECT_GT(edited.size(), kQueryReplyUnits);
  ASSERT_TRUE(XmlParseText(document, edited)) << Utf16ToUtf8(edited.substr(0, 300));
  const pugi::xml_node map = document.document_element().child("map");
  EXPECT_EQ(std::distance(map.children("block").begin(), map.children("block").end()), 32);
  EXPECT_STREQ(map.last_child().attribute("idx").value(), "4e0");
  // A name the emulation does not keep its maps under.
  const std::u16string foreign = QueryHostText(
      LR_CHARMAP_EXCHANGE, *runner, u"<charmap op=\"get\" emname=\"other\" mapname=\"to host\" language=\"\"/>");
  ASSERT_TRUE(XmlParseText(document, foreign));
  EXPECT_STREQ(document.document_element().attribute("error").value(), "1");
}

// Request 2094 raises NEV_APPMSG with the help code and the topic: the
// description's own topic for an empty one.
TEST_F(ConfigLiveTest, AHelpRequestReachesTheSessionsHost) {
  appMessages.clear();
  uint32_t registration = 0;
  ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_APPMSG, 0, &RecordAppMessage, &registration), 0);
  const std::unique_ptr<TConfigRunner> runner = Runner(2);
  ShowHelpTopic(*runner, u"");
  ShowHelpTopic(*runner, u"keymap.byphysical");
  ASSERT_TRUE(ql::testing::RunUntil([] { return appMessages.size() >= 2; }));
  EXPECT_EQ(appMessages[0], (std::pair<uint64_t, std::u16string>{kAppMsgHelpTopic, u"termvt.index"}));
  EXPECT_EQ(appMessages[1], (std::pair<uint64_t, std::u16string>{kAppMsgHelpTopic, u"keymap.byphysical"}));
  Kernel().UnregisterEvent(Session(), NEV_APPMSG, static_cast<int32_t>(registration));
}

// The OK document of one edit, applied by the kernel: the setting changes,
// and the settings the document leaves out keep their values.
TEST_F(ConfigLiveTest, AResultDocumentIsAppliedByTheKernel) {
  const std::unique_ptr<TConfigRunner> runner = Runner(2);
  runner->AddMissingElements();
  ASSERT_EQ(Property(u"emulation.Answerback"), u"");
  const std::u16string autowrap = Property(u"emulation.Autowrap");
  runner->FindElement(u"answerback")->Value = u"Quillon <4> & \u00e9";
  const std::u16string result = WriteConfigResultXml(*runner, true);
  pugi::xml_document document;
  ASSERT_TRUE(XmlParseText(document, result));
  EXPECT_EQ(std::distance(document.document_element().child("Data").children("Item").begin(),
                          document.document_element().child("Data").children("Item").end()),
            1)
      << Utf16ToUtf8(result);
  EXPECT_EQ(Kernel().ConfigSetXMLW(Session(), 2, result.c_str()), TE_OK);
  EXPECT_EQ(Property(u"emulation.Answerback"), u"Quillon <4> & \u00e9");
  EXPECT_EQ(Property(u"emulation.Autowrap"), autowrap);
}

// ---- the real module's editors ----

void Notify(HWND dialog, int id, WORD code = BN_CLICKED) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void Check(HWND dialog, int id) {
  CheckDlgButton(dialog, id, BST_CHECKED);
  Notify(dialog, id);
}

class ConfigEditorsLiveTest : public ConfigLiveTest {
 protected:
  void SetUp() override {
    ConfigLiveTest::SetUp();
    module_ = LoadLibraryW(Utf8ToUtf16(std::string(std::getenv("QL_BIN_DIR")) + "/qln4cfg.so").c_str());
    ASSERT_NE(module_, nullptr) << LastLoadErrorText();
    run_ = reinterpret_cast<RunConfig2WFunction>(GetProcAddress(module_, "fnRunConfig2W"));
    ASSERT_NE(run_, nullptr);
  }
  void TearDown() override {
    gui::ObserveDialogs(nullptr);
    if (module_) FreeLibrary(module_);
    ConfigLiveTest::TearDown();
  }
  // The module's editor on the description of the id, the dialogs it
  // opens acted on in order; the result document applied to the session.
  void EditAndApply(int32_t id, std::vector<std::function<void(HWND)>> steps) {
    size_t next = 0;
    gui::ObserveDialogs([&](HWND dialog) {
      ASSERT_LT(next, steps.size()) << "a dialog the test did not expect";
      steps[next++](dialog);
    });
    const std::u16string description = Description(id);
    std::u16string output(description.size() * 2 + 1000, u'\0');
    int32_t status = -1;
    ASSERT_EQ(run_(description.c_str(), Handle(), output.data(), output.size(), &status), 0);
    gui::ObserveDialogs(nullptr);
    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Kernel().ConfigSetXMLW(Session(), id, output.c_str()), TE_OK) << Utf16ToUtf8(output.c_str());
  }

 private:
  HMODULE module_ = nullptr;
  RunConfig2WFunction run_ = nullptr;
};

TEST_F(ConfigEditorsLiveTest, AMouseBindingMadeInTheEditorIsTheSessionsAndSavedWithItsConfiguration) {
  using namespace mouseconfig;
  EditAndApply(104, {[](HWND dialog) {
                 CheckDlgButton(dialog, kLeft, BST_UNCHECKED);
                 Check(dialog, kRight);
                 Check(dialog, kShift);
                 SendDlgItemMessageW(dialog, kAction, CB_SETCURSEL, kMouseActionSendText, 0);
                 Notify(dialog, kAction, CBN_SELCHANGE);
                 SetDlgItemTextW(dialog, kParameter, u"{Enter}");
                 Notify(dialog, IDOK);
               }});
  pugi::xml_document document;
  ASSERT_TRUE(XmlParseText(document, Description(104)));
  std::vector<std::string> bindings;
  for (const pugi::xml_node item : document.document_element().child("Data").children("Item"))
    if (std::string(item.attribute("Element").value()) == "MouseMap")
      for (const pugi::xml_node map : item.children("Map"))
        bindings.push_back(std::string(map.attribute("Event").value()) + "=" + map.attribute("Action").value());
  EXPECT_NE(std::find(bindings.begin(), bindings.end(), "7:0:1:0:=11:{Enter}"), bindings.end())
      << ::testing::PrintToString(bindings);
  ASSERT_EQ(Kernel().ConfigSave(Session()), 0);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("vt.qlc"));
  const size_t mouse = saved.find("[Mouse]");
  ASSERT_NE(mouse, std::string::npos) << saved;
  EXPECT_NE(saved.find("7:0:1:0:=11:{Enter}", mouse), std::string::npos) << saved;
}

TEST_F(ConfigEditorsLiveTest, AHotspotAddedInTheEditorIsInTheFileTheSessionNames) {
  using namespace hotspotsdlg;
  const std::string file = Home().WriteFile(".config/Corvane/Quillon4/default.hsp", "");
  EditAndApply(103, {[](HWND set) {
                       Notify(set, kNew);
                       Notify(set, IDOK);
                     },
                     [](HWND definition) {
                       SetDlgItemTextW(definition, kDescription, u"login");
                       SetDlgItemTextW(definition, kSendString, u"x{Enter}");
                       Notify(definition, kMatchString);
                       Notify(definition, IDOK);
                     },
                     [](HWND match) {
                       SetDlgItemTextW(match, kString, u"login");
                       Notify(match, IDOK);
                     }});
  const std::string written = ql::testing::TempHome::ReadFile(file);
  EXPECT_NE(written.find("[termvt]"), std::string::npos) << written;
  EXPECT_NE(written.find("HS1=login,2,3,0,0,0,0,0,login,"), std::string::npos) << written;
  EXPECT_EQ(Property(u"HSFile"), u"default.hsp");
}

}  // namespace
}  // namespace ql::cfg::test
