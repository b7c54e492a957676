// The kernel's own messages: the ids below 0x1000 that a session answers
// itself when a module sends them (ExpQuillonMsg) or a host does
// (CustomMessage), and the records they carry by address in lParam. The
// display's messages are in api/displaymessages.h; the ids from 0x1000 up
// belong to the session's modules, by range.
//
// The records cross module boundaries: packed, little-endian, pointers 8
// bytes wide, each checked here against its size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/cellattr.h"
#include "api/records.h"

// ---- ranges ------------------------------------------------------------------
// The id decides the receiver: the kernel below kFirstCommsMessage, then
// the comms, the emulation and the file-transfer module.
inline constexpr uint32_t kFirstCommsMessage = 0x1000;
inline constexpr uint32_t kFirstEmulationMessage = 0x2000;
inline constexpr uint32_t kFirstFileTransferMessage = 0x3000;

// ---- ids -----------------------------------------------------------------------
// A cell attribute as the terminal window paints it (CellColoursRecord);
// only a windowed session answers it.
inline constexpr uint32_t kKernelMsgCellColours = 1;
// The session's printer: a movable block of PrinterDetails (api/records.h)
// is written to the address in lParam (TE_INVALID_PARAM for none); null
// when the session prints to a serial port. Only a windowed session
// answers it.
inline constexpr uint32_t kKernelMsgPrinterDetails = 4;
// The emulation ran out of memory (not answered: TE_UNKNOWN_MSG).
inline constexpr uint32_t kKernelMsgNoMemory = 8;
// The session's terminal window: its handle is written to the address in
// lParam (TE_INVALID_PARAM for none); null without a window.
inline constexpr uint32_t kKernelMsgWindowHandle = 12;
// The session's hotspot definitions changed at run time: wParam a
// subcommand (kHotspotCmd*), lParam its data. Only a windowed session
// answers it; an unknown subcommand does nothing and answers TE_OK.
inline constexpr uint32_t kKernelMsgHotspots = 14;
// Removes every definition that is not from the hotspot file (1 and 8
// alike; lParam unused).
inline constexpr int32_t kHotspotCmdRemoveRunTime = 1;
inline constexpr int32_t kHotspotCmdRemoveRunTimeToo = 8;
// lParam a zero-terminated wide definition text, as a "HS<n>" value of a
// hotspot file: the first definition of the same name (compared exactly)
// takes its fields. TE_OK also when no name matches.
inline constexpr int32_t kHotspotCmdReplaceByName = 2;
// lParam a HotSpotRecord, appended as a definition.
inline constexpr int32_t kHotspotCmdAdd = 6;
// lParam the address of a HotSpotRecord pointer: the definition whose area
// holds the top left cell of the record pointed to is stored there, as a
// record the session keeps until its definitions next change. TE_FAIL
// when none (the pointer unchanged).
inline constexpr int32_t kHotspotCmdFind = 9;
// lParam a HotSpotRecord: the definition whose area holds its top left
// cell takes its fields. TE_FAIL when none.
inline constexpr int32_t kHotspotCmdReplaceAt = 10;
// INI access for modules (ProfileReadStringRecord …).
inline constexpr uint32_t kKernelMsgReadProfileString = 16;
inline constexpr uint32_t kKernelMsgReadProfileInt = 17;
inline constexpr uint32_t kKernelMsgWriteProfileString = 18;
// The terminal window's default attribute (a CellAttr); only a windowed
// session answers it.
inline constexpr uint32_t kKernelMsgDefaultAttribute = 29;
// The top-level window that holds the session's terminal window: its
// handle is written to the address in lParam (TE_INVALID_PARAM for none);
// null without a window. Only a windowed session answers it.
inline constexpr uint32_t kKernelMsgTopLevelWindow = 35;
inline constexpr uint32_t kKernelMsgWriteProfileSection = 44;
inline constexpr uint32_t kKernelMsgReadProfileStringNarrow = 45;
// The field kinds the terminal window colours: a list of 32-bit field words
// at lParam, ended by 0xFFFFFFFF (null: none), whose top four bits name a
// kind each; only a windowed session answers it.
inline constexpr uint32_t kKernelMsgFieldKinds = 63;
// A module's status field: 68 registers one (wParam its width, lParam its
// wide name; the answer is its handle), 69 removes it (lParam the handle),
// 70 sets its text (wParam the handle, lParam the wide text). A session
// answers them as unknown (TE_UNKNOWN_MSG) and a module carries on without
// the field.
inline constexpr uint32_t kKernelMsgRegisterStatusField = 68;
inline constexpr uint32_t kKernelMsgRemoveStatusField = 69;
inline constexpr uint32_t kKernelMsgStatusFieldText = 70;
// The session's variables (SessionVarRecord of api/records.h), as the
// exports of the same names.
inline constexpr uint32_t kKernelMsgCreateVar = 74;
inline constexpr uint32_t kKernelMsgDestroyVar = 75;
inline constexpr uint32_t kKernelMsgQueryVar = 76;
inline constexpr uint32_t kKernelMsgGetIntVar = 77;
inline constexpr uint32_t kKernelMsgGetStringVar = 78;
inline constexpr uint32_t kKernelMsgSetIntVar = 79;
inline constexpr uint32_t kKernelMsgSetStringVar = 80;
// The comms module reports its connection state: wParam the state, the low
// 16 bits of lParam not 0 for a user's request.
inline constexpr uint32_t kKernelMsgConnectionState = 81;
inline constexpr uint32_t kKernelMsgEmulationReset = 90;
// The emulation's key-name table and its second key table
// (KeyTableRequestRecord).
inline constexpr uint32_t kKernelMsgKeyNameTable = 91;
inline constexpr uint32_t kKernelMsgSecondKeyTable = 100;
// The automatic checks of the watch-screen strings: on while wParam is not
// 0.
inline constexpr uint32_t kKernelMsgWatchScreenAutoCheck = 102;
// The watch-screen strings checked at once.
inline constexpr uint32_t kKernelMsgCheckWatchScreen = 103;
// The host is asked for connection details (ConnectPromptRequest).
inline constexpr uint32_t kKernelMsgConnectPrompt = 105;
// The comms module has data for the kernel; nothing to do.
inline constexpr uint32_t kKernelMsgDataArrived = 106;
inline constexpr uint32_t kKernelMsgColourSet = 108;
// A client's interface check: wParam 0 and lParam kInterfaceCheckValue.
inline constexpr uint32_t kKernelMsgInterfaceCheck = 109;
// Configuration directory wParam (0-3) into the wide buffer at lParam.
inline constexpr uint32_t kKernelMsgConfigDirectory = 111;
// The wide file name at lParam: the next poll switches to that emulation.
inline constexpr uint32_t kKernelMsgChangeEmulation = 112;
// The address of the session's trace log goes to the pointer at lParam.
inline constexpr uint32_t kKernelMsgTraceLog = 113;
// Comms input held back while wParam is not 0; the old flag to the byte at
// lParam.
inline constexpr uint32_t kKernelMsgSuspendCommsInput = 118;
inline constexpr uint32_t kKernelMsgFtStatus = 119;
// The last reported connection state to the 32-bit value at lParam.
inline constexpr uint32_t kKernelMsgCommsState = 120;
// The session configuration changed (ConfigModified).
inline constexpr uint32_t kKernelMsgConfigModified = 121;
// Raises NEV_FILEXFER and still answers TE_UNKNOWN_MSG.
inline constexpr uint32_t kKernelMsgFileTransfer = 122;
// The SshKeysDir setting into the wide buffer at lParam of wParam units.
inline constexpr uint32_t kKernelMsgSshKeysDir = 123;
// A host name looked up in the hosts table (HostLookupRecord).
inline constexpr uint32_t kKernelMsgHostLookup = 124;
// Graphics items an emulation module hands to the session (a TGraphicsItem
// at lParam): added and numbered, looked up again, removed by the id in
// wParam (0: all).
inline constexpr uint32_t kKernelMsgAddGraphicsItem = 125;
inline constexpr uint32_t kKernelMsgUpdateGraphicsItem = 126;
inline constexpr uint32_t kKernelMsgRemoveGraphicsItem = 127;
// The terminal window's double-byte input mode: wParam 0 single-byte, 2
// double-byte.
inline constexpr uint32_t kKernelMsgInputMode = 128;
// The terminal window announces its input language to the emulation again
// (wParam 1; other kinds do nothing).
inline constexpr uint32_t kKernelMsgAnnounceInputLanguage = 129;
// Answered TE_OK by a windowed session; nothing happens.
inline constexpr uint32_t kKernelMsgNothing130 = 130;
// The host updated the screen (ScreenChangedRecord, whose first value is
// the kind: 0 the screen, 1 the cursor or fields, 2 the status line): the
// terminal window tells an HLLAPI client that asked for host updates.
inline constexpr uint32_t kKernelMsgScreenChanged = 62;
// The terminal window's size: wParam 2 fixes the window to the text of a
// grid for a FixedSizeRecord (0, 0: no longer fixed).
inline constexpr uint32_t kKernelMsgWindowSize = 39;
inline constexpr uint64_t kWindowSizeFixed = 2;
// ---- the terminal window's separate scroll-bar controls ----
// 39 with wParam 1: the host's scroll-bar controls that show the view
// (ScrollBarControlsRecord) beside the host window's own bars.
inline constexpr uint64_t kWindowSizeScrollBars = 1;
// The terminal window's details of one cell (CellInfoRecord).
inline constexpr uint32_t kKernelMsgCellInfo = 82;
// The cell at a point of the terminal window (CellFromPointRecord).
inline constexpr uint32_t kKernelMsgCellFromPoint = 83;
// ---- keyboard ----
// The lock states of the terminal window's keyboard into the 32-bit value
// at lParam: 0x10 Num Lock (as the session's numpad setting has it), 0x08
// Caps Lock, 0x20 Scroll Lock.
inline constexpr uint32_t kKernelMsgKbdGetShiftStates = 84;
// Whether the terminal window may show its disconnect screen (wParam not 0).
inline constexpr uint32_t kKernelMsgDisconnectScreen = 115;
// The terminal window's status-line flag (wParam not 0: the last row is a
// status line), and a repaint of its whole area.
inline constexpr uint32_t kKernelMsgRepaintWindow = 107;
// NEV_APPMSG with wParam kAppMsgUndoAvailable, kAppMsgHelpTopic and
// kAppMsgAboutDialog, raised before the message returns.
inline constexpr uint32_t kKernelMsgUndoAvailable = 132;
inline constexpr uint32_t kKernelMsgHelpTopic = 2094;
inline constexpr uint32_t kKernelMsgAppMessage55 = 2102;
// Ends the running capture (CaptureWriter::Stop's answer).
inline constexpr uint32_t kKernelMsgCaptureStop = 2050;
// The session's version report (VersionReportRecord): wide, then narrow.
inline constexpr uint32_t kKernelMsgVersionReport = 2051;
inline constexpr uint32_t kKernelMsgVersionReportNarrow = 2052;
// Closes the print job of a windowed session.
inline constexpr uint32_t kKernelMsgClosePrint = 2056;
// Font control, wide and narrow text: not supported (TE_FAIL).
inline constexpr uint32_t kKernelMsgFontControl = 2057;
inline constexpr uint32_t kKernelMsgFontControlNarrow = 2058;
// TE_OK while the session watches the host data for a text, TE_NODATA when
// it watches for none.
inline constexpr uint32_t kKernelMsgHasWatchStrings = 2059;
inline constexpr uint32_t kKernelMsgPostError = 2060;
// A windowed session writes its selection (or screen) to a file
// (CopyToFileRequest).
inline constexpr uint32_t kKernelMsgCopyToFile = 2061;
inline constexpr uint32_t kKernelMsgWriteTrace = 2064;
// May the kernel be closed? TE_BUSY while the session is polled or pumps
// messages.
inline constexpr uint32_t kKernelMsgMayClose = 2072;
// The user is asked (QueryUserRecord).
inline constexpr uint32_t kKernelMsgQueryUser = 2077;
// A windowed session sounds its bell as the window's BellEnabled says,
// then the session answers.
inline constexpr uint32_t kKernelMsgSoundTone = 2078;
// Capture start from the older request (CaptureRequestRecord, wide and
// narrow file name) and the newer (CaptureStartRecord, wide and narrow);
// the capture state with the file name wide (2083) and narrow (2084)
// (CaptureStateRecord).
inline constexpr uint32_t kKernelMsgCaptureRequest = 2079;
inline constexpr uint32_t kKernelMsgCaptureRequestNarrow = 2080;
inline constexpr uint32_t kKernelMsgCaptureStart = 2081;
inline constexpr uint32_t kKernelMsgCaptureStartNarrow = 2082;
inline constexpr uint32_t kKernelMsgCaptureState = 2083;
inline constexpr uint32_t kKernelMsgCaptureStateNarrow = 2084;
// NEV_APPMSG queued for later delivery (AppMessageRecord).
inline constexpr uint32_t kKernelMsgQueueAppMessage = 2085;
// The modules' text slot: read into a buffer of wParam units, and set;
// wide, then narrow.
inline constexpr uint32_t kKernelMsgGetModuleText = 2086;
inline constexpr uint32_t kKernelMsgSetModuleText = 2087;
inline constexpr uint32_t kKernelMsgGetModuleTextNarrow = 2088;
inline constexpr uint32_t kKernelMsgSetModuleTextNarrow = 2089;
inline constexpr uint32_t kKernelMsgConfigReload = 2095;
// A script engine starts the script file named by the narrow text at lParam
// beside its running script, whose handle is wParam.
inline constexpr uint32_t kKernelMsgChainScript = 2090;
// A script the host started types the key macro of the narrow text at
// lParam: run as macro text from the host is, under its restrictions.
inline constexpr uint32_t kKernelMsgHostScriptKeys = 2103;
// A windowed session plays a sound file or a system sound alias, named by
// the wide (2091) or narrow (2092) text at lParam, in the background; a
// null text stops the sound playing. TE_OK.
inline constexpr uint32_t kKernelMsgPlaySound = 2091;
inline constexpr uint32_t kKernelMsgPlaySoundNarrow = 2092;
// The GUI kernel draws the session's screen, scaled, into a device context
// or a window (WindowImageRequest).
inline constexpr uint32_t kKernelMsgDrawScreen = 2093;
// The hosts table's names joined with "," into the buffer at lParam of
// wParam units: wide, then narrow.
inline constexpr uint32_t kKernelMsgHostNames = 2096;
inline constexpr uint32_t kKernelMsgHostNamesNarrow = 2097;
// With wParam 1: the session's short-name letter (a blank without one) into
// the first byte of the buffer at lParam.
inline constexpr uint32_t kKernelMsgShortName = 2098;
inline constexpr uint32_t kKernelMsgTranslate = 2099;
// Answered TE_OK; nothing happens.
inline constexpr uint32_t kKernelMsgNothing2101 = 2101;
// A windowed session opens the editor of the ".bas" script engine on a
// script (ScriptEditorRequest at lParam); TE_OK, also when no such engine
// is bound and nothing opens.
inline constexpr uint32_t kKernelMsgOpenScriptEditor = 2100;

// Window messages of the terminal window (WM_USER + 57 and + 58), which its
// host forwards with the rest: a kernel message for the GUI session (a
// ForwardedKernelMessage at lParam), and the start of a queued script.
inline constexpr uint32_t kTermWinMsgKernelMessage = 1081;
inline constexpr uint32_t kTermWinMsgRunScript = 1082;
// What the terminal window posts to an HLLAPI client's window: wParam the
// client's data; lParam 0 for a close request, else a host-update code in
// the high word (kHostUpdate*).
inline constexpr uint32_t kHllapiNotice = 0x1205;
inline constexpr int32_t kHostUpdateScreen = 22;
inline constexpr int32_t kHostUpdateStatusLine = 21;
inline constexpr int32_t kHostUpdateBoth = 23;

// ---- the HLLAPI window protocol of a session's "HLLAPIWin" window ----
// The registered message a client finds servers with (wParam 0; lParam 0,
// or its window for an HllapiEnquiryReply), and with wParam
// kHllapiAliveProbe the server's question to a connected client.
inline constexpr const char16_t* kHllapiMessageName = u"Corvane.Quillon4.Kernel.hllapi";
inline constexpr const char16_t* kHllapiWindowClass = u"HLLAPIWin";
// Messages to the server window: wParam a short-name letter for connect,
// is-short-name and window services; the answers are below.
inline constexpr uint32_t kHllapiConnect = 0x1200;
inline constexpr uint32_t kHllapiDisconnect = 0x1201;
inline constexpr uint32_t kHllapiIsShortName = 0x1202;
inline constexpr uint32_t kHllapiKeyboardState = 0x1203;
inline constexpr uint32_t kHllapiHostUpdateState = 0x1204;
inline constexpr uint32_t kHllapiQueryConnected = 0x1206;
inline constexpr uint32_t kHllapiAliveProbe = 0x1207;
inline constexpr uint32_t kHllapiConnectWindowServices = 0x1208;
inline constexpr uint32_t kHllapiDisconnectWindowServices = 0x1209;
// lParam of the probe, and a live client's answer.
inline constexpr int64_t kHllapiAliveAnswer = 321;
// lParam of kHllapiConnectWindowServices asking for the extended forms.
inline constexpr int64_t kHllapiExtendedForms = 4;
// Answers of connect (and of window services' connect) and disconnect.
inline constexpr int64_t kHllapiWrongName = 1;
inline constexpr int64_t kHllapiBusy = 2;
inline constexpr int64_t kHllapiConnected = 3;
inline constexpr int64_t kHllapiDisconnected = 4;
// kHllapiHostUpdateState without a host notification.
inline constexpr int64_t kHllapiNoNotification = 8;
// dwData of the answers by WM_COPYDATA: the enquiry answer and a reply
// block; the result of a request's SendMessage once its reply was sent.
inline constexpr uint64_t kHllapiEnquiryData = 1;
inline constexpr uint64_t kHllapiReplyData = 34;
inline constexpr int64_t kHllapiRequestAnswered = 2000;
// A request's bytes before its data, and its cbData beyond the data's
// length; a reply block's bytes beyond its data's length, and the size of a
// reply without data.
inline constexpr uint32_t kHllapiRequestHeaderBytes = 28;
inline constexpr uint32_t kHllapiRequestExtraBytes = 32;
inline constexpr uint32_t kHllapiReplyExtraBytes = 31;
inline constexpr uint32_t kHllapiReplyHeaderBytes = 32;
// Offset 8 of an RPC event message.
inline constexpr int32_t kHllapiEventMarker = -1;

// What a client passes in lParam to pass the interface check.
inline constexpr int64_t kInterfaceCheckValue = 42;

#pragma pack(push, 1)

// 62: five values, all 0 from the record-mode emulations.
struct ScreenChangedRecord {
  int32_t values[5] = {};
};
static_assert(sizeof(ScreenChangedRecord) == 20);

// 39 with wParam 2: the grid's size in pixels.
struct FixedSizeRecord {
  int32_t height;
  int32_t width;
};
static_assert(sizeof(FixedSizeRecord) == 8);

// 39 with wParam 1: the vertical and horizontal scroll-bar controls (host
// windows that are scroll bars, or null), or none of them any more when
// `remove` is not 0.
struct ScrollBarControlsRecord {
  int32_t remove;
  uint8_t reserved[4];
  uint64_t vertical;
  uint64_t horizontal;
};
static_assert(sizeof(ScrollBarControlsRecord) == 24);
static_assert(offsetof(ScrollBarControlsRecord, vertical) == 8);
static_assert(offsetof(ScrollBarControlsRecord, horizontal) == 16);

// 82: a cell of the screen and what the terminal window draws it with. The
// column is halved in place on a line of doubled characters.
struct CellInfoRecord {
  int32_t size = sizeof(CellInfoRecord);
  int32_t row;
  int32_t column;
  char16_t faceName[200];  // out: the face of the cell's font, or empty
  int32_t cellHeight;      // out
  int32_t cellWidth;       // out
  char16_t character;      // out: as drawn
  int32_t fontSlot;        // out
  uint8_t lineAttribute;   // out
  uint32_t cellFlags;      // out
  uint8_t colours[2];      // out
  uint8_t reserved;
};
static_assert(sizeof(CellInfoRecord) == 434);
static_assert(offsetof(CellInfoRecord, cellHeight) == 412);
static_assert(offsetof(CellInfoRecord, character) == 420);
static_assert(offsetof(CellInfoRecord, fontSlot) == 422);
static_assert(offsetof(CellInfoRecord, lineAttribute) == 426);
static_assert(offsetof(CellInfoRecord, cellFlags) == 427);
static_assert(offsetof(CellInfoRecord, colours) == 431);

// 83: a point of the terminal window's client area and its cell.
struct CellFromPointRecord {
  uint64_t size = sizeof(CellFromPointRecord);
  int32_t x;
  int32_t y;
  int32_t row;     // out
  int32_t column;  // out
};
static_assert(sizeof(CellFromPointRecord) == 24);

// 1081: a kernel message with its parameters, for the GUI session.
struct ForwardedKernelMessage {
  uint32_t id;
  uint64_t wParam;
  void* lParam;
};
static_assert(sizeof(ForwardedKernelMessage) == 20);
static_assert(offsetof(ForwardedKernelMessage, lParam) == 12);

// ---- INI access (16 to 18, 44, 45) --------------------------------------
// The size word, then every field in an 8-byte slot of its own. A key of
// null lists the section's key names (16) or deletes the whole section
// (18), as the INI functions do.
struct ProfileReadStringRecord {
  int32_t size = sizeof(ProfileReadStringRecord);
  uint32_t reserved1 = 0;
  const char16_t* section;
  const char16_t* key;
  const char16_t* defaultValue;
  char16_t* buffer;
  uint64_t capacity;  // characters
  const char16_t* fileName;
  int64_t result;  // characters read
};
static_assert(sizeof(ProfileReadStringRecord) == 64);
static_assert(offsetof(ProfileReadStringRecord, section) == 8);
static_assert(offsetof(ProfileReadStringRecord, result) == 56);

struct ProfileReadIntRecord {
  int32_t size = sizeof(ProfileReadIntRecord);
  uint32_t reserved1 = 0;
  const char16_t* section;
  const char16_t* key;
  int64_t defaultValue;
  const char16_t* fileName;
  int64_t result;
};
static_assert(sizeof(ProfileReadIntRecord) == 48);
static_assert(offsetof(ProfileReadIntRecord, defaultValue) == 24);
static_assert(offsetof(ProfileReadIntRecord, result) == 40);

struct ProfileWriteStringRecord {
  int32_t size = sizeof(ProfileWriteStringRecord);
  uint32_t reserved1 = 0;
  const char16_t* section;
  const char16_t* key;
  const char16_t* value;
  const char16_t* fileName;
  int64_t result;  // nonzero on success
};
static_assert(sizeof(ProfileWriteStringRecord) == 48);
static_assert(offsetof(ProfileWriteStringRecord, result) == 40);

// Message 45: as message 16, with the default and the buffer narrow (the
// capacity in bytes).
struct ProfileReadStringNarrowRecord {
  int32_t size = sizeof(ProfileReadStringNarrowRecord);
  uint32_t reserved1 = 0;
  const char16_t* section;
  const char16_t* key;
  const char* defaultValue;
  char* buffer;
  uint64_t capacity;  // bytes
  const char16_t* fileName;
  int64_t result;  // characters read
};
static_assert(sizeof(ProfileReadStringNarrowRecord) == 64);
static_assert(offsetof(ProfileReadStringNarrowRecord, result) == 56);

// Message 44: writes a whole section, given as "key=value" entries that each
// end in a zero character, the list ending in a second zero.
struct ProfileWriteSectionRecord {
  int32_t size = sizeof(ProfileWriteSectionRecord);
  uint32_t reserved1 = 0;
  const char16_t* section;
  const void* reserved;
  const char16_t* text;
  const char16_t* fileName;
  int64_t result;  // nonzero on success
};
static_assert(sizeof(ProfileWriteSectionRecord) == 48);
static_assert(offsetof(ProfileWriteSectionRecord, text) == 24);

// ---- the emulation's key tables (91, 100) ------------------------------------
// The emulation module's key-name table (91) or its second key table (100),
// null when the module has none.
struct KeyTableRequestRecord {
  const void* table;
};
static_assert(sizeof(KeyTableRequestRecord) == 8);

// ---- connect prompt (105) ----------------------------------------------------
// The host program asks the user for connection details, or answers a
// question, in up to five wide text buffers (capacities in characters, the
// terminator counted) it fills in place; it sets `answered` to 0 to
// confirm. NEV_PROMPT_CONNECT_PARAMS carries the record to the host.
struct ConnectPromptRequest {
  uint32_t size = sizeof(ConnectPromptRequest);
  char16_t* text1 = nullptr;
  uint32_t capacity1 = 0;
  char16_t* text2 = nullptr;
  uint32_t capacity2 = 0;
  char16_t* text3 = nullptr;
  uint32_t capacity3 = 0;
  char16_t* text4 = nullptr;
  uint32_t capacity4 = 0;
  char16_t* text5 = nullptr;
  uint32_t capacity5 = 0;
  uint32_t kind = 0;
  // 1 when sent; 0 when the user confirmed.
  uint32_t answered = 1;
};
static_assert(sizeof(ConnectPromptRequest) == 72);
static_assert(offsetof(ConnectPromptRequest, text1) == 4);
static_assert(offsetof(ConnectPromptRequest, capacity1) == 12);
static_assert(offsetof(ConnectPromptRequest, text2) == 16);
static_assert(offsetof(ConnectPromptRequest, text3) == 28);
static_assert(offsetof(ConnectPromptRequest, text4) == 40);
static_assert(offsetof(ConnectPromptRequest, text5) == 52);
static_assert(offsetof(ConnectPromptRequest, kind) == 64);
static_assert(offsetof(ConnectPromptRequest, answered) == 68);

// What a connect prompt asks: the host; the SSH tunnel's host, user and
// password; the SSH host, user and password; a question whose answer may
// be shown, or must be hidden, as it is typed; a client certificate.
inline constexpr uint32_t kPromptHost = 1;
inline constexpr uint32_t kPromptSshTunnel = 3;
inline constexpr uint32_t kPromptSshLogon = 4;
inline constexpr uint32_t kPromptVisibleAnswer = 10;
inline constexpr uint32_t kPromptHiddenAnswer = 11;
inline constexpr uint32_t kPromptClientCertificate = 12;

// ---- cell colours (1) ------------------------------------------------------------
// In: a cell attribute. Out: the palette indexes and display flags it is
// painted with, and the palette's two colours.
struct CellColoursRecord {
  CellAttr attribute;
  uint16_t reserved = 0;
  uint32_t foregroundIndex = 0;
  uint32_t backgroundIndex = 0;
  uint32_t displayFlags = 0;
  uint32_t foregroundColour = 0;
  uint32_t backgroundColour = 0;
};
static_assert(sizeof(CellColoursRecord) == 28);
static_assert(offsetof(CellColoursRecord, foregroundIndex) == 8);
static_assert(offsetof(CellColoursRecord, backgroundColour) == 24);

// ---- draw screen (2093) ----------------------------------------------------
// The window's image scaled into the rectangle of a device context, or of
// the window whose handle is given when the context is 0. Right and bottom
// are inclusive.
struct WindowImageRequest {
  uint64_t size = sizeof(WindowImageRequest);
  uint64_t window = 0;
  uint64_t deviceContext = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
static_assert(sizeof(WindowImageRequest) == 40);
static_assert(offsetof(WindowImageRequest, window) == 8);
static_assert(offsetof(WindowImageRequest, deviceContext) == 16);
static_assert(offsetof(WindowImageRequest, left) == 24);

// ---- colour set (108) --------------------------------------------------------
// A colour-set request, an XML text whose root element is "colourset" with
// an "op" of "get" or "set".
struct ColourSetRequestRecord {
  int32_t size = sizeof(ColourSetRequestRecord);
  uint32_t reserved1 = 0;
  const char16_t* request;
  uint64_t reserved[4];
};
static_assert(sizeof(ColourSetRequestRecord) == 48);
static_assert(offsetof(ColourSetRequestRecord, request) == 8);

// ---- hosts table (124) -------------------------------------------------------
// A host name translated through the kernel's hosts table: when the table
// has the name, its address (at most 99 characters and a terminator) and
// `found` 1; else `found` 0.
struct HostLookupRecord {
  uint64_t size = sizeof(HostLookupRecord);
  const char16_t* host = nullptr;
  char16_t answer[100] = {};
  uint8_t found = 0;
  uint8_t reserved[7] = {};
};
static_assert(sizeof(HostLookupRecord) == 224);
static_assert(offsetof(HostLookupRecord, answer) == 16);
static_assert(offsetof(HostLookupRecord, found) == 216);

// ---- errors and trace (2060, 2064) -------------------------------------------
// Message 2060: post an error to the session.
struct ErrorPostRecord {
  uint32_t Size;  // 24
  int32_t errorId;
  const char16_t* text;
  int32_t intParam;
  int32_t level;
};
static_assert(sizeof(ErrorPostRecord) == 24);
static_assert(offsetof(ErrorPostRecord, intParam) == 16);

// Message 2064: write a line to the session's trace log.
struct TraceWriteRecord {
  uint32_t reserved1;
  uint16_t level;
  uint16_t reserved2;
  int32_t group;  // -1: the "user" group
  uint32_t reserved3;
  const char16_t* text;
};
static_assert(sizeof(TraceWriteRecord) == 24);
static_assert(offsetof(TraceWriteRecord, group) == 8);
static_assert(offsetof(TraceWriteRecord, text) == 16);

// ---- version report (2051, 2052) ------------------------------------------------
// The report into the buffer when it is given and holds the report with its
// terminator; `needed` always receives the report's length + 1 (characters
// of the wide report, for the narrow form too).
struct VersionReportRecord {
  int32_t size = sizeof(VersionReportRecord);
  uint32_t reserved1 = 0;
  void* buffer = nullptr;   // char16_t (2051) or char (2052); may be null
  uint64_t capacity = 0;    // characters (2051) or bytes (2052)
  uint64_t needed = 0;      // written by the kernel
};
static_assert(sizeof(VersionReportRecord) == 32);
static_assert(offsetof(VersionReportRecord, buffer) == 8);
static_assert(offsetof(VersionReportRecord, needed) == 24);

// ---- capture (2079 to 2084) --------------------------------------------------------
// The capture flags: bits 0-3 the target, bits 4-7 the format, then
// compression (diagnostic files only) and appending (raw and text files
// only).
inline constexpr uint32_t kCaptureTargetMask = 0x0F;
inline constexpr uint32_t kCaptureTargetFile = 0;
inline constexpr uint32_t kCaptureTargetClipboard = 1;
inline constexpr uint32_t kCaptureFormatMask = 0xF0;
inline constexpr uint32_t kCaptureFormatDiagnostic = 0x00;
inline constexpr uint32_t kCaptureFormatText = 0x10;  // any format but 0 and 0x20
inline constexpr uint32_t kCaptureFormatRaw = 0x20;
inline constexpr uint32_t kCaptureCompress = 0x100;
inline constexpr uint32_t kCaptureAppend = 0x200;

// 2079, 2080: the older request, whose fields make the flags: target 1 the
// clipboard (anything else a file); mode bits 0-1 value 0 raw data, 1 text,
// 2 and 3 diagnostic records; mode bit 2 compression; a non-zero append
// byte appending.
struct CaptureRequestRecord {
  int32_t size = sizeof(CaptureRequestRecord);
  uint8_t append = 0;
  uint8_t reserved1[3] = {};
  uint32_t mode = 0;
  uint32_t target = 0;
  const void* fileName = nullptr;  // char16_t (2079) or char (2080)
};
static_assert(sizeof(CaptureRequestRecord) == 24);
static_assert(offsetof(CaptureRequestRecord, mode) == 8);
static_assert(offsetof(CaptureRequestRecord, fileName) == 16);

// 2061: the wide path of the file the selected text is written to.
struct CopyToFileRequest {
  uint32_t size = sizeof(CopyToFileRequest);
  uint32_t reserved1 = 0;
  const char16_t* file = nullptr;
  int32_t zero = 0;
  uint32_t reserved2 = 0;
};
static_assert(sizeof(CopyToFileRequest) == 24);
static_assert(offsetof(CopyToFileRequest, file) == 8);
static_assert(offsetof(CopyToFileRequest, zero) == 16);

// 2081, 2082: the flags as they are.
struct CaptureStartRecord {
  int32_t size = sizeof(CaptureStartRecord);
  uint32_t flags = 0;
  uint64_t reserved1 = 0;
  const void* fileName = nullptr;  // char16_t (2081) or char (2082)
};
static_assert(sizeof(CaptureStartRecord) == 24);
static_assert(offsetof(CaptureStartRecord, fileName) == 16);

// 2083, 2084: the size word (24 on entry) is cleared, then the flags of the
// last start, whether a capture runs and the capture writer's file name
// (wide for 2083; for 2084 a narrow copy kept until the next such query)
// are filled in. Bytes 9 to 15 are left as they were.
struct CaptureStateRecord {
  int32_t size = sizeof(CaptureStateRecord);
  uint32_t flags = 0;
  uint8_t capturing = 0;
  uint8_t reserved1[7] = {};
  const void* fileName = nullptr;
};
static_assert(sizeof(CaptureStateRecord) == 24);
static_assert(offsetof(CaptureStateRecord, capturing) == 8);
static_assert(offsetof(CaptureStateRecord, fileName) == 16);

// Message 2077 carries the QueryUserRecord of api/records.h, the record
// NEV_QUERYUSER hands to the host.

// ---- application events (2085) -------------------------------------------------
// The codes NEV_APPMSG carries in wParam when the kernel raises it itself:
// the terminal window's popup request (lParam the mouse position, second
// value << 16 | first), a reloaded configuration, the session's settings
// set as a group, a help topic (lParam its text) and whether the emulation
// holds an undo copy (lParam 1 yes, 0 no); the about dialog over a
// window (lParam its handle).
inline constexpr uint32_t kAppMsgPopupMenuRequest = 11;
inline constexpr uint32_t kAppMsgHelpTopic = 47;
inline constexpr uint32_t kAppMsgConfigReloaded = 49;
inline constexpr uint32_t kAppMsgSettingsSet = 52;
inline constexpr uint32_t kAppMsgUndoAvailable = 54;
inline constexpr uint32_t kAppMsgAboutDialog = 55;
// The codes a client queues for the host application (a script's window
// requests): close the program, the window style, the module labels, the
// status bar, the button bar and the menu bar shown (1) or hidden (0), the
// status labels (StatusLabelRecord as the data), and a toolbar button
// (UTF-16 data: the button's name, U+0002, "0" to hide it, or "1",
// U+0002 and a number in decimal to show it).
inline constexpr uint32_t kAppMsgExitApplication = 1;
inline constexpr uint32_t kAppMsgSetWindowStyle = 2;
inline constexpr uint32_t kAppMsgShowModuleLabels = 3;
inline constexpr uint32_t kAppMsgShowStatusBar = 4;
inline constexpr uint32_t kAppMsgShowButtonBar = 5;
inline constexpr uint32_t kAppMsgShowMenuBar = 6;
inline constexpr uint32_t kAppMsgCreateStatusLabel = 7;
inline constexpr uint32_t kAppMsgDestroyStatusLabel = 8;
inline constexpr uint32_t kAppMsgSetStatusLabelText = 9;
inline constexpr uint32_t kAppMsgSetStatusLabelWidth = 10;
inline constexpr uint32_t kAppMsgToolbarButton = 48;
// An HLLAPI client's file transfer to (16) and from (17) the host, for the
// host application to start (lParam the request's text).
inline constexpr uint32_t kAppMsgSendFile = 16;
inline constexpr uint32_t kAppMsgReceiveFile = 17;
// The separator between the texts of a toolbar-button request.
inline constexpr char16_t kAppMsgTextSeparator = u'\x0002';
// A status label of the host application's status bar; fields a request
// does not set are zero. Texts are terminated within their arrays.
struct StatusLabelRecord {
  int32_t size = sizeof(StatusLabelRecord);  // 492
  int32_t width = 0;
  int32_t id = 0;
  char16_t label[40] = {};
  char16_t text[200] = {};
};
static_assert(sizeof(StatusLabelRecord) == 492);
static_assert(offsetof(StatusLabelRecord, label) == 12);
static_assert(offsetof(StatusLabelRecord, text) == 92);
// A module asks for NEV_APPMSG to be queued.
struct AppMessageRecord {
  uint64_t Size;  // 40
  uint32_t message;
  uint32_t reserved1;
  uint64_t value;   // the event's lParam, or the data's address
  uint64_t length;  // bytes of data to copy; 0 passes `value` itself
  int32_t result;   // set to 0 by the kernel
  uint32_t reserved2;
};
static_assert(sizeof(AppMessageRecord) == 40);
static_assert(offsetof(AppMessageRecord, message) == 8);
static_assert(offsetof(AppMessageRecord, length) == 24);

// The event's wParam when the telnet module reports that a TN3270E host
// confirmed a display's device name and the session names a printer
// session to go with it; its data is a PrinterAssociationRecord. The texts
// belong to the telnet session and stay valid until its next association
// or its end.
inline constexpr uint32_t kAppMsgPrinterAssociation = 53;
struct PrinterAssociationRecord {
  uint32_t size;  // 24
  uint32_t reserved;
  const char16_t* printerSession;
  const char16_t* device;
};
static_assert(sizeof(PrinterAssociationRecord) == 24);
static_assert(offsetof(PrinterAssociationRecord, printerSession) == 8);
static_assert(offsetof(PrinterAssociationRecord, device) == 16);

// ---- script editor (2100) ----------------------------------------------------
// Two narrow texts, handed to the engine's editor in the opposite order.
struct ScriptEditorRequest {
  const char* first;
  const char* second;
};
static_assert(sizeof(ScriptEditorRequest) == 16);

// ---- translation (2099) -----------------------------------------------------------
// The key's translation replaces the default text; it stays valid until the
// session's next translation.
struct TranslateRecord {
  int32_t size = sizeof(TranslateRecord);
  uint32_t reserved1 = 0;
  const char* key;
  const char* text;  // in: the default text; out: the translation
};
static_assert(sizeof(TranslateRecord) == 24);
static_assert(offsetof(TranslateRecord, key) == 8);

// ---- hotspots (14) ------------------------------------------------------------
// Capacities, in UTF-16 units with the terminator, of the texts of a
// HotSpotRecord; longer texts are cut. The pre and post character sets are
// counted instead, as they may hold the code 0.
inline constexpr size_t kHotSpotTextUnits = 512;
inline constexpr size_t kHotSpotCharSetUnits = 256;

// A definition's action types.
inline constexpr int32_t kHotspotActionNone = 0;
// An emulation key given by number, turned into a key string after loading.
inline constexpr int32_t kHotspotActionKeyNumber = 1;
// The action text sent as a key string.
inline constexpr int32_t kHotspotActionKeyString = 2;
// The hotspot handed to the emulation module.
inline constexpr int32_t kHotspotActionEmulation = 3;

// Button styles 0-8, as the terminal window draws them; 3 is the raised
// look, 8 invisible (found and clickable, not drawn).
inline constexpr int32_t kHotspotStyleRaised = 3;

// One hotspot definition as it crosses the module interface (subcommands
// 6, 9 and 10 of message 14, and emulation message 8442). Colours are
// 0x00BBGGRR or -1; the area is inclusive, all 0 for none.
struct HotSpotRecord {
  uint32_t size = sizeof(HotSpotRecord);
  int32_t id = 0;
  int32_t actionType = 0;
  int32_t buttonStyle = 3;
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  int32_t caseSensitive = 0;
  int32_t autoExecute = 0;
  int32_t keyNumber = 0;
  int32_t delimiterMode = 0;
  int32_t foreground = -1;
  int32_t background = -1;
  uint8_t permanent = 0;
  uint8_t colourOverride = 0;
  uint8_t needsKeyConversion = 0;
  // 0 for a definition added at run time, which loading the hotspot file
  // keeps and saving it leaves out.
  uint8_t fromFile = 0;
  uint8_t active = 1;
  uint8_t wildcards = 0;
  uint16_t preCharCount = 0;
  uint16_t postCharCount = 0;
  uint16_t reserved = 0;
  char16_t name[kHotSpotTextUnits] = {};
  char16_t caption[kHotSpotTextUnits] = {};
  char16_t matchText[kHotSpotTextUnits] = {};
  char16_t actionText[kHotSpotTextUnits] = {};
  // What the definition's pattern matched last (out only).
  char16_t matchedText[kHotSpotTextUnits] = {};
  char16_t preChars[kHotSpotCharSetUnits] = {};
  char16_t postChars[kHotSpotCharSetUnits] = {};
};
static_assert(offsetof(HotSpotRecord, background) == 52);
static_assert(offsetof(HotSpotRecord, permanent) == 56);
static_assert(offsetof(HotSpotRecord, preCharCount) == 62);
static_assert(offsetof(HotSpotRecord, name) == 68);
static_assert(offsetof(HotSpotRecord, matchedText) == 68 + 4 * 2 * kHotSpotTextUnits);
static_assert(offsetof(HotSpotRecord, preChars) == 68 + 5 * 2 * kHotSpotTextUnits);
static_assert(sizeof(HotSpotRecord) == 68 + 5 * 2 * kHotSpotTextUnits + 2 * 2 * kHotSpotCharSetUnits);

// The bytes of an HLLAPI request (the lpData of its WM_COPYDATA, dwData
// the function number, cbData the data's length + 32): the data's narrow
// characters follow at offset 28, ended by a zero byte.
struct HllapiRequest {
  int32_t reserved0;
  int32_t value;    // a 1-based position or another number
  int32_t options;  // per function
  int32_t reserved12;
  uint64_t token;   // wParam of the notices the request sets up
  int32_t length;   // the data's length
};
static_assert(sizeof(HllapiRequest) == 28);
static_assert(offsetof(HllapiRequest, token) == 16);
// HllapiRequest::options of the copy and write functions: an extended
// attribute byte after each cell, field attribute cells as their attribute
// bytes, translation (not read).
inline constexpr int32_t kHllapiOptionEab = 0x1;
inline constexpr int32_t kHllapiOptionAttrb = 0x2;
inline constexpr int32_t kHllapiOptionXlate = 0x4;
// And of the two searches: backwards, from the request's position.
inline constexpr int32_t kHllapiOptionSearchBackward = 0x1;
inline constexpr int32_t kHllapiOptionSearchFrom = 0x2;

// The head of a reply block (dwData kHllapiReplyData): the data follows at
// offset 28; the block is the data's length + 31 bytes.
struct HllapiReply {
  int32_t returnCode;
  int32_t reserved4;
  int32_t marker;  // 0; kHllapiEventMarker in an RPC event message
  uint8_t reserved12[12];
  int32_t length;  // the data's length, or a number the function returns
};
static_assert(sizeof(HllapiReply) == 28);
static_assert(offsetof(HllapiReply, length) == 24);

// The answer to an enquiry (dwData kHllapiEnquiryData, cbData 8): the
// server window's handle.
struct HllapiEnquiryReply {
  uint64_t serverWindow;
};
static_assert(sizeof(HllapiEnquiryReply) == 8);

#pragma pack(pop)

// ---- graphics items (125 to 127) -------------------------------------------------
// Constructs an emulation module asks the terminal window to draw over the
// screen. The module builds one, sends it with message 125 and learns its
// id from it; the session keeps a copy of its own of each text rectangle.
// Modules are loaded as separate libraries with their own copies of these
// classes, so the session tells the kinds apart by Kind(), never by the
// run-time type, and never keeps, copies through Clone or frees an object
// of a module.
class TGraphicsItem {
 public:
  static constexpr int32_t kKindBase = 0;
  static constexpr int32_t kKindTextRectangle = 1;
  static constexpr int32_t kKindVectorLines = 2;

  TGraphicsItem() = default;
  explicit TGraphicsItem(int32_t itemId) : id(itemId) {}
  virtual ~TGraphicsItem() = default;
  virtual TGraphicsItem* Clone() const { return new TGraphicsItem(*this); }
  virtual int32_t Kind() const { return kKindBase; }

  // Given by the session when the item is added; 0 before.
  int32_t id = 0;

 protected:
  TGraphicsItem(const TGraphicsItem&) = default;
  TGraphicsItem& operator=(const TGraphicsItem&) = default;
};

// A frame around a rectangle of cells, from the top row and left column to
// the bottom row and right column, drawn with a pen of the width (the 5250
// module's push-button frames use 1).
class TGrTextRectangle : public TGraphicsItem {
 public:
  TGrTextRectangle() = default;
  TGrTextRectangle(int32_t itemId, int32_t topRow, int32_t leftColumn, int32_t bottomRow, int32_t rightColumn,
                   int32_t width)
      : TGraphicsItem(itemId), top(topRow), left(leftColumn), bottom(bottomRow), right(rightColumn), penWidth(width) {}
  TGrTextRectangle(const TGrTextRectangle&) = default;
  TGrTextRectangle& operator=(const TGrTextRectangle&) = default;
  TGraphicsItem* Clone() const override { return new TGrTextRectangle(*this); }
  int32_t Kind() const override { return kKindTextRectangle; }

  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  int32_t penWidth = 0;
};
static_assert(sizeof(TGrTextRectangle) == 32, "a pointer to the virtual table, the id and five values");

// One line of a vector drawing, in a logical space 1024 units wide and 768
// high with y growing upward: from (x1, y1) to (x2, y2).
struct TGrVectorLine {
  int32_t y1;
  int32_t x1;
  int32_t y2;
  int32_t x2;
};
static_assert(sizeof(TGrVectorLine) == 16, "four values in the order y1, x1, y2, x2");

// Lines drawn in the band of the terminal window from 11/26 to 20/26 of its
// height, over the window colour: `count` lines at `lines`, which the
// sender keeps; the session copies them when the item is added or updated.
class TGrVectorLines : public TGraphicsItem {
 public:
  TGrVectorLines() = default;
  TGrVectorLines(int32_t itemId, int32_t lineCount, const TGrVectorLine* first)
      : TGraphicsItem(itemId), count(lineCount), lines(first) {}
  TGrVectorLines(const TGrVectorLines&) = default;
  TGrVectorLines& operator=(const TGrVectorLines&) = default;
  TGraphicsItem* Clone() const override { return new TGrVectorLines(*this); }
  int32_t Kind() const override { return kKindVectorLines; }

  int32_t count = 0;
  const TGrVectorLine* lines = nullptr;
};
static_assert(sizeof(TGrVectorLines) == 24, "a pointer to the virtual table, the id, the count and the lines");

// ---- the prompt edit box (117) ----
// The emulation asks the terminal window to let the user type one screen
// field in an edit box laid over it (PromptEditRequest at lParam; another
// size is refused with TE_WRONGSIZE). The typed text reaches the
// emulation as emulation message 8441, then the key that ended the entry.
inline constexpr uint32_t kKernelMsgPromptEdit = 117;
// Actions: open the box, close it.
inline constexpr int32_t kPromptEditOpen = 1;
inline constexpr int32_t kPromptEditClose = 2;
// Flags: a password box (what it shows is masked), and the screen's
// default colours instead of the system's.
inline constexpr int32_t kPromptEditPassword = 0x1;
inline constexpr int32_t kPromptEditScreenColours = 0x2;
// Mode: F1 to F24 end the entry as Enter does.
inline constexpr int32_t kPromptEditFunctionKeysEnd = 1;

struct PromptEditRequest {
  int32_t size = sizeof(PromptEditRequest);
  int32_t action = 0;
  int32_t flags = 0;
  int32_t mode = 0;
  int32_t row = 0;
  int32_t firstColumn = 0;
  int32_t lastColumn = 0;
  // The first character typed, or 0.
  uint16_t firstCharacter = 0;
  uint16_t reserved = 0;
};
static_assert(sizeof(PromptEditRequest) == 32);
static_assert(offsetof(PromptEditRequest, action) == 4);
static_assert(offsetof(PromptEditRequest, mode) == 12);
static_assert(offsetof(PromptEditRequest, row) == 16);
static_assert(offsetof(PromptEditRequest, lastColumn) == 24);
static_assert(offsetof(PromptEditRequest, firstCharacter) == 28);

// The edit box's control id, and the codes of its WM_NOTIFY to the
// terminal window: the entry ended with Enter (or a function key), was
// abandoned with Escape, the control was destroyed.
inline constexpr int32_t kPromptEditControlId = 102;
inline constexpr uint32_t kPromptEditEntered = 0x10001;
inline constexpr uint32_t kPromptEditAbandoned = 0x10002;
inline constexpr uint32_t kPromptEditDestroyed = 0x10003;
