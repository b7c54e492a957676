/* The HLLAPI library (hllapi.so) as outside programs call it: its exports,
 * the function numbers and return codes of the HLLAPI call interface, the
 * WinHLLAPI start-up record and codes. C and C++ programs include it alike.
 *
 * The library reaches the sessions of a running GUI kernel through their
 * "HLLAPIWin" windows (api/kernelmessages.h). It is driven from one thread,
 * the one that made its first call: that thread's platform queue carries the
 * replies, and a program that asks for asynchronous completions (the
 * registered message HLLAPI_COMPLETION_MESSAGE, posted to its window) pumps
 * that queue. A connected program that serves its queue when another client
 * asks for its session keeps the session; one that has ended, or does not
 * answer, is let go. */
#pragma once

#include <stdint.h>

#define QL_HLLAPI_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* The function numbers. */
enum {
  HA_CONNECT_PS = 1,
  HA_DISCONNECT_PS = 2,
  HA_SENDKEY = 3,
  HA_WAIT = 4,
  HA_COPY_PS = 5,
  HA_SEARCH_PS = 6,
  HA_QUERY_CURSOR_LOC = 7,
  HA_COPY_PS_TO_STR = 8,
  HA_SET_SESSION_PARMS = 9,
  HA_QUERY_SESSIONS = 10,
  HA_RESERVE = 11,
  HA_RELEASE = 12,
  HA_COPY_OIA = 13,
  HA_QUERY_FIELD_ATTR = 14,
  HA_COPY_STR_TO_PS = 15,
  HA_PAUSE = 18,
  HA_QUERY_SYSTEM = 20,
  HA_RESET_SYSTEM = 21,
  HA_QUERY_SESSION_STATUS = 22,
  HA_START_HOST_NOTIFY = 23,
  HA_QUERY_HOST_UPDATE = 24,
  HA_STOP_HOST_NOTIFY = 25,
  HA_SEARCH_FIELD = 30,
  HA_FIND_FIELD_POS = 31,
  HA_FIND_FIELD_LEN = 32,
  HA_COPY_STR_TO_FIELD = 33,
  HA_COPY_FIELD_TO_STR = 34,
  HA_DISPLAY_CURSOR = 37,
  HA_SET_CURSOR = 40,
  HA_START_CLOSE_INTERCEPT = 41,
  HA_QUERY_CLOSE_INTERCEPT = 42,
  HA_STOP_CLOSE_INTERCEPT = 43,
  HA_START_KEY_INTERCEPT = 50,
  HA_GET_KEY = 51,
  HA_POST_INTERCEPT_STATUS = 52,
  HA_STOP_KEY_INTERCEPT = 53,
  HA_SEND_FILE = 90,
  HA_RECEIVE_FILE = 91,
  HA_CONVERT_POS_ROW_COL = 99,
  HA_CONNECT_PM_SRVCS = 101,
  HA_DISCONNECT_PM_SRVCS = 102,
  HA_QUERY_WINDOW_COORDS = 103,
  HA_PM_WINDOW_STATUS = 104,
  HA_CHANGE_SWITCH_NAME = 105,
  HA_CHANGE_WINDOW_NAME = 106,
  /* The session's key-macro language: the data is key-macro text. */
  HA_EMKEYS = 200
};

/* Return codes. */
enum {
  APIOK = 0,
  APINOTCONNECTED = 1,
  APIPARAMETERERROR = 2,
  APIFTXCOMPLETE = 3,
  APIFTXSEGMENTED = 4,
  APIPSBUSY = 4,
  APIINHIBITED = 5,
  APITRUNCATED = 6,
  APIPOSITIONERROR = 7,
  APINOTAVAILABLE = 8,
  APISYSERROR = 9,
  APINOTSUPPORTED = 10,
  APIUNAVAILABLE = 11,
  APIPSENDED = 12,
  APIUNDEFINEDKEY = 20,
  APIOIAUPDATE = 21,
  APIPSUPDATE = 22,
  APIBOTHUPDATE = 23,
  APINOFIELD = 24,
  APINOKEYSTROKES = 25,
  APIPSCHANGED = 26,
  APIFTXABORTED = 27,
  APIZEROLENFIELD = 28,
  APIKEYOVERFLOW = 31,
  APIINVALIDPSID = 9998,
  APIINVALIDRC = 9999
};

/* Results of the WinHLLAPI calls. */
enum {
  /* A request of that function is pending already. */
  WHLLALREADY = 61440,
  /* A function without an asynchronous form, or a handle of no request. */
  WHLLINVALID = 61441,
  /* WinHLLAPIStartup has not been called. */
  WHLLSYSNOTREADY = 61443,
  /* The version asked for is above 1. */
  WHLLVERNOTSUPPORTED = 61444
};

/* The registered window message of asynchronous completions: wParam the
 * request's handle, lParam the function number in the low 16 bits and the
 * result (or the host update, 21 to 23) in the high 16. */
#define HLLAPI_COMPLETION_MESSAGE "WinHLLAPIAsync"

#define WHLLDESCRIPTION_LEN 127

#pragma pack(push, 1)
/* What WinHLLAPIStartup fills in. */
typedef struct WHLLAPIDATA {
  uint16_t wVersion;
  char szDescription[WHLLDESCRIPTION_LEN + 1];
} WHLLAPIDATA;
#pragma pack(pop)
#ifdef __cplusplus
static_assert(sizeof(WHLLAPIDATA) == 130, "WHLLAPIDATA is 130 bytes");
#else
_Static_assert(sizeof(WHLLAPIDATA) == 130, "WHLLAPIDATA is 130 bytes");
#endif

typedef int32_t (*WinHLLAPIBlockingHook)(void);

/* The call interface: the function number, the data buffer, its length
 * word, and the position (in) that becomes the return code (out). */
QL_HLLAPI_EXPORT void hllapi(uint16_t* function, char* data, uint16_t* length, uint16_t* returnCode);
QL_HLLAPI_EXPORT void hllapi32(uint32_t* function, char* data, uint32_t* length, uint32_t* returnCode);
QL_HLLAPI_EXPORT void WinHLLAPI(uint16_t* function, char* data, uint16_t* length, uint16_t* returnCode);
QL_HLLAPI_EXPORT void WinHLLAPI32(uint32_t* function, char* data, uint32_t* length, uint32_t* returnCode);

/* 0, or WHLLVERNOTSUPPORTED; wVersion is set to 1 either way. */
QL_HLLAPI_EXPORT int32_t WinHLLAPIStartup(uint16_t version, WHLLAPIDATA* data);
QL_HLLAPI_EXPORT int32_t WinHLLAPICleanup(void);
/* Starts function 4 (Wait), 23, 41 or 50 asynchronously for the window (a
 * window of the platform's, HWND): the request's handle, or null with the
 * reason in *returnCode. */
QL_HLLAPI_EXPORT void* WinHLLAPIAsync(void* window, uint16_t* function, char* data, uint16_t* length,
                                      uint16_t* returnCode);
QL_HLLAPI_EXPORT int32_t WinHLLAPIIsBlocking(void);
QL_HLLAPI_EXPORT int32_t WinHLLAPICancelAsyncRequest(void* request);
/* There are no blocking hooks: these change nothing. */
QL_HLLAPI_EXPORT int32_t WinHLLAPICancelBlockingCall(void);
QL_HLLAPI_EXPORT WinHLLAPIBlockingHook WinHLLAPISetBlockingHook(WinHLLAPIBlockingHook hook);
QL_HLLAPI_EXPORT int32_t WinHLLAPIUnhookBlockingHook(void);

#ifdef __cplusplus
}
#endif
