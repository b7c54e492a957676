// The value editors that open a chooser: a file, a macro, a colour, a font
// and a printer, and the printer branch of a run.
#include <algorithm>
#include <cstring>
#include <vector>

#include "api/configcontrolmessages.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/elementeditors.h"
#include "cfgrunner/elementvalues.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/resultdocuments.h"
#include "cfgrunner/texts.h"
#include "framework/propertyvaluefont.h"
#include "framework/propertyvalueprinter.h"
#include "platform/commondialogs.h"
#include "platform/filedialogs.h"
#include "text/format.h"

namespace ql::cfg {
namespace {

// A file filter of at most this many characters, and the room of a chosen
// path: Linux paths are longer than the 260 of the dialog's origin, and a
// path that does not fit is refused by the dialog, never cut.
constexpr size_t kFilterUnits = 400;
constexpr size_t kPathUnits = 4096;
// The macro assistant's modes: the whole language, text and emulation
// keys, text and characters only.
constexpr int32_t kAssistWholeLanguage = 7;
constexpr int32_t kAssistWithKeys = 3;
constexpr int32_t kAssistText = 1;
// The colour chooser opened in full on the current colour.
constexpr DWORD kColourFlags = CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR;
constexpr int32_t kPrinterSaved = 0;
constexpr int32_t kPrinterCancelled = 2;

TConfigElement* Selected(TConfigForm& form, int32_t type) {
  TConfigElement* element = form.SelectedElement;
  return element && element->Type == type ? element : nullptr;
}

void SetValue(HWND dialog, TConfigForm& form, std::u16string value) {
  form.SelectedElement->Value = std::move(value);
  UpdateSelectedElementText(dialog, form);
}

std::u16string PrinterText(const TPrinterProperty& printer) {
  std::u16string text;
  printer.WriteText(text);
  return text;
}

// The font chooser's flags by the element: the screen and DBCS fonts and
// the printer font are fixed-pitch outline faces.
DWORD FontFlags(const TConfigElement& element) {
  constexpr DWORD kCellFont = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_SCALABLEONLY;
  if (element.Name == u"BaseFont" || element.Name == u"DBCSFont") return kCellFont;
  if (element.Name == u"PrinterFont") return kCellFont | CF_PRINTERFONTS;
  return CF_BOTH | CF_INITTOLOGFONTSTRUCT;
}

// The DEVNAMES block of a printer: the header, then driver, device and
// output with their NULs, offsets counted in characters from the start.
HGLOBAL MakeDevNames(const TPrinterProperty& printer) {
  constexpr size_t kHeaderUnits = 8;
  const size_t units = printer.driver.size() + 1 + printer.device.size() + 1 + printer.output.size() + 1;
  HGLOBAL block = GlobalAlloc(GHND, units * sizeof(char16_t) + kHeaderUnits * sizeof(char16_t));
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (!bytes) return block;
  DEVNAMES names{};
  names.wDriverOffset = kHeaderUnits;
  names.wDeviceOffset = static_cast<WORD>(kHeaderUnits + 1 + printer.driver.size());
  names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + printer.device.size() + 1);
  names.wDefault = printer.useDefault ? 1 : 0;
  std::memcpy(bytes, &names, sizeof names);
  auto* text = reinterpret_cast<char16_t*>(bytes);
  std::copy(printer.driver.begin(), printer.driver.end(), text + names.wDriverOffset);
  std::copy(printer.device.begin(), printer.device.end(), text + names.wDeviceOffset);
  std::copy(printer.output.begin(), printer.output.end(), text + names.wOutputOffset);
  GlobalUnlock(block);
  return block;
}

HGLOBAL MakeDevModeBlock(const TPrinterProperty& printer) {
  const std::vector<BYTE> devMode = printer.MakeDevMode();
  if (devMode.empty()) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, devMode.size());
  if (void* bytes = GlobalLock(block)) {
    std::memcpy(bytes, devMode.data(), devMode.size());
    GlobalUnlock(block);
  }
  return block;
}

// A text of the block at an offset in characters, up to its NUL or the
// block's end.
std::u16string BlockText(const char16_t* text, size_t units, size_t offset) {
  if (offset >= units) return {};
  const char16_t* end = std::find(text + offset, text + units, u'\0');
  return std::u16string(text + offset, end);
}

void ReadDevNames(HGLOBAL block, TPrinterProperty& printer) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes) return;
  const size_t size = GlobalSize(block);
  if (size >= sizeof(DEVNAMES)) {
    DEVNAMES names;
    std::memcpy(&names, bytes, sizeof names);
    const auto* text = reinterpret_cast<const char16_t*>(bytes);
    const size_t units = size / sizeof(char16_t);
    printer.driver = BlockText(text, units, names.wDriverOffset);
    printer.device = BlockText(text, units, names.wDeviceOffset);
    printer.output = BlockText(text, units, names.wOutputOffset);
  }
  GlobalUnlock(block);
}

void ReadDevMode(HGLOBAL block, TPrinterProperty& printer) {
  const void* bytes = GlobalLock(block);
  if (!bytes) return;
  printer.SetDevMode(bytes, GlobalSize(block));
  GlobalUnlock(block);
}

}  // namespace

void BrowseForFile(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementFilePath);
  if (!element) return;
  std::u16string filter = element->Filter.substr(0, kFilterUnits);
  if (filter.size() < kFilterUnits)
    filter += Translate(u"run_cpp_2486", u"|All files (*.*)|*.*|").substr(0, kFilterUnits - filter.size());
  std::replace(filter.begin(), filter.end(), u'|', u'\0');
  std::vector<char16_t> path(kPathUnits, u'\0');
  std::copy_n(element->Value.begin(), std::min(element->Value.size(), kPathUnits - 1), path.begin());
  const std::u16string title = Translate(u"run_cpp_2503", u"Browse");
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.lpstrFilter = filter.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = path.data();
  request.nMaxFile = static_cast<DWORD>(path.size());
  request.lpstrTitle = title.c_str();
  if (!GetOpenFileNameW(&request)) return;
  SetValue(dialog, form, std::u16string(path.data()));
  SetDlgItemString(dialog, kIdValueEdit, element->Value);
}

void RunAssistForElement(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementText);
  if (!element) return;
  const int32_t mode = !element->CEncoded ? kAssistWholeLanguage : element->AllowEmKeys ? kAssistWithKeys : kAssistText;
  std::u16string text = element->Value;
  const TConfigRunner& runner = *form.Runner;
  if (RunMacroAssistDialog(dialog, text, runner.KeyData.EmulationKeys, runner.LinkWindowHandle(), mode) != IDOK) return;
  SetValue(dialog, form, std::move(text));
  SetDlgItemString(dialog, kIdValueEdit, element->Value);
}

void ChooseElementColour(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementRgb);
  if (!element) return;
  CHOOSECOLORW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.rgbResult = ElementColour(*element);
  request.lpCustColors = form.CustomColours.data();
  request.Flags = kColourFlags;
  if (!ChooseColorW(&request)) return;
  SetValue(dialog, form, Format(u"%6.6x", request.rgbResult & 0xFFFFFF));
  SendDlgItemMessageW(dialog, kIdColourSample, SMM_SETBACKGROUND, 0, static_cast<LPARAM>(request.rgbResult));
}

void ChooseElementFont(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementFont);
  if (!element) return;
  TFontSpec font = ElementFont(*element);
  CHOOSEFONTW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.lpLogFont = &font.logFont;
  request.Flags = FontFlags(*element);
  if (!ChooseFontW(&request)) return;
  std::u16string text;
  WriteFontText(text, font.logFont);
  SetValue(dialog, form, std::move(text));
  SetDlgItemString(dialog, kIdFontText, FormatFontValue(font));
}

void ChoosePrinter(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementPrinter);
  if (!element) return;
  TPrinterProperty printer = ElementPrinter(*element);
  if (!RunPrintSetup(dialog, printer)) return;
  printer.useDefault = false;
  SetValue(dialog, form, PrinterText(printer));
  SetDlgItemString(dialog, kIdPrinterText, printer.GetDescription());
}

void UseDefaultPrinter(HWND dialog, TConfigForm& form) {
  TConfigElement* element = Selected(form, kElementPrinter);
  if (!element) return;
  const std::u16string question = Translate(u"run_cpp_2669", u"Use default printer?");
  if (MessageBoxW(dialog, question.c_str(), u"Quillon", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  TPrinterProperty printer = ElementPrinter(*element);
  printer.useDefault = true;
  printer.device.clear();
  SetValue(dialog, form, PrinterText(printer));
  SetDlgItemString(dialog, kIdPrinterText, printer.GetDescription());
}

bool RunPrintSetup(HWND owner, TPrinterProperty& printer) {
  PRINTDLGW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.hDevNames = MakeDevNames(printer);
  request.hDevMode = MakeDevModeBlock(printer);
  request.Flags = PD_PRINTSETUP;
  const bool confirmed = PrintDlgW(&request) != FALSE;
  if (confirmed) {
    ReadDevNames(request.hDevNames, printer);
    ReadDevMode(request.hDevMode, printer);
  }
  if (request.hDevNames) GlobalFree(request.hDevNames);
  if (request.hDevMode) GlobalFree(request.hDevMode);
  return confirmed;
}

int32_t RunPrinterConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize) {
  TConfigRunner runner;
  runner.LoadXmlText(description);
  TPrinterProperty printer;
  printer.useDefault = true;
  for (const TDataValue& value : runner.DataValues) {
    if (value.Name != u"Printer") continue;
    TextReader in(value.Value);
    printer.ReadText(in);
    break;
  }
  if (!RunPrintSetup(parent, printer)) return kPrinterCancelled;
  printer.useDefault = false;
  for (TConfigElement& element : runner.Elements) {
    if (!element.SameName(u"Printer")) continue;
    element.Value = PrinterText(printer);
    break;
  }
  const int32_t copied = CopyResultDocument(WriteConfigResultXml(runner, false), output, outputSize);
  return copied == 0 ? kPrinterSaved : copied;
}

}  // namespace ql::cfg
