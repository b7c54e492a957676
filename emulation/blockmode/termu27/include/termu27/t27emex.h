// The T27 emulation object the module creates for each session: the T27
// terminal with its character map, its start and stop, the host's text and
// the control functions its dispatch table reaches.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "emulbase/charmap.h"
#include "emulbase/controlparameters.h"
#include "termu27/t27em.h"

namespace ql::t27 {

class T27EmEx : public T27Em {
 public:
  static constexpr const char16_t* kStandardMapName = u"Standard map";

  explicit T27EmEx(EmulSession& session);
  ~T27EmEx() override;

  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }

  // The handlers, the store's options, the kernel's field kinds, the
  // start's reset, the standard map as the host's, the wrap kinds.
  void Start() override;
  // The page table emptied, the store's memory and windows gone.
  void Stop() override;
  // Each character through the host map (from the alternate set while it
  // is chosen) and written at the write position.
  void WriteText(const char16_t* text, int32_t count) override;
  // What the module sends in replay, or with send source 4, goes through
  // the host map; the rest as it is.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;

  // ---- control functions -------------------------------------------------------
  // EOT: the screen cleared.
  void OnEndOfTransmission();
  // BEL, ESC ?.
  void OnBell();
  // DC3: the buffer address one row up.
  void OnBufferUp();
  // ESC SO chooses the alternate character set, ESC SI the standard one.
  void OnAlternateCharacterSet(const ControlParameters& parameters);
  // ESC ! inserts a space at the buffer address shifting the rest of its
  // row, ESC @ the rest of its page.
  void OnInsertSpace(const ControlParameters& parameters);
  // ESC | P: the character at the buffer address deleted to the page's end.
  void OnDeleteToPageEnd();
  // ESC ( and ESC 6: marks the end of the message acts on.
  void OnTransmitMark();
  void OnHandler33Mark();
  // ESC ] and ESC ; (a form feed after): the page printed.
  void OnPrint();
  void OnPrintWithFormFeed();
  // ESC D: the mobile-home position at the buffer address.
  void OnMobileHome();

 private:
  void PrintPage(int32_t formFeed);
  // The window position of the buffer address.
  CellPosition BufferWindowPosition() const;

  TEmCharMap standardMap_;
  std::array<TEmCharMap*, 1> mapPointers_;
};

}  // namespace ql::t27
