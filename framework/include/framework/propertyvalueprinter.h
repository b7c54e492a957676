// The printer choice of property sets: which printer, port and driver, and
// the device-mode settings the printer selection produced, with its one-line
// text form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/propertyvaluebase.h"
#include "framework/textreader.h"
#include "platform/win32types.h"

namespace ql {

class TPrinterProperty : public TPropertyBase {
 public:
  std::u16string driver;
  // The printer's name.
  std::u16string device;
  // The port.
  std::u16string output;
  bool useDefault = true;
  // The device name of the device-mode record.
  std::u16string deviceName;
  std::u16string formName;
  // The public part of a device-mode record: 32 decimal numbers separated by
  // white space.
  std::u16string devMode;
  // The driver-specific bytes after the record: four upper-case hex digits
  // of their count, then two per byte; empty when there are none.
  std::u16string extraData;

  // Device, output, driver, the use-default flag as "1" or "0", device name,
  // form name, device-mode text and extra-data text, each followed by the
  // separator. The narrow form writes each text's narrow form (empty for a
  // text that has none).
  void WriteText(std::u16string& out) const;
  void WriteText(std::string& out) const;
  // Reads the eight items in the same order; every field is replaced, and
  // missing items give empty texts and a clear flag. The flag is set when
  // the fourth item's decimal value is not 0.
  void ReadText(ql::TextReader& in);

  // "Default printer" when the device is empty or the default printer is
  // chosen; otherwise the device, " on " and the output.
  std::u16string GetDescription() const;

  // The device-mode block that the texts describe: a DEVMODEW with the
  // device name and form name, the 32 numbers of the device-mode text (those
  // it does not hold stay 0) and dmDriverExtra set to the count of extra
  // bytes, followed by those bytes. Empty when the device-mode text is empty.
  std::vector<BYTE> MakeDevMode() const;
  // The texts of a device-mode block (a DEVMODEW and dmDriverExtra bytes
  // after it, within size bytes): the device and form names, the 32
  // numbers and the extra bytes. A block shorter than a DEVMODEW, or one
  // whose extra bytes lie beyond size, leaves the texts as they were.
  void SetDevMode(const void* block, size_t size);
};

// Reads `count` characters as upper-case hex digits, most significant first;
// a character that is not one, and the end of the text, count as 0.
uint32_t ReadHexDigits(ql::TextReader& in, size_t count);

}  // namespace ql
