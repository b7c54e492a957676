// Kernel events: the ids a host registers for with RegisterEvent and
// RegisterEvent2, and the procedure type of RegisterEvent. The payload
// records are in api/records.h.
#pragma once

#include <cstdint>

// Called as procedure(session handle, event id, user data, wParam, lParam);
// the result is ignored.
typedef int32_t (*EventHandlerProc)(uint64_t session, uint32_t eventId, uint64_t userData, uint64_t wParam,
                                    uint64_t lParam);

// Ids run from 0 to kEventIdLimit - 1.
inline constexpr int32_t kEventIdLimit = 51;

inline constexpr int32_t NEV_COMMSINPUTEMPTIED = 0;
inline constexpr int32_t NEV_COMMSOUTPUTEMPTIED = 1;
inline constexpr int32_t NEV_KEYPRESSEMPTIED = 2;
inline constexpr int32_t NEV_KEYSTRINGEMPTIED = 3;
inline constexpr int32_t NEV_CONNECT = 4;
inline constexpr int32_t NEV_FIELDENTER = 6;
inline constexpr int32_t NEV_FIELDEXIT = 7;
inline constexpr int32_t NEV_FIELDMODIFY = 8;
inline constexpr int32_t NEV_KBDSTATECHANGE = 11;
inline constexpr int32_t NEV_PRINTCTRL = 12;
inline constexpr int32_t NEV_PRINTDATA = 13;
inline constexpr int32_t NEV_PAUSE = 14;
inline constexpr int32_t NEV_CAPTURE = 15;
inline constexpr int32_t NEV_EMCHANGED = 16;
inline constexpr int32_t NEV_COMMCHANGED = 17;
inline constexpr int32_t NEV_FTCHANGED = 18;
inline constexpr int32_t NEV_IMAGECHANGED = 19;
inline constexpr int32_t NEV_IMAGESIZECHANGED = 20;
inline constexpr int32_t NEV_CFGFILEOPENED = 21;
inline constexpr int32_t NEV_CFGFILESAVED = 22;
inline constexpr int32_t NEV_COMMSINPUT = 23;
inline constexpr int32_t NEV_COMMSOUTPUT = 24;
inline constexpr int32_t NEV_KEYPRESS = 25;
inline constexpr int32_t NEV_KEYSTRING = 26;
inline constexpr int32_t NEV_BKGNDCOLOUR = 27;
inline constexpr int32_t NEV_MOUSEDOWN = 28;
inline constexpr int32_t NEV_MOUSEUP = 29;
inline constexpr int32_t NEV_MOUSEDBLCLK = 30;
inline constexpr int32_t NEV_MOUSEMOVE = 31;
inline constexpr int32_t NEV_TEXTSELECT = 32;
inline constexpr int32_t NEV_VIEWINGHISTORY = 33;
inline constexpr int32_t NEV_PASTE = 34;
inline constexpr int32_t NEV_HOSTQUIET = 35;
inline constexpr int32_t NEV_WATCHSTRING = 36;
inline constexpr int32_t NEV_BEFORE_CONNECT = 38;
inline constexpr int32_t NEV_WATCHSCREENSTRING = 39;
inline constexpr int32_t NEV_HOSTSCREENUPDATE = 40;
inline constexpr int32_t NEV_MESSAGE = 41;
inline constexpr int32_t NEV_PROMPT_CONNECT_PARAMS = 42;
inline constexpr int32_t NEV_TITLESTATUS = 43;
inline constexpr int32_t NEV_MACRO = 44;
inline constexpr int32_t NEV_FILEXFER = 45;
inline constexpr int32_t NEV_APPMSG = 46;
inline constexpr int32_t NEV_QUERYUSER = 47;
inline constexpr int32_t NEV_SCRIPT = 48;
inline constexpr int32_t NEV_FTSTATUS = 49;
inline constexpr int32_t NEV_SCRIPTRUN = 50;
