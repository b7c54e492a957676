/*
 * Routes a print device's abort callback to the handler registered for it, through a mutex-guarded
 * map keyed by the device's address. Because the key is an address, a device has to be
 * unregistered before it is destroyed.
 */
#include "printing/abortregistry.h"

#include <map>
#include <mutex>

namespace ql::printing {

namespace {

std::mutex g_lock;
std::map<ql::print::PrintDevice*, PrintAbortHandler*>& Handlers() {
  static std::map<ql::print::PrintDevice*, PrintAbortHandler*> handlers;
  return handlers;
}

}  // namespace

void RegisterPrintDevice(ql::print::PrintDevice& device, PrintAbortHandler& handler) {
  {
    const std::lock_guard lock(g_lock);
    Handlers()[&device] = &handler;
  }
  device.SetAbortProc(&PrinterAbortProc);
}

void UnregisterPrintDevice(ql::print::PrintDevice& device) {
  device.SetAbortProc(nullptr);
  const std::lock_guard lock(g_lock);
  Handlers().erase(&device);
}

BOOL PrinterAbortProc(ql::print::PrintDevice* device, int code) {
  if (!device) return FALSE;
  PrintAbortHandler* handler = nullptr;
  {
    // The lock covers the lookup alone, so the handler runs without holding it; a device with no
    // entry gets FALSE.
    const std::lock_guard lock(g_lock);
    const auto found = Handlers().find(device);
    if (found != Handlers().end()) handler = found->second;
  }
  // The device calls on the thread that prints, which owns the handler.
  return handler && handler->ContinuePrinting(code) ? TRUE : FALSE;
}

}  // namespace ql::printing
