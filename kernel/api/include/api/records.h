// The records that cross the kernel's exported interface: what host programs
// pass in and what kernel events carry; the records of the numbered messages
// are in the headers of their message spaces (api/kernelmessages.h …).
// Every record is packed, little-endian, with pointers 8 bytes wide, and
// checked against its size below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/events.h"

#pragma pack(push, 1)

// Handed to QuillonPreInitialise; the kernel keeps a copy for the process.
struct PreInitialiseRecord {
  int32_t Size;       // 8
  int32_t HostFlags;  // bit 0: hosted mode
};
static_assert(sizeof(PreInitialiseRecord) == 8);

// The host keeps the sessions' configurations itself, as registry profiles
// named after bare configuration names; no configuration file is written.
inline constexpr int32_t kHostFlagHosted = 0x1;

// PropGetInfoW: the kind of a property's value.
struct PropertyInfoRecord {
  int32_t Size;  // 8
  int32_t type;
};
static_assert(sizeof(PropertyInfoRecord) == 8);

// The printer a windowed session prints on, as kernel message 4 hands it
// to a module: this header at the start of a movable memory block the
// caller frees, then, from offset 112, the driver, device and output names,
// each ended by a zero unit (UTF-16), and then the device-mode bytes.
struct PrinterDetails {
  uint64_t driverOffset;   // always 112
  uint64_t deviceOffset;
  uint64_t outputOffset;
  uint64_t devModeOffset;  // 0 without a device mode
  uint64_t devModeSize;    // in bytes
  char16_t fontFace[32];   // zero-terminated, at most 31 units
  uint8_t fontBold;
  uint8_t fontItalic;
  uint8_t reserved[2];
  int32_t fontSize;        // in points
};
static_assert(sizeof(PrinterDetails) == 112);
static_assert(offsetof(PrinterDetails, devModeSize) == 32);
static_assert(offsetof(PrinterDetails, fontFace) == 40);
static_assert(offsetof(PrinterDetails, fontBold) == 104);
static_assert(offsetof(PrinterDetails, fontItalic) == 105);
static_assert(offsetof(PrinterDetails, fontSize) == 108);

// The lParam of the message sent to a window registered with RegisterEvent2
// (its wParam is the event id); valid only during the send.
struct KernelEventMessage {
  uint64_t session;
  int32_t eventId;
  uint64_t userData;
  uint64_t wParam;
  uint64_t lParam;
};
static_assert(sizeof(KernelEventMessage) == 36);
static_assert(offsetof(KernelEventMessage, eventId) == 8);
static_assert(offsetof(KernelEventMessage, lParam) == 28);

// NEV_MESSAGE: an error or warning the session reports.
struct MessageEventInfo {
  int32_t errorId;
  const char16_t* errorText;    // the code's text from the kernel's error table
  const char16_t* stringParam;  // the text posted with the error; empty when none
  int32_t intParam;
  int32_t level;  // 1 critical error, 2 error, 3 warning, higher: notices
};
static_assert(sizeof(MessageEventInfo) == 28);
static_assert(offsetof(MessageEventInfo, intParam) == 20);

// NEV_FIELDENTER, NEV_FIELDEXIT, NEV_FIELDMODIFY.
struct FieldEventInfo {
  int32_t cursorRow;
  int32_t cursorColumn;
  int32_t fieldRow;
  int32_t fieldColumn;
  int32_t fieldAttribute;
  int32_t visualAttribute;
  int32_t fieldLength;
};
static_assert(sizeof(FieldEventInfo) == 28);

// NEV_IMAGECHANGED.
struct ImageChangeInfo {
  int32_t reserved;  // always 0
  int32_t startRow;
  int32_t startColumn;
  int32_t cellCount;
};
static_assert(sizeof(ImageChangeInfo) == 16);

// DispGetImageInfo: the size of the screen image and of its history.
struct DispImageInfoRecord {
  int32_t Size;  // 16
  int32_t rows;
  int32_t columns;
  int32_t historyLines;
};
static_assert(sizeof(DispImageInfoRecord) == 16);

// DispGetDisplayInfo (the kernel with terminal window): the display and the
// part of it the window shows.
struct DispDisplayInfoRecord {
  int32_t Size;  // 32
  int32_t rows;
  int32_t columns;
  int32_t visibleRows;
  int32_t visibleColumns;
  int32_t firstVisibleRow;  // negative while the view shows history
  int32_t firstVisibleColumn;
  int32_t historyLines;
};
static_assert(sizeof(DispDisplayInfoRecord) == 32);

// DispGetFieldList, DispGetField, DispGetFieldAt: a field of the display.
// Unless the caller's flags have bit 1, the start is the first cell after
// the field's attribute cell (when fields have one) and the length one less.
struct FieldRecord {
  int32_t startRow;
  int32_t startColumn;
  uint32_t fieldAttribute;
  uint32_t visualAttribute;
  int32_t length;
};
static_assert(sizeof(FieldRecord) == 20);

// DispSelectRegion, DispGetSelect: the corners of a selection.
struct DispSelectionRecord {
  int32_t Size;  // 24
  int32_t firstRow;
  int32_t firstColumn;
  int32_t lastRow;
  int32_t lastColumn;
  int32_t kind;  // 0 no selection, 1 stream, 2 rectangle
};
static_assert(sizeof(DispSelectionRecord) == 24);

// DispFind: a search of the screen and, with flag bit 0, of the history.
// Flags: bit 0 the history too; bit 2 start at startRow/startColumn; bit 3
// backwards; bit 4 exact case; bit 5 whole words; bit 7 leave the found
// text unselected.
struct DispFindRecord {
  int32_t Size;  // 52
  const char16_t* text;
  int64_t length;  // in characters; -1 for a NUL-terminated text
  int32_t flags;
  // In: where to start (flag bit 2). Out: the found row and the column the
  // next search goes on from.
  int32_t startRow;
  int32_t startColumn;
  int32_t foundRow;
  int32_t foundColumn;
  int32_t endRow;
  int32_t endColumn;
  int32_t found;  // 1 found, 0 not
};
static_assert(sizeof(DispFindRecord) == 52);
// DispFindRecord's flags.
inline constexpr int32_t kDispFindInHistory = 0x01;
inline constexpr int32_t kDispFindFromPosition = 0x04;
inline constexpr int32_t kDispFindBackward = 0x08;
inline constexpr int32_t kDispFindExactCase = 0x10;
inline constexpr int32_t kDispFindWholeWords = 0x20;
inline constexpr int32_t kDispFindNoSelect = 0x80;
static_assert(offsetof(DispFindRecord, flags) == 20);
static_assert(offsetof(DispFindRecord, found) == 48);

// NEV_COMMSINPUT, NEV_COMMSOUTPUT, NEV_KEYPRESS, NEV_KEYSTRING.
struct DataEventInfo {
  const void* data;
  uint64_t length;
  int32_t value1;
  int32_t value2;
};
static_assert(sizeof(DataEventInfo) == 24);

// NEV_MOUSEDOWN, NEV_MOUSEUP, NEV_MOUSEDBLCLK, NEV_MOUSEMOVE.
struct MouseEventInfo {
  int32_t button;
  int32_t modifiers;
  int32_t x;
  int32_t y;
  int32_t row;
  int32_t column;
};
static_assert(sizeof(MouseEventInfo) == 24);

// NEV_WATCHSTRING.
struct WatchStringEventInfo {
  int32_t watchHandle;
  int32_t found;  // 1 found, 0 timed out
  const char* text;
};
static_assert(sizeof(WatchStringEventInfo) == 16);

// NEV_WATCHSCREENSTRING.
struct WatchScreenEventInfo {
  int32_t watchHandle;
  int32_t row;
  int32_t column;
  int32_t id;
  const char16_t* text;
};
static_assert(sizeof(WatchScreenEventInfo) == 24);

// NEV_FTSTATUS: a file-transfer module's status as it reports it (kernel
// message 119).
struct FtStatusRecord {
  int32_t Size;  // 432
  // 0 a file starts, 1 progress, 2 finished, 3 cancelled, 5 a message, 6 an
  // error text.
  int32_t kind;
  uint64_t done;
  uint64_t total;
  int32_t count1;
  int32_t count2;
  // UTF-8 for kinds 0, 1 and 5; Latin-1 for kind 6.
  char text1[200];
  char text2[200];
};
static_assert(sizeof(FtStatusRecord) == 432);
static_assert(offsetof(FtStatusRecord, text1) == 32);
static_assert(offsetof(FtStatusRecord, text2) == 232);

// FtStatusRecord's kinds. A kind 5 or 6 text may run on from text1 into
// text2: bytes 32 to 331 of the record, kFtStatusLongTextBytes with its
// terminator.
inline constexpr int32_t kFtFileStarts = 0;
inline constexpr int32_t kFtProgress = 1;
inline constexpr int32_t kFtCompleted = 2;
inline constexpr int32_t kFtEnded = 3;
inline constexpr int32_t kFtMessage = 5;
inline constexpr int32_t kFtErrorText = 6;
inline constexpr size_t kFtStatusLongTextBytes = 300;

// NEV_QUERYUSER: the handler writes the response.
struct QueryUserRecord {
  int32_t Size;      // 32
  int32_t response;  // 1 OK, 2 Cancel, 3 Yes, 4 No
  uint32_t flags;
  uint32_t reserved;
  const char16_t* text;
  const char16_t* caption;
};
static_assert(sizeof(QueryUserRecord) == 32);
static_assert(offsetof(QueryUserRecord, text) == 16);

// QueryUserRecord's flags: the buttons offered (OK alone without either
// bit), and the icon in the bits of kQueryIconMask.
inline constexpr uint32_t kQueryOfferCancel = 0x2;
inline constexpr uint32_t kQueryOfferYesNo = 0x4;
inline constexpr uint32_t kQueryIconMask = 0xF00;
inline constexpr uint32_t kQueryIconWarning = 0x100;
inline constexpr uint32_t kQueryIconError = 0x200;
inline constexpr uint32_t kQueryIconQuestion = 0x300;
inline constexpr uint32_t kQueryIconInformation = 0x400;

// QueryUserRecord's responses.
inline constexpr int32_t kAnswerOk = 1;
inline constexpr int32_t kAnswerCancel = 2;
inline constexpr int32_t kAnswerYes = 3;
inline constexpr int32_t kAnswerNo = 4;

// NEV_SCRIPTRUN, raised before the kernel opens a script: its kind (0 from
// the API and key macros, 1 from host data and mouse actions, 2 and 3 from
// the disconnect and shutdown macros) and its text (empty for a file). A
// handler that writes 0 into `run` takes the script over.
struct ScriptRunEventInfo {
  int32_t Size;  // 26
  int32_t kind;
  const char16_t* text;
  uint64_t length;
  uint8_t run;
  uint8_t reserved;
};
static_assert(sizeof(ScriptRunEventInfo) == 26);
static_assert(offsetof(ScriptRunEventInfo, run) == 24);
using ScriptRunRecord = ScriptRunEventInfo;
// The kinds of script: started through the API or by a key macro, from
// host data or a mouse action, by the disconnect macro, by the shutdown
// macro.
inline constexpr int32_t kScriptKindPlain = 0;
inline constexpr int32_t kScriptKindHost = 1;
inline constexpr int32_t kScriptKindDisconnect = 2;
inline constexpr int32_t kScriptKindShutdown = 3;

// One key press as KbdKeyPress and InsertKeyPress take them and the
// emulation module's EmKeybPress receives them.
struct KeyPressRecord {
  // The virtual-key code, + 0x100 while Shift, 0x200 while Ctrl, 0x400
  // while Alt is down, + 0x4000 for an extended key.
  uint16_t virtualKey;
  int16_t character;       // -1 when the key has none
  uint16_t emulationKey;   // the emulation's key id, 0 when none
  int32_t action;          // 1 down, 3 down repeated, 2 up
  // Bit 0 Shift, 1 Ctrl, 2 Alt, 3 Caps Lock, 4 Num Lock, 5 Scroll Lock.
  uint32_t shiftState;
};
static_assert(sizeof(KeyPressRecord) == 14);
static_assert(offsetof(KeyPressRecord, action) == 6);
// The tag the terminal window gives the key presses typed on its keyboard:
// the flags EmKeybPress receives with them.
inline constexpr int32_t kKeyTagKeyboard = 5;

// CreateVar … SetWStringVar and kernel messages 74 to 80: one of the
// session's named variables. Names are wide, terminated and compared
// exactly. A get with a null buffer reports only the value's length; a get
// into a buffer smaller than the value copies nothing. Values are copied
// without a terminator.
struct SessionVarRecord {
  int32_t Size;  // 44
  int32_t type;  // in for CreateVar, out for QueryVar
  const char16_t* name;
  int32_t integer;  // type 2
  char* bytes;      // type 1
  char16_t* wide;   // type 3
  // In: the value's length for a set, the buffer's capacity for a get (bytes
  // for type 1, characters for type 3). Out (get): the value's length.
  int32_t length;
  int32_t reserved;
};
static_assert(sizeof(SessionVarRecord) == 44);
static_assert(offsetof(SessionVarRecord, name) == 8);
static_assert(offsetof(SessionVarRecord, integer) == 16);
static_assert(offsetof(SessionVarRecord, bytes) == 20);
static_assert(offsetof(SessionVarRecord, wide) == 28);
static_assert(offsetof(SessionVarRecord, length) == 36);

// SessionVarRecord's types.
inline constexpr int32_t kVarByteString = 1;
inline constexpr int32_t kVarInteger = 2;
inline constexpr int32_t kVarWideString = 3;

// GetFilterChain: one registered filter, in chain order.
struct FilterInfoRecord {
  int32_t id;
  char16_t description[100];  // at most 99 characters and a terminator
};
static_assert(sizeof(FilterInfoRecord) == 204);

// An entry of the emulation module's key-name table (EmGetKeyList, kernel
// message 91, EmKeyMapMngr request 1), which ends at the first negative id.
struct EmKeyListEntry {
  int32_t id;
  const char16_t* name;
};
static_assert(sizeof(EmKeyListEntry) == 12);

// A pair of the emulation module's key map (EmKeyMapMngr requests 9 and
// 10): a PC key code and the emulation key it sends.
struct EmKeyMapEntry {
  uint16_t pcKey;
  uint16_t emulationKey;
};
static_assert(sizeof(EmKeyMapEntry) == 4);
// Ends a key map handed to the module (request 10).
inline constexpr EmKeyMapEntry kEmKeyMapEnd{0, 0xFFFF};

// A row of a character terminal's second key table (EmKeyMapMngr request 8):
// the key, two texts and two further words; the table ends at id -1.
struct EmKeyDescriptionEntry {
  int32_t id;
  const char16_t* text1;
  const char16_t* text2;
  uint32_t value1;
  uint32_t value2;
};
static_assert(sizeof(EmKeyDescriptionEntry) == 28);

#pragma pack(pop)
