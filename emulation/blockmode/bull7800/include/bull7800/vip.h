// The BULL7800 block-mode terminal: VIP holds the terminal's state over its
// block-mode store (one memory, one window), its two property sets (the
// configuration, loaded and saved, and the active set the terminal obeys
// and the host changes), and brings it into a defined state: start,
// terminal reset, the mode change, the application of the settings. VIPEx
// (vipex.h) adds the module's tables, its start and stop and what the host
// drives.
//
// The terminal is in one of three modes: character mode (1), text mode (2)
// and form mode (3), the last entered only by the host or a key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/tracelog.h"
#include "bull7800/vipproperties.h"
#include "bull7800/vipstatusline.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/keys.h"
#include "emulbase/modulecharsets.h"
#include "framework/propertyeventsink.h"

namespace ql::bull {

class VIP : public EmulWrapperBase, public TPropertyEventSink {
 public:
  // The model name the terminal types are made of ("bullBULL7800",
  // "BULL-BULL7800").
  static constexpr std::u16string_view kModelName = u"BULL7800";
  static constexpr int32_t kColumns = 80;
  // What Notify's type 3 ends.
  static constexpr int32_t kTransmissionWaitEnded = 3;
  // The store's down-wrap kinds: stop at the page's last row, or roll.
  static constexpr int32_t kStopDownKind = 4;
  static constexpr int32_t kRollDownKind = 6;

  explicit VIP(EmulSession& session);
  ~VIP() override;

  // ---- EmulWrapperBase ------------------------------------------------------
  // The cursor details of the last load back on the display, then the
  // terminal reset.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The window blank in the default attribute, the cursor home.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // Type 3 ends a transmission wait.
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The settings are read in AfterLoad.
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // The active set (with the modes the host changed) saved as the
  // configuration.
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_ != 0; }
  // The maps may be changed through what this answers (a reload does): the
  // standard set is selected afresh at the next clear.
  std::span<TEmCharMap* const> CharMaps() override {
    standardMapVersion_.reset();
    return charSets_.CharMaps();
  }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink (the configuration set) --------------------------
  // DefaultLines from the page height.
  void GroupBeforeGet() override;
  // DefaultLines 0 forces a height of 24; the configuration then applied.
  void GroupAfterSet() override;

  // ---- module messages -------------------------------------------------------
  // 8202: the two terminal types, the page's rows and 80 columns, kind 1,
  // in a record of 528 bytes or more.
  int32_t FillTerminalInfo(void* record);

  // ---- the terminal ------------------------------------------------------------
  // Keyboard and function keys free, local mode and the message line off,
  // the mode of the active set, the error cleared, the page cleared, the
  // pad character a space.
  void TerminalReset();
  // Mode 1 or 2 leaves block mode, 3 enters it, with the switches each
  // changes; the mode in force and the active set's OperationalMode follow.
  void ChangeMode(int32_t mode);
  // Home, form mode left for text mode, the window blank, the insert flag
  // and graphics mode off.
  void ClearPage();
  // The host's line graphics on or off: the graphics table and the "Line
  // Graphics" map, or the main table and the "Standard map".
  void SetGraphicsMode(bool on);
  // The same without the status refresh.
  void SelectGraphicsMode(bool on);
  // The set laid over the identity as the session's display map.
  void SelectDisplayMap(size_t set);
  // Return sends CR LF with Auto LF, else CR.
  void SetAutoLf(bool on);
  // The configuration compared with the active set, what differs applied,
  // then copied into the active set.
  void ApplySettings();

  // ---- the error state -------------------------------------------------------------
  // A command or key refused with message m: the error table, the bell, the
  // message shown and in force, the keyboard locked.
  void EnterError(int32_t message);
  // Back to "READY": the keyboard free, the table before the error, the
  // status line (or the host's message line) shown again.
  void ClearError();
  int32_t Message() const { return message_; }

  // ---- the status line -----------------------------------------------------------------
  // The parts of the status line rewritten (VipStatusLine), the message part
  // with message m.
  void RefreshStatus(int32_t parts, int32_t message);
  void RefreshStatus(int32_t parts) { RefreshStatus(parts, message_); }
  // RefreshStatus of the position part for the cursor of the window (the
  // current one): inside the host's data the window is noted and its cursor
  // read when the row needs it, so the caller must be the last to move that
  // cursor before the next command, which settles the position first
  // (SettlePosition) unless it notes the position on every path after any
  // move of its own.
  void RefreshPosition(const block::BlockWindow& window);
  // A position noted from the window read from it now.
  void SettlePosition() { status_.SettlePosition(); }
  VipStatusLine& StatusLine() { return status_; }
  const VipStatusLine& StatusLine() const { return status_; }

  // ---- what goes to the host -----------------------------------------------------------
  // A reply: transmission pending, the keyboard locked, the blank message
  // shown, the text into the transmit buffer, which goes unless the host
  // holds a block open.
  void Reply(std::u16string_view text);
  // The transmit buffer sent (with the end-of-record mark) when no host
  // block is open, it holds something and it was not sent.
  void FlushTransmission();
  // The kernel sent what the module gave it: the keyboard unlocks when no
  // message holds it.
  void EndTransmissionWait();
  // The bell, unless the active set turned it off.
  void Bell();

  TVIPConfigParams& Configuration() { return configuration_; }
  TVIPConfigParams& Active() { return active_; }
  const TVIPConfigParams& Active() const { return active_; }
  int32_t Mode() const { return mode_; }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool LocalMode() const { return localMode_; }
  bool GraphicsMode() const { return graphicsMode_; }
  bool HostBlockOpen() const { return hostBlockOpen_; }
  bool TransmissionPending() const { return transmissionPending_; }
  bool FunctionKeysBarred() const { return functionKeysBarred_; }
  int32_t WindowSlot() const { return window_; }
  // The rows of the memory the settings ask for: 72 with the 72-line
  // scroll, else the page height.
  int32_t MemoryRows(const TVIPProperties& settings) const;
  // Key-string table n searched again.
  void EnableKeyStrings(int32_t table) { keyStrings_[static_cast<size_t>(table)].enabled = 1; }
  // Where the texts of sequences the terminal does not know go.
  block::BlockTraceLog& Trace() { return trace_; }
  // The store's mapped default attribute.
  CellAttr DefaultAttribute() const { return store.MappedDefault(); }
  bool InsertFlag() const { return store.Options().reservedByte != 0; }

  // The session's block-mode store.
  block::BlockScreenBuffer store;

 protected:
  // The memory and the window made, the mode of the active set, page key 1.
  void InitialiseTerminal();
  // The display rows: the page and the status row after it.
  void SizeDisplay(int32_t pageHeight);

  // Local mode on or off. Outside it the host's characters below 0x80,
  // which FilterChar passes unchanged, go round it (the session's filter
  // pass table); in it FilterChar sees, and drops, every one.
  void SetLocalMode(bool on);
  // The pass table put back when FilterChar is handed a host character it
  // should go round: the session drops the table when its parser resets.
  void RefreshFilterPasses(char16_t seen);

  // The cursor's memory position.
  int32_t CursorMemoryRow() const;
  int32_t CursorMemoryColumn() const;
  // The window of slot window_. The store is configured with one window
  // slot, so the window made there is the one it makes current, and after
  // Stop it has neither: its current window is that window, without the
  // slot looked up.
  block::BlockWindow* Window() const { return store.CurrentWindow(); }

  // Between Start and Stop.
  bool started_ = false;
  int32_t mode_ = TVIPProperties::kCharacterMode;
  bool keyboardLocked_ = false;
  bool functionKeysBarred_ = false;
  bool localMode_ = false;
  bool graphicsMode_ = false;
  bool hostBlockOpen_ = false;
  bool transmissionPending_ = false;
  bool textStartPending_ = false;
  // Where text mode's transmission starts (memory row and column).
  int32_t textStartRow_ = 0;
  int32_t textStartColumn_ = 0;
  CellAttr graphicsAttribute_ = kBlankAttr;
  int32_t window_ = -1;

 private:
  // The memory resized (and cleared) to the rows of the settings.
  void ResizeMemory(const TVIPProperties& settings);

  block::BlockTraceLog trace_;
  TVIPConfigParams configuration_;
  TVIPConfigParams active_;
  ModuleCharSets charSets_;
  // The session's display-map version just after the standard set was laid
  // over it, while nothing can have changed the sets since: a selection of
  // it then would leave the map as it is, and is not made again.
  std::optional<uint32_t> standardMapVersion_;
  std::array<DefaultKeyStringTable, 3> keyStrings_;
  // Cleared at construction, SetDefaults, AfterLoad and Save, and set by
  // nothing: the kernel hears of no unsaved change.
  int32_t changed_ = 0;
  VipStatusLine status_;
  // The message in force, and the table the error state took over from.
  int32_t message_ = kReady;
  int32_t tableBeforeError_ = 0;
  // The display's cursor as the last load or save found it.
  CursorDetailsRecord savedCursorDetails_{};
};

}  // namespace ql::bull
