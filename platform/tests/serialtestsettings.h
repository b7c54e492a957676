// The line the serial tests open on a pseudo-terminal: 9600 8N1, binary.
#pragma once

#include "platform/serial.h"

namespace ql::serial::test {

inline DCB Settings9600() {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = 9600;
  dcb.ByteSize = 8;
  dcb.fBinary = 1;
  return dcb;
}

}  // namespace ql::serial::test
