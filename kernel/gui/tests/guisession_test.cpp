// The GUI session of qln4gui.so as a host drives it through the exports:
// its settings and the window's read and written by name, where they are
// kept (the configuration file, the host's registry profile, the global INI
// file), the file report of a capture, and the error boxes it shows.
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/testing.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/fontspec.h"
#include "framework/kernelerrors.h"
#include "framework/profilestore.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "guisession/guisessionproperties.h"
#include "platform/guiwindows.h"
#include "capturereader.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

// A message box the kernel showed, as the test's dialog hook saw it.
struct SeenBox {
  bool shown = false;
  // The two texts are converted from wx strings to UTF-16, so that they compare directly with the
  // char16_t literals of the tests.
  std::u16string message;
  std::u16string caption;
  long icon = 0;
};

// Answers the kernel's message box with OK and notes what it showed.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
 public:
  explicit ExpectBox(SeenBox* seen) : seen_(seen) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    seen_->shown = true;
    seen_->message = ql::Utf8ToUtf16(dialog->GetMessage().utf8_string());
    seen_->caption = ql::Utf8ToUtf16(dialog->GetCaption().utf8_string());
    // The style also carries button and other bits; the mask leaves the icon alone, so a test can
    // compare it with a single wxICON_ constant.
    seen_->icon = dialog->GetMessageDialogStyle() & wxICON_MASK;
    return wxID_OK;
  }

 private:
  // OnInvoked is const and Optional() hands back a copy of the expectation, so the notes go
  // through a pointer to the test's own SeenBox. That object has to outlive the wxTEST_DIALOG
  // statement.
  SeenBox* seen_;
};

// The sections of an INI file and the keys of each.
std::map<std::string, std::set<std::string>> IniKeys(const std::string& content) {
  std::map<std::string, std::set<std::string>> keys;
  std::string section;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    // A last line without a line feed still counts: its end is the end of the content, and the
    // step past it then ends the loop.
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The header test comes before the search for an equals sign, so a header that contains one is
    // not taken for a key. "[Display]" has 9 characters; the 7 from index 1 on give "Display".
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
    } else if (const size_t equals = line.find('='); equals != std::string::npos) {
      keys[section].insert(line.substr(0, equals));
    }
    start = end + 1;
  }
  return keys;
}

class GuiSessionTest : public GuiKernelTest {
 protected:
  // The window's settings keep their defaults.
  std::string SessionFile() const override { return DefaultDisplaySessionFile(); }
  int64_t GetText(const char16_t* name, std::u16string& value) const {
    char16_t buffer[512] = {};
    // The size is passed in bytes, not characters: 512 char16_t make 1024. The buffer starts
    // zeroed, so a call that fails without writing leaves an empty text; callers check the
    // returned result.
    uint64_t size = sizeof buffer;
    const int64_t result = Kernel().PropGetValueW(Session(), name, kPropWideText, buffer, &size);
    value = buffer;
    return result;
  }
  int32_t GetInt(const char16_t* name) const {
    // No test expects this number, so a call that reports success but writes nothing still fails
    // the caller's comparison.
    int32_t value = -12345;
    uint64_t size = sizeof value;
    EXPECT_EQ(Kernel().PropGetValueW(Session(), name, kPropInteger, &value, &size), 0) << ql::Utf16ToUtf8(name);
    return value;
  }
  // Serves enumerations and booleans too, which the kernel takes in integer form; VScrollMode is
  // set this way. The result goes back to the caller, who has to check it.
  int64_t SetInt(const char16_t* name, int32_t value) const {
    return Kernel().PropSetValueW(Session(), name, kPropInteger, &value);
  }
  int32_t Kind(const char16_t* name) const {
    PropertyInfoRecord info{sizeof info, -1};
    EXPECT_EQ(Kernel().PropGetInfoW(Session(), name, &info), 0) << ql::Utf16ToUtf8(name);
    return info.type;
  }
  // The session's error, as a module or host posts it.
  void Post(int32_t level, int32_t code, const char16_t* text, int32_t number) const {
    // The record lives on this stack frame and borrows the text pointer. The tests rely on the box
    // coming up inside this call, as wxTEST_DIALOG watches only while its statement runs.
    ErrorPostRecord record{sizeof record, code, text, number, level};
    EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgPostError, 0, reinterpret_cast<LPARAM>(&record)), 0);
  }
  // Saves the configuration as a file of the home and returns its text.
  std::string SaveAs(const std::string& name) const {
    // A failed save is recorded but does not stop the helper, which still reads the file; the
    // callers' checks on the text then fail as well.
    EXPECT_EQ(Kernel().ConfigSaveAsW(Session(), Home().WidePath(name).c_str()), 0);
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }
};

TEST_F(GuiSessionTest, TheGuiSessionsDefaults) {
  EXPECT_EQ(GetInt(u"KeyMarkMode"), 2);
  EXPECT_EQ(GetInt(u"numpad"), 2);
  EXPECT_EQ(GetInt(u"MessagePopupFilter"), 5);
  EXPECT_EQ(GetInt(u"TrimSpaceOnCopy"), 1);
  EXPECT_EQ(GetInt(u"PauseWhenMarked"), 1);
  EXPECT_EQ(GetInt(u"capslock"), 0);
  std::u16string text;
  EXPECT_EQ(GetText(u"UserKeyDescrFName", text), 0);
  EXPECT_EQ(text, u"AT101");
  EXPECT_EQ(Kind(u"Colour3DFace"), kPropCustom);
  // The global GUI settings answer too.
  EXPECT_EQ(GetText(u"windows", text), 0);
  EXPECT_EQ(text, u"Courier");
  EXPECT_EQ(GetInt(u"DirectScreen"), 0);
  // The box lines take the desktop's colours, not overridden.
  const TGuiSessionProperties defaults(nullptr, nullptr);
  // In the order of the ids 127 to 130, so that id - 127 is the index. For id 129 that is
  // elements[2], COLOR_BTNSHADOW, which is compared along with wxSYS_COLOUR_BTNSHADOW. A change of
  // the order here has to be made in the choice below too.
  const int elements[] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW};
  for (int32_t id = 127; id <= 130; ++id) {
    const wxColour expected = wxSystemSettings::GetColour(
        static_cast<wxSystemColour>(id == 127 ? wxSYS_COLOUR_BTNFACE
                                    : id == 128 ? wxSYS_COLOUR_BTNHIGHLIGHT
                                    : id == 129 ? wxSYS_COLOUR_BTNSHADOW
                                                : wxSYS_COLOUR_3DDKSHADOW));
    // The default is compared with wx's own colour and with the platform layer's GetSysColor, so
    // the two sources have to agree with each other as well.
    EXPECT_EQ(defaults.ColourOverride(id).colour, RGB(expected.Red(), expected.Green(), expected.Blue())) << id;
    EXPECT_EQ(defaults.ColourOverride(id).colour, GetSysColor(elements[id - 127])) << id;
    EXPECT_EQ(defaults.ColourOverride(id).overridden, 0);
  }
}

// One setting of the window: its kind, the section it is kept in (none for
// one that is never kept) and its default.
struct WindowSetting {
  const char16_t* name;
  int32_t kind;
  const char* section;
  // What this number means depends on the kind: the value of an integer, enumeration or boolean,
  // the COLORREF of a colour, the weight of a font. For the two custom settings the loop does not
  // read it, and for texts the text member counts instead.
  int64_t number;
  std::u16string text;
};

TEST_F(GuiSessionTest, TheWindowsFortyFourSettingsByNameWithTheirDefaultsAndSections) {
  constexpr int32_t kInt = kPropInteger;
  constexpr int32_t kSet = kPropEnumeration;
  constexpr int32_t kBool = kPropBoolean;
  constexpr int32_t kText = kPropWideText;
  const char* display = "Display";
  const char* battery = "cequillon.battery";
  const char* signal = "cequillon.signal";
  // A null section marks a setting that must not appear in the saved file. A new window setting
  // needs a row here with its default, and the count below raised to match.
  const std::vector<WindowSetting> settings = {
      {u"DisplayBusyRefresh", kInt, display, 500, u""},
      {u"KeypressUpdatePeriod", kInt, display, 500, u""},
      {u"DrawUnderlineChars", kBool, display, 0, u""},
      {u"CursorOnlyOnFocus", kBool, display, 1, u""},
      {u"BellEnabled", kSet, display, 1, u""},
      {u"BellSoundFile", kText, display, 0, u""},
      {u"LockStatusLine", kBool, display, 0, u""},
      {u"ScrollMode", kSet, display, 4, u""},
      {u"VScrollMode", kSet, display, 2, u""},
      {u"HScrollMode", kSet, display, 2, u""},
      {u"FollowCursor", kSet, display, 0, u""},
      {u"HistoryTextColr", kPropCustom, display, 15, u""},
      {u"HistoryBackColr", kPropCustom, display, 8, u""},
      {u"DisconScreenMode", kSet, display, 1, u""},
      {u"DisconScreenText", kText, display, 0, u""},
      {u"DisconScreenImageFile", kText, display, 0, u""},
      {u"DisconScreeenBgColour", kPropColour, display, 0x200000, u""},
      {u"DisconScreeenFgColour", kPropColour, display, 0x808080, u""},
      {u"AutoScale", kBool, display, 1, u""},
      {u"SmoothScaling", kBool, display, 1, u""},
      {u"DynamicDisplaySize", kBool, display, 0, u""},
      {u"BaseFontFile", kText, display, 0, u"qls1.fon"},
      {u"BaseFont", kPropFont, display, 400, u""},
      {u"DBCSFont", kPropFont, display, 400, u""},
      {u"FontName", kText, nullptr, 0, u"Courier New"},
      {u"FontStyles", kText, nullptr, 0, u""},
      {u"FontWeight", kInt, nullptr, 400, u""},
      {u"VisibleRows", kInt, display, 0, u""},
      {u"VisibleCols", kInt, display, 0, u""},
      {u"CharHeight", kInt, nullptr, 20, u""},
      {u"CharWidth", kInt, nullptr, 12, u""},
      {u"JapaneseFontMapping", kBool, display, 0, u""},
      {u"LHotSpot", kBool, "Session", 1, u""},
      {u"RHotSpot", kBool, "Session", 0, u""},
      {u"BattMonitorVisible", kBool, battery, 0, u""},
      {u"BattInterval", kInt, battery, 600, u""},
      {u"BattMonitorDrag", kBool, battery, 1, u""},
      {u"BattMonitorX", kText, battery, 0, u""},
      {u"BattMonitorY", kText, battery, 0, u""},
      {u"SignalMonitorVisible", kBool, signal, 0, u""},
      {u"SignalInterval", kInt, signal, 10, u""},
      {u"SignalMonitorDrag", kBool, signal, 1, u""},
      {u"SignalMonitorX", kText, signal, 0, u""},
      {u"SignalMonitorY", kText, signal, 0, u""},
  };
  // Catches a row lost or added by accident, which the loops would pass over without a word.
  ASSERT_EQ(settings.size(), 44u);
  for (const WindowSetting& setting : settings) {
    const std::string name = ql::Utf16ToUtf8(setting.name);
    SCOPED_TRACE(name);
    EXPECT_EQ(Kind(setting.name), setting.kind);
    switch (setting.kind) {
      case kPropInteger:
      case kPropEnumeration:
      case kPropBoolean:
        EXPECT_EQ(GetInt(setting.name), setting.number);
        break;
      case kPropColour: {
        COLORREF colour = 0;
        uint64_t size = sizeof colour;
        EXPECT_EQ(Kernel().PropGetValueW(Session(), setting.name, kPropColour, &colour, &size), 0);
        // A COLORREF keeps red in the lowest byte and blue in the third, so the expected 0x200000
        // is a dark blue (blue 0x20, red and green 0), not a dark red.
        EXPECT_EQ(colour, setting.number);
        break;
      }
      case kPropWideText: {
        std::u16string text;
        EXPECT_EQ(GetText(setting.name, text), 0);
        EXPECT_EQ(text, setting.text);
        break;
      }
      case kPropFont: {
        TFontSpec font(u"x");
        uint64_t size = sizeof font;
        EXPECT_EQ(Kernel().PropGetValueW(Session(), setting.name, kPropFont, &font, &size), 0);
        // The default font is told by its weight of 400, the normal one, and by a face name that
        // is empty, which is a zero as its first character.
        EXPECT_EQ(font.logFont.lfWeight, setting.number);
        EXPECT_EQ(font.logFont.lfFaceName[0], 0);
        break;
      }
      default: {
        // A custom value has no form a host can read.
        int32_t value = 0;
        uint64_t size = sizeof value;
        EXPECT_NE(Kernel().PropGetValueW(Session(), setting.name, kPropInteger, &value, &size), 0);
        break;
      }
    }
  }
  // Nothing was set before this save, so the checks below also show that settings still at their
  // defaults are written out.
  const std::string saved = SaveAs("window.qlc");
  const auto keys = IniKeys(saved);
  for (const WindowSetting& setting : settings) {
    const std::string name = ql::Utf16ToUtf8(setting.name);
    if (!setting.section) {
      // The line feed in front and the equals sign behind tie the search to a whole key: a longer
      // key that merely ends in the same name does not match. The search covers the entire file,
      // whatever the section.
      EXPECT_EQ(saved.find("\n" + name + "="), std::string::npos) << name << " is never kept";
      continue;
    }
    const auto section = keys.find(setting.section);
    // Has to be an assertion that ends the test, because the next line dereferences the iterator.
    ASSERT_NE(section, keys.end()) << setting.section;
    EXPECT_TRUE(section->second.contains(name)) << name << " in " << setting.section;
  }
  // The custom settings could not be read as integers above, so their defaults 15 and 8 are
  // checked in the saved text instead.
  EXPECT_NE(saved.find("HistoryTextColr=15\r\n"), std::string::npos);
  EXPECT_NE(saved.find("HistoryBackColr=8\r\n"), std::string::npos);
}

TEST_F(GuiSessionTest, TheSchemeNamesAreNeverSaved) {
  const std::u16string night = u"Night";
  EXPECT_EQ(Kernel().PropSetValueW(Session(), u"ColourScheme", kPropWideText, night.c_str()), 0);
  EXPECT_EQ(Kernel().PropSetValueW(Session(), u"ColorScheme", kPropWideText, night.c_str()), 0);
  const std::string saved = SaveAs("schemes.qlc");
  EXPECT_EQ(saved.find("ColourScheme"), std::string::npos);
  EXPECT_EQ(saved.find("ColorScheme"), std::string::npos);
  // A save that wrote nothing would satisfy both searches above; this line shows that the
  // session's settings did reach the file.
  EXPECT_NE(saved.find("MessagePopupFilter=5\r\n"), std::string::npos);
}

// The saved values 1, 0 and 77 differ both from the defaults (2, 2 and 600) and from what is set
// after the save (2, 1 and 5). A load that did nothing, or one that merely reset to defaults,
// would therefore fail.
TEST_F(GuiSessionTest, SettingsSavedWithTheConfigurationAreLoadedWithIt) {
  ASSERT_EQ(SetInt(u"KeyMarkMode", 1), 0);
  ASSERT_EQ(SetInt(u"VScrollMode", 0), 0);
  ASSERT_EQ(SetInt(u"BattInterval", 77), 0);
  SaveAs("kept.qlc");
  ASSERT_EQ(SetInt(u"KeyMarkMode", 2), 0);
  ASSERT_EQ(SetInt(u"VScrollMode", 1), 0);
  ASSERT_EQ(SetInt(u"BattInterval", 5), 0);
  ASSERT_EQ(Kernel().ConfigLoadW(Session(), Home().WidePath("kept.qlc").c_str()), 0);
  EXPECT_EQ(GetInt(u"KeyMarkMode"), 1);
  EXPECT_EQ(GetInt(u"VScrollMode"), 0);
  EXPECT_EQ(GetInt(u"BattInterval"), 77);
}

TEST_F(GuiSessionTest, TheFileReportEndsWithTheColourFileAndKind8IsTheColourFile) {
  const std::u16string capture = Home().WidePath("report.cap");
  CaptureStartRecord start;
  // The capture is stopped right after its start with no host data in between, so the checks rest
  // on what the kernel itself writes into the file.
  start.flags = kCaptureTargetFile | kCaptureFormatDiagnostic;
  start.fileName = capture.c_str();
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCaptureStart, 0, reinterpret_cast<LPARAM>(&start)), 0);
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCaptureStop, 0, 0), 0);
  const ql::testing::CaptureFile file = ql::testing::ReadCaptureFile(Home().Path("report.cap"));
  ASSERT_EQ(file.error, "");
  const std::string report = file.Joined(ql::capture::kFileNames);
  const std::string lastLine = "Colour File Name: ";
  // Searches from the end, since the claim is about the last line of the report.
  const size_t at = report.rfind(lastLine);
  ASSERT_NE(at, std::string::npos) << report;
  const std::string named = report.substr(at + lastLine.size());
  EXPECT_EQ(named.back(), '\n');
  EXPECT_EQ(named.find('\r'), std::string::npos);
  // One line feed in the remainder, and that one at its end, means that no further line follows
  // the colour file's name.
  EXPECT_EQ(std::count(named.begin(), named.end(), '\n'), 1);
  EXPECT_TRUE(named.ends_with("/quillon.clr\n")) << named;
  // Record 8 holds the colour file, not the session file again.
  const std::string colours = file.Joined(ql::capture::kSessionFileAgain);
  // The name still carries its line feed, which is cut off to get the path. The record has to
  // match that file byte for byte.
  EXPECT_EQ(colours, ql::testing::TempHome::ReadFile(named.substr(0, named.size() - 1)));
  // Two empty texts would pass the comparison above; a colour section in the content rules that
  // out.
  EXPECT_NE(colours.find("[Colours_"), std::string::npos) << colours.substr(0, 200);
}

// ---- error boxes ----------------------------------------------------------------

TEST_F(GuiSessionTest, ErrorsShowABoxByLevelUpToMessagePopupFilter) {
  // The text gets a line of its own when it is not empty, and the number when it is not zero: 12
  // adds "\n12" and -3 adds "\n-3". Level 1 reads "Critical error", 2 "Error", 3 "Warning", and
  // the remaining levels here, 0 and -1 included, "Notice". Levels 2 and 3 share the warning icon.
  // A code without a known message keeps its number and reads "Unknown error id".
  const struct {
    int32_t level;
    int32_t code;
    const char16_t* text;
    int32_t number;
    std::u16string message;
    long icon;
  } cases[] = {
      {1, TE_FILE_NOT_FOUND, u"a.cmp", 0, u"Critical error 390: File does not exist\na.cmp", wxICON_ERROR},
      {2, TE_WRONGVER, u"", 0, u"Error 270: incorrect file or module version", wxICON_WARNING},
      {3, TE_FILE_NOT_FOUND, u"b", 12, u"Warning 390: File does not exist\nb\n12", wxICON_WARNING},
      {4, TE_FILE_NOT_FOUND, u"", 0, u"Notice 390: File does not exist", wxICON_INFORMATION},
      {5, TE_FILE_NOT_FOUND, u"", -3, u"Notice 390: File does not exist\n-3", wxICON_INFORMATION},
      {0, TE_FILE_NOT_FOUND, u"", 0, u"Notice 390: File does not exist", wxICON_INFORMATION},
      {-1, TE_FILE_NOT_FOUND, u"", 0, u"Notice 390: File does not exist", wxICON_INFORMATION},
      {2, 987654, u"", 0, u"Error 987654: Unknown error id", wxICON_WARNING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SeenBox seen;
    // The filter stands at its default of 5, so no level in the table is held back. The
    // expectation is not optional: wxTEST_DIALOG itself reports a failure when no box appears.
    wxTEST_DIALOG(Post(c.level, c.code, c.text, c.number), ExpectBox(&seen));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.message, c.message);
    EXPECT_EQ(seen.caption, u"Quillon");
    EXPECT_EQ(seen.icon, c.icon);
  }
}

// Presses a button of the kernel's message box and notes its text, caption
// and style.
class PressInBox : public wxExpectModalBase<wxMessageDialog, PressInBox> {
 public:
  PressInBox(SeenBox* seen, long* style, int button) : seen_(seen), style_(style), button_(button) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    seen_->shown = true;
    seen_->message = ql::Utf8ToUtf16(dialog->GetMessage().utf8_string());
    seen_->caption = ql::Utf8ToUtf16(dialog->GetCaption().utf8_string());
    *style_ = dialog->GetMessageDialogStyle();
    // The hook's return value takes the place of the modal loop's result, so the kernel goes on as
    // if the user had pressed this button.
    return button_;
  }

 private:
  SeenBox* seen_;
  long* style_;
  int button_;
};

// A question no client answers is put to the user in a box: its buttons
// and icon from the flags, the caption "Quillon" when it has none, and the
// button pressed as the answer. A question a client answered shows nothing.
TEST_F(GuiSessionTest, QuestionsNoClientAnswersAreShownInABox) {
  // The table ties flags to buttons and icon. 0x10C gives Yes and No with the warning icon, 0x306
  // adds Cancel and asks with the question icon, 0x003 gives OK and Cancel without an icon, and
  // 0x200 still gets an OK button. Where a row's flags repeat, another button is pressed, to show
  // that the answer follows the press.
  struct Case {
    uint32_t flags;
    const char16_t* caption;
    int pressed;
    long buttons;
    long icon;
    int32_t answer;
  } cases[] = {
      {0x10C, u"SSH Connection Warning", wxID_YES, wxYES_NO, wxICON_WARNING, kAnswerYes},
      {0x10C, u"SSH Connection Warning", wxID_NO, wxYES_NO, wxICON_WARNING, kAnswerNo},
      {0x306, u"", wxID_CANCEL, wxYES_NO | wxCANCEL, wxICON_QUESTION, kAnswerCancel},
      {0x306, u"", wxID_NO, wxYES_NO | wxCANCEL, wxICON_QUESTION, kAnswerNo},
      {0x003, nullptr, wxID_CANCEL, wxOK | wxCANCEL, 0, kAnswerCancel},
      {0x401, u"TERM3270 Memory Error", wxID_OK, wxOK, wxICON_INFORMATION, kAnswerOk},
      {0x200, u"Telnet", wxID_OK, wxOK, wxICON_ERROR, kAnswerOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    QueryUserRecord record{sizeof record, 0, c.flags, 0, u"Are you sure?", c.caption};
    SeenBox seen;
    long style = 0;
    // The call returns after the box was answered: its result tells that the message was handled,
    // and the user's choice is in the record's response.
    wxTEST_DIALOG(EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgQueryUser, 0,
                                                   reinterpret_cast<LPARAM>(&record)),
                            0),
                  PressInBox(&seen, &style, c.pressed));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.message, u"Are you sure?");
    // Null and empty captions both fall back; the 0x003 row has the one, the 0x306 rows the other.
    EXPECT_EQ(seen.caption, c.caption && *c.caption ? c.caption : u"Quillon");
    EXPECT_EQ(style & (wxYES_NO | wxOK | wxCANCEL), c.buttons);
    EXPECT_EQ(style & wxICON_MASK, c.icon);
    EXPECT_EQ(record.response, c.answer);
  }

  uint32_t registration = 0;
  ASSERT_EQ(Kernel().RegisterEvent(
                Session(), NEV_QUERYUSER, 0,
                [](uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) -> int32_t {
                  // The client gets the address of the asker's own record and answers by writing
                  // into it, so the answer is there when CustomMessage returns.
                  reinterpret_cast<QueryUserRecord*>(lParam)->response = kAnswerNo;
                  return 0;
                },
                &registration),
            0);
  QueryUserRecord answered{sizeof answered, 0, 0x10C, 0, u"Asked a client", u""};
  SeenBox seen;
  long style = 0;
  // The box expectation would press Yes while the client answers No, so the answer shows who gave
  // it. Optional() is needed because an expected box that stays away would otherwise count as a
  // failure.
  wxTEST_DIALOG(Kernel().CustomMessage(Session(), kKernelMsgQueryUser, 0, reinterpret_cast<LPARAM>(&answered)),
                PressInBox(&seen, &style, wxID_YES).Optional());
  EXPECT_FALSE(seen.shown);
  EXPECT_EQ(answered.response, kAnswerNo);
}

TEST_F(GuiSessionTest, MessagePopupFilterZeroShowsNoBox) {
  ASSERT_EQ(SetInt(u"MessagePopupFilter", 0), 0);
  // Levels 0 and -1 are not above a filter of 0, yet they show no box either: zero turns the boxes
  // off and is more than the lowest threshold.
  for (const int32_t level : {-1, 0, 1, 2, 3, 4, 5}) {
    SeenBox seen;
    wxTEST_DIALOG(Post(level, TE_FILE_NOT_FOUND, u"", 0), ExpectBox(&seen).Optional());
    EXPECT_FALSE(seen.shown) << level;
  }
  // The limit is inclusive: with a filter of 2, level 3 stays silent and level 2 still shows its
  // box.
  ASSERT_EQ(SetInt(u"MessagePopupFilter", 2), 0);
  SeenBox warning;
  wxTEST_DIALOG(Post(3, TE_FILE_NOT_FOUND, u"", 0), ExpectBox(&warning).Optional());
  EXPECT_FALSE(warning.shown);
  SeenBox error;
  wxTEST_DIALOG(Post(2, TE_FILE_NOT_FOUND, u"", 0), ExpectBox(&error));
  EXPECT_TRUE(error.shown);
}

// NEV_MESSAGE's errors of one code, counted.
int32_t CountCode(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
  auto* count = reinterpret_cast<std::pair<int32_t, int32_t>*>(userData);
  if (reinterpret_cast<const MessageEventInfo*>(lParam)->errorId == count->first) ++count->second;
  return 0;
}

TEST_F(GuiSessionTest, AMissingCharacterMapIsAWarningOncePerFileName) {
  constexpr char kMissingMap[] =
      "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n"
      "[termvt_Environment]\nMapFile=missing.cmp\n";
  // Both files have the same content and differ in name alone, so the second load differs from the
  // first in nothing but the map having been tried before.
  Home().WriteFile("first.qlc", kMissingMap);
  Home().WriteFile("second.qlc", kMissingMap);
  std::pair<int32_t, int32_t> warnings{TE_FILE_NOT_FOUND, 0};
  uint32_t registration = 0;
  // Registered before the first load, so that its warning is counted. The kernel keeps the address
  // of the local pair, which is why the registration is removed before the test returns.
  ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_MESSAGE, reinterpret_cast<uint64_t>(&warnings), &CountCode,
                                   &registration),
            0);
  SeenBox seen;
  wxTEST_DIALOG(EXPECT_EQ(Kernel().ConfigLoadW(Session(), Home().WidePath("first.qlc").c_str()), 0),
                ExpectBox(&seen));
  EXPECT_TRUE(seen.message.starts_with(u"Warning 390: File does not exist\n")) << ql::Utf16ToUtf8(seen.message);
  // The configuration names the bare file, while the warning shows it with a directory in front.
  EXPECT_TRUE(seen.message.ends_with(u"/missing.cmp")) << ql::Utf16ToUtf8(seen.message);
  EXPECT_EQ(seen.icon, wxICON_WARNING);
  // Another configuration naming the same map binds the emulation anew, but
  // the map is not tried again.
  SeenBox again;
  wxTEST_DIALOG(EXPECT_EQ(Kernel().ConfigLoadW(Session(), Home().WidePath("second.qlc").c_str()), 0),
                ExpectBox(&again).Optional());
  EXPECT_FALSE(again.shown);
  // The count of 1 covers both loads: the second one posted no event either, so it was not just
  // the box that was held back.
  EXPECT_EQ(warnings.second, 1);
  Kernel().UnregisterEvent(Session(), NEV_MESSAGE, static_cast<int32_t>(registration));
}

// ---- registry profiles ----------------------------------------------------------

// A session of a host that keeps its configurations as registry profiles.
// The kernel writes no default files for such a host: the test gives the
// session its character map.
class HostedGuiSessionTest : public ql::testing::GuiTest {
 protected:
  // Builds on GuiTest and not on GuiKernelTest, so there is no host window here. The host flag has
  // to be set before the kernel is initialised, and the map written before the session starts.
  void SetUp() override {
    GuiTest::SetUp();
    const GuiKernel& kernel = Kernel();
    ASSERT_NE(kernel.QuillonInitialiseW, nullptr) << "qln4gui.so cannot be loaded";
    const PreInitialiseRecord hosted{sizeof(PreInitialiseRecord), kHostFlagHosted};
    ASSERT_EQ(kernel.QuillonPreInitialise(&hosted), 0);
    Home().WriteFile("quillon.ini", "[EmulList]\ntermvt=DEC VT series\n");
    Home().WriteFile(".config/Corvane/Quillon4/default.cmp", "[Version]\nMajor=2\n");
    ASSERT_EQ(kernel.QuillonInitialiseW(Home().WidePath("quillon.ini").c_str(), nullptr), 0);
    ASSERT_EQ(kernel.SessionCreate(&session_), 0);
    // A plain name, not a path into the home: the test later opens the profile under this same
    // name.
    ASSERT_EQ(kernel.SessionStartW(session_, u"vt.qlc"), 0);
  }
  void TearDown() override {
    const GuiKernel& kernel = Kernel();
    if (session_) {
      // The shutdown answers TE_BUSY while the session is still closing, so it is asked again as
      // events are served, and the session is destroyed after that.
      RunUntil([&] { return kernel.SessionShutdown(session_) != TE_BUSY; });
      kernel.SessionDestroy(session_);
    }
    if (kernel.QuillonFinalise) kernel.QuillonFinalise();
    // The library is loaded once per test program, so the host flag is put back to 0 for the tests
    // that follow. The null checks matter because this also runs after a setup that failed to load
    // the kernel.
    const PreInitialiseRecord plain{sizeof(PreInitialiseRecord), 0};
    if (kernel.QuillonPreInitialise) kernel.QuillonPreInitialise(&plain);
    GuiTest::TearDown();
  }
  int64_t SetInt(const char16_t* name, int32_t value) const {
    return Kernel().PropSetValueW(session_, name, kPropInteger, &value);
  }

  uint64_t session_ = 0;
};

TEST_F(HostedGuiSessionTest, TheSessionsSettingsGoToTheProfileAndTheGlobalOnesToTheIniFile) {
  // The three values differ from the defaults 5, 600 and 0, so finding them later shows that they
  // were stored.
  ASSERT_EQ(SetInt(u"MessagePopupFilter", 3), 0);
  ASSERT_EQ(SetInt(u"BattInterval", 42), 0);
  ASSERT_EQ(SetInt(u"DirectScreen", 1), 0);
  ASSERT_EQ(Kernel().ConfigSave(session_), 0);

  // Reads the profile through a store of the test's own, not through the session, whose values in
  // memory would prove nothing about what was kept.
  TProfileStore profile(kProfileStoreRegistry);
  ASSERT_EQ(profile.Open(u"vt.qlc", false), 0);
  std::u16string text;
  profile.ReadText(u"Session", u"MessagePopupFilter", u"", text);
  EXPECT_EQ(text, u"3");
  profile.ReadText(u"cequillon.battery", u"BattInterval", u"", text);
  EXPECT_EQ(text, u"42");
  // The fallback "none" comes back when the key is absent, which an empty fallback could not tell
  // from an empty value.
  profile.ReadText(u"Preferences", u"DirectScreen", u"none", text);
  EXPECT_EQ(text, u"none") << "a global setting is not the profile's";

  bool found = false;
  // Either place is accepted: the INI file the kernel was initialised with, or the one in the
  // user's configuration directory.
  for (const std::string& ini : {Home().Path("quillon.ini"), Home().Path(".config/Corvane/Quillon4/quillon.ini")}) {
    const std::string content = ql::testing::TempHome::ReadFile(ini);
    if (content.find("DirectScreen=1") != std::string::npos) found = true;
  }
  EXPECT_TRUE(found) << "DirectScreen kept in the global INI file";
}

}  // namespace
}  // namespace ql::gui::test
