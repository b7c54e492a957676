// A session for an HLLAPI server outside a kernel: fixed names, a 24 by 80
// screen, a keyboard state the test sets, events it records.
#pragma once

#include <string>
#include <vector>

#include "hllapi/hllapisessionlink.h"

namespace ql::test {

class StandInSessionLink final : public HllapiSessionLink {
 public:
  struct Registration {
    int32_t id;
    uint64_t userData;
    EventHandlerProc procedure;
    int32_t handle;
  };

  explicit StandInSessionLink(char16_t shortName = u'A', std::u16string longName = u"STANDIN")
      : shortName_(shortName), longName_(std::move(longName)) {}

  char16_t ShortName() const override { return shortName_; }
  bool AutoShortName() const override { return false; }
  std::u16string LongName() const override { return longName_; }
  int32_t KeyboardState() override { return keyboardState; }
  void ReserveKeyboard(bool on) override { reserved = on; }
  void ClearKeyIntercept() override { ++interceptsCleared; }
  HllapiNotices* Notices() override { return nullptr; }
  HWND OwnerWindow() const override { return nullptr; }
  bool CellSize(int32_t&, int32_t&) override { return false; }
  int32_t Rows() const override { return 24; }
  int32_t Columns() const override { return 80; }
  TDebugLog* Trace() override { return nullptr; }
  int32_t RegisterEvent(int32_t id, uint64_t userData, EventHandlerProc procedure, int32_t* handle) override {
    *handle = static_cast<int32_t>(registrations.size()) + 1;
    registrations.push_back({id, userData, procedure, *handle});
    return 0;
  }
  void UnregisterEvent(int32_t id, int32_t handle) override {
    std::erase_if(registrations, [&](const Registration& r) { return r.id == id && r.handle == handle; });
  }
  TDisplay* Display() override { return display; }
  bool EmulationReadCells(int32_t, int32_t, char16_t*, CellAttr*, uint64_t) override { return false; }
  bool EmulationWriteCells(int32_t, int32_t, const char16_t*, uint64_t) override { return false; }
  bool EmulationSetCursor(int32_t, int32_t) override { return false; }
  const KeyNameEntry* FindKeyMnemonic(const char16_t*, int32_t) override { return nullptr; }
  void SendEmulationKey(int32_t, uint32_t) override {}
  bool StatusLine(std::u16string&, size_t) override { return false; }
  char16_t SessionTypeLetter() override { return u' '; }
  std::u16string Description() override { return {}; }
  void SetDescription(const std::u16string&) override {}
  void NotifyApplication(WPARAM, const void*, size_t) override {}
  std::u16string ErrorText(int32_t) override { return {}; }
  void SetKeyIntercept(int32_t, uint64_t, HWND) override {}
  int32_t KeyInterceptMode() override { return 0; }
  std::optional<std::string> NextInterceptedKey() override { return std::nullopt; }
  void SendCharacter(char16_t, uint32_t) override {}
  int32_t ProcessKeyText(std::u16string_view, uint32_t, uint32_t) override { return 0; }
  bool MacroActive() override { return false; }
  int64_t PropGetValue(const std::u16string&, int32_t, void*, uint64_t*) override { return 540; }
  bool PropertyIsSecret(const std::u16string&) override { return false; }
  int32_t CommConnectState(int32_t&) override { return 510; }
  int32_t CommConnect() override { return 510; }
  int32_t CommDisconnect() override { return 510; }
  int32_t AskEmulationInteger(uint32_t, int32_t&) override { return 510; }


  // The screen the server reads, when a test or benchmark gives one.
  TDisplay* display = nullptr;
  int32_t keyboardState = 0;
  bool reserved = false;
  int interceptsCleared = 0;
  std::vector<Registration> registrations;

 private:
  const char16_t shortName_;
  const std::u16string longName_;
};

}  // namespace ql::test
