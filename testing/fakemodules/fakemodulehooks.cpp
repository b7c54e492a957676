#include "testing/fakemodule.h"

namespace {

void* g_kernelSession = nullptr;
HMODULE g_kernel = nullptr;
uint32_t g_message = 0;

}  // namespace

void* FakeModuleKernelSession() { return g_kernelSession; }

HMODULE FakeModuleKernel() { return g_kernel; }

uint32_t FakeModuleTakeMessage() {
  const uint32_t id = g_message;
  g_message = 0;
  return id;
}

namespace fakemodule {

void RecordOpen(void* kernelSession, HMODULE kernel) {
  g_kernelSession = kernelSession;
  g_kernel = kernel;
}

void RecordMessage(uint32_t id) { g_message = id; }

}  // namespace fakemodule
