#include "telnettrace.h"

#include "commssession.h"

namespace ql::telnet {

namespace {

bool g_doDebug = false;
int32_t g_verbose = 0;
CommsSession* g_logSession = nullptr;

}  // namespace

int32_t Verbose() { return g_verbose; }

void SetTraceLevel(bool doDebug, int32_t verbose) {
  g_doDebug = doDebug;
  g_verbose = verbose;
}

void SetLogSession(CommsSession* session) { g_logSession = session; }

void ForgetLogSession(const CommsSession* session) {
  if (g_logSession == session) g_logSession = nullptr;
}

void LogText(std::string_view text) {
  if (g_logSession && g_doDebug) g_logSession->LogPrint("%s", text);
}

TTraceOutput*& TraceLogPlace() {
  static TTraceOutput* place = nullptr;
  return place;
}

}  // namespace ql::telnet
