#include "qln4jni/bridgecalls.h"

#include <exception>
#include <string>
#include <string_view>

#include "qln4jni/bridgecallbacks.h"
#include "qln4jni/bridgestate.h"
#include "qln4jni/handleridentity.h"

namespace ql::jni {
namespace {

constexpr char kCallbackName[] = "callback";
constexpr char kCallbackSignature[] = "(Ljava/lang/String;)V";

// A Java string's text in the VM's modified UTF-8, released with the
// object.
class ModifiedUtf8 {
 public:
  ModifiedUtf8(JNIEnv* env, jstring text) : env_(env), text_(text) {
    if (text_) chars_ = env_->GetStringUTFChars(text_, nullptr);
    if (chars_) size_ = static_cast<size_t>(env_->GetStringUTFLength(text_));
  }
  ~ModifiedUtf8() {
    if (chars_) env_->ReleaseStringUTFChars(text_, chars_);
  }
  ModifiedUtf8(const ModifiedUtf8&) = delete;
  ModifiedUtf8& operator=(const ModifiedUtf8&) = delete;

  // Null for a null string or when the VM has no room.
  const char* Chars() const { return chars_; }
  std::string_view View() const { return std::string_view(chars_, size_); }

 private:
  JNIEnv* env_;
  jstring text_;
  const char* chars_ = nullptr;
  size_t size_ = 0;
};

// qln4ctl with the text, its byte count cut to 16 bits and an output area.
jint CallControl(Qln4CtlFn control, const char* text, size_t size, Qln4TextCallback reply) {
  uint16_t length = static_cast<uint16_t>(size);
  alignas(8) unsigned char output[QLN4_OUTPUT_BYTES] = {};
  return control(text, &length, output, reply);
}

}  // namespace

jboolean Initialise(JNIEnv* env, jobject bridge) {
  try {
    return BridgeState::Instance().Initialise(env, bridge) ? JNI_TRUE : JNI_FALSE;
  } catch (const std::exception&) {
    return JNI_FALSE;
  }
}

jint Control(JNIEnv* env, jobject bridge, jstring request) {
  try {
    BridgeState& state = BridgeState::Instance();
    const Qln4CtlFn control = state.Control();
    if (!control) return 0;
    const BridgeState::CurrentCall call(state, env, bridge);
    const ModifiedUtf8 text(env, request);
    if (!text.Chars()) return 0;
    return CallControl(control, text.Chars(), text.View().size(), &ReplyCallback);
  } catch (const std::exception&) {
    return 0;
  }
}

jint RegisterEventHandler(JNIEnv* env, jobject bridge, jobject handler, jstring request) {
  try {
    BridgeState& state = BridgeState::Instance();
    const Qln4CtlFn control = state.Control();
    if (!control || !handler) return 0;
    const BridgeState::CurrentCall call(state, env, bridge);
    jclass handlerClass = env->GetObjectClass(handler);
    const jmethodID method = env->GetMethodID(handlerClass, kCallbackName, kCallbackSignature);
    env->DeleteLocalRef(handlerClass);
    if (!method) {
      // NoSuchMethodError: a handler without `callback` is not registered.
      env->ExceptionClear();
      return 0;
    }
    const ModifiedUtf8 text(env, request);
    if (!text.Chars()) return 0;
    const uint64_t registration = state.Register(env, handler, method);
    if (registration == 0) return 0;
    const std::optional<std::string> identified =
        WithHandlerIdentity(text.View(), reinterpret_cast<uintptr_t>(&EventHandlerCallback), registration);
    if (!identified) {
      state.Unregister(registration);
      return 0;
    }
    // The text holds the request's own modified UTF-8 and plain ASCII.
    jstring copy = env->NewStringUTF(identified->c_str());
    if (copy) {
      env->CallVoidMethod(bridge, state.BridgeCallback(), copy);
      env->DeleteLocalRef(copy);
    }
    if (!copy || env->ExceptionCheck()) {
      // Java hears of the failure; the outside library never sees the
      // registration.
      state.Unregister(registration);
      return 0;
    }
    return CallControl(control, identified->c_str(), identified->size(), &IgnoreReply);
  } catch (const std::exception&) {
    return 0;
  }
}

jint UnregisterEventHandler(JNIEnv* env, jstring request) {
  try {
    BridgeState& state = BridgeState::Instance();
    const Qln4CtlFn control = state.Control();
    if (!control) return 0;
    const ModifiedUtf8 text(env, request);
    if (!text.Chars()) return 0;
    const jint result = CallControl(control, text.Chars(), text.View().size(), &IgnoreReply);
    // Whatever the library answered, the handler is no longer called.
    if (const std::optional<uint64_t> registration = RegistrationMember(text.View(), "object"))
      state.Unregister(*registration);
    return result;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace ql::jni
