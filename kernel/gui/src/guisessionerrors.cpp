// What the GUI session adds to the session's error reporting and to its
// questions to the user, a message box on its window, and the character maps
// it loads for the clipboard and the printer.
#include "api/records.h"
#include "framework/fileio.h"
#include "framework/kernelerrors.h"
#include "framework/profilestore.h"
#include "gui/guisession.h"
#include "guisession/conversionmaps.h"
#include "guisession/errorbox.h"
#include "platform/guiwindows.h"

namespace ql {

namespace {

constexpr int32_t kCharMapFileKind = 7;
constexpr int32_t kErrorLevel = 2;
constexpr int32_t kWarningLevel = 3;

}  // namespace

// A filter of 0 (or below) shows no box at all, not even for the levels of 0
// and below that count as notices.
void TGuiSession::ReportError(int32_t level, int32_t code, const char16_t* text, int32_t integer) {
  TSession::ReportError(level, code, text, integer);
  if (!guiProperties_) return;
  const int32_t filter = guiProperties_->MessagePopupFilter;
  if (filter <= 0 || level > filter) return;
  const ErrorBox box = MakeErrorBox(level, code, text ? text : u"", integer);
  MessageBoxW(GetWindowHandle(), box.text.c_str(), kErrorBoxCaption, box.type);
}

// A question no client answered would otherwise count as refused: a host
// key never accepted, a script's box never seen. One put while the session
// closes (a module's as it is closed) has no one left to answer it: no box
// is shown, whose loop would run the program's own steps, such as the
// session's destruction, inside the session's last ones.
int32_t TGuiSession::QueryUser(QueryUserRecord* record) {
  const int32_t result = TSession::QueryUser(record);
  if (result != TE_OK || record->response != 0 || Events().Closed()) return result;
  const char16_t* caption = record->caption && *record->caption ? record->caption : kErrorBoxCaption;
  const int pressed =
      MessageBoxW(GetWindowHandle(), record->text ? record->text : u"", caption, QueryBoxType(record->flags));
  record->response = QueryAnswer(pressed);
  return TE_OK;
}

// The file is remembered also when it could not be loaded: it is tried again
// only once the configuration names another.
void TGuiSession::LoadConversionTables() {
  const std::u16string charMapFile = GetFileName(kCharMapFileKind);
  if (charMapFile != loadedCharMapFile_) {
    if (!Hosted() && !FileExistsW(charMapFile.c_str())) {
      PostError(kWarningLevel, TE_FILE_NOT_FOUND, charMapFile.c_str(), 0);
    } else {
      const ConversionMaps maps{*printerMap_, *secondPrinterMap_, *clipboardUnicodeMap_, *clipboardAnsiMap_};
      const int32_t result =
          LoadConversionMaps(maps, charMapFile, ConfigFile(), Hosted() ? kProfileStoreRegistry : kProfileStoreIni);
      if (result != TE_OK) PostError(kErrorLevel, result, charMapFile.c_str(), 0);
    }
  }
  TSession::LoadConversionTables();
  loadedCharMapFile_ = charMapFile;
}

}  // namespace ql
