// The texts of the printer configuration dialogs: for each control its id,
// the number of its translation key and its English default. The 5250
// engine's keys read "prt5250_rc_<n>", the 3287 printer's "prt3287p_rc_<n>";
// the engine's own texts (orientation words, unit labels, the fit
// warning) are translated by the 5250 engine and fixed English in the 3287
// printer.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace ql::printing {

enum class PrinterModule { Prt5250, Prt3287 };

struct ControlText {
  int id;
  // The key's number, or "IDOK", "IDCANCEL", "IDHELP" for the buttons.
  std::string_view key;
  std::u16string_view english;
};

enum class DialogTemplate { PageSetup = 1000, Advanced = 1002, PaperPosition = 1003 };

// The kernel's translation: the text of the user's language for a key, or
// the English default.
using TranslateFn = std::function<std::u16string(const std::string& key, std::u16string_view english)>;

std::span<const ControlText> ControlTexts(DialogTemplate dialog);
ControlText CaptionText(PrinterModule module, DialogTemplate dialog);
// "prt5250_rc_83", "prt3287p_rc_83", "IDOK".
std::string TextKey(PrinterModule module, std::string_view key);
std::u16string Translated(PrinterModule module, const ControlText& text, const TranslateFn& translate);

enum class EngineText { Portrait, Landscape, Centimetres, Inches, FitWarning };
std::u16string Translated(PrinterModule module, EngineText text, const TranslateFn& translate);
// The page set-up group box: "%s  (%s) " of its text and the orientation word.
std::u16string PageSetupGroupText(std::u16string_view groupText, std::u16string_view orientationWord);
// The fit warning's caption.
inline constexpr std::u16string_view kFitWarningCaption = u"Quillon";

}  // namespace ql::printing
