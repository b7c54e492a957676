// Printer sessions: the print engine (prt5250) loaded and bound, the three
// callbacks it is given, the printer start-up check, the invitation reply,
// the print data of a record and what is handed to the engine.
#include <algorithm>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/moduledefs.h"
#include "term5250/startupresponse.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

constexpr uint32_t kErrorBoxStyle = 0x201;
constexpr const char16_t* kErrorBoxCaption = u"Quillon IBM Printer";
constexpr const char* kEngineSection = "TERM5250";
// The start-up response: bytes 6-8 of the record, and the code at 16-19.
constexpr uint16_t kStartupMarks[] = {0x05, 0x60, 0x06};
constexpr int32_t kStartupCodeOffset = 16;
constexpr int32_t kStartupCodeLength = 4;
constexpr uint8_t kInviteFlagPrint = 0x08;
constexpr uint8_t kInviteFlagNoPrint = 0x10;

Term5250Em& EmulationOf(void* key) { return *static_cast<Term5250Em*>(SessionServices::EmulationOf(key)); }

uint16_t TranslateCallback(void* key, uint16_t code) { return EmulationOf(key).TranslateHostChar(code); }

int32_t SendHostStatusCallback(void* key, const uint8_t* sense) {
  return sense ? EmulationOf(key).SendNegativeResponse(sense) : 0;
}

void NotifyCallback(void* key) { EmulationOf(key).Alarm(); }

}  // namespace

void PrintEngineBinding::ResolveExports() {
  processPrint = reinterpret_cast<ProcessPrintFn>(GetExport("ProcessPrint"));
  setup = reinterpret_cast<PrintEngineSetupFn>(GetExport("PrintEngineSetup"));
  reset = reinterpret_cast<PrintEngineQLResetFn>(GetExport("PrintEngineQLReset"));
  load = reinterpret_cast<PrintEngineQLLoadFn>(GetExport("PrintEngineQLLoad"));
  save = reinterpret_cast<PrintEngineQLSaveFn>(GetExport("PrintEngineQLSave"));
  configDialog = reinterpret_cast<PrintEngineConfigDialogFn>(GetExport("PrintEngineConfigDialog"));
  poll = reinterpret_cast<PrintEnginePollFn>(GetExport("PrintEnginePoll"));
  printerChange = reinterpret_cast<PrinterChangeFn>(GetExport("PrinterChange"));
  close = reinterpret_cast<PrintEngineCloseFn>(GetExport("PrintEngineClose"));
  message = reinterpret_cast<PrintEngineMessageFn>(GetExport("PrintEngineMessage"));
}

void PrintEngineBinding::ClearExports() {
  processPrint = nullptr;
  setup = nullptr;
  reset = nullptr;
  load = nullptr;
  save = nullptr;
  configDialog = nullptr;
  poll = nullptr;
  printerChange = nullptr;
  close = nullptr;
  message = nullptr;
}

void Term5250Em::LoadPrintEngine() { printEngine_.Load(PrintEngineBinding::kModuleName, false); }

void* Term5250Em::PrintKey() const { return const_cast<EmSessionServices*>(services_.Record()); }

void Term5250Em::ClosePrintEngine() {
  if (printEngine_.close) printEngine_.close(PrintKey(), 0);
}

void Term5250Em::ResetPrintEngine() {
  if (!DisplayMode() && printEngine_.reset) printEngine_.reset(PrintKey());
}

void Term5250Em::LoadPrintSettings() {
  if (!printEngine_.load) return;
  printEngine_.load(PrintKey(), Session().Defs().texts[kModuleDefsSessionFile], kEngineSection);
}

void Term5250Em::SavePrintSettings(const char16_t* configFile) {
  if (!DisplayMode() && printEngine_.save) printEngine_.save(PrintKey(), configFile, kEngineSection);
}

void Term5250Em::PollPrintEngine() {
  if (!DisplayMode() && printEngine_.poll) printEngine_.poll(PrintKey());
}

void Term5250Em::PrinterChanged() {
  if (printEngine_.printerChange) printEngine_.printerChange(PrintKey());
}

bool Term5250Em::PrintEngineKey(PcKeyEvent& event, int32_t keyCode) {
  if (!printEngine_.message) return false;
  return printEngine_.message(PrintKey(), kPrintEngineMsgKey, static_cast<WPARAM>(keyCode), &event) != 0;
}

bool Term5250Em::CheckPrinterStartup(const uint16_t* record, int32_t length) {
  if (length < kStartupCodeOffset + kStartupCodeLength) return false;
  if (!std::equal(std::begin(kStartupMarks), std::end(kStartupMarks), record + 6)) return false;
  for (int32_t i = 0; i < kStartupCodeLength; ++i) {
    surCode_[static_cast<size_t>(i)] = static_cast<char16_t>(TranslateHostChar(record[kStartupCodeOffset + i] & 0xFF));
  }
  const std::u16string_view code(surCode_.data(), surCode_.size());
  if (code == u"I901" || code == u"I902" || code == u"I906") {
    printerStarted_ = true;
    return true;
  }
  std::u16string text = u"SUR Response Code ";
  text += code;
  text += u":\n";
  text += StartupResponseText(code);
  text += u".";
  Session().QueryUser(text.c_str(), kErrorBoxCaption, kErrorBoxStyle);
  return true;
}

void Term5250Em::AnswerInvite(const uint16_t* header) {
  const auto flags = static_cast<uint8_t>(header[1]);
  printPending_ = (flags & kInviteFlagPrint) && !(flags & kInviteFlagNoPrint);
  const uint8_t answered = (printPending_ || (flags & kInviteFlagNoPrint)) ? 0 : flags;
  const uint8_t body[] = {0x04, answered, 0x00, 0x01};
  const uint8_t frame[] = {0x01, 0x02};
  SendBlockUnfiltered(body, sizeof body, frame);
}

int Term5250Em::StText(uint8_t b) {
  // The data of a record goes whole to the engine: the buffer takes as
  // much as the record buffer holds.
  const size_t capacity = buffers_.PacketEntries();
  if (printData_.size() < capacity) printData_.resize(capacity);
  if (static_cast<size_t>(printCount_) < printData_.size()) printData_[static_cast<size_t>(printCount_++)] = b;
  screenChanged_ = true;
  return 1;
}

void Term5250Em::HandPrintData() {
  if (printEngine_.Loaded() && printEngine_.setup && printEngine_.processPrint) {
    printEngine_.setup(PrintKey(), &TranslateCallback, &SendHostStatusCallback, &NotifyCallback);
    uint32_t flags = 0;
    if (printerStarted_) flags |= kPrintEndOfJob;
    if (printPending_) flags |= kPrintRecordComplete;
    if (LogOn()) flags |= kPrintTraceOption;
    printEngine_.processPrint(PrintKey(), flags, printData_.data(), printCount_);
  }
  printCount_ = 0;
}

void Term5250Em::EndOfOutput() {
  if (printEngine_.processPrint) printEngine_.processPrint(PrintKey(), kPrintDiscardData, nullptr, 0);
}

}  // namespace ql::ibm5250
