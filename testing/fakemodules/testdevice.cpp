// A device module for the tests, built once per name (FAKE_DEVICE_NAME): it
// records its DevInit, DevMessage and DevRelease calls through the recorder
// a test gives it, and answers DevInit and key messages as told.
#include <string>

#include "api/pluginexports.h"
#include "testing/fakescriptengine.h"
#include "text/utf16.h"

namespace ql::testing {

namespace {

FakeDeviceRecorder g_recorder = nullptr;
void* g_context = nullptr;
int32_t g_initAnswer = 0;
int32_t g_keyAnswer = 0;

void Record(const std::string& call) {
  if (g_recorder) g_recorder((std::string(FAKE_DEVICE_NAME) + " " + call).c_str(), g_context);
}

}  // namespace

}  // namespace ql::testing

using namespace ql::testing;

QL_EXPORT void FakeDeviceRecordInto(FakeDeviceRecorder recorder, void* context) {
  g_recorder = recorder;
  g_context = context;
}

QL_EXPORT void FakeDeviceAnswers(int32_t init, int32_t key) {
  g_initAnswer = init;
  g_keyAnswer = key;
}

QL_EXPORT int32_t DevInit(HMODULE kernel) {
  Record(std::string("DevInit ") + (kernel ? "kernel" : "null"));
  return g_initAnswer;
}

QL_EXPORT int32_t DevRelease() {
  Record("DevRelease");
  return 0;
}

QL_EXPORT int32_t DevMessage(uint32_t message, uint64_t integer, void* pointer) {
  std::string call = "DevMessage " + std::to_string(message);
  if (message == kDeviceMsgIniFile && pointer)
    call += " " + ql::Utf16ToUtf8(static_cast<const char16_t*>(pointer));
  if (message == kDeviceMsgKey && pointer) {
    const auto* key = static_cast<const DeviceKeyMessage*>(pointer);
    call += " " + std::to_string(key->message) + " " + std::to_string(key->wParam);
    Record(call);
    return g_keyAnswer;
  }
  if (integer != 0) call += " " + std::to_string(integer);
  Record(call);
  return 0;
}
