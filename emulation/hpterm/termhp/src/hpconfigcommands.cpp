// ESC & o c text CR: the textual configuration commands, each switching
// one setting (end-of-line wrap, the logs, form feeds to the printer, the
// display's width, completion codes).
#include <string_view>

#include "framework/controlchars.h"
#include "termhp/hpemex.h"
#include "text/utf16.h"

namespace ql::termhp {
namespace {

// ESC, "&", "o" and the character after it before the text.
constexpr size_t kCommandStart = 4;
// The longest text compared.
constexpr size_t kCommandLength = 63;

}  // namespace

void HPEmEx::OnConfigurationCommand(const ControlParameters& parameters) {
  std::u16string_view text = parameters.sequence;
  if (text.size() <= kCommandStart) return;
  text.remove_prefix(kCommandStart);
  if (!text.empty() && text.back() == kCr) text.remove_suffix(1);
  text = text.substr(0, kCommandLength);

  using Effect = void (*)(HPEmEx& terminal);
  struct Command {
    std::u16string_view text;
    Effect effect;
  };
  // "Lop-Top" is the terminal's own spelling of the command.
  static constexpr Command kCommands[] = {
      {u"Set Inhibit-Eol-Wrap Yes", [](HPEmEx& t) { t.InhEOLWrap = true; }},
      {u"Set Inhibit-Eol-Wrap No", [](HPEmEx& t) { t.InhEOLWrap = false; }},
      {u"Set Log-Bottom Yes", [](HPEmEx& t) { t.SwitchMode(Mode::kLogBottom, true); }},
      {u"Set Log-Bottom No", [](HPEmEx& t) { t.SwitchMode(Mode::kLogBottom, false); }},
      {u"Set Lop-Top Yes", [](HPEmEx& t) { t.SwitchMode(Mode::kLogTop, true); }},
      {u"Set Lop-Top No", [](HPEmEx& t) { t.SwitchMode(Mode::kLogTop, false); }},
      {u"Log", [](HPEmEx& t) { t.SwitchMode(Mode::kLogBottom, true); }},
      {u"Log Off", [](HPEmEx& t) { t.SwitchMode(Mode::kLogBottom, false); }},
      {u"Set Do-Form-Feeds Yes", [](HPEmEx& t) { t.formFeedToPrinter_ = true; }},
      {u"Set Do-Form-Feeds No", [](HPEmEx& t) { t.formFeedToPrinter_ = false; }},
      {u"Set Display-Columns 132", [](HPEmEx& t) { t.WidenTo(132); }},
      {u"Set Display-Columns 80", [](HPEmEx& t) { t.WidenTo(80); }},
      {u"Set Disable-Comp-Codes Yes", [](HPEmEx& t) { t.completionCodes_ = false; }},
      {u"Set Disable-Comp-Codes No", [](HPEmEx& t) { t.completionCodes_ = true; }},
  };
  for (const Command& command : kCommands)
    if (EqualsAsciiNoCase(text, command.text)) {
      command.effect(*this);
      return;
    }
}

}  // namespace ql::termhp
