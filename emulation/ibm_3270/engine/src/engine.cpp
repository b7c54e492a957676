#include "ibm3270/engine.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "emulbase/emulsession.h"

namespace ql::ibm3270 {

Engine::Engine(EmulSession& session, const EngineProfile& profile)
    : EmulWrapperBase(session), profile_(profile), screen_(session.Kernel()) {
  LoadCodePage(0);
}

Engine::~Engine() = default;

void Engine::SetScreenSize(int32_t rows, int32_t columns) {
  screenRows_ = rows > 0 ? rows : 1;
  screenColumns_ = columns > 0 ? columns : 1;
}

void Engine::MarkOperatorLineChanged() {
  if (profile_.hooks.operatorLineChanged) profile_.hooks.operatorLineChanged(*this);
}

void Engine::Trace(const char* format, ...) {
  if (!settings_.dataStreamTrace || !profile_.hooks.trace) return;
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length > 0) profile_.hooks.trace(*this, std::string_view(text, std::min<size_t>(length, sizeof text - 1)));
}

}  // namespace ql::ibm3270
