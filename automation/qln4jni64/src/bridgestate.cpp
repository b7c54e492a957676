#include "qln4jni/bridgestate.h"

#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_8;
constexpr char kCallbackName[] = "callback";
constexpr char kCallbackSignature[] = "(Ljava/lang/String;)V";

}  // namespace

AttachedThread::AttachedThread(JavaVM* vm) : vm_(vm) {
  if (!vm_) return;
  void* env = nullptr;
  if (vm_->GetEnv(&env, kJniVersion) == JNI_OK) {
    env_ = static_cast<JNIEnv*>(env);
    return;
  }
  if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return;
  env_ = static_cast<JNIEnv*>(env);
  attached_ = true;
}

AttachedThread::~AttachedThread() {
  if (attached_) vm_->DetachCurrentThread();
}

EventHandler::~EventHandler() {
  AttachedThread thread(vm_);
  if (thread.Env()) thread.Env()->DeleteGlobalRef(object_);
}

BridgeState::CurrentCall::CurrentCall(BridgeState& state, JNIEnv* env, jobject bridge) : state_(state) {
  const std::lock_guard lock(state_.mutex_);
  auto [entry, added] = state_.calls_.try_emplace(std::this_thread::get_id());
  if (!added) outer_ = entry->second;
  entry->second = Call{env, bridge};
}

BridgeState::CurrentCall::~CurrentCall() {
  const std::lock_guard lock(state_.mutex_);
  if (outer_)
    state_.calls_[std::this_thread::get_id()] = *outer_;
  else
    state_.calls_.erase(std::this_thread::get_id());
}

BridgeState& BridgeState::Instance() {
  static BridgeState state;
  return state;
}

bool BridgeState::Initialise(JNIEnv* env, jobject bridge) {
  // Never a library a search path offers: the one beside the bridge.
  const std::string path = ResolveLibraryPath(u"qln4rpc64", reinterpret_cast<const void*>(&BridgeState::Instance));
  HMODULE library = LoadLibraryW(Utf8ToUtf16(path).c_str());
  if (!library) return false;
  const auto control = reinterpret_cast<Qln4CtlFn>(GetProcAddress(library, QLN4_CTL_ENTRY));
  JavaVM* vm = nullptr;
  jclass bridgeClass = control && env->GetJavaVM(&vm) == JNI_OK ? env->GetObjectClass(bridge) : nullptr;
  const jmethodID callback = bridgeClass ? env->GetMethodID(bridgeClass, kCallbackName, kCallbackSignature) : nullptr;
  if (bridgeClass) env->DeleteLocalRef(bridgeClass);
  if (!callback) {
    // A class without the method leaves NoSuchMethodError pending.
    if (env->ExceptionCheck()) env->ExceptionClear();
    FreeLibrary(library);
    return false;
  }
  const std::lock_guard lock(mutex_);
  control_ = control;
  vm_ = vm;
  bridgeCallback_ = callback;
  return true;
}

Qln4CtlFn BridgeState::Control() const {
  const std::lock_guard lock(mutex_);
  return control_;
}

JavaVM* BridgeState::Vm() const {
  const std::lock_guard lock(mutex_);
  return vm_;
}

jmethodID BridgeState::BridgeCallback() const {
  const std::lock_guard lock(mutex_);
  return bridgeCallback_;
}

std::optional<BridgeState::Call> BridgeState::CurrentOnThisThread() const {
  const std::lock_guard lock(mutex_);
  const auto found = calls_.find(std::this_thread::get_id());
  if (found == calls_.end()) return std::nullopt;
  return found->second;
}

uint64_t BridgeState::Register(JNIEnv* env, jobject handler, jmethodID method) {
  jobject global = env->NewGlobalRef(handler);
  if (!global) return 0;
  JavaVM* vm = Vm();
  auto entry = std::make_shared<const EventHandler>(vm, global, method);
  const std::lock_guard lock(mutex_);
  handlers_[++lastRegistration_] = std::move(entry);
  return lastRegistration_;
}

std::shared_ptr<const EventHandler> BridgeState::Handler(uint64_t registration) const {
  const std::lock_guard lock(mutex_);
  const auto found = handlers_.find(registration);
  return found == handlers_.end() ? nullptr : found->second;
}

void BridgeState::Unregister(uint64_t registration) {
  std::shared_ptr<const EventHandler> released;
  {
    const std::lock_guard lock(mutex_);
    const auto found = handlers_.find(registration);
    if (found == handlers_.end()) return;
    released = std::move(found->second);
    handlers_.erase(found);
  }
  // The reference is deleted here, outside the lock, unless an event holds
  // the handler still.
}

}  // namespace ql::jni
