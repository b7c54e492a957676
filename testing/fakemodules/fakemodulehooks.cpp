#include "testing/fakemodule.h"

namespace ql::testing {

namespace {

void* g_kernelSession = nullptr;
HMODULE g_kernel = nullptr;
uint32_t g_message = 0;

}  // namespace

}  // namespace ql::testing

void* FakeModuleKernelSession() { return ql::testing::g_kernelSession; }

HMODULE FakeModuleKernel() { return ql::testing::g_kernel; }

uint32_t FakeModuleTakeMessage() {
  const uint32_t id = ql::testing::g_message;
  ql::testing::g_message = 0;
  return id;
}

namespace ql::testing {

void RecordOpen(void* kernelSession, HMODULE kernel) {
  g_kernelSession = kernelSession;
  g_kernel = kernel;
}

void RecordMessage(uint32_t id) { g_message = id; }

}  // namespace ql::testing
