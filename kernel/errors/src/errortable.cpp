#include "errors/errortable.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/kernelerrors.h"
#include "runtime/kernellanguage.h"

namespace ql {

namespace {

struct ErrorTableEntry {
  int32_t code;
  const char16_t* name;  // also the translation key of the text
  const char16_t* text;
};

// In the order the table is searched. The names are not unique: 20, 360,
// 370 and 371 share a key, so one translation serves all four.
constexpr ErrorTableEntry kErrorTable[] = {
    {TE_OK, u"TE_OK", u"No error"},
    {TE_CANCEL, u"TE_CANCEL", u"Operation was cancelled"},
    {TE_NOTINITIALISED, u"TE_NOTINITIALISED", u"QuillonInitialise() has not been called."},
    {TE_ALREADYINITIALISED, u"TE_ALREADYINITIALISED", u"QuillonInitialise() has already been called."},
    {TE_FAIL, u"TE_FAIL", u"Non-specific failure"},
    {TE_INVALID_PARAM, u"TE_INVALID_PARAM", u"An invalid parameter was passed (often a NULL ptr)"},
    {TE_MEMORY_ALLOC_FAIL, u"TE_MEMORY_ALLOC_FAIL", u"A memory allocation failed"},
    {TE_INVALID_HANDLE, u"TE_INVALID_HANDLE", u"No session exists with the given handle"},
    {TE_LABEL_NOT_FOUND, u"TE_LABEL_NOT_FOUND", u"A session with this label was not found"},
    {TE_PROFILE_ERROR, u"TE_PROFILE_ERROR", u"Could not open quillon.ini"},
    {TE_CONFIG_FILE_ERROR, u"TE_CONFIG_FILE_ERROR", u"Could not open/read config file (qlc file)"},
    {TE_CONFIGDESC_FILE_ERROR, u"TE_CONFIGDESC_FILE_ERROR", u"Could not open/read config description file (xml file)"},
    {TE_COMMS_CONNECTED, u"TE_COMMS_CONNECTED", u"Operation failed because the comms is connected"},
    {TE_COMMS_NOTCONNECTED, u"TE_COMMS_NOTCONNECTED", u"Operation failed because the comms is not connected"},
    {TE_COMMS_BUSY, u"TE_COMMS_BUSY", u"Operation failed because the comms were busy"},
    {TE_MODULE_LOAD_FAIL, u"TE_MODULE_LOAD_FAIL", u"Could not load a module"},
    {TE_MODULE_INVALID, u"TE_MODULE_INVALID", u"Could not load a module - functions missing"},
    {TE_MODULE_VALIDATION, u"TE_MODULE_VALIDATION", u"Could not load a module - failed validation check"},
    {TE_READ_ONLY, u"TE_READ_ONLY", u"Could not write to a file/property/etc - read only"},
    {TE_NODATA, u"TE_NODATA", u"Requested data is not available"},
    {TE_BUFFTOOSMALL, u"TE_BUFFTOOSMALL", u"Supplied buffer is too small"},
    {TE_TOOLARGE, u"TE_TOOLARGE", u"The supplied data block is too large"},
    {TE_CFGPARAMNOTFOUND, u"TE_CFGPARAMNOTFOUND", u"Requested config parameter does not exist"},
    {TE_CFGPARAMNOVALUE, u"TE_CFGPARAMNOVALUE", u"Cannot set parameter to a null value"},
    {TE_NULLPOINTERACCESS, u"TE_NULLPOINTERACCESS", u"Null pointer access"},
    {TE_CANCELLED, u"TE_CANCELLED", u"Cancelled"},
    {TE_HIST_OPENFAIL, u"TE_HIST_OPENFAIL", u"Error opening the history file"},
    {TE_HIST_WRITEFAIL, u"TE_HIST_WRITEFAIL", u"Error writing to the history file"},
    {TE_HIST_INVALID, u"TE_HIST_INVALID", u"Invalid history file"},
    {TE_HIST_WRONGVER, u"TE_HIST_WRONGVER", u"History file version is incorrect"},
    {TE_EMREFUSECONNECT, u"TE_EMREFUSECONNECT", u"The emulation has disallowed a connect"},
    {TE_WRONGVER, u"TE_WRONGVER", u"incorrect file or module version"},
    {TE_INDEX_OUT_OF_RANGE, u"TE_INDEX_OUT_OF_RANGE", u"Array index out of range"},
    {TE_COORD_OUT_OF_RANGE, u"TE_COORD_OUT_OF_RANGE", u"Row/col coordinate out of range"},
    {TE_QUEUED, u"TE_QUEUED", u"Data was queued for sending"},
    {TE_BUFFERFULL, u"TE_BUFFERFULL", u"Could not write to stream - buffer full"},
    {TE_UNKNOWN_DATA_STREAM, u"TE_UNKNOWN_DATA_STREAM", u"Invalid data stream id (filtering APIs)"},
    {TE_UNKNOWN_KEY_NAME, u"TE_UNKNOWN_KEY_NAME", u"An unknown key name was found in a KbdText stream"},
    {TE_FORMAT_ERROR, u"TE_FORMAT_ERROR", u"A missing '}' in a key string"},
    {TE_INVALID_EVENT_ID, u"TE_INVALID_PARAM", u"Invalid event id (when registering event callbacks)"},
    {TE_SESSION_NOT_RUNNING, u"TE_INVALID_PARAM", u"The session needs to be 'running' for this operation"},
    {TE_SESSION_ALREADY_RUNNING, u"TE_INVALID_PARAM", u"The session is already running"},
    {TE_NO_PERMISSION, u"TE_NO_PERMISSION", u"Insufficient file permissions to perform operation"},
    {TE_FILE_NOT_FOUND, u"TE_FILE_NOT_FOUND", u"File does not exist"},
    {TE_INVALID_PATH, u"TE_INVALID_PATH", u"Path is invalid or does not exist"},
    {TE_FILE_OPEN_FAILED, u"TE_FILE_OPEN_FAILED", u"File open failed"},
    {TE_FILE_CREATE_FAILED, u"TE_FILE_CREATE_FAILED", u"File create failed"},
    {TE_WRONGSIZE, u"TE_WRONGSIZE", u"A data structure was given but the Size field was wrong."},
    {TE_VAREXISTS, u"TE_VAREXISTS", u"Variable with this name already exists"},
    {TE_INVALIDTYPE, u"TE_INVALIDTYPE", u"Varibale type unknown"},
    {TE_VARNOTFOUND, u"TE_VARNOTFOUND", u"Variable with this name does not exist"},
    {TE_VARWRONGTYPE, u"TE_VARWRONGTYPE", u"Variable is of the wrong type for this operation"},
    {TE_EM_DISALLOW, u"TE_EM_DISALLOW", u"The emulation has disallowed this operation"},
    {TE_PARAM_SIZE_ERROR, u"TE_PARAM_SIZE_ERROR", u"The 'Size' field of an input structure is not correct"},
    {TE_NO_FIELD, u"TE_NO_FIELD", u"There is no field at the given coordinate"},
    {TE_NOT_SUPPORTED, u"TE_NOT_SUPPORTED", u"Requested operation is not supported in this configuration"},
    {TE_UNKNOWN_MSG, u"TE_UNKNOWN_MSG", u"Unknown custom message id"},
    {TE_NOMODULE, u"TE_NOMODULE", u"No module to receive the message or invalid module type id"},
    {TE_INVALIDMODULE, u"TE_INVALIDMODULE", u"Invalid module selected"},
    {TE_PROP_WRONG_TYPE, u"TE_PROP_WRONG_TYPE", u"Incompatible type for the given property"},
    {TE_UNKNOWN_PROPERTY, u"TE_UNKNOWN_PROPERTY", u"A property with the given name does not exist"},
    {TE_NOSELECTION, u"TE_NOSELECTION", u"No text is currently selected"},
    {TE_VRNTWRONGTYPE, u"TE_VRNTWRONGTYPE", u"A variant parameter (or array) is of the wrong type"},
    {TE_VRNTNOTARRAY, u"TE_VRNTNOTARRAY", u"A variant parameter was not an array "},
    {TE_VRNTARRAYTOOSMALL, u"TE_VRNTARRAYTOOSMALL", u"A variant array did not have enough elements "},
    {TE_NOFILENAME, u"TE_NOFILENAME", u"Tried to save but filename is blank."},
    {TE_XMLERROR, u"TE_XMLERROR", u"XML syntax error"},
    {TE_KEYNOTUSED, u"TE_KEYNOTUSED", u"A keypress was processed but not used."},
    {TE_COULD_NOT_OPEN_PRINTER, u"TE_COULD_NOT_OPEN_PRINTER", u"Could not open printer"},
    {TE_PRINTER_NOT_READY, u"TE_PRINTER_NOT_READY", u"Printer is not ready"},
    {TE_PRINTER_ABORT, u"TE_PRINTER_ABORT", u"Printing aborted"},
    {TE_PRINTING_START_FAILED, u"TE_PRINTING_START_FAILED", u"Unable to start printing"},
    {TE_CLIPBOARD_OPEN_FAILED, u"TE_CLIPBOARD_OPEN_FAILED", u"Could not open the clipboard"},
    {TE_CONVERSION_FAILED, u"TE_CONVERSION_FAILED", u"File conversion failed"},
    {TE_MACRO_SYNTAX, u"TE_MACRO_SYNTAX", u"Macro syntax error"},
    {TE_MACRO_NOFUNC, u"TE_MACRO_NOFUNC", u"Macro error: unknown function"},
    {TE_MACRO_FUNC_PARAM, u"TE_MACRO_FUNC_PARAM", u"Macro error: incorrect function parameters"},
    {TE_MACRO_NOSTMNT, u"TE_MACRO_NOSTMNT", u"Macro error: unknown control statement"},
    {TE_MACRO_NOVAR, u"TE_MACRO_NOVAR", u"Macro error: undefined variable"},
    {TE_MACRO_TYPE, u"TE_MACRO_TYPE", u"Macro error: type mismatch"},
    {TE_MACRO_RUNNNING, u"TE_MACRO_RUNNNING", u"Macro running"},
    {TE_AUXPORT, u"TE_AUXPORT", u"Auxillary port error"},
    {TE_TIMEOUT, u"TE_TIMEOUT", u"Operation timed out"},
    {TE_ALREADY_CAPTURING, u"TE_ALREADY_CAPTURING", u"Cannot start capture. Already active."},
    {TE_CAPTURE_CLIP_FAIL, u"TE_CAPTURE_CLIP_FAIL", u"Capture to clipboard failed"},
    {TE_CAPTURE_FILE_FAIL, u"TE_CAPTURE_FILE_FAIL", u"Capture to file failed"},
    {TE_APPCLOSING, u"TE_APPCLOSING", u"The application is trying to close"},
    {TE_ALREADYWAITING, u"TE_ALREADYWAITING", u"Already in a wait-state"},
    {TE_NOTIMPLEMENTED, u"TE_NOTIMPLEMENTED", u"This method is not implemented"},
    {TE_OBSOLETE, u"TE_OBSOLETE", u"This method is obsolete"},
    {TE_CONFIG_CREATE, u"TE_CONFIG_CREATE", u"Could not create initial configuration"},
    {TE_FTBUSY, u"TE_FTBUSY", u"A file transfer operation is already in progress"},
    {TE_BUSY, u"TE_BUSY", u"The kernel is busy and should not be closed"},
    {TE_HLLAPI_REFUSE, u"TE_HLLAPI_REFUSE", u"HLLAPI CloseIntercept is refusing a close"},
    {TE_DISCONNECT_REFUSED, u"TE_DISCONNECT_REFUSED", u"Client-side disconnect has been disabled"},
    {TE_DISCARD_EVENT, u"TE_DISCARD_EVENT", u"Event has been used and should be discarded"},
    {TE_HOST_NOT_READY, u"TE_HOST_NOT_READY", u"Host not ready for FT operation"},
    {TE_INVALID_HOST_FILENAME, u"TE_INVALID_HOST_FILENAME", u"Host Filename is invalid format"},
    {TE_CONFIG_AUTOCREATE, u"TE_CONFIG_AUTOCREATE", u"Configuration files were auto-created."},
    {TE_CHARMAP_CONVERT, u"TE_CHARMAP_CONVERT", u"Converting character maps to the new format"},
    {TE_SESSION_ALREADY_CREATED, u"TE_SESSION_ALREADY_CREATED", u"SessionCreate has already been called."},
    {TE_SESSION_NOT_CREATED, u"TE_SESSION_NOT_CREATED", u"SessionCreate has not been called."},
    {TE_WRONG_VARIANT_TYPE, u"TE_WRONG_VARIANT_TYPE", u"A supplied variant was of the wrong type "},
};

// The text of a code the table does not hold: key 280 of the session's
// source file.
constexpr const char16_t* kUnknownErrorKey = u"session_cpp_280";
constexpr const char16_t* kUnknownErrorText = u"Unknown error id";

struct TranslatedError {
  int32_t code;
  std::u16string text;
};

// Built once, by whichever thread looks a code up first.
const std::vector<TranslatedError>& ErrorTable() {
  static const std::vector<TranslatedError> table = [] {
    std::vector<TranslatedError> entries;
    entries.reserve(std::size(kErrorTable));
    for (const ErrorTableEntry& entry : kErrorTable)
      entries.push_back({entry.code, TranslateKernelText(entry.name, entry.text)});
    return entries;
  }();
  return table;
}

}  // namespace

std::u16string LookupErrorText(int32_t code) {
  const std::vector<TranslatedError>& table = ErrorTable();
  const auto entry =
      std::find_if(table.begin(), table.end(), [code](const TranslatedError& e) { return e.code == code; });
  if (entry != table.end()) return entry->text;
  return TranslateKernelText(kUnknownErrorKey, kUnknownErrorText);
}

bool ErrorTableHolds(int32_t code) {
  return std::any_of(std::begin(kErrorTable), std::end(kErrorTable),
                     [code](const ErrorTableEntry& entry) { return entry.code == code; });
}

int32_t LookupErrorString(int32_t code, char16_t* buffer, uint64_t capacity, uint64_t* needed) {
  const std::u16string text = LookupErrorText(code);
  if (needed) *needed = text.size() + 1;
  const bool fits = buffer && text.size() < capacity;
  if (buffer && capacity != 0) {
    if (fits)
      std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
    else
      buffer[0] = 0;
  }
  return fits ? TE_OK : TE_BUFFTOOSMALL;
}

}  // namespace ql
