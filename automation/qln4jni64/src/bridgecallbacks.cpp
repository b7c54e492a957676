#include "qln4jni/bridgecallbacks.h"

#include <exception>
#include <string>
#include <type_traits>

#include "api/qln4rpc.h"
#include "qln4jni/bridgestate.h"
#include "qln4jni/handleridentity.h"
#include "text/utf16.h"

namespace ql::jni {

static_assert(std::is_same_v<decltype(&ReplyCallback), Qln4TextCallback>);
static_assert(std::is_same_v<decltype(&EventHandlerCallback), Qln4TextCallback>);

jstring JavaString(JNIEnv* env, const char* text) {
  const std::u16string units = Utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

void ReplyCallback(const char* text) {
  try {
    if (!text) return;
    BridgeState& state = BridgeState::Instance();
    const std::optional<BridgeState::Call> call = state.CurrentOnThisThread();
    if (!call || call->env->ExceptionCheck()) return;
    jstring reply = JavaString(call->env, text);
    if (!reply) return;
    // An exception the callback throws stays pending: `control` returns to
    // Java with it.
    call->env->CallVoidMethod(call->bridge, state.BridgeCallback(), reply);
    call->env->DeleteLocalRef(reply);
  } catch (const std::exception&) {
  }
}

void IgnoreReply(const char*) {}

void EventHandlerCallback(const char* text) {
  try {
    if (!text) return;
    const std::optional<uint64_t> registration = EventRegistration(text);
    if (!registration) return;
    BridgeState& state = BridgeState::Instance();
    const AttachedThread thread(state.Vm());
    JNIEnv* env = thread.Env();
    if (!env) return;
    // Released before the thread is detached: the handler's last holder
    // deletes its reference.
    const std::shared_ptr<const EventHandler> handler = state.Handler(*registration);
    if (!handler) return;
    jstring event = JavaString(env, text);
    if (event) {
      env->CallVoidMethod(handler->Object(), handler->Method(), event);
      env->DeleteLocalRef(event);
    }
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
  } catch (const std::exception&) {
  }
}

}  // namespace ql::jni
