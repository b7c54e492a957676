// Conversions between the value kinds of property sets, and value copies.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "framework/propertyvaluecolour.h"
#include "framework/propertyvaluefont.h"
#include "framework/stringconv.h"
#include "framework/text/utf16.h"
#include "propertyscratch.h"

namespace {

bool IsOneOf(int32_t kind, std::initializer_list<int32_t> kinds) {
  for (const int32_t k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

bool IsText(int32_t kind) { return kind == kPropNarrowText || kind == kPropWideText; }

// The pairs of different kinds that ConvertValue converts.
bool HasConversion(int32_t target, int32_t source) {
  switch (target) {
    case kPropInteger:
      return IsOneOf(source, {kPropNarrowText, kPropWideText, kPropBoolean, kPropEnumeration, kPropUnsigned, kPropLong,
                              kPropUnsignedLong, kPropByte});
    case kPropNarrowText:
      return IsOneOf(source, {kPropInteger, kPropWideText, kPropBoolean, kPropEnumeration, kPropColour, kPropUnsigned,
                              kPropLong, kPropUnsignedLong, kPropFont, kPropPrinter, kPropByte, kPropSslCertificate,
                              kPropSshKeyFile, kPropColourTable, kProp5250ColourMap});
    case kPropWideText:
      return IsOneOf(source, {kPropInteger, kPropNarrowText, kPropBoolean, kPropEnumeration, kPropColour, kPropUnsigned,
                              kPropLong, kPropUnsignedLong, kPropFont, kPropPrinter, kPropByte, kPropSslCertificate,
                              kPropSshKeyFile, kPropColourTable, kProp5250ColourMap});
    case kPropBoolean:
      return IsOneOf(source, {kPropInteger, kPropNarrowText, kPropWideText, kPropEnumeration, kPropUnsigned, kPropLong,
                              kPropUnsignedLong});
    case kPropEnumeration:
      return IsOneOf(source, {kPropInteger, kPropNarrowText, kPropWideText, kPropBoolean, kPropUnsigned, kPropLong,
                              kPropUnsignedLong});
    case kPropColour:
      return IsOneOf(source,
                     {kPropInteger, kPropNarrowText, kPropWideText, kPropUnsigned, kPropLong, kPropUnsignedLong});
    case kPropUnsigned:
      return IsOneOf(source, {kPropInteger, kPropNarrowText, kPropWideText, kPropBoolean, kPropEnumeration, kPropLong,
                              kPropUnsignedLong});
    case kPropLong:
      return IsOneOf(source, {kPropInteger, kPropNarrowText, kPropWideText, kPropBoolean, kPropEnumeration,
                              kPropUnsigned, kPropUnsignedLong});
    case kPropUnsignedLong:
      return IsOneOf(source, {kPropInteger, kPropNarrowText, kPropWideText, kPropBoolean, kPropEnumeration,
                              kPropUnsigned, kPropLong});
    case kPropByte:
      return IsOneOf(source, {kPropInteger, kPropNarrowText, kPropWideText, kPropBoolean, kPropEnumeration,
                              kPropUnsigned, kPropLong, kPropUnsignedLong});
    case kPropFont:
    case kPropPrinter:
    case kPropSslCertificate:
    case kPropColourTable:
    case kProp5250ColourMap:
    case kPropSshKeyFile:
      return IsText(source);
    default:
      return false;
  }
}

template <typename T>
const T& ValueOf(const TConstValuePtr& value) {
  return *std::get<const T*>(value);
}

// The 32 bits of a value of a number kind, the boolean or the byte.
uint32_t BitsOf(int32_t kind, const TConstValuePtr& value) {
  switch (kind) {
    case kPropBoolean:
      return ValueOf<bool>(value) ? 1 : 0;
    case kPropByte:
      return ValueOf<uint8_t>(value);
    case kPropColour:
    case kPropUnsigned:
    case kPropUnsignedLong:
      return ValueOf<uint32_t>(value);
    default:
      return static_cast<uint32_t>(ValueOf<int32_t>(value));
  }
}

std::u16string WideTextOf(int32_t kind, const TConstValuePtr& value) {
  std::u16string text;
  switch (kind) {
    case kPropInteger:
    case kPropEnumeration:
    case kPropLong:
      return ql::ToString(ValueOf<int32_t>(value));
    case kPropUnsigned:
    case kPropUnsignedLong:
      return ql::ToStringU(ValueOf<uint32_t>(value));
    case kPropByte:
      return ql::ToStringU(ValueOf<uint8_t>(value));
    case kPropBoolean:
      return ValueOf<bool>(value) ? u"1" : u"0";
    case kPropNarrowText: {
      const std::string& narrow = ValueOf<std::string>(value);
      TStringConv conv(narrow.data(), narrow.size());
      return std::u16string(conv.Wide(), conv.WideLength());
    }
    case kPropWideText:
    case kPropSshKeyFile:
      return ValueOf<std::u16string>(value);
    case kPropColour:
      WriteColourText(text, ValueOf<uint32_t>(value));
      break;
    case kPropFont:
      WriteFontText(text, ValueOf<TFontSpec>(value).logFont);
      break;
    case kPropPrinter:
      ValueOf<TPrinterProperty>(value).WriteText(text);
      break;
    case kPropSslCertificate:
      ValueOf<TSslCertificateProperty>(value).WriteText(text);
      break;
    case kPropColourTable:
      ValueOf<TColourTable>(value).WriteText(text);
      break;
    case kProp5250ColourMap:
      ValueOf<T5250ColourMap>(value).WriteText(text);
      break;
  }
  return text;
}

std::string NarrowTextOf(int32_t kind, const TConstValuePtr& value) {
  std::string text;
  switch (kind) {
    case kPropWideText:
    case kPropSshKeyFile: {
      const std::u16string& wide = ValueOf<std::u16string>(value);
      TStringConv conv(wide.data(), wide.size());
      return std::string(conv.Narrow(), conv.NarrowLength());
    }
    case kPropColour:
      WriteColourText(text, ValueOf<uint32_t>(value));
      break;
    case kPropFont:
      WriteFontText(text, ValueOf<TFontSpec>(value).logFont);
      break;
    case kPropPrinter:
      ValueOf<TPrinterProperty>(value).WriteText(text);
      break;
    case kPropSslCertificate:
      ValueOf<TSslCertificateProperty>(value).WriteText(text);
      break;
    case kPropColourTable:
      ValueOf<TColourTable>(value).WriteText(text);
      break;
    case kProp5250ColourMap:
      ValueOf<T5250ColourMap>(value).WriteText(text);
      break;
    default:
      // Numbers and the boolean: their digits are the same in both forms.
      return ql::Utf16LowBytes(WideTextOf(kind, value));
  }
  return text;
}

bool BooleanOfText(std::u16string_view text) {
  for (const std::u16string_view word : {u"true", u"on", u"yes"}) {
    if (ql::EqualsNoCase(text, word)) return true;
  }
  return ql::ParseInt32(text) != 0;
}

// The 32 bits of a text read for a number kind; 0 when it holds no number.
uint32_t BitsOfText(int32_t target, std::u16string_view text) {
  switch (target) {
    case kPropUnsigned:
    case kPropUnsignedLong:
    case kPropByte:
      return ql::ParseUInt32(text);
    case kPropColour: {
      ql::TextReader in(text);
      return ReadColourText(in);
    }
    default:
      return static_cast<uint32_t>(ql::ParseInt32(text));
  }
}

}  // namespace

int32_t TPropertySet::ConvertValue(int32_t target, int32_t source, TConstValuePtr value) {
  if (target != source && !HasConversion(target, source)) return TE_PROP_WRONG_TYPE;
  if (ql::ValueTypeIndexOfKind(source) != 0 && !ql::PointsToKind(value, source)) return TE_INVALID_PARAM;
  if (target == source) {
    current_ = value;
    return TE_OK;
  }

  ql::PropertyScratch& scratch = *scratch_;
  if (target == kPropNarrowText) {
    scratch.narrow = NarrowTextOf(source, value);
    current_ = &scratch.narrow;
    return TE_OK;
  }
  if (target == kPropWideText || target == kPropSshKeyFile) {
    scratch.wide = WideTextOf(source, value);
    current_ = &scratch.wide;
    return TE_OK;
  }

  // Every other target reads text as wide text; only the font's narrow form
  // differs from its wide one.
  std::u16string text;
  if (IsText(source)) text = WideTextOf(source, value);
  ql::TextReader in(text);
  switch (target) {
    case kPropFont:
      scratch.font = TFontSpec(u"");
      if (source == kPropNarrowText) {
        ParseFontSpecA(in, scratch.font);
      } else {
        ParseFontSpec(in, scratch.font);
      }
      current_ = &scratch.font;
      return TE_OK;
    case kPropPrinter:
      scratch.printer = TPrinterProperty();
      scratch.printer.ReadText(in);
      current_ = &scratch.printer;
      return TE_OK;
    case kPropSslCertificate:
      scratch.certificate = TSslCertificateProperty();
      scratch.certificate.ReadText(in);
      current_ = &scratch.certificate;
      return TE_OK;
    case kPropColourTable:
      scratch.colourTable = TColourTable();
      scratch.colourTable.ReadText(in);
      current_ = &scratch.colourTable;
      return TE_OK;
    case kProp5250ColourMap:
      scratch.colourMap = T5250ColourMap();
      scratch.colourMap.ReadText(in);
      current_ = &scratch.colourMap;
      return TE_OK;
    case kPropBoolean:
      scratch.boolean = IsText(source) ? BooleanOfText(text) : BitsOf(source, value) != 0;
      current_ = &scratch.boolean;
      return TE_OK;
    default:
      break;
  }

  const uint32_t bits = IsText(source) ? BitsOfText(target, text) : BitsOf(source, value);
  switch (target) {
    case kPropInteger:
      scratch.integer = static_cast<int32_t>(bits);
      current_ = &scratch.integer;
      break;
    case kPropEnumeration:
      scratch.enumeration = static_cast<int32_t>(bits);
      current_ = &scratch.enumeration;
      break;
    case kPropLong:
      scratch.longInteger = static_cast<int32_t>(bits);
      current_ = &scratch.longInteger;
      break;
    case kPropUnsigned:
      scratch.unsignedInteger = bits;
      current_ = &scratch.unsignedInteger;
      break;
    case kPropUnsignedLong:
      scratch.unsignedLong = bits;
      current_ = &scratch.unsignedLong;
      break;
    case kPropColour:
      scratch.colour = bits;
      current_ = &scratch.colour;
      break;
    case kPropByte:
      scratch.byte = static_cast<uint8_t>(bits & 0xFF);
      current_ = &scratch.byte;
      break;
  }
  return TE_OK;
}

int32_t TPropertySet::CopyValue(int32_t kind, TValuePtr destination, TConstValuePtr source) {
  if (ql::ValueTypeIndexOfKind(kind) == 0) return TE_FAIL;
  if (!ql::PointsToKind(ql::AsConst(destination), kind) || !ql::PointsToKind(source, kind)) return TE_INVALID_PARAM;
  std::visit(
      [&source](auto pointer) {
        if constexpr (!std::is_same_v<decltype(pointer), std::monostate>) {
          using Value = std::remove_pointer_t<decltype(pointer)>;
          *pointer = ValueOf<Value>(source);
        }
      },
      destination);
  return TE_OK;
}

void TPropertySet::ClearScratch() {
  scratch_->narrow.clear();
  scratch_->wide.clear();
}
