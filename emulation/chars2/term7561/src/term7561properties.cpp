// The ICL 7561 property table: ids 100 to 114 in the order of the dialogs,
// and the escape notation of its four texts.
#include "term7561/term7561properties.h"

#include "framework/escapes.h"
#include "framework/propertytable.h"

namespace ql::term7561 {
namespace {

using T = TEmuTerm7561Properties;
using namespace ql::property;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

constexpr TPropertyDef kDefinitions[] = {
    Flag(u"BitMode7", 100, M<&T::BitMode7>, kOptions, u"7-bit Mode"),
    Flag(u"UseSessionSingCharStrs", 101, M<&T::UseSessionSingCharStrs>, kOptions, nullptr),
    Text(u"SingCharStartStr", 102, M<&T::SingCharStartStr>, kOptions, u"Single char start string"),
    Text(u"SingCharEndStr", 103, M<&T::SingCharEndStr>, kOptions, u"Single char end string"),
    Flag(u"UseSessionSendStrs", 104, M<&T::UseSessionSendStrs>, kOptions, nullptr),
    Text(u"SendStartStr", 105, M<&T::SendStartStr>, kOptions, u"Send start string"),
    Text(u"SendEndStr", 106, M<&T::SendEndStr>, kOptions, u"Send end string"),
    Flag(u"EnableKeyboardLock", 107, M<&T::EnableKeyboardLock>, kOptions, u"Lock keyboard"),
    Number(u"TypeAheadBufferSize", 108, M<&T::TypeAheadBufferSize>, kOptions, u"Type-ahead buffer size"),
    NumberChoice(u"FieldMarkerType", 109, M<&T::FieldMarkerType>, kOptions, u"Field marker type",
                 u"[ ],< >,> <,( ),none,default"),
    NumberChoice(u"SOMMarkerType", 110, M<&T::SOMMarkerType>, kOptions, u"SOM marker type", u"box,vertline"),
    Flag(u"MouseCursorControl", 111, M<&T::MouseCursorControl>, kOptions, u"Mouse cursor control"),
    Flag(u"CnsctvProtFields", 112, M<&T::CnsctvProtFields>, kOptions, u"Allow consecutive protected fields"),
    TextChoice(u"LanguageName", 113, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 114, kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TEmuTerm7561Properties::TEmuTerm7561Properties() : TPropertySet(this, nullptr) {
  SetName(u"Term7561Properties");
  SetHelpFile(u"term7561");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Term7561", u"Term7561"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TEmuTerm7561Properties::SetDefaults(-1);
}

void TEmuTerm7561Properties::SetDefaults(int32_t) {
  BitMode7 = true;
  UseSessionSingCharStrs = false;
  SingCharStartStr = u"\x1b";
  SingCharEndStr = u"\r";
  UseSessionSendStrs = false;
  SendStartStr.clear();
  SendEndStr.clear();
  EnableKeyboardLock = true;
  TypeAheadBufferSize = 0;
  FieldMarkerType = kSquareBrackets;
  SOMMarkerType = 0;
  MouseCursorControl = true;
  CnsctvProtFields = false;
  LanguageName.clear();
}

std::u16string EncodeSettingText(std::u16string_view text) {
  std::u16string encoded;
  for (const char16_t c : text) {
    if (encoded.size() >= TEmuTerm7561Properties::kEncodedText) break;
    // The framework's notation, each character on its own: printable ones
    // stay, a backslash doubles so that decoding brings it back.
    encoded += EscapeText(std::u16string_view(&c, 1));
  }
  return encoded;
}

std::u16string DecodeSettingText(std::u16string_view text) {
  std::u16string decoded = UnescapeText(text);
  if (decoded.size() > TEmuTerm7561Properties::kDecodedText) decoded.resize(TEmuTerm7561Properties::kDecodedText);
  return decoded;
}

}  // namespace ql::term7561
