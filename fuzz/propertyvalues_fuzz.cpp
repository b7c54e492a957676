// The parsers of the text forms of property values on arbitrary text: none
// fails, and a value read from any text writes a form that reads back to the
// same form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/fontspec.h"
#include "framework/propertyvalue5250.h"
#include "framework/propertyvaluecertificate.h"
#include "framework/propertyvaluecolour.h"
#include "framework/propertyvaluecolourtable.h"
#include "framework/propertyvaluefont.h"
#include "framework/propertyvalueprinter.h"
#include "framework/textreader.h"
#include "fuzzfail.h"
#include "fuzzunits.h"

namespace ql::fuzz {

namespace {

template <typename Value>
std::u16string Written(const Value& value) {
  std::u16string text;
  value.WriteText(text);
  return text;
}

// Reads the text into a fresh value, writes it, reads and writes that again.
template <typename Value>
void CheckValue(const std::u16string& text, const char* what) {
  Value value;
  ql::TextReader in(text);
  value.ReadText(in);
  const std::u16string first = Written(value);
  Value again;
  ql::TextReader reread(first);
  again.ReadText(reread);
  if (Written(again) != first) Fail(what);
}

void CheckFont(const std::u16string& text, bool narrow) {
  TFontSpec font(u"");
  ql::TextReader in(text);
  if (narrow) {
    ParseFontSpecA(in, font);
  } else {
    ParseFontSpec(in, font);
  }
  std::u16string first;
  WriteFontText(first, font.logFont);
  TFontSpec again(u"");
  ql::TextReader reread(first);
  ParseFontSpec(reread, again);
  std::u16string second;
  WriteFontText(second, again.logFont);
  if (second != first) Fail("font");
}

void CheckColourOverride(const std::u16string& text) {
  TColourOvr value{0, 0};
  ql::TextReader in(text);
  ReadColourOverride(in, value);
  std::u16string first;
  WriteColourOverride(first, value);
  TColourOvr again{0, 0};
  ql::TextReader reread(first);
  ReadColourOverride(reread, again);
  std::u16string second;
  WriteColourOverride(second, again);
  if (second != first) Fail("colour override");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = UnitsOf(data, size);

  ql::TextReader colour(text);
  ReadColourText(colour);
  ql::TextReader face(text);
  ReadFaceName(face, 32);

  CheckFont(text, false);
  CheckFont(text, true);
  CheckColourOverride(text);
  CheckValue<TPrinterProperty>(text, "printer");
  CheckValue<TColourTable>(text, "colour table");
  CheckValue<T5250ColourMap>(text, "5250 colour map");

  // A password without a narrow form is lost when it is scrambled, so the
  // certificate is only read.
  TSslCertificateProperty certificate;
  ql::TextReader items(text);
  certificate.ReadText(items);

  TPrinterProperty printer;
  ql::TextReader printerText(text);
  printer.ReadText(printerText);
  printer.devMode = text;
  printer.extraData = text;
  printer.MakeDevMode();
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
