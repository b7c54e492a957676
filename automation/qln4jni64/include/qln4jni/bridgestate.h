// The Java native bridge's state in its process: the outside library's
// entry, the Java VM, the bridge class's callback, the bridge object of the
// call running on each thread, and the registered event handlers.
#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "api/qln4rpc.h"

namespace ql::jni {

// The calling thread's environment of the Java VM: the thread is attached
// for the object's lifetime when it was no Java thread; a Java thread is
// left as it is.
class AttachedThread {
 public:
  explicit AttachedThread(JavaVM* vm);
  ~AttachedThread();
  AttachedThread(const AttachedThread&) = delete;
  AttachedThread& operator=(const AttachedThread&) = delete;

  // Null when the thread could not be attached.
  JNIEnv* Env() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// A registered handler: a global reference to its object and its method
// `callback`; the reference is deleted with the last holder.
class EventHandler {
 public:
  EventHandler(JavaVM* vm, jobject global, jmethodID method) : vm_(vm), object_(global), method_(method) {}
  ~EventHandler();
  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;

  jobject Object() const { return object_; }
  jmethodID Method() const { return method_; }

 private:
  JavaVM* vm_;
  jobject object_;
  jmethodID method_;
};

class BridgeState {
 public:
  // The bridge object of a call and the environment of its thread.
  struct Call {
    JNIEnv* env = nullptr;
    jobject bridge = nullptr;
  };

  // While it lives, the bridge object is the calling thread's current one
  // (a call inside a call on the same thread is the current one until it
  // returns).
  class CurrentCall {
   public:
    CurrentCall(BridgeState& state, JNIEnv* env, jobject bridge);
    ~CurrentCall();
    CurrentCall(const CurrentCall&) = delete;
    CurrentCall& operator=(const CurrentCall&) = delete;

   private:
    BridgeState& state_;
    std::optional<Call> outer_;
  };

  static BridgeState& Instance();

  // Loads qln4rpc64 from the bridge's own directory, binds qln4ctl and keeps
  // the VM and the callback of the bridge object's class; false (the state
  // as it was) when any of them is missing. A later call loads the library
  // again and takes the VM and the callback afresh.
  bool Initialise(JNIEnv* env, jobject bridge);
  // qln4ctl; null until the bridge is initialised.
  Qln4CtlFn Control() const;
  JavaVM* Vm() const;
  jmethodID BridgeCallback() const;

  // The calling thread's current call, if one runs.
  std::optional<Call> CurrentOnThisThread() const;

  // Keeps a global reference to the handler; the registration's number
  // (from 1 up).
  uint64_t Register(JNIEnv* env, jobject handler, jmethodID method);
  // The handler of a number still registered.
  std::shared_ptr<const EventHandler> Handler(uint64_t registration) const;
  // Forgets the number; its reference goes with the last holder.
  void Unregister(uint64_t registration);

 private:
  mutable std::mutex mutex_;
  Qln4CtlFn control_ = nullptr;
  JavaVM* vm_ = nullptr;
  jmethodID bridgeCallback_ = nullptr;
  std::map<std::thread::id, Call> calls_;
  std::map<uint64_t, std::shared_ptr<const EventHandler>> handlers_;
  uint64_t lastRegistration_ = 0;
};

}  // namespace ql::jni
