// What the bridge's four native methods do, each for the Java environment
// and the QLN4Rpc object that calls it.
#pragma once

#include <jni.h>

namespace ql::jni {

// True when qln4rpc64 is loaded and bound.
jboolean Initialise(JNIEnv* env, jobject bridge);
// qln4ctl's result for the request, whose reply reaches the bridge
// object's `callback`; 0 when not initialised.
jint Control(JNIEnv* env, jobject bridge, jstring request);
// The handler registered and its identity added to the request, which the
// bridge object's `callback` receives before qln4ctl does; 0 when not
// initialised or the request is no JSON object.
jint RegisterEventHandler(JNIEnv* env, jobject bridge, jobject handler, jstring request);
// qln4ctl's result for the request; the registration its "object" names is
// then forgotten.
jint UnregisterEventHandler(JNIEnv* env, jstring request);

}  // namespace ql::jni
