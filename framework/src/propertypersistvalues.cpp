// The stored form of each value kind: how one property is written to its key
// and read back.
#include <optional>
#include <string>
#include <string_view>

#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "framework/stringconv.h"
#include "propertypersist.h"
#include "text/utf16.h"

namespace ql {

namespace {

// A number as the scan formats read it ("%d", "%u", "%x"): white space, a
// sign, digits of the base; hexadecimal also after a "0x". Empty when the
// text holds no number.
std::optional<uint32_t> ScanNumber(std::u16string_view text, int base, bool isSigned) {
  size_t consumed = 0;
  const uint32_t value =
      isSigned ? static_cast<uint32_t>(ql::ParseInt32(text, &consumed, base)) : ql::ParseUInt32(text, &consumed, base);
  if (consumed == 0) return std::nullopt;
  return value;
}

// Integers and enumerations: hexadecimal after a leading "0x" or "\x",
// otherwise as the property's number base says.
std::optional<uint32_t> ScanInteger(std::u16string_view text, bool hex) {
  if (text.starts_with(u"0x") || text.starts_with(u"\\x")) return ScanNumber(text.substr(2), 16, false);
  return hex ? ScanNumber(text, 16, false) : ScanNumber(text, 10, true);
}

std::u16string SignedText(int32_t value, bool hex) {
  return hex ? ql::ToHexString(static_cast<uint32_t>(value)) : ql::ToString(value);
}

std::u16string UnsignedText(uint32_t value, bool hex) { return hex ? ql::ToHexString(value) : ql::ToStringU(value); }

}  // namespace

void TPropertySet::LoadValue(const TPropertyDef& definition, const std::u16string& sectionName) {
  const char16_t* section = sectionName.c_str();
  const char16_t* key = definition.name;
  const bool hex = numberBase_ == 1;
  auto stored = [&](const char16_t* defaultValue) {
    return ql::ReadStoredValue(profileStore_, section, key, defaultValue);
  };

  switch (definition.kind) {
    case kPropInteger:
    case kPropEnumeration:
      if (const auto value = ScanInteger(stored(u""), hex)) {
        *std::get<int32_t*>(definition.value) = static_cast<int32_t>(*value);
      }
      break;
    case kPropLong:
      if (const auto value = ScanNumber(stored(u""), hex ? 16 : 10, !hex)) {
        *std::get<int32_t*>(definition.value) = static_cast<int32_t>(*value);
      }
      break;
    case kPropUnsigned:
    case kPropUnsignedLong:
      if (const auto value = ScanNumber(stored(u""), hex ? 16 : 10, false)) {
        *std::get<uint32_t*>(definition.value) = *value;
      }
      break;
    case kPropByte:
      if (const auto value = ScanNumber(stored(u""), hex ? 16 : 10, false)) {
        *std::get<uint8_t*>(definition.value) = static_cast<uint8_t>(*value & 0xFF);
      }
      break;
    case kPropBoolean: {
      const char16_t* current = *std::get<bool*>(definition.value) ? u"1" : u"0";
      const std::u16string text = stored(current);
      LoadFromText(definition, text.empty() ? std::u16string(current) : text);
      break;
    }
    case kPropNarrowText: {
      std::u16string text;
      if (ql::ReadPropertyText(profileStore_, section, key, storeFlags_, ql::TextBuffer::kStoredValue, text)) {
        TStringConv conv(text.data(), text.size());
        std::get<std::string*>(definition.value)->assign(conv.Narrow(), conv.NarrowLength());
      }
      break;
    }
    case kPropWideText:
    case kPropSshKeyFile:
      ql::ReadPropertyText(profileStore_, section, key, storeFlags_, ql::TextBuffer::kStoreText,
                           *std::get<std::u16string*>(definition.value));
      break;
    case kPropColour:
    case kPropFont:
    case kPropSslCertificate:
    case kPropColourTable:
      if (const std::u16string text = stored(u""); !text.empty()) LoadFromText(definition, text);
      break;
    case kPropPrinter:
      ql::ReadPrinterProperty(profileStore_, section, ql::View(key), *std::get<TPrinterProperty*>(definition.value));
      break;
    case kProp5250ColourMap:
      ql::Read5250ColourMap(profileStore_, section, *std::get<T5250ColourMap*>(definition.value));
      break;
    case kPropCustom: {
      std::u16string text;
      ql::ReadPropertyText(profileStore_, section, key, storeFlags_, ql::TextBuffer::kStoreText, text);
      ql::TextReader in(text);
      ReadCustomValue(definition.id, in);
      break;
    }
    default:
      // The character-set list only names the module's character sets.
      break;
  }
}

void TPropertySet::LoadFromText(const TPropertyDef& definition, const std::u16string& text) {
  if (ConvertValue(definition.kind, kPropWideText, &text) == TE_OK)
    CopyValue(definition.kind, definition.value, current_);
  ClearScratch();
}

void TPropertySet::SaveValue(const TPropertyDef& definition, const std::u16string& sectionName) {
  const char16_t* section = sectionName.c_str();
  const char16_t* key = definition.name;
  const bool hex = numberBase_ == 1;
  auto write = [&](const std::u16string& text) { profileStore_.WriteString(section, key, text.c_str()); };

  switch (definition.kind) {
    case kPropInteger:
    case kPropEnumeration:
    case kPropLong:
      write(SignedText(*std::get<int32_t*>(definition.value), hex));
      break;
    case kPropUnsigned:
    case kPropUnsignedLong:
      write(UnsignedText(*std::get<uint32_t*>(definition.value), hex));
      break;
    case kPropByte:
      write(UnsignedText(*std::get<uint8_t*>(definition.value), hex));
      break;
    case kPropBoolean:
      write(*std::get<bool*>(definition.value) ? u"1" : u"0");
      break;
    case kPropNarrowText: {
      const std::string& narrow = *std::get<std::string*>(definition.value);
      TStringConv conv(narrow.data(), narrow.size());
      ql::WritePropertyText(profileStore_, section, key, storeFlags_,
                            std::u16string_view(conv.Wide(), conv.WideLength()));
      break;
    }
    case kPropWideText:
    case kPropSshKeyFile:
      ql::WritePropertyText(profileStore_, section, key, storeFlags_, *std::get<std::u16string*>(definition.value));
      break;
    case kPropColour:
    case kPropFont:
    case kPropSslCertificate:
    case kPropColourTable:
      if (ConvertValue(kPropWideText, definition.kind, ql::AsConst(definition.value)) == TE_OK) {
        write(*std::get<const std::u16string*>(current_));
      }
      ClearScratch();
      break;
    case kPropPrinter:
      ql::WritePrinterProperty(profileStore_, section, ql::View(key), *std::get<TPrinterProperty*>(definition.value));
      break;
    case kProp5250ColourMap:
      ql::Write5250ColourMap(profileStore_, section, *std::get<T5250ColourMap*>(definition.value));
      break;
    case kPropCustom: {
      std::u16string text;
      if (WriteCustomValue(definition.id, text) == TE_OK) {
        ql::WritePropertyText(profileStore_, section, key, storeFlags_, text);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace ql
