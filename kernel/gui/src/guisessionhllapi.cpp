#include "gui/guisessionhllapi.h"

#include "api/emulationmessages.h"
#include "api/records.h"
#include "errors/errortable.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "gui/guisession.h"
#include "text/utf16.h"

namespace ql {
namespace {

// The status message of the operator information area, as text.
constexpr int32_t kStatusLineMessage = 2;
constexpr uint64_t kStatusLineFlags = 1;

class GuiSessionLink final : public HllapiSessionLink {
 public:
  explicit GuiSessionLink(TGuiSession& session) : session_(session) {}

  char16_t ShortName() const override {
    const TSessionProperties& properties = session_.Properties();
    if (properties.autoAllocateHLLAPIShortName) return static_cast<char16_t>(u'A' + session_.SessionNumber - 1);
    return properties.HLLAPIShortName.empty() ? u' ' : properties.HLLAPIShortName.front();
  }
  bool AutoShortName() const override { return session_.Properties().autoAllocateHLLAPIShortName; }
  std::u16string LongName() const override { return session_.Properties().HLLAPILongName; }
  int32_t KeyboardState() override {
    int32_t state = 0;
    return session_.EmGetKeyboardState(state) == TE_OK ? state : 0;
  }
  void ReserveKeyboard(bool on) override { session_.AskEmulation(kEmMsgReserveKeyboard, on ? 1 : 0, nullptr); }
  void ClearKeyIntercept() override { session_.Keys().SetKeyIntercept(0, 0, nullptr); }
  HllapiNotices* Notices() override { return session_.Window() ? &session_.Window()->Hllapi() : nullptr; }
  HWND OwnerWindow() const override { return session_.GetWindowHandle(); }
  bool CellSize(int32_t& width, int32_t& height) override {
    if (!session_.Window()) return false;
    CellInfoRecord record{};
    record.row = record.column = 0;
    const std::optional<int64_t> answer =
        session_.Window()->ProcessMessage(kKernelMsgCellInfo, 0, reinterpret_cast<LPARAM>(&record));
    if (answer.value_or(TE_INVALID_PARAM) != TE_OK) return false;
    width = record.cellWidth;
    height = record.cellHeight;
    return true;
  }
  int64_t PropGetValue(const std::u16string& name, int32_t kind, void* buffer, uint64_t* size) override {
    return session_.PropGetValue(name, kind, buffer, size);
  }
  bool PropertyIsSecret(const std::u16string& name) override {
    std::u16string bare = name;
    TSession::GetPropertyPrefixKind(bare);
    // The kernel's own definition, with the flags the metadata does not
    // tell; then the password settings of the kernel's and the modules'
    // metadata.
    if (const TPropertyDef* definition = session_.PropertySets().FindProperty(bare)) {
      if ((definition->metadataFlags & kPropMetaPassword) || (definition->storeFlags & kPropStoreScrambled))
        return true;
    }
    const std::string narrow = Utf16ToLatin1Lossy(bare);
    for (const std::string& password : session_.PasswordSettingNames())
      if (EqualsNoCaseA(password, narrow)) return true;
    return false;
  }
  bool MacroActive() override { return session_.Macros().Running() || session_.Macros().QueuedUnits() > 0; }
  int32_t CommConnectState(int32_t& state) override { return session_.CommGetConnectState(&state); }
  int32_t CommConnect() override { return session_.CommConnect(); }
  int32_t CommDisconnect() override { return session_.CommDisconnect(); }
  int32_t AskEmulationInteger(uint32_t message, int32_t& value) override {
    return session_.AskEmulation(message, 0, &value).value_or(TE_NOMODULE);
  }
  int32_t Rows() const override { return session_.Display().Image().Rows(); }
  int32_t Columns() const override { return session_.Display().Image().Cols(); }
  TDebugLog* Trace() override { return session_.TraceLog(); }
  int32_t RegisterEvent(int32_t id, uint64_t userData, EventHandlerProc procedure, int32_t* handle) override {
    return session_.Events().RegisterEventCallback(id, userData, procedure, handle);
  }
  void UnregisterEvent(int32_t id, int32_t handle) override { session_.Events().UnregisterEventCallback(id, handle); }

  TDisplay* Display() override { return &session_.Display(); }
  bool EmulationReadCells(int32_t row, int32_t col, char16_t* text, CellAttr* attrs, uint64_t count) override {
    EmulationDataRecord record{sizeof record, row, col, {}, text, 0, reinterpret_cast<uint64_t>(attrs), count};
    return Handled(kEmMsgReadData, &record);
  }
  bool EmulationWriteCells(int32_t row, int32_t col, const char16_t* text, uint64_t count) override {
    EmulationDataRecord record{sizeof record, row, col, {}, const_cast<char16_t*>(text), 0, 0, count};
    return Handled(kEmMsgWriteData, &record);
  }
  bool EmulationSetCursor(int32_t row, int32_t col) override { return session_.EmSetCursorPos(row, col) == TE_OK; }

  const KeyNameEntry* FindKeyMnemonic(const char16_t* text, int32_t length) override {
    return session_.Window() ? session_.Window()->FindKeyMnemonic(text, length) : nullptr;
  }
  void SendEmulationKey(int32_t key, uint32_t tag) override {
    EmulLink& link = session_.Emulation();
    if (link.EmVirtualKey) link.EmVirtualKey(link.Handle, key, tag, 0);
  }
  void SendCharacter(char16_t character, uint32_t tag) override {
    EmulLink& link = session_.Emulation();
    const KeyPressRecord key{0, static_cast<int16_t>(character), 0, 1, 0};
    uint8_t used = 0;
    if (link.EmKeybPress) link.EmKeybPress(link.Handle, &key, tag, &used);
  }
  void SetKeyIntercept(int32_t mode, uint64_t token, HWND client) override {
    session_.Keys().SetKeyIntercept(mode, token, client);
  }
  int32_t KeyInterceptMode() override { return session_.Keys().KeyInterceptMode(); }
  std::optional<std::string> NextInterceptedKey() override { return session_.Keys().NextInterceptedKey(); }
  void NotifyApplication(WPARAM kind, const void* data, size_t length) override {
    session_.Events().AsyncNotifyData(NEV_APPMSG, kind, data, length);
  }
  std::u16string ErrorText(int32_t code) override { return LookupErrorText(code); }
  bool StatusLine(std::u16string& text, size_t capacity) override {
    std::u16string buffer(capacity + 1, u'\0');
    StatusMessageRecord record{sizeof record, kStatusLineMessage, 0, reinterpret_cast<uint64_t>(buffer.data()),
                               capacity, kStatusLineFlags};
    if (!Handled(kEmMsgGetStatusMessage, &record)) return false;
    buffer.back() = u'\0';
    text.assign(buffer.c_str());
    return true;
  }
  char16_t SessionTypeLetter() override {
    const std::optional<int32_t> answer = session_.AskEmulation(kEmMsgSessionType, 0, nullptr);
    // Only a letter is a type; an answer such as an unknown message's code is none.
    return answer && *answer > 0x20 && *answer < 0x100 ? static_cast<char16_t>(*answer) : u' ';
  }
  std::u16string Description() override { return session_.Properties().Description; }
  void SetDescription(const std::u16string& text) override { session_.SetPropertyText(u"Description", text); }
  int32_t ProcessKeyText(std::u16string_view text, uint32_t tag, uint32_t mode) override {
    return session_.ProcessKeyText(text, tag, mode);
  }

 private:
  bool Handled(uint32_t message, void* record) {
    const std::optional<int32_t> answer = session_.AskEmulation(message, 0, record);
    return answer && *answer == 0;
  }

  TGuiSession& session_;
};

}  // namespace

bool WantsHllapiServer(TGuiSession& session) {
  const TSessionProperties& properties = session.Properties();
  return properties.autoAllocateHLLAPIShortName || !properties.HLLAPIShortName.empty();
}

std::unique_ptr<HllapiServer> MakeHllapiServer(TGuiSession& session) {
  return std::make_unique<HllapiServer>(std::make_unique<GuiSessionLink>(session));
}

}  // namespace ql
