/*
 * Turns a DCB into readable text, one field per row, which OpenLine writes to the debug log before
 * it configures the line.
 */
#include "linesettings.h"

#include <utility>

#include "text/format.h"

namespace ql::serial {

std::string DcbDump(const DCB& dcb) {
  // Widening each field to long lets one format serve flags, words and characters alike: an
  // XonChar of 17 prints as the number 17, not as a control character.
  const std::pair<const char*, long> fields[] = {
      {"DCBlength", dcb.DCBlength},
      {"BaudRate", dcb.BaudRate},
      {"fBinary", dcb.fBinary},
      {"fParity", dcb.fParity},
      {"fOutxCtsFlow", dcb.fOutxCtsFlow},
      {"fOutxDsrFlow", dcb.fOutxDsrFlow},
      {"fDtrControl", dcb.fDtrControl},
      {"fDsrSensitivity", dcb.fDsrSensitivity},
      {"fTXContinueOnXoff", dcb.fTXContinueOnXoff},
      {"fOutX", dcb.fOutX},
      {"fInX", dcb.fInX},
      {"fErrorChar", dcb.fErrorChar},
      {"fNull", dcb.fNull},
      {"fRtsControl", dcb.fRtsControl},
      {"fAbortOnError", dcb.fAbortOnError},
      {"fDummy2", dcb.fDummy2},
      {"wReserved", dcb.wReserved},
      {"XonLim", dcb.XonLim},
      {"XoffLim", dcb.XoffLim},
      {"ByteSize", dcb.ByteSize},
      {"Parity", dcb.Parity},
      {"StopBits", dcb.StopBits},
      {"XonChar", dcb.XonChar},
      {"XoffChar", dcb.XoffChar},
      {"ErrorChar", dcb.ErrorChar},
      {"EofChar", dcb.EofChar},
      {"EvtChar", dcb.EvtChar},
      {"wReserved1", dcb.wReserved1},
  };
  std::string dump = "WinDCB settings:\n";
  // Names are padded to 19 columns, so the equals signs line up.
  for (const auto& [name, value] : fields) dump += ql::FormatA("       %-19s= %d\n", name, value);
  return dump;
}

}  // namespace ql::serial
