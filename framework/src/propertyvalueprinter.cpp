#include "framework/propertyvalueprinter.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "framework/stringconv.h"
#include "framework/textutil.h"
#include "platform/devmode.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kCountDigits = 4;
constexpr size_t kByteDigits = 2;

// The decimal numbers of a device-mode text, one field after the other,
// until one is missing.
class DevModeNumbers {
 public:
  explicit DevModeNumbers(std::u16string_view text) : in_(text) {}

  template <typename Field>
  DevModeNumbers& operator>>(Field& field) {
    if (!complete_) return *this;
    const std::optional<int64_t> number = in_.ReadInt64();
    if (number) {
      field = static_cast<Field>(*number);
    } else {
      complete_ = false;
    }
    return *this;
  }

 private:
  ql::TextReader in_;
  bool complete_ = true;
};

}  // namespace

void TPrinterProperty::WriteText(std::u16string& out) const {
  const char16_t separator = static_cast<unsigned char>(Separator());
  for (const std::u16string* text : {&device, &output, &driver}) out += *text + separator;
  out += useDefault ? u'1' : u'0';
  out += separator;
  for (const std::u16string* text : {&deviceName, &formName, &devMode, &extraData}) out += *text + separator;
}

void TPrinterProperty::WriteText(std::string& out) const {
  const auto append = [&out, this](const std::u16string& text) {
    TStringConv conv(text.data(), text.size());
    out += conv.Narrow();
    out += Separator();
  };
  for (const std::u16string* text : {&device, &output, &driver}) append(*text);
  append(useDefault ? u"1" : u"0");
  for (const std::u16string* text : {&deviceName, &formName, &devMode, &extraData}) append(*text);
}

void TPrinterProperty::ReadText(ql::TextReader& in) {
  device = ReadItem(in);
  output = ReadItem(in);
  driver = ReadItem(in);
  useDefault = ql::ParseInt32(ReadItem(in)) != 0;
  deviceName = ReadItem(in);
  formName = ReadItem(in);
  devMode = ReadItem(in);
  extraData = ReadItem(in);
}

std::u16string TPrinterProperty::GetDescription() const {
  if (device.empty() || useDefault) return u"Default printer";
  return device + u" on " + output;
}

std::vector<BYTE> TPrinterProperty::MakeDevMode() const {
  if (devMode.empty()) return {};
  ql::TextReader extra(extraData);
  const uint32_t extraCount = ReadHexDigits(extra, kCountDigits);

  DEVMODEW record{};
  CopyTextW(record.dmDeviceName, deviceName.c_str(), CCHDEVICENAME);
  CopyTextW(record.dmFormName, formName.c_str(), CCHFORMNAME);
  DevModeNumbers numbers(devMode);
  numbers >> record.dmSpecVersion >> record.dmDriverVersion >> record.dmSize >> record.dmDriverExtra >>
      record.dmFields >> record.dmOrientation >> record.dmPaperSize >> record.dmPaperLength >> record.dmPaperWidth >>
      record.dmScale >> record.dmCopies >> record.dmDefaultSource >> record.dmPrintQuality >> record.dmColor >>
      record.dmDuplex >> record.dmYResolution >> record.dmTTOption >> record.dmCollate >> record.dmLogPixels >>
      record.dmBitsPerPel >> record.dmPelsWidth >> record.dmPelsHeight >> record.dmDisplayFlags >>
      record.dmDisplayFrequency >> record.dmICMMethod >> record.dmICMIntent >> record.dmMediaType >>
      record.dmDitherType >> record.dmReserved1 >> record.dmReserved2 >> record.dmPanningWidth >>
      record.dmPanningHeight;
  record.dmDriverExtra = static_cast<WORD>(extraCount);

  std::vector<BYTE> block(sizeof(DEVMODEW) + extraCount);
  std::memcpy(block.data(), &record, sizeof(DEVMODEW));
  for (uint32_t i = 0; i < extraCount; ++i) block[sizeof(DEVMODEW) + i] = static_cast<BYTE>(ReadHexDigits(extra, kByteDigits));
  return block;
}

void TPrinterProperty::SetDevMode(const void* block, size_t size) {
  if (!block || size < sizeof(DEVMODEW)) return;
  DEVMODEW record;
  std::memcpy(&record, block, sizeof(DEVMODEW));
  if (size - sizeof(DEVMODEW) < record.dmDriverExtra) return;
  deviceName.assign(record.dmDeviceName, std::find(record.dmDeviceName, record.dmDeviceName + CCHDEVICENAME, u'\0'));
  formName.assign(record.dmFormName, std::find(record.dmFormName, record.dmFormName + CCHFORMNAME, u'\0'));
  const int64_t numbers[] = {
      record.dmSpecVersion, record.dmDriverVersion, record.dmSize,         record.dmDriverExtra,
      record.dmFields,      record.dmOrientation,   record.dmPaperSize,    record.dmPaperLength,
      record.dmPaperWidth,  record.dmScale,         record.dmCopies,       record.dmDefaultSource,
      record.dmPrintQuality, record.dmColor,        record.dmDuplex,       record.dmYResolution,
      record.dmTTOption,    record.dmCollate,       record.dmLogPixels,    record.dmBitsPerPel,
      record.dmPelsWidth,   record.dmPelsHeight,    record.dmDisplayFlags, record.dmDisplayFrequency,
      record.dmICMMethod,   record.dmICMIntent,     record.dmMediaType,    record.dmDitherType,
      record.dmReserved1,   record.dmReserved2,     record.dmPanningWidth, record.dmPanningHeight,
  };
  devMode.clear();
  for (const int64_t number : numbers) {
    if (!devMode.empty()) devMode += u' ';
    devMode += ToString(number);
  }
  extraData.clear();
  if (record.dmDriverExtra == 0) return;
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  const auto* extra = static_cast<const BYTE*>(block) + sizeof(DEVMODEW);
  for (int shift = 12; shift >= 0; shift -= 4) extraData += kDigits[(record.dmDriverExtra >> shift) & 0xF];
  for (WORD i = 0; i < record.dmDriverExtra; ++i) {
    extraData += kDigits[extra[i] >> 4];
    extraData += kDigits[extra[i] & 0xF];
  }
}

uint32_t ReadHexDigits(ql::TextReader& in, size_t count) {
  static constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t digit = kDigits.find(in.Get());
    value = value * 16 + (digit == std::u16string_view::npos ? 0 : static_cast<uint32_t>(digit));
  }
  return value;
}

}  // namespace ql
