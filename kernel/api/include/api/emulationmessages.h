// The emulation module messages: the ids from 0x2000 to 0x2FFF that reach an
// emulation module's EmMessage (from the kernel, a comms module through
// ExpEmulMsg, or a host program), message 40 that comms modules send it
// directly, and the records they point to in lParam. The records cross the
// module boundary: packed, little-endian, pointers 8 bytes wide, each with
// its size checked here. Rows and columns count from 1 unless said.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- from the comms module ------------------------------------------------------
// The current window size (WindowSizeRecord).
inline constexpr uint32_t kEmMsgWindowSize = 40;
// The terminal-type names and screen size to announce (TerminalInfoRecord).
inline constexpr uint32_t kEmMsgTerminalType = 8202;
// The 3270 printer association (Printer3270Record).
inline constexpr uint32_t kEmMsg3270Printer = 8203;
// The 5250 keyboard type, code page and character set (Info5250Record).
inline constexpr uint32_t kEmMsg5250Info = 8213;
// The host's typeahead state (nsvt): wParam 0 asks for it, 1 sets it; lParam
// points to one byte holding the state.
inline constexpr uint32_t kEmMsgTypeahead = 8207;

// ---- answered by the emulation base ------------------------------------------
// The module's message text into the wide buffer at lParam of wParam units.
inline constexpr uint32_t kEmMsgGetMessageText = 8196;
// The address of the module word to the pointer at lParam.
inline constexpr uint32_t kEmMsgGetModuleWord = 8204;
// The module-word section of a file (EmReadSectionRecord).
inline constexpr uint32_t kEmMsgReadModuleSection = 8394;
// The wide character-map file path and set name, one after the other.
inline constexpr uint32_t kEmMsgSelectCharMapSet = 8395;
// The module's version text into the wide buffer at lParam of wParam units.
inline constexpr uint32_t kEmMsgGetVersion = 8396;
// Character maps and their sets (EmCharMapXmlRecord, the set's wide name,
// EmCreateCharMapSetRecord).
inline constexpr uint32_t kEmMsgCharMapXml = 8437;
inline constexpr uint32_t kEmMsgReloadCharMaps = 8438;
inline constexpr uint32_t kEmMsgDeleteCharMapSet = 8439;
inline constexpr uint32_t kEmMsgCreateCharMapSet = 8440;

// ---- from the kernel ---------------------------------------------------------------
// A windowed session's configuration names no colour scheme: the emulation
// may write the name of the one it suggests into the wide buffer at lParam
// of wParam units (kEmSchemeNameUnits).
inline constexpr uint32_t kEmMsgSuggestColourScheme = 8205;
inline constexpr uint32_t kEmSchemeNameUnits = 128;
// A windowed session's colour scheme changed: the emulation takes its default
// attribute again.
inline constexpr uint32_t kEmMsgDefaultAttribute = 8206;
// A windowed session's configuration was loaded, or its printer settings
// changed: no arguments.
inline constexpr uint32_t kEmMsgSettingsChanged = 8212;
// The comms module's wide name at lParam.
inline constexpr uint32_t kEmMsgCommsName = 8208;
// A command the host embedded in its data: its narrow text at lParam.
inline constexpr uint32_t kEmMsgHostCommand = 8210;
// The T27 display: a block of text for the host (wParam wide characters at
// lParam) as one transmission; 2 before the line's first poll, 1 while a
// transmission waits for its poll.
inline constexpr uint32_t kEmMsgT27SendBlock = 8211;
// The cursor (EmSetCursorRequest, DisplaySetCursorRequest; CoordinateRecord).
inline constexpr uint32_t kEmMsgSetCursor = 8403;
// Whether the keyboard takes no keys now (locked, waiting for the host or
// behind a message): 1 or 0 into the 32-bit integer at lParam.
inline constexpr uint32_t kEmMsgKeyboardLocked = 8404;
inline constexpr uint32_t kEmMsgGetCursor = 8432;
// A position converted between the emulation's coordinates and the
// display's (CoordinateRecord): the emulation may adjust the end (8423) and
// the start (8424) of a selection, and 8424 tells whether the display's
// cursor stands for the emulation's.
inline constexpr uint32_t kEmMsgEmulationToDisplay = 8423;
inline constexpr uint32_t kEmMsgDisplayToEmulation = 8424;
// Cells and fields read and written at a position (EmulationDataRecord).
inline constexpr uint32_t kEmMsgReadData = 8425;
inline constexpr uint32_t kEmMsgWriteData = 8426;
inline constexpr uint32_t kEmMsgReadFieldData = 8427;
inline constexpr uint32_t kEmMsgWriteFieldData = 8428;
// The keyboard state into the caller's buffer at lParam.
inline constexpr uint32_t kEmMsgKeyboardState = 8429;
// The letter of the session's type as HLLAPI clients see it (an answer of
// 0 or none: a blank).
inline constexpr uint32_t kEmMsgSessionType = 8433;
// wParam 1 reserves the keyboard for an HLLAPI client, 0 releases it.
inline constexpr uint32_t kEmMsgReserveKeyboard = 8434;
// A status message of the module (StatusMessageRecord).
inline constexpr uint32_t kEmMsgGetStatusMessage = 8430;
inline constexpr uint32_t kEmMsgSetStatusMessage = 8431;
// A wide character typed by the user. The VT engine takes it from wParam;
// the 3270 display takes the input method's result character from an
// InputMethodCharacterRecord at lParam (kind 2), as the terminal window's
// input method sends it with wParam 0.
inline constexpr uint32_t kEmMsgTypedCharacter = 8435;
// The connection state changed: wParam the new state.
inline constexpr uint32_t kEmMsgConnectionState = 8436;
// The field word of every screen cell for the private clipboard format
// (CellFieldWordsRecord).
inline constexpr uint32_t kEmMsgCellFieldWords = 8451;
// The rows a copy of the whole screen leaves out (ScreenCopyRecord).
inline constexpr uint32_t kEmMsgScreenCopy = 8452;
// No record.
inline constexpr uint32_t kEmMsgPasteUndo = 8453;
// Whether the host system is available: lParam points to a 32-bit number
// the caller sets to 1; an emulation that knows better leaves its answer
// there.
inline constexpr uint32_t kEmMsgSystemAvailable = 8444;
// A custom screen size (CustomSizeRecord).
inline constexpr uint32_t kEmMsgCustomSize = 8454;
// The host code tables of a 3270 session (KernelCodeTablesRecord).
inline constexpr uint32_t kEmMsgKernelCodeTables = 0x20FF;
// The 3270 display: the host code of the character in wParam into the
// 16-bit result at lParam.
inline constexpr uint32_t kEmMsgHostCharacter = 0x2017;
// The 3270 display: the field at a position (FieldAtPositionRecord).
inline constexpr uint32_t kEmMsgFieldAtPosition = 0x20DD;
// The 3270 display: the display attribute of a cell (CellAttributeRecord).
inline constexpr uint32_t kEmMsgCellAttribute = 0x20CF;
// The 3270 display: text typed into the cells from a position counted from
// 0, up to the end of its field (EmulationDataRecord: row, col, text,
// length).
inline constexpr uint32_t kEmMsgWriteText = 0x20EA;
// The 3270 display: the first key pressed after this message sends comms
// message kCmMsgKeyPressed to the comms module first.
inline constexpr uint32_t kEmMsg3270NoticeNextKey = 0x2001;
// The 3270 display: the attribute word of the field attribute before a
// position (FieldFlagsRecord).
inline constexpr uint32_t kEmMsg3270FieldFlags = 0x20CE;
// The 3270 display: the text of the field that holds a position, in the
// display character set (FieldTextRecord).
inline constexpr uint32_t kEmMsg3270FieldText = 0x20D0;
// The 3270 display's own messages. Keys and text: text typed then Enter
// (wParam units at lParam), text typed until a key is refused (units ended
// by 0 at lParam; the refusal's code), the Clear key, a typed paste
// (wParam units at lParam; 0x2102: units ended by 0xFFFF at the pointer at
// byte 32 of the record).
inline constexpr uint32_t kEmMsg3270TypeAndEnter = 0x2002;
inline constexpr uint32_t kEmMsg3270TypeText = 0x20D1;
inline constexpr uint32_t kEmMsg3270ClearKey = 0x2018;
inline constexpr uint32_t kEmMsg3270Paste = 0x20FE;
inline constexpr uint32_t kEmMsg3270PastePrivate = 0x2102;
// Host data handled as if the host had sent it (wParam units at lParam);
// what it makes the module send goes to the file-transfer module.
inline constexpr uint32_t kEmMsg3270InjectHostData = 0x2003;
// The module's description into the wide buffer at lParam of wParam units;
// and a message that does nothing.
inline constexpr uint32_t kEmMsg3270Description = 0x200D;
inline constexpr uint32_t kEmMsg3270Nothing = 0x200E;
// A mouse event on the 3287 status screen: wParam the event kind, lParam
// column << 16 | row.
inline constexpr uint32_t kEmMsg3287StatusClick = 0x2011;
// The display character of the host code in wParam into the 16-bit unit at
// lParam.
inline constexpr uint32_t kEmMsg3270DisplayCharacter = 0x2016;
// Find a field (FindFieldRecord); wParam 0 searches backward.
inline constexpr uint32_t kEmMsg3270FindField = 0x20CD;
// The light-pen selection of a field (not carried out: a message box).
inline constexpr uint32_t kEmMsg3270LightPen = 0x20D2;
// 1 while a reply is awaited, else 0, into the int at lParam; and the wait
// set from wParam.
inline constexpr uint32_t kEmMsg3270AwaitingReply = 0x20D4;
inline constexpr uint32_t kEmMsg3270SetAwaitingReply = 0x20F2;
// The function at lParam, called with wParam after every host record that
// changed the screen (lParam 0 removes it).
inline constexpr uint32_t kEmMsg3270ScreenUpdateHook = 0x20DC;
// The session's type letter ('D', a display) into the 16-bit unit at lParam.
inline constexpr uint32_t kEmMsg3270SessionType = 0x20F1;
// The keyboard's session mode into the int at lParam: 0 not connected, 1
// bound, 2 unbound, 3 NVT.
inline constexpr uint32_t kEmMsg3270SessionMode = 0x20FC;
// The terminal window's input method: its language or its conversion
// state (InputMethodRecord).
inline constexpr uint32_t kEmMsgInputMethod = 0x20FD;
// The unprotected cells of a range blanked (ClipboardCutRecord).
// 5250 display: 0x20D3 moves the cursor to a position (pointers to the
// row and the column, from 1); 0x20DB reads characters with their field
// words; 0x2014 the printer setup changed; 0x20ED the keyboard state
// (1 a reply queued, 2 locked, 0 free) to the 32-bit result.
inline constexpr uint32_t kEmMsg5250SetCursor = 0x20D3;
inline constexpr uint32_t kEmMsg5250ReadTextFormat = 0x20DB;
inline constexpr uint32_t kEmMsg5250PrinterChanged = 0x2014;
inline constexpr uint32_t kEmMsg5250KeyboardState = 0x20ED;
inline constexpr uint32_t kEmMsg3270Cut = 0x2100;
// Zeroes the buffer at byte 32 of the record, of the 64-bit size at byte 24;
// a size of 0 becomes the size wanted (answer 160).
inline constexpr uint32_t kEmMsg3270ZeroFill = 0x2101;

#pragma pack(push, 1)

// ---- records of the comms module's messages -------------------------------------
// 40: the current window size; status 0 when rows and columns are valid.
struct WindowSizeRecord {
  int32_t reserved = 0;
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t status = -1;
};
static_assert(sizeof(WindowSizeRecord) == 16);
static_assert(offsetof(WindowSizeRecord, status) == 12);

// 8202: up to two terminal-type names (the short one, a NUL, the long one
// and a NUL) and the screen size. A record whose size is below 528 is left
// as it is; the module fills an empty name list, zero rows and columns and
// a zero kind, and sets the size to 528.
struct TerminalInfoRecord {
  uint16_t size = sizeof(TerminalInfoRecord);
  char16_t names[257] = {};
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t kind = 0;
};
static_assert(sizeof(TerminalInfoRecord) == 528);
static_assert(offsetof(TerminalInfoRecord, names) == 2);
static_assert(offsetof(TerminalInfoRecord, rows) == 516);
static_assert(offsetof(TerminalInfoRecord, columns) == 520);
static_assert(offsetof(TerminalInfoRecord, kind) == 524);

// 8203: the 3270 printer association.
struct Printer3270Record {
  uint16_t size;  // 24
  uint16_t reserved1;
  int32_t printer;
  int32_t request;
  uint32_t reserved2;
  const char16_t* name;
};
static_assert(sizeof(Printer3270Record) == 24);
static_assert(offsetof(Printer3270Record, printer) == 4);
static_assert(offsetof(Printer3270Record, name) == 16);

// 8213: the 5250 keyboard type, code page, character set and configuration
// record, as 11-byte ANSI texts.
struct Info5250Record {
  uint16_t size;  // 112
  uint16_t reserved1;
  int32_t printer;
  uint8_t reserved2[57];
  char texts[4][11];
  uint8_t reserved3[3];
};
static_assert(sizeof(Info5250Record) == 112);
static_assert(offsetof(Info5250Record, texts) == 65);

// ---- records of the base's messages -----------------------------------------------
// 8394: read the module-word section of a file. The text field, `offset`
// characters from the record's start, holds the file path and receives the
// reply.
struct EmReadSectionRecord {
  int32_t offset;
  int32_t status;
  int64_t length;
};
static_assert(sizeof(EmReadSectionRecord) == 16);
static_assert(offsetof(EmReadSectionRecord, length) == 8);

// 8437: a character-map request in XML.
struct EmCharMapXmlRecord {
  int32_t size = sizeof(EmCharMapXmlRecord);
  uint32_t reserved1 = 0;
  const char16_t* request = nullptr;
  char16_t* reply = nullptr;
  uint64_t replyCapacity = 0;  // characters
  uint64_t replyLength = 0;    // out: characters with the terminating zero
  uint64_t unused = 0;
};
static_assert(sizeof(EmCharMapXmlRecord) == 48);
static_assert(offsetof(EmCharMapXmlRecord, request) == 8);
static_assert(offsetof(EmCharMapXmlRecord, replyLength) == 32);

// 8440: create a character-map set, optionally as a copy of another.
struct EmCreateCharMapSetRecord {
  int32_t status = 0;  // out: 0, 1 name taken, 2 name with a bracket, 3 no such set to copy
  uint32_t reserved1 = 0;
  const char16_t* name = nullptr;
  const char16_t* copyOf = nullptr;  // null or empty: none
};
static_assert(sizeof(EmCreateCharMapSetRecord) == 24);
static_assert(offsetof(EmCreateCharMapSetRecord, name) == 8);

// ---- records of the kernel's messages ------------------------------------------
// 8403: the addresses of the row and the column.
struct EmSetCursorRequest {
  const int32_t* row;
  const int32_t* column;
};
static_assert(sizeof(EmSetCursorRequest) == 16);

// 8403 as DispSetCursorPos sends it: the addresses and 72 zero bytes.
struct DisplaySetCursorRequest {
  EmSetCursorRequest position;
  uint8_t reserved[72];
};
static_assert(sizeof(DisplaySetCursorRequest) == 88);

// 8423, 8424 and 8432 (and the display's messages 92 and 93): a position in
// the emulation's coordinates (mode, row1, col1) and one in the display's
// (row2, col2). For 8432 the module writes its cursor into row1 and col1;
// for 8424 the kernel puts the display's cursor there, both counted from 1.
struct CoordinateRecord {
  int32_t size;  // 24
  int32_t mode;
  int32_t row1;
  int32_t col1;
  int32_t row2;
  int32_t col2;
};
static_assert(sizeof(CoordinateRecord) == 24);
static_assert(offsetof(CoordinateRecord, row1) == 8);
static_assert(offsetof(CoordinateRecord, row2) == 16);

// 8425 to 8428: cells at a position; for reads the module stores the length
// it delivered.
struct EmulationDataRecord {
  uint32_t size;  // 52
  int32_t row;
  int32_t col;
  uint8_t reserved[8];
  char16_t* text;  // reads: filled by the module; writes: only read
  uint64_t zero;
  uint64_t attributes;  // the attribute buffer, or the caller's further value
  uint64_t length;
};
static_assert(sizeof(EmulationDataRecord) == 52);
static_assert(offsetof(EmulationDataRecord, text) == 20);
static_assert(offsetof(EmulationDataRecord, attributes) == 36);
static_assert(offsetof(EmulationDataRecord, length) == 44);

// 8430 and 8431: a status message of the module; for 8430 the module leaves
// its answer in the third value.
struct StatusMessageRecord {
  uint32_t size;  // 36
  int32_t id;
  int32_t zero;
  uint64_t value1;
  uint64_t value2;
  uint64_t value3;
};
static_assert(sizeof(StatusMessageRecord) == 36);
static_assert(offsetof(StatusMessageRecord, value1) == 12);

// 8452: the rows at the top and the bottom of the screen that are not host
// screen, left out of a copy of the whole screen.
struct ScreenCopyRecord {
  uint32_t size;  // 16
  uint32_t zero;
  int16_t topRows;
  int16_t bottomRows;
  uint8_t reserved[4];
};
static_assert(sizeof(ScreenCopyRecord) == 16);
static_assert(offsetof(ScreenCopyRecord, topRows) == 8);

// 8451: the module fills one 32-bit field word per screen cell, in row
// order; bit 0 marks a cell the private clipboard text leaves out.
struct CellFieldWordsRecord {
  int32_t cells;
  uint32_t reserved;
  uint32_t* words;
};
static_assert(sizeof(CellFieldWordsRecord) == 16);
static_assert(offsetof(CellFieldWordsRecord, words) == 8);

// 0x2102: the clipboard's private format offered to the module: its size
// and its units, ended by two units 0xFFFF.
struct PastePrivateRecord {
  uint8_t reserved[24] = {};
  uint64_t size = 0;
  const void* data = nullptr;
};
static_assert(sizeof(PastePrivateRecord) == 40);
static_assert(offsetof(PastePrivateRecord, size) == 24);
static_assert(offsetof(PastePrivateRecord, data) == 32);

// 0x20CD: a position (row and column counted from 1), where the field found
// starts (-1 for none), the attribute searched for; exact: the attribute
// must equal it, else share a bit with it.
struct FindFieldRecord {
  const int32_t* row;
  const int32_t* column;
  int32_t* foundRow;
  int32_t* foundColumn;
  const uint8_t* attribute;
  int32_t exact;
};
static_assert(offsetof(FindFieldRecord, exact) == 40);

// 0x20FD: kind 1 the input language (value: 0 none, 1 Chinese traditional,
// 2 Japanese, 3 Korean, 4 Chinese simplified); kind 2 the conversion state
// (value: 2 full-shape native input, else 0) and the keyboard mode letter
// ("H", "K", "A" or a space). Sent zeroed beyond the letter.
struct InputMethodRecord {
  int32_t kind;
  int32_t value;
  char16_t letter;
  uint8_t reserved[6];
};
static_assert(sizeof(InputMethodRecord) == 16);
static_assert(offsetof(InputMethodRecord, letter) == 8);

// 8435 as the input method sends it: one character of its result text
// (kind 2).
struct InputMethodCharacterRecord {
  uint16_t reserved1;
  char16_t character;
  int32_t reserved2;
  int32_t kind;
};
static_assert(sizeof(InputMethodCharacterRecord) == 12);
static_assert(offsetof(InputMethodCharacterRecord, character) == 2);
static_assert(offsetof(InputMethodCharacterRecord, kind) == 8);

// 0x20CE: pointers to the caller's values; row and column from 1 give the
// position, the field attribute's 16-bit attribute word goes to flags
// (left alone when the position lies in no field).
struct FieldFlagsRecord {
  const int32_t* row;
  const int32_t* column;
  void* unused[2];
  uint16_t* flags;
};
static_assert(sizeof(FieldFlagsRecord) == 40);
static_assert(offsetof(FieldFlagsRecord, flags) == 32);

// 0x20D0: pointers to the caller's row and column from 1; the field's text
// goes to the wide buffer, at most count units, ended by a 0 when it is
// shorter.
struct FieldTextRecord {
  const int32_t* row;
  const int32_t* column;
  void* unused[7];
  char16_t* text;
  int32_t count;
};
static_assert(sizeof(FieldTextRecord) == 84);
static_assert(offsetof(FieldTextRecord, text) == 72);
static_assert(offsetof(FieldTextRecord, count) == 80);

// 0x20D3: pointers to the caller's row and column, counted from 1.
struct PositionPointersRecord {
  const int32_t* row;
  const int32_t* column;
};
static_assert(sizeof(PositionPointersRecord) == 16);

// 0x20DB: `count` positions from the row and column (from 1): their
// characters and their 32-bit field words.
struct ReadTextFormatRecord {
  int32_t row;
  int32_t column;
  int32_t count;
  uint32_t reserved;
  char16_t* text;
  uint32_t* format;
};
static_assert(sizeof(ReadTextFormatRecord) == 32);
static_assert(offsetof(ReadTextFormatRecord, text) == 16);
static_assert(offsetof(ReadTextFormatRecord, format) == 24);

// 0x2100: kind 1 a stream of cells, kind 2 a rectangle, from (row1,
// column1) to (row2, column2), counted from 0.
struct ClipboardCutRecord {
  int32_t kind;
  int32_t row1;
  int32_t column1;
  int32_t row2;
  int32_t column2;
};
static_assert(sizeof(ClipboardCutRecord) == 20);

// 8454: a custom screen size.
struct CustomSizeRecord {
  int32_t lines;
  int32_t columns;
};
static_assert(sizeof(CustomSizeRecord) == 8);

// 0x20FF: the host code page and the tables between host codes, Unicode,
// the PC double-byte codes and the ANSI bytes. The four 65536-entry tables
// are given only for a Japanese code page, the two 256-byte tables always;
// the emulation owns them all.
struct KernelCodeTablesRecord {
  uint32_t size = sizeof(KernelCodeTablesRecord);
  uint32_t primaryCodePage = 0;
  uint8_t doubleByteEnabled = 0;
  uint8_t japaneseCodePage = 0;
  const uint16_t* unicodeToHost = nullptr;
  const uint16_t* hostToUnicode = nullptr;
  const uint16_t* hostToPc = nullptr;
  const uint16_t* pcToHost = nullptr;
  const uint8_t* ansiToHost = nullptr;
  const uint8_t* hostToAnsi = nullptr;
};
static_assert(sizeof(KernelCodeTablesRecord) == 58);
static_assert(offsetof(KernelCodeTablesRecord, unicodeToHost) == 10);
static_assert(offsetof(KernelCodeTablesRecord, hostToAnsi) == 50);

// kEmMsgFieldAtPosition: pointers to the caller's values, rows and columns
// from 1. Row and column give the position and receive the field
// attribute's (0, 0 on a screen without fields); the data row and column
// its first data cell's; the display attribute is the one at the
// attribute's position.
struct FieldAtPositionRecord {
  int32_t* row;
  int32_t* column;
  int32_t* dataRow;
  int32_t* dataColumn;
  int32_t* length;
  uint8_t* colour2;
  uint8_t* colour1;
  uint32_t* flags;
  uint32_t* protectedBit;
  uint32_t* numericBit;
};
static_assert(sizeof(FieldAtPositionRecord) == 80);
static_assert(offsetof(FieldAtPositionRecord, colour2) == 40);
static_assert(offsetof(FieldAtPositionRecord, numericBit) == 72);

// kEmMsgCellAttribute: pointers to the caller's values; row and column
// from 1 give the cell, the colour bytes and the flags receive its display
// attribute. The pointers between are not used.
struct CellAttributeRecord {
  int32_t* row;
  int32_t* column;
  void* unused[4];
  uint8_t* colour2;
  uint8_t* colour1;
  uint32_t* flags;
};
static_assert(sizeof(CellAttributeRecord) == 72);
static_assert(offsetof(CellAttributeRecord, colour2) == 48);
static_assert(offsetof(CellAttributeRecord, flags) == 64);

// ---- the prompt edit box ----
// The text the user typed in the prompt edit box (kernel message 117):
// lParam the NUL-terminated UTF-16 text, valid while the message lasts;
// the key that ended the entry follows as a key of its own.
inline constexpr uint32_t kEmMsgPromptText = 8441;

// ---- hotspots handed to the emulation ----
// A hotspot of action type 3 was clicked or, auto-executing, found on the
// screen: lParam its HotSpotRecord (api/kernelmessages.h), valid while the
// message lasts; what the module does with it is its own.
inline constexpr uint32_t kEmMsgHotspot = 8442;

// ---- mouse clicks offered to the emulation ----
// A button press in the terminal window (MouseClickRecord): the module
// answers 940 (TE_DISCARD_EVENT) when it takes the click, and the window
// then does nothing more with it.
inline constexpr uint32_t kEmMsgMouseClick = 8443;

// The event type (1 left, 4 middle, 7 right button down), the modifiers
// held (0 or 1 each), the client point and the screen cell (from 0) under
// it.
struct MouseClickRecord {
  int32_t type;
  uint8_t ctrl;
  uint8_t shift;
  uint8_t alt;
  uint8_t reserved;
  int32_t x;
  int32_t y;
  int32_t row;
  int32_t column;
};
static_assert(sizeof(MouseClickRecord) == 24);
static_assert(offsetof(MouseClickRecord, alt) == 6);
static_assert(offsetof(MouseClickRecord, x) == 8);
static_assert(offsetof(MouseClickRecord, column) == 20);

#pragma pack(pop)
