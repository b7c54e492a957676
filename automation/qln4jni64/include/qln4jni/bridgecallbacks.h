// The functions the bridge hands the outside library: the reply callback of
// `control`, the one that drops the replies of registrations, and the entry
// of events, which may be called on any thread.
#pragma once

#include <jni.h>

namespace ql::jni {

// Passes the reply to `callback` of the current bridge object of the
// calling thread; a reply outside a call, or while a Java exception is
// pending, is dropped.
void ReplyCallback(const char* text);
void IgnoreReply(const char* text);
// Passes the event to the handler its "object" and "event_notifier" name,
// attaching the thread to the VM for the call when it is no Java thread;
// an event of no registered handler is dropped, and so is an exception the
// handler throws (described first).
void EventHandlerCallback(const char* text);

// UTF-8 text from outside as a Java string (which the VM's modified UTF-8
// could not take whole); null when the VM has no room.
jstring JavaString(JNIEnv* env, const char* text);

}  // namespace ql::jni
