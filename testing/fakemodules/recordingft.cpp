// A file-transfer module for the tests: every export the kernel calls is
// written to a call log that the test reads (FakeFtCalls), one line per
// call with the arguments that matter. It transfers nothing.
#include <string>
#include <type_traits>

#include "api/moduleexports.h"
#include "testing/fakemodule.h"
#include "framework/kernelerrors.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::testing {

namespace {

std::string g_calls;
// The one transfer session the module opens at a time.
int g_session = 0;
// What the next send or receive answers.
int32_t g_nextAnswer = TE_OK;

int32_t TakeAnswer() {
  const int32_t answer = g_nextAnswer;
  g_nextAnswer = TE_OK;
  return answer;
}

void Log(const std::string& line) { g_calls += line + "\n"; }

std::string Text(const char16_t* text) { return text ? ql::Utf16ToUtf8(ql::View(text)) : "(null)"; }

bool IsSession(void* handle) { return handle == &g_session; }

}  // namespace

}  // namespace ql::testing

using namespace ql::testing;

// The calls so far, one per line; the log then starts again.
QL_EXPORT const char* FakeFtCalls() {
  static std::string taken;
  taken = std::move(g_calls);
  g_calls.clear();
  return taken.c_str();
}

// The next send or receive ends with this result (then TE_OK again).
QL_EXPORT void FakeFtAnswerNext(int32_t result) { g_nextAnswer = result; }

QL_EXPORT int32_t FtInitialise() {
  Log("FtInitialise");
  return TE_OK;
}

QL_EXPORT int32_t FtFinalise() {
  Log("FtFinalise");
  return TE_OK;
}

QL_EXPORT int32_t FtValidate(void* /*handle*/, int32_t request, uint64_t value) {
  Log(ql::FormatA("FtValidate %d %llu", request, static_cast<unsigned long long>(value)));
  if (request != 0) return TE_FAIL;
  return value == kFileTransferInterfaceVersion ? TE_OK : TE_WRONGVER;
}

QL_EXPORT int32_t FtOpen(void* kernelSession, HMODULE kernel, void** handle) {
  Log("FtOpen");
  if (!handle) return TE_NULLPOINTERACCESS;
  RecordOpen(kernelSession, kernel);
  *handle = &g_session;
  return TE_OK;
}

QL_EXPORT int32_t FtClose(void* handle) {
  Log("FtClose");
  return IsSession(handle) ? TE_OK : TE_INVALID_HANDLE;
}

QL_EXPORT int32_t FtStatus(void* /*handle*/, uint64_t, uint64_t, uint64_t) { return TE_OK; }

QL_EXPORT int32_t FtManual(void* /*handle*/, uint64_t, uint64_t, uint64_t) { return TE_OK; }

QL_EXPORT int32_t FtMessage(void* handle, uint32_t id, WPARAM /*argument*/, LPARAM /*record*/) {
  Log(ql::FormatA("FtMessage %u", id));
  RecordMessage(id);
  return IsSession(handle) ? TE_UNKNOWN_MSG : TE_INVALID_HANDLE;
}

QL_EXPORT int32_t FtCmdGet(void* /*handle*/, const char16_t* remoteFile, const char16_t* localFile) {
  Log("FtCmdGet " + Text(remoteFile) + " " + Text(localFile));
  return TakeAnswer();
}

QL_EXPORT int32_t FtCmdSend(void* /*handle*/, const char16_t* localFile, const char16_t* remoteFile) {
  Log("FtCmdSend " + Text(localFile) + " " + Text(remoteFile));
  return TakeAnswer();
}

QL_EXPORT int32_t FtCmdDir(void* /*handle*/, uint64_t, uint64_t, uint64_t) { return TE_OK; }

QL_EXPORT int32_t FtCmdRemoteTerm(void* /*handle*/, uint64_t, uint64_t, uint64_t) { return TE_OK; }

QL_EXPORT int32_t FtCmdServerStart(void* /*handle*/, uint64_t, uint64_t, uint64_t) { return TE_OK; }

QL_EXPORT int32_t FtCmdServerTerm(void* /*handle*/, uint64_t, uint64_t, uint64_t) { return TE_OK; }

QL_EXPORT int32_t FtCfgLoad(void* /*handle*/, const char16_t* configFile) {
  Log("FtCfgLoad " + Text(configFile));
  return TE_OK;
}

QL_EXPORT int32_t FtCfgSave(void* /*handle*/, const char16_t* configFile) {
  Log("FtCfgSave " + Text(configFile));
  return TE_OK;
}

QL_EXPORT int32_t FtEnableMsgBox(void* /*handle*/, int32_t /*on*/) { return TE_OK; }

#define QL_FT_TYPE(name) static_assert(std::is_same_v<decltype(&name), name##Fn>, #name)
QL_FT_TYPE(FtInitialise);
QL_FT_TYPE(FtFinalise);
QL_FT_TYPE(FtValidate);
QL_FT_TYPE(FtOpen);
QL_FT_TYPE(FtClose);
QL_FT_TYPE(FtStatus);
QL_FT_TYPE(FtManual);
QL_FT_TYPE(FtMessage);
QL_FT_TYPE(FtCmdGet);
QL_FT_TYPE(FtCmdSend);
QL_FT_TYPE(FtCmdDir);
QL_FT_TYPE(FtCmdRemoteTerm);
QL_FT_TYPE(FtCmdServerStart);
QL_FT_TYPE(FtCmdServerTerm);
QL_FT_TYPE(FtCfgLoad);
QL_FT_TYPE(FtCfgSave);
QL_FT_TYPE(FtEnableMsgBox);
