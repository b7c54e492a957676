// The settings of an ICL 7561 session: the values the configuration dialogs
// edit and the configuration file stores (section "Term7561"). Each member
// is named after its property, as the stored files spell them. The four
// texts are kept decoded; readers see them in the escape notation.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::term7561 {

class TEmuTerm7561Properties : public TPropertySet {
 public:
  // FieldMarkerType values with delimiters of their own; any other gives
  // the marker glyphs.
  static constexpr int32_t kSquareBrackets = 0;
  static constexpr int32_t kAngleBrackets = 1;
  static constexpr int32_t kReversedAngles = 2;
  static constexpr int32_t kParentheses = 3;
  static constexpr int32_t kNoMarkers = 4;
  // The texts hold at most this many characters once decoded, and are
  // encoded up to at least this many.
  static constexpr size_t kDecodedText = 10;
  static constexpr size_t kEncodedText = 40;

  TEmuTerm7561Properties();

  void SetDefaults(int32_t group) override;

  bool BitMode7;
  bool UseSessionSingCharStrs;
  std::u16string SingCharStartStr;
  std::u16string SingCharEndStr;
  bool UseSessionSendStrs;
  std::u16string SendStartStr;
  std::u16string SendEndStr;
  bool EnableKeyboardLock;
  int32_t TypeAheadBufferSize;
  int32_t FieldMarkerType;
  int32_t SOMMarkerType;
  bool MouseCursorControl;
  bool CnsctvProtFields;
  std::u16string LanguageName;
};

// A text in the escape notation: printable characters (0x20-0x7E) as they
// are, the others escaped; it stops before the next character once it
// holds kEncodedText characters or more.
std::u16string EncodeSettingText(std::u16string_view text);
// A text in the escape notation decoded, its first kDecodedText characters
// kept.
std::u16string DecodeSettingText(std::u16string_view text);

}  // namespace ql::term7561
