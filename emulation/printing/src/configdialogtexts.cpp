/*
 * Supplies the English texts of the printer dialogs together with the keys their translations are
 * looked up by. Control and caption keys are short and get a prefix for the printer module in
 * TextKey, while engine texts carry complete keys. The Translated overloads pass key and English
 * text to the caller's translate function.
 */
#include "printing/configdialogtexts.h"

namespace ql::printing {
namespace {

// Control numbers are unique within one dialog only: 1707 is the best-fit hint here and the
// minutes label in the advanced table, so a lookup needs the dialog as well as the number. An
// ampersand marks the following letter as the control's access key.
constexpr ControlText kPageSetup[] = {
    {1160, "83", u"Page Setup"},
    {1701, "91", u"Font:"},
    {1150, "84", u"Si&ze"},
    {1704, "97", u" User CPL / LPP"},
    {1155, "90", u"&Characters Per Line"},
    {1156, "89", u"&Lines Per Page"},
    {1703, "94", u"Max"},
    {1111, "105", u"Co&ntinue long lines"},
    {1122, "107", u"Contin&ue long pages"},
    {1706, "104", u"'Platen' width"},
    {1702, "93", u" Margins"},
    {1153, "87", u"Le&ft"},
    {1154, "85", u"&Right"},
    {1151, "88", u"To&p"},
    {1152, "86", u"&Bottom"},
    {1705, "100", u" Best Fit"},
    {1707, "98", u"Obtain the best fitting font for the selected CPL, LPP and margins"},
    {1135, "76", u"S&et Best Fitting Font"},
    {1203, "81", u"A&dvanced..."},
    {1, "IDOK", u"Ok"},
    {2, "IDCANCEL", u"Cancel"},
    {9, "IDHELP", u"Help"},
};

constexpr ControlText kAdvanced[] = {
    {1711, "188", u"Text/Output Options"},
    {1110, "170", u"&All Caps"},
    {1114, "171", u"P&roportionally space lines"},
    {1113, "172", u"&Proportionally space characters"},
    {1111, "173", u"Co&ntinue long lines"},
    {1122, "174", u"Contin&ue long pages"},
    {1106, "192", u"Inhibit spooler job separator"},
    {1709, "189", u"SCS Host Formatting Options"},
    {1115, "175", u"&Ignore host formatting"},
    {1117, "176", u"Appl&y and Save host formatting"},
    {1116, "177", u"Apply ho&st formatting"},
    {1710, "190", u"Print Buffer Flush Control"},
    {1707, "178", u"&Minutes"},
    {1708, "180",
     u"The print buffer is flushed if a print job has started and there is no activity from the host during the "
     u"specified time."},
    {1124, "181", u"Position Pap&er..."},
    {1123, "182", u"Print a &Test Page"},
    {1121, "191", u"Logging"},
    {1, "IDOK", u"Ok"},
    {2, "IDCANCEL", u"Cancel"},
    {9, "IDHELP", u"Help"},
};

constexpr ControlText kPaperPosition[] = {
    {1715, "211", u"Position to Start Print"},
    {1711, "201", u"&Row"},
    {1712, "203", u"Co&lumn"},
    {1714, "205", u"&Message to Print"},
    {1505, "207", u"&Print"},
    {1, "IDOK", u"Ok"},
    {2, "IDCANCEL", u"Cancel"},
    {9, "IDHELP", u"Help"},
};

struct EngineTextEntry {
  std::string_view key;
  std::u16string_view english;
};

// These keys go to the translate function as they stand, without the prefix TextKey adds. A value
// not listed gets the question about exceeding the maxima.
EngineTextEntry EngineEntry(EngineText text) {
  switch (text) {
    case EngineText::Portrait: return {"5250pw_cpp_89", u"portrait"};
    case EngineText::Landscape: return {"5250pw_cpp_89_1", u"landscape"};
    case EngineText::Centimetres: return {"5250pw_cpp_94", u"(centimetres)"};
    case EngineText::Inches: return {"5250pw_cpp_117", u"(inches)"};
    default: return {"5250pw_cpp_280", u"CPL/LPP greater than max.\nContinue?"};
  }
}

}  // namespace

// The spans point at constant tables that last as long as the program, so callers may keep them.
std::span<const ControlText> ControlTexts(DialogTemplate dialog) {
  switch (dialog) {
    case DialogTemplate::PageSetup: return kPageSetup;
    case DialogTemplate::Advanced: return kAdvanced;
    default: return kPaperPosition;
  }
}

ControlText CaptionText(PrinterModule module, DialogTemplate dialog) {
  switch (dialog) {
    case DialogTemplate::PageSetup: return {1000, "55", u"QUILLON IBM PRINTER"};
    case DialogTemplate::Advanced:
      // Both modules use the key "167"; the prefix from TextKey keeps their translations apart.
      return {1002, "167",
              module == PrinterModule::Prt3287 ? u"PRT3287 PRINTER Advanced Configuration"
                                               : u"TERM5250 PRINTER Advanced Configuration"};
    default: return {1003, "198", u"Position Paper"};
  }
}

std::string TextKey(PrinterModule module, std::string_view key) {
  // Button keys are shared by the modules: "IDOK" stays as it is, while "83" becomes
  // "prt3287p_rc_83" or "prt5250_rc_83".
  if (key.starts_with("ID")) return std::string(key);
  return (module == PrinterModule::Prt3287 ? "prt3287p_rc_" : "prt5250_rc_") + std::string(key);
}

std::u16string Translated(PrinterModule module, const ControlText& text, const TranslateFn& translate) {
  return translate(TextKey(module, text.key), text.english);
}

std::u16string Translated(PrinterModule module, EngineText text, const TranslateFn& translate) {
  const EngineTextEntry entry = EngineEntry(text);
  // For this module the translate function is not called, so its engine texts appear in English in
  // every language.
  if (module == PrinterModule::Prt3287) return std::u16string(entry.english);
  return translate(std::string(entry.key), entry.english);
}

// Two spaces go before the bracket and one after it: " Margins" with "portrait" gives " Margins
// (portrait) ".
std::u16string PageSetupGroupText(std::u16string_view groupText, std::u16string_view orientationWord) {
  std::u16string text(groupText);
  text += u"  (";
  text += orientationWord;
  text += u") ";
  return text;
}

}  // namespace ql::printing
