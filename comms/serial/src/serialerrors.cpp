/*
 * Maps the module's error codes to fixed texts by a linear search that ends at the entry with code
 * 0.
 */
#include "serialerrors.h"

namespace ql::serial {

namespace {

struct ErrorText {
  int32_t code;
  const char16_t* text;
};

// Ends with the entry that every unknown code gets.
constexpr ErrorText kErrorTexts[] = {
    {kErrInvalidDevice, u"Invalid device"},
    {kErrUnsupportedBaudRate, u"Unsupport baud rate"},
    {kErrInvalidBufferSize, u"Invalid buffer size"},
    {kErrDefaultParameters, u"Error in default parameters"},
    {kErrPortNotAvailable, u"Port not available"},
    {kErrCannotAllocate, u"Cannot allocate memory"},
    {kErrDeviceNotOpen, u"Device not open"},
    {kErrDeviceAlreadyOpen, u"Device is already open"},
    {kErrCouldNotInitialise, u"Could not initialize port"},
    {kErrNothingWritten, u"No characters written"},
    {kErrNothingRead, u"No characters read"},
    {0, u"Undefined error"},
};

}  // namespace

const char16_t* ModuleErrorText(int32_t code) {
  for (const ErrorText& entry : kErrorTexts) {
    // Code -12 stops at its own entry; 0 or an unlisted code such as 5 runs on to the last one, so
    // an entry added after that would never be found.
    if (entry.code == code || entry.code == 0) return entry.text;
  }
  return nullptr;
}

}  // namespace ql::serial
