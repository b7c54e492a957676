// The Tandem 6530 emulation object the module's factory makes, one per
// session: the terminal (tandem653.h) with the module's tables, its start
// and stop, and the text the host writes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "emulbase/charmap.h"
#include "tandem653/tandem653.h"

namespace ql::tandem {

class Tandem653EmEx : public Tandem653Em {
 public:
  explicit Tandem653EmEx(EmulSession& session);
  ~Tandem653EmEx() override;

  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  // The module messages registered, the store configured, the start reset.
  void Start() override;
  // The page positions go, and the store's memory and windows.
  void Stop() override;
  // The host's text at the buffer address in block mode, at the cursor
  // otherwise; locally echoed text at the cursor, inserted in block mode
  // while insert mode is on.
  void WriteText(const char16_t* text, int32_t count) override;

  // The handlers of messages 8202, 8206, 8403 and 8441 in the session's
  // table.
  void RegisterMessageHandlers();

 private:
  TEmCharMap standardMap_;
  std::array<TEmCharMap*, 1> mapPointers_{&standardMap_};
};

}  // namespace ql::tandem
