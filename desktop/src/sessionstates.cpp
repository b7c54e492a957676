#include "desktop/sessionstates.h"

#include <wx/datetime.h>

#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

std::u16string When(bool flag, const char* key, const char* english) {
  return flag ? Translate(key, english) : std::u16string();
}

std::u16string ConnectionText(int32_t state) {
  switch (state) {
    case 0:
      return Translate("states_cpp_90", "Not connected");
    case 1:
      return Translate("states_cpp_93", "Connected");
    case 2:
      return Translate("states_cpp_96", "Connecting");
    case 3:
      return Translate("states_cpp_99", "Disconnecting");
    default:
      return {};
  }
}

}  // namespace

void TSessionStates::UpdateTexts() {
  description = ExpandText(descriptionTemplate);
  shortDescription = ExpandText(shortDescriptionTemplate);
  statusBarText = ExpandText(statusBarTemplate);
}

std::u16string TSessionStates::ExpandText(std::u16string_view pattern) const {
  std::u16string result;
  bool separatorPending = false;
  std::u16string last;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'%') {
      result += pattern[i];
      continue;
    }
    if (++i == pattern.size()) break;
    const char16_t code = pattern[i];
    if (code == u',') {
      if (!last.empty()) separatorPending = true;
      continue;
    }
    std::u16string expansion;
    switch (code) {
      case u'%': expansion = u"%"; break;
      case u'A': expansion = When(capturing, "states_cpp_144", "Capturing"); break;
      case u'B': expansion = When(pasting, "states_cpp_139", "Pasting"); break;
      case u'C': expansion = communicationsTitle; break;
      case u'D': expansion = FromWx(wxDateTime::Now().Format("%x")); break;
      case u'E': expansion = emulationTitle; break;
      case u'F': expansion = fileTransferTitle; break;
      case u'H': expansion = When(viewingHistory, "states_cpp_115", "Viewing history"); break;
      case u'I':
        if (scriptsRunning == 1)
          expansion = Translate("states_cpp_160", "Script running");
        else if (scriptsRunning >= 2)
          expansion = FillIn(Translate("states_cpp_162", "%d Scripts running"), u"%d",
                             Latin1ToUtf16(std::to_string(scriptsRunning)));
        break;
      case u'L': expansion = When(regionSelected, "states_cpp_154", "Region selected"); break;
      case u'M': expansion = When(macroRunning, "states_cpp_124", "Macro running"); break;
      case u'N': expansion = Latin1ToUtf16(std::to_string(sessionNumber)); break;
      case u'O': expansion = ConnectionText(connectionState); break;
      case u'P': expansion = When(printing, "states_cpp_106", "Printing"); break;
      case u'R': expansion = When(macroRecording, "states_cpp_129", "Macro recording"); break;
      case u'S': expansion = configurationName; break;
      case u'T': expansion = u"Quillon"; break;
      case u'U': expansion = When(paused, "states_cpp_149", "Paused"); break;
      case u'Z': expansion = host; break;
      case u'f': expansion = When(fileTransferActive, "states_cpp_134", "File transfer active"); break;
      case u'h': expansion = shortName; break;
      default: break;
    }
    if (!expansion.empty()) {
      if (separatorPending) result += u", ";
      separatorPending = false;
      result += expansion;
    }
    last = expansion;
  }
  return result;
}

}  // namespace ql::desktop
