// The translation between host codes and display characters through the
// tables of the active code page, and the Alternate Codepage key.
#include <new>

#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

constexpr uint16_t kBackslash = u'\\';
constexpr uint16_t kYen = 0x00A5;

}  // namespace

void Term5250Em::BuildCodePageTables() {
  Term5250Settings& s = settings5250_;
  s.DBCSAltCodePage = AlternateCodePageOf(s.DBCSPrimaryCodePage);
  try {
    codePages_.Build(s.DBCSCodePage, s.DBCSPrimaryCodePage, model_->doubleByte);
  } catch (const std::bad_alloc&) {
    ReportMemoryError(kMemoryErrorText, kMemoryErrorTitle);
  }
}

uint16_t Term5250Em::TranslateHostChar(uint16_t code) const {
  return codePages_.Active() ? codePages_.ToUnicode(code) : HostToDisplayMap().Map(code);
}

uint16_t Term5250Em::TranslateDisplayChar(uint16_t character) const {
  if (!codePages_.Active()) return DisplayToHostMap().Map(character);
  const int32_t codePage = settings5250_.DBCSCodePage;
  if (character == kBackslash && settings5250_.MapBackslashToYen && IsJapaneseCodePage(codePage)) character = kYen;
  // The Japanese katakana pages have no small letters.
  if ((codePage == 930 || codePage == 939) && character >= u'a' && character <= u'z') character -= u'a' - u'A';
  return codePages_.ToHost(character);
}

bool Term5250Em::IsDoubleByteChar(uint16_t character) const {
  return model_->doubleByte && IsJapaneseCodePage(settings5250_.DBCSCodePage) && codePages_.ToHost(character) > 0xFF;
}

bool Term5250Em::AlternateCodepage() {
  Term5250Settings& s = settings5250_;
  if (s.DBCSAltCodePage == 0) return false;
  s.DBCSCodePage = s.DBCSCodePage == s.DBCSPrimaryCodePage ? s.DBCSAltCodePage : s.DBCSPrimaryCodePage;
  BuildCodePageTables();
  return true;
}

}  // namespace ql::ibm5250
