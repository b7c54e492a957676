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
#include "propertyscratch.h"
#include "text/utf16.h"

namespace ql {

namespace {

bool IsOneOf(int32_t kind, std::initializer_list<int32_t> kinds) {
  for (const int32_t k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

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
      return IsTextKind(source);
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

// The text of a value of a structured kind (colour, font, printer,
// certificate, colour table, 5250 colour map) in the narrow or the wide
// form; false for any other kind.
template <typename Text>
bool WriteStructuredText(int32_t kind, const TConstValuePtr& value, Text& text) {
  switch (kind) {
    case kPropColour:
      WriteColourText(text, ValueOf<uint32_t>(value));
      return true;
    case kPropFont:
      WriteFontText(text, ValueOf<TFontSpec>(value).logFont);
      return true;
    case kPropPrinter:
      ValueOf<TPrinterProperty>(value).WriteText(text);
      return true;
    case kPropSslCertificate:
      ValueOf<TSslCertificateProperty>(value).WriteText(text);
      return true;
    case kPropColourTable:
      ValueOf<TColourTable>(value).WriteText(text);
      return true;
    case kProp5250ColourMap:
      ValueOf<T5250ColourMap>(value).WriteText(text);
      return true;
    default:
      return false;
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
    default:
      WriteStructuredText(kind, value, text);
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
    default:
      if (WriteStructuredText(kind, value, text)) return text;
      // Numbers and the boolean: their digits are the same in both forms.
      return ql::Utf16LowBytes(WideTextOf(kind, value));
  }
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
  if (IsTextKind(source)) text = WideTextOf(source, value);
  ql::TextReader in(text);
  // A structured value read afresh from the text into its scratch slot.
  const auto readInto = [&](auto& slot) {
    slot = std::remove_reference_t<decltype(slot)>();
    slot.ReadText(in);
    current_ = &slot;
    return TE_OK;
  };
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
      return readInto(scratch.printer);
    case kPropSslCertificate:
      return readInto(scratch.certificate);
    case kPropColourTable:
      return readInto(scratch.colourTable);
    case kProp5250ColourMap:
      return readInto(scratch.colourMap);
    case kPropBoolean:
      scratch.boolean = IsTextKind(source) ? BooleanOfText(text) : BitsOf(source, value) != 0;
      current_ = &scratch.boolean;
      return TE_OK;
    default:
      break;
  }

  const uint32_t bits = IsTextKind(source) ? BitsOfText(target, text) : BitsOf(source, value);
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

}  // namespace ql
