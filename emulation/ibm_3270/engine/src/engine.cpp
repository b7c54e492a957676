/*
 * Sets up the engine and gives it its screen size, operator line notice and tracing. Trace formats
 * a message and hands it to the profile's hook; without that hook, or with dataStreamTrace off, it
 * does nothing.
 */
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
  // Kept at 1 or more, because addresses are divided by the column count to find rows and columns.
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
  // vsnprintf returns the length of the uncut text, so a message of 600 characters is passed on as
  // the 511 that fit.
  if (length > 0) profile_.hooks.trace(*this, std::string_view(text, std::min<size_t>(length, sizeof text - 1)));
}

void Engine::TraceText(const char* text) {
  if (settings_.dataStreamTrace) Trace("\n\n%s\n\n", text);
}

Engine::TracedUnit Engine::PrintableForm(uint16_t unit) const {
  TracedUnit traced{HostToPc()[unit & 0xFF], {' ', 0, 0}};
  traced.form[1] = static_cast<char>(traced.ascii);
  if (traced.ascii < 32) {
    // Control values take caret form: 13 becomes "^M".
    traced.form[0] = '^';
    traced.form[1] = static_cast<char>(traced.ascii + 64);
  }
  return traced;
}

}  // namespace ql::ibm3270
