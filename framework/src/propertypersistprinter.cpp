// The printer choice kept as several keys of its section.
#include <string>

#include "framework/propertyvalueprinter.h"
#include "propertypersist.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Units of each piece the extra data is kept in.
constexpr size_t kExtraDataPieceUnits = 100;

std::u16string KeyOf(std::u16string_view name, std::u16string_view suffix) {
  std::u16string key(name);
  key += suffix;
  return key;
}

std::u16string ExtraDataKey(std::u16string_view name, size_t piece) {
  return KeyOf(name, u".ExtraData") + ql::ToStringU(piece);
}

}  // namespace

void ReadPrinterProperty(TProfileStore& store, const char16_t* section, std::u16string_view name,
                         TPrinterProperty& printer) {
  auto read = [&](std::u16string_view suffix, const char16_t* defaultValue) {
    return ReadStoredValue(store, section, KeyOf(name, suffix).c_str(), defaultValue);
  };
  printer.device = read(u".Device", u"");
  printer.driver = read(u".Driver", u"");
  printer.output = read(u".Output", u"");
  printer.useDefault = ParseInt32(read(u".Default", u"1")) != 0;
  printer.deviceName = read(u".DeviceName", u"");
  printer.formName = read(u".FormName", u"");
  printer.devMode = read(u".DevMode", u"");
  printer.extraData.clear();
  for (size_t piece = 0;; ++piece) {
    const std::u16string text = ReadStoredValue(store, section, ExtraDataKey(name, piece).c_str(), u"");
    if (text.empty()) break;
    printer.extraData += text;
  }
}

void WritePrinterProperty(TProfileStore& store, const char16_t* section, std::u16string_view name,
                          const TPrinterProperty& printer) {
  auto write = [&](std::u16string_view suffix, const std::u16string& text) {
    store.WriteString(section, KeyOf(name, suffix).c_str(), text.c_str());
  };
  store.WriteQuotedHex(section, KeyOf(name, u".Device").c_str(), printer.device);
  write(u".Driver", printer.driver);
  write(u".Output", printer.output);
  write(u".Default", printer.useDefault ? u"1" : u"0");
  store.WriteQuotedHex(section, KeyOf(name, u".DeviceName").c_str(), printer.deviceName);
  write(u".FormName", printer.formName);
  write(u".DevMode", printer.devMode);

  size_t pieces = 0;
  for (size_t start = 0; start < printer.extraData.size(); start += kExtraDataPieceUnits, ++pieces) {
    store.WriteString(section, ExtraDataKey(name, pieces).c_str(),
                      printer.extraData.substr(start, kExtraDataPieceUnits).c_str());
  }
  // Pieces a longer earlier value left behind.
  for (size_t piece = pieces;; ++piece) {
    const std::u16string key = ExtraDataKey(name, piece);
    if (ReadStoredValue(store, section, key.c_str(), u"").empty()) break;
    store.WriteString(section, key.c_str(), nullptr);
  }
}

}  // namespace ql
