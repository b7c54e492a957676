// The exports of qln4jni64.so: the native methods of the Java class
// com.corvane.quillon.QLN4Rpc. The Java VM that loads the library provides
// everything JNI needs; the library links no part of it.
#include <jni.h>

#include "qln4jni/bridgecalls.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_corvane_quillon_QLN4Rpc_initialise(JNIEnv* env, jobject self) {
  return ql::jni::Initialise(env, self);
}

JNIEXPORT jint JNICALL Java_com_corvane_quillon_QLN4Rpc_control(JNIEnv* env, jobject self, jstring request) {
  return ql::jni::Control(env, self, request);
}

JNIEXPORT jint JNICALL Java_com_corvane_quillon_QLN4Rpc_eventHandlerRegistration(JNIEnv* env, jobject self,
                                                                                  jobject handler, jstring request) {
  return ql::jni::RegisterEventHandler(env, self, handler, request);
}

JNIEXPORT jint JNICALL Java_com_corvane_quillon_QLN4Rpc_eventHandlerUnregistration(JNIEnv* env, jobject,
                                                                                    jstring request) {
  return ql::jni::UnregisterEventHandler(env, request);
}

}  // extern "C"
