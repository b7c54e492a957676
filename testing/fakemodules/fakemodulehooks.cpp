/*
 * Holds what a fake module last saw: the module writes it through the Record functions, and a test
 * reads it through the exported hooks.
 */
#include "testing/fakemodule.h"

#include <map>
#include <mutex>

namespace ql::testing {

namespace {

void* g_kernelSession = nullptr;
HMODULE g_kernel = nullptr;
uint32_t g_message = 0;
// The kernel may send module messages from any of its threads.
std::mutex g_countsLock;
std::map<uint32_t, uint32_t> g_messageCounts;

}  // namespace

}  // namespace ql::testing

void* FakeModuleKernelSession() { return ql::testing::g_kernelSession; }

HMODULE FakeModuleKernel() { return ql::testing::g_kernel; }

// Taking the id resets it, so two messages between calls yield only the later one.
uint32_t FakeModuleTakeMessage() {
  const uint32_t id = ql::testing::g_message;
  ql::testing::g_message = 0;
  return id;
}

// Extracting removes the entry, so counting restarts: after three messages the first call gives 3,
// the next 0.
uint32_t FakeModuleTakeMessageCount(uint32_t id) {
  const std::lock_guard lock(ql::testing::g_countsLock);
  const auto heard = ql::testing::g_messageCounts.extract(id);
  return heard ? heard.mapped() : 0;
}

namespace ql::testing {

void RecordOpen(void* kernelSession, HMODULE kernel) {
  g_kernelSession = kernelSession;
  g_kernel = kernel;
}

void RecordMessage(uint32_t id) {
  g_message = id;
  const std::lock_guard lock(g_countsLock);
  ++g_messageCounts[id];
}

}  // namespace ql::testing
