// What a plug-in that works for an emulation session (the 5250 print
// engine) may use of that session: its kernel messages, its event switch
// and its translated texts, as one plain C record. The session gives the
// record's address to the plug-in as its session key; no C++ object of the
// module crosses to the plug-in, which has its own copy of the framework.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "api/cellattr.h"
#include "platform/win32types.h"

extern "C" {

struct EmSessionServices {
  uint32_t size;
  uint32_t reserved;
  // The emulation object the record serves; the plug-in leaves it alone.
  void* emulation;
  // A kernel message of the session (ExpQuillonMsg): 1 when the kernel has
  // no message callback.
  int32_t (*kernelMessage)(const EmSessionServices* services, uint32_t id, WPARAM argument, LPARAM record);
  // The session's event switch (ExpEventEnable): the previous value, 1 when
  // the kernel lacks the callback.
  int32_t (*eventEnable)(const EmSessionServices* services, uint32_t event, int32_t on);
  // The translation of a text key, else the English default; the text
  // stays valid until the next translation through the record.
  const char16_t* (*translateText)(const EmSessionServices* services, const char* key, const char16_t* english);
  // The session's own; the plug-in leaves it alone.
  void* owner;
  // A run of text on the session's screen (ExpScrMvWriteString): 1 when the
  // kernel lacks the callback. Records shorter than this field have none.
  int32_t (*writeString)(const EmSessionServices* services, int32_t row, int32_t column, const char16_t* text,
                         int32_t count, const CellAttr* attribute, const CellAttr* mask);
};

}  // extern "C"

static_assert(sizeof(EmSessionServices) == 56);
static_assert(offsetof(EmSessionServices, emulation) == 8);
static_assert(offsetof(EmSessionServices, kernelMessage) == 16);
static_assert(offsetof(EmSessionServices, eventEnable) == 24);
static_assert(offsetof(EmSessionServices, translateText) == 32);
static_assert(offsetof(EmSessionServices, owner) == 40);
static_assert(offsetof(EmSessionServices, writeString) == 48);

namespace ql {

class EmulSession;

// The services record of one emulation object of a session; its address
// is the key the plug-in knows the session by.
class SessionServices {
 public:
  SessionServices(EmulSession& session, void* emulation);
  SessionServices(const SessionServices&) = delete;
  SessionServices& operator=(const SessionServices&) = delete;

  const EmSessionServices* Record() const { return &record_; }
  // The emulation object of a record this class made.
  static void* EmulationOf(const void* key) { return static_cast<const EmSessionServices*>(key)->emulation; }

 private:
  static SessionServices& Of(const EmSessionServices* services);
  static int32_t KernelMessage(const EmSessionServices* services, uint32_t id, WPARAM argument, LPARAM record);
  static int32_t EventEnable(const EmSessionServices* services, uint32_t event, int32_t on);
  static const char16_t* TranslateText(const EmSessionServices* services, const char* key, const char16_t* english);
  static int32_t WriteString(const EmSessionServices* services, int32_t row, int32_t column, const char16_t* text,
                             int32_t count, const CellAttr* attribute, const CellAttr* mask);

  EmulSession& session_;
  EmSessionServices record_;
  std::u16string translation_;
};

}  // namespace ql
