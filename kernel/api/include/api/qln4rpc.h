/* The RPC control library qln4rpc64, which is not part of this system, as
 * the Java native bridge (qln4jni64.so) calls it: its entry qln4ctl and the
 * callbacks it is handed. The requests are the kernel's JSON RPC requests
 * (objects with "class" and "function"). */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A reply or an event: a 0-terminated UTF-8 text. */
typedef void (*Qln4TextCallback)(const char* text);

/* qln4ctl(request, length, output, reply): the request as 0-terminated
 * UTF-8 text with its byte count (cut to 16 bits) in *length, an output area
 * of QLN4_OUTPUT_BYTES, and the callback that gets the request's reply
 * before qln4ctl returns. Events of a registration come later, on any
 * thread, through the function whose address the registration request
 * carries as "event_cb", with a text that carries the registration's
 * "object" and "event_notifier". The result is the library's. */
typedef uint16_t (*Qln4CtlFn)(const char* request, uint16_t* length, void* output, Qln4TextCallback reply);

#define QLN4_CTL_ENTRY "qln4ctl"
#define QLN4_OUTPUT_BYTES 8

#ifdef __cplusplus
}
#endif
