/*
 * Rewrites line ends one character at a time without looking at neighbours, so the two halves of a
 * CR LF are decided separately: with both settings at CR LF, one pair comes out as two.
 */
#include "printing/linetranslation.h"

#include "printing/printerproperties.h"

namespace ql {

namespace {

constexpr char16_t kCr = 13;
constexpr char16_t kLf = 10;

void Rewrite(std::u16string& out, char16_t character, char16_t other, int32_t setting) {
  switch (setting) {
    case TPrinterProperties::kLineEndStrip: break;
    case TPrinterProperties::kLineEndSwap: out += other; break;
    case TPrinterProperties::kLineEndCrLf: out += u"\r\n"; break;
    default: out += character; break;
  }
}

}  // namespace

std::u16string TranslateCrLf(std::u16string_view text, int32_t processCr, int32_t processLf) {
  if (processCr == TPrinterProperties::kLineEndNormal && processLf == TPrinterProperties::kLineEndNormal)
    return std::u16string(text);
  std::u16string out;
  // Twice the length is the worst case, a text of nothing but line ends that each grow to CR LF.
  out.reserve(text.size() * 2);
  for (const char16_t character : text) {
    if (character == kCr)
      Rewrite(out, kCr, kLf, processCr);
    else if (character == kLf)
      Rewrite(out, kLf, kCr, processLf);
    else
      out += character;
  }
  return out;
}

}  // namespace ql
