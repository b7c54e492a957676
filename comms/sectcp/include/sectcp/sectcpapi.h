// The secure TCP library (sectcp.so): one TCP connection per session handle,
// with or without TLS, and the listing of the user's certificate stores.
// The telnet module loads it by name and binds these exports by name; the
// records and codes here are the ones both sides use.
//
// A session handle is what fnSectcpipOpenSession returned. The per-session
// exports answer -1 for a handle that is not an open session and do nothing
// else (fnSectcpipCloseSession answers 0). What happens on a connection
// arrives through the session's event handler, called only from inside the
// library's exports on the caller's thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32types.h"

namespace ql {

#pragma pack(push, 1)

class TSslCertificateProperty;

// How to connect.
struct TlsConnectParams {
  uint64_t size;  // 48
  // The host: a name or a numeric address, NUL-terminated.
  const char* host;
  int32_t port;
  // Resolve the host to IPv6 addresses, else to IPv4 ones.
  uint8_t useIpv6;
  uint8_t tlsEnabled;
  // Refuse a server certificate that fails verification; otherwise the
  // event handler is asked (kSectcpEventServerCertificate).
  uint8_t strict;
  // Choose a client certificate from the user's store "My".
  uint8_t autoSelectCertificate;
  // The client certificate to use; read only with TLS on and automatic
  // choice off. Null: none.
  const TSslCertificateProperty* certificate;
  // The caller's known-hosts text (not used by the library).
  const char* knownHosts;
  // Protocols the caller allows: a sum of the kProtocol* bits.
  int32_t protocols;
  uint32_t reserved;
};
static_assert(sizeof(TlsConnectParams) == 48);
static_assert(offsetof(TlsConnectParams, certificate) == 24);
static_assert(offsetof(TlsConnectParams, protocols) == 40);

// The record of kSectcpEventChooseCertificate.
struct CertChoice {
  // The candidates' subjects joined by the byte 0x01, NUL-terminated, and
  // that text's length plus 1.
  const char* subjects;
  uint64_t subjectsLength;
  // Receives the chosen subject, NUL-terminated, within answerSize bytes
  // (the longest subject's length plus 1).
  char* answer;
  uint64_t answerSize;
  // 1 when raised; the handler sets another value when it has written an
  // answer.
  int32_t answered;
};
static_assert(sizeof(CertChoice) == 36);
static_assert(offsetof(CertChoice, answered) == 32);

// The record of kSectcpEventServerCertificate.
struct ServerCertificateQuestion {
  // What failed and which certificate it is, lines of text,
  // NUL-terminated, and that text's length plus 1.
  const char* text;
  uint64_t textLength;
  // The TLS code of the first problem (platform/net/tlscodes.h).
  int32_t status;
  // 0 when raised; the handler sets 1 to accept the certificate.
  int32_t accept;
};
static_assert(sizeof(ServerCertificateQuestion) == 24);

#pragma pack(pop)

// Protocol bits of TlsConnectParams::protocols. Only TLS 1.2 and later can
// be used: the TLS 1.2 bit allows every later version too, and the older
// bits alone allow nothing (the connection fails with WSAEPROTONOSUPPORT).
inline constexpr int32_t kProtocolSsl2 = 12;
inline constexpr int32_t kProtocolSsl3 = 48;
inline constexpr int32_t kProtocolTls1 = 192;
inline constexpr int32_t kProtocolTls11 = 768;
inline constexpr int32_t kProtocolTls12 = 3072;

// Status bits (fnSectcpipStatus; the argument of kSectcpEventStatus
// without the data bit).
inline constexpr int32_t kSectcpConnecting = 1;
inline constexpr int32_t kSectcpConnected = 2;
// Connected, and received bytes wait for fnSectcpipRecv (no event handler).
inline constexpr int32_t kSectcpDataWaiting = 4;

// Event types: handler(user data, type, argument, extra).
// The state changed: argument = the new status bits (0, 1 or 2).
inline constexpr int32_t kSectcpEventStatus = 0;
// Bytes arrived: argument = their address, extra = address of their count
// (int32_t). Valid during the call only.
inline constexpr int32_t kSectcpEventData = 1;
// Several client certificates could serve: argument = a CertChoice.
inline constexpr int32_t kSectcpEventChooseCertificate = 2;
// The server's certificate failed verification on a connection that is not
// strict: argument = a ServerCertificateQuestion.
inline constexpr int32_t kSectcpEventServerCertificate = 3;

// The trace callback gets whole "SSL> " lines.
using SectcpTraceFn = void (*)(int32_t level, const char16_t* text);
using SectcpEventHandler = int32_t (*)(void* userData, int32_t type, uint64_t argument, void* extra);

}  // namespace ql

QL_EXPORT void* fnSectcpipOpenSession(void* context, ql::SectcpTraceFn trace, uint32_t options);
QL_EXPORT int32_t fnSectcpipCloseSession(void* handle);
// Connects as fnSectcpipConnectEx with a record of these values, without a
// client certificate or its automatic choice; the seventh and eighth
// arguments are not read.
QL_EXPORT int32_t fnSectcpipConnect(void* handle, const char* host, int32_t port, uint8_t useIpv6, uint8_t tls,
                                    uint8_t strict, uint64_t unused1, uint64_t unused2, const char* knownHosts,
                                    int32_t protocols);
// Starts connecting; 0 whatever the outcome, which arrives as events.
QL_EXPORT int32_t fnSectcpipConnectEx(void* handle, const ql::TlsConnectParams* params);
QL_EXPORT int32_t fnSectcpipDisconnect(void* handle);
// Bytes taken (possibly fewer than the length); 0 while not connected or
// not ready; -1 on failure.
QL_EXPORT int32_t fnSectcpipSend(void* handle, const void* data, int32_t length);
// Without an event handler: bytes copied from those received; 0 while not
// connected.
QL_EXPORT int32_t fnSectcpipRecv(void* handle, void* buffer, int32_t size);
// Handles what happened since the last call (events fire), then answers the
// status bits.
QL_EXPORT int32_t fnSectcpipStatus(void* handle);
QL_EXPORT int32_t fnSectcpipGetLastError(void* handle);
// The last error text, valid until the next call on the session.
QL_EXPORT int32_t fnSectcpipGetLastErrorMessage(void* handle, const char** text);
QL_EXPORT int32_t fnSectcpipSetEventHandler(void* handle, void* userData, ql::SectcpEventHandler handler);
QL_EXPORT int32_t fnSectcpipGetLocalHost(void* handle, const char** text);
QL_EXPORT int32_t fnSectcpipGetLocalPort(void* handle, int32_t* port);
QL_EXPORT int32_t fnSectcpipDoEvents(void* handle);
// The names of the user's certificate stores, and the subjects of one
// store's certificates, each NUL-terminated, the list ended by an empty
// text. The length is the buffer's size on entry; when it is too small the
// answer is -1 and the length becomes the size needed, else the answer is
// 0 and the length the bytes of the texts with their NULs.
QL_EXPORT int32_t fnSectcpipGetCertStores(char* buffer, uint64_t* length);
QL_EXPORT int32_t fnSectcpipGetCertificates(const char* store, char* buffer, uint64_t* length);

namespace ql {

using fnSectcpipOpenSessionFn = void* (*)(void* context, SectcpTraceFn trace, uint32_t options);
using fnSectcpipCloseSessionFn = int32_t (*)(void* handle);
using fnSectcpipConnectFn = int32_t (*)(void* handle, const char* host, int32_t port, uint8_t useIpv6, uint8_t tls,
                                        uint8_t strict, uint64_t unused1, uint64_t unused2, const char* knownHosts,
                                        int32_t protocols);
using fnSectcpipConnectExFn = int32_t (*)(void* handle, const TlsConnectParams* params);
using fnSectcpipDisconnectFn = int32_t (*)(void* handle);
using fnSectcpipSendFn = int32_t (*)(void* handle, const void* data, int32_t length);
using fnSectcpipRecvFn = int32_t (*)(void* handle, void* buffer, int32_t size);
using fnSectcpipStatusFn = int32_t (*)(void* handle);
using fnSectcpipGetLastErrorFn = int32_t (*)(void* handle);
using fnSectcpipGetLastErrorMessageFn = int32_t (*)(void* handle, const char** text);
using fnSectcpipSetEventHandlerFn = int32_t (*)(void* handle, void* userData, SectcpEventHandler handler);
using fnSectcpipGetLocalHostFn = int32_t (*)(void* handle, const char** text);
using fnSectcpipGetLocalPortFn = int32_t (*)(void* handle, int32_t* port);
using fnSectcpipDoEventsFn = int32_t (*)(void* handle);
using fnSectcpipGetCertStoresFn = int32_t (*)(char* buffer, uint64_t* length);
using fnSectcpipGetCertificatesFn = int32_t (*)(const char* store, char* buffer, uint64_t* length);

}  // namespace ql
