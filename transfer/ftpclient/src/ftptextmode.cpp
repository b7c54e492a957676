/*
 * Converts line ends as pieces stream through; a CR is held in heldCr_ until the next character or
 * Finish shows whether an LF follows it.
 */
#include "ftptextmode.h"

namespace ql::ftp {

void WireToLocalText::Convert(std::string_view piece, std::string& out) {
  for (const char c : piece) {
    if (heldCr_) {
      heldCr_ = false;
      if (c != '\n') out += '\r';
    }
    if (c == '\r')
      heldCr_ = true;
    else
      out += c;
  }
}

void WireToLocalText::Finish(std::string& out) {
  if (heldCr_) out += '\r';
  // Clearing the flag lets the converter start on another stream.
  heldCr_ = false;
}

void LocalToWireText(std::string_view piece, std::string& out) {
  for (const char c : piece) {
    if (c == '\n') out += '\r';
    out += c;
  }
}

}  // namespace ql::ftp
