// The dialogs' texts: keys of each module, English defaults, and the
// engine texts the 3287 printer keeps in English.
#include "printing/configdialogtexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace ql::printing::test {
namespace {

// A language file of two entries; other keys give the default.
std::u16string French(const std::string& key, std::u16string_view english) {
  static const std::map<std::string, std::u16string> texts = {
      {"prt5250_rc_84", u"Tai&lle"}, {"prt3287p_rc_84", u"Taille"}, {"5250pw_cpp_89", u"portrait (fr)"},
      {"IDOK", u"D'accord"}};
  const auto found = texts.find(key);
  return found == texts.end() ? std::u16string(english) : found->second;
}

const ControlText& Control(DialogTemplate dialog, int id) {
  for (const ControlText& text : ControlTexts(dialog))
    if (text.id == id) return text;
  throw std::out_of_range("no control " + std::to_string(id));
}

TEST(PrinterConfigTexts, KeysOfEachModuleAndTheirDefaults) {
  EXPECT_EQ(TextKey(PrinterModule::Prt5250, "83"), "prt5250_rc_83");
  EXPECT_EQ(TextKey(PrinterModule::Prt3287, "83"), "prt3287p_rc_83");
  EXPECT_EQ(TextKey(PrinterModule::Prt3287, "IDCANCEL"), "IDCANCEL");
  const ControlText& size = Control(DialogTemplate::PageSetup, 1150);
  EXPECT_EQ(Translated(PrinterModule::Prt5250, size, French), u"Tai&lle");
  EXPECT_EQ(Translated(PrinterModule::Prt3287, size, French), u"Taille");
  EXPECT_EQ(Translated(PrinterModule::Prt3287, Control(DialogTemplate::Advanced, 1), French), u"D'accord");
}

TEST(PrinterConfigTexts, TheKeysTheThreeDialogsUse) {
  // The numbers the 3287 printer's keys share with the 5250 engine's.
  const std::set<std::string> expected = {"55",  "76",  "81",  "83",  "84",  "85",  "86",  "87",  "88",  "89",
                                          "90",  "91",  "93",  "94",  "97",  "98",  "100", "104", "105", "107",
                                          "167", "170", "171", "172", "173", "174", "175", "176", "177", "178",
                                          "180", "181", "182", "188", "189", "190", "191", "192", "198", "201",
                                          "203", "205", "207", "211", "IDOK", "IDCANCEL", "IDHELP"};
  std::set<std::string> used;
  for (const DialogTemplate dialog : {DialogTemplate::PageSetup, DialogTemplate::Advanced, DialogTemplate::PaperPosition}) {
    used.insert(std::string(CaptionText(PrinterModule::Prt5250, dialog).key));
    for (const ControlText& text : ControlTexts(dialog)) used.insert(std::string(text.key));
  }
  EXPECT_EQ(used, expected);
  EXPECT_EQ(CaptionText(PrinterModule::Prt5250, DialogTemplate::Advanced).english,
            u"TERM5250 PRINTER Advanced Configuration");
  EXPECT_EQ(CaptionText(PrinterModule::Prt3287, DialogTemplate::Advanced).english,
            u"PRT3287 PRINTER Advanced Configuration");
  EXPECT_EQ(Control(DialogTemplate::PageSetup, 1).english, u"Ok");
  EXPECT_EQ(Control(DialogTemplate::PaperPosition, 2).english, u"Cancel");
}

TEST(PrinterConfigTexts, EngineTextsAreTranslatedByTheFiveTwoFiftyEngineOnly) {
  EXPECT_EQ(Translated(PrinterModule::Prt5250, EngineText::Portrait, French), u"portrait (fr)");
  EXPECT_EQ(Translated(PrinterModule::Prt3287, EngineText::Portrait, French), u"portrait");
  bool asked = false;
  const TranslateFn noting = [&](const std::string&, std::u16string_view english) {
    asked = true;
    return std::u16string(english);
  };
  EXPECT_EQ(Translated(PrinterModule::Prt3287, EngineText::FitWarning, noting), u"CPL/LPP greater than max.\nContinue?");
  EXPECT_FALSE(asked);
  EXPECT_EQ(Translated(PrinterModule::Prt5250, EngineText::Inches, noting), u"(inches)");
  EXPECT_TRUE(asked);
  EXPECT_EQ(PageSetupGroupText(u"Page Setup", u"landscape"), u"Page Setup  (landscape) ");
}

}  // namespace
}  // namespace ql::printing::test
