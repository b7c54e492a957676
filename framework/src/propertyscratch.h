// The scratch values of a property set: one per kind, each holding the
// result of the last conversion to that kind.
#pragma once

#include <cstdint>
#include <string>

#include "framework/fontspec.h"
#include "framework/propertyvalue5250.h"
#include "framework/propertyvaluecertificate.h"
#include "framework/propertyvaluecolourtable.h"
#include "framework/propertyvalueprinter.h"
#include "platform/win32types.h"

namespace ql {

struct PropertyScratch {
  std::string narrow;
  std::u16string wide;
  int32_t integer = 0;
  bool boolean = false;
  uint32_t unsignedInteger = 0;
  int32_t longInteger = 0;
  uint32_t unsignedLong = 0;
  COLORREF colour = 0;
  TFontSpec font{u""};
  int32_t enumeration = 0;
  uint8_t byte = 0;
  TPrinterProperty printer;
  TColourTable colourTable;
  T5250ColourMap colourMap;
  TSslCertificateProperty certificate;
};

}  // namespace ql
