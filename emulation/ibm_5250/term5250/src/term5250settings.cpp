// The settings taking effect after every load and change: the code page,
// the kernel's Japanese font mapping, the model and the record buffers.
#include <algorithm>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "term5250/logfile.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

constexpr uint32_t kAskOkWarning = 0x101;
// The rows of a printer session's status panel.
constexpr int32_t kPrinterPanelRows = 14;

}  // namespace

void Term5250Em::ApplySettings() {
  Term5250Settings& s = settings5250_;
  // The model first: a double-byte model takes the double-byte characters
  // into the tables.
  if (s.Model != appliedModel_) {
    appliedModel_ = s.Model;
    ApplyModel();
  }
  s.DBCSCodePage = s.DBCSPrimaryCodePage;
  BuildCodePageTables();
  const bool japanese = IsJapaneseCodePage(s.DBCSCodePage) && s.MapBackslashToYen;
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpPropSetValueW, 190, u"JapaneseFontMapping", uint32_t{2},
              static_cast<const void*>(japanese ? u"true" : u"false"));
  // The buffers hold whole kilobytes, 1 to 32; the size used is written back.
  s.MaxPacketSize = std::clamp(s.MaxPacketSize, kMinPacketSize, kMaxPacketSize);
  if (s.MaxPacketSize != Buffers().Kilobytes()) AllocateRecordBuffers();
  const auto background = static_cast<uint8_t>(s.Status_background);
  statusAttribute_ = {0x20, background, static_cast<uint8_t>(s.Status_foreground)};
  busyAttribute_ = {0x20, background, 4};
  DisplayPresSpace();
  UpdateStatusRow(kStatusFull);
}

void Term5250Em::ApplyModel() {
  model_ = &ModelOfValue(settings5250_.Model);
  columns_ = 80;
  rows_ = 24;
  table_.SetTableSize(rows_, columns_);
  table_.SetDisplaySession(DisplayMode());
  table_.SetDoubleByte(DoubleByteModel());
  UpdateStatusRow(kStatusFull);
  Session().KernelMessage(kKernelMsgDisconnectScreen, DisplayMode() ? 1 : 0, 0);
  if (DisplayMode()) ClosePrintEngine();
  screen_.SetTextMode(DisplayMode() ? rows_ + 1 : kPrinterPanelRows, columns_);
  if (!DisplayMode()) LoadPrintSettings();
  RestoreCursorDetails();
}

void Term5250Em::GroupAfterSet() {
  // The log starts empty; a file that cannot be made or emptied safely
  // leaves the log off.
  if (settings5250_.TN5250Log && !StartEmptyLogFile(LogFilePath(settings5250_.cfgLogFile))) {
    Session().QueryUser(u"Could not open specified log file", u"LOG FILE ERROR", kAskOkWarning);
    settings5250_.TN5250Log = false;
  }
  Session().SetCharMapSet(settings5250_.LanguageName);
  ApplySettings();
  changed_ = false;
}

void Term5250Em::SetValueList(std::u16string_view property, std::u16string_view values) {
  SetPropertyValueList(property, values);
}

}  // namespace ql::ibm5250
