// Kernel events as desktop events: the payloads decoded, the events queued
// or handled at once, and the answers of the two events the kernel waits
// for written back into its records.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/kernelevents.h"
#include "desktoptesting.h"
#include "testing/gui/wxtestapp.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;

class KernelEventsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Kernel events");
    // No kernel: the control is a plain window whose events these are.
    control_ = new wxQuillonCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(),
                                 Home().WidePath("nokernel"));
  }
  void Raise(int32_t id, uint64_t wParam, uint64_t lParam) {
    KernelEventCallback(0, static_cast<uint32_t>(id), reinterpret_cast<uint64_t>(control_), wParam, lParam);
  }
  // The events of a type that reach the frame, the control's parent.
  template <typename Event>
  std::vector<Event>& Catch(const wxEventTypeTag<Event>& type) {
    auto* caught = new std::vector<Event>;
    caught_.emplace_back(caught, [](void* p) { delete static_cast<std::vector<Event>*>(p); });
    frame_->Bind(type, [caught](Event& event) { caught->push_back(event); }, kTerminalControlId);
    return *caught;
  }

  wxFrame* frame_ = nullptr;
  wxQuillonCtrl* control_ = nullptr;
  std::vector<std::unique_ptr<void, void (*)(void*)>> caught_;
};

TEST_F(KernelEventsTest, PayloadsAreDecodedAndQueued) {
  auto& connects = Catch(wxEVT_KERNEL_CONNECT);
  auto& colours = Catch(wxEVT_KERNEL_BKGNDCOLOUR);
  auto& emulations = Catch(wxEVT_KERNEL_EMCHANGED);
  auto& sizes = Catch(wxEVT_KERNEL_IMAGESIZECHANGED);
  auto& keyboard = Catch(wxEVT_KERNEL_KBDSTATECHANGE);
  Raise(NEV_CONNECT, 0x100000001, 0x10000);
  Raise(NEV_CONNECT, 2, 1);
  Raise(NEV_BKGNDCOLOUR, 0xFF8040, 0);
  Raise(NEV_EMCHANGED, 0, 0);
  Raise(NEV_IMAGESIZECHANGED, 24, 80);
  Raise(NEV_KBDSTATECHANGE, 0, 0x12345678);
  EXPECT_TRUE(connects.empty()) << "queued, not handled at once";
  RunPending();
  ASSERT_EQ(connects.size(), 2u);
  EXPECT_EQ(connects[0].State, 1) << "the low 32 bits";
  EXPECT_FALSE(connects[0].Flag) << "only the low 16 bits of lParam count";
  EXPECT_EQ(connects[1].State, 2);
  EXPECT_TRUE(connects[1].Flag);
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0].Colour, wxColour(0x40, 0x80, 0xFF));
  ASSERT_EQ(emulations.size(), 1u);
  EXPECT_TRUE(emulations[0].Text.empty());
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].Rows, 24);
  EXPECT_EQ(sizes[0].Cols, 80);
  ASSERT_EQ(keyboard.size(), 1u);
  EXPECT_EQ(keyboard[0].LowWord, 0x5678);
  EXPECT_EQ(keyboard[0].HighWord, 0x1234);
  for (const auto& event : connects) EXPECT_EQ(event.GetId(), kTerminalControlId);
}

// A report of the session reaches the panel at once, while the kernel's
// text lives: its level, code and the text posted with it.
TEST_F(KernelEventsTest, MessagesAreHandledAtOnce) {
  auto& messages = Catch(wxEVT_KERNEL_MESSAGE);
  MessageEventInfo info{3, u"Unknown error id", u"SSH logon failed", 0, 2};
  Raise(NEV_MESSAGE, 0, reinterpret_cast<uint64_t>(&info));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Level, 2);
  EXPECT_EQ(messages[0].ErrorId, 3);
  EXPECT_EQ(messages[0].Text, u"SSH logon failed");
  info.stringParam = nullptr;
  Raise(NEV_MESSAGE, 0, reinterpret_cast<uint64_t>(&info));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].Text, u"");
}

TEST_F(KernelEventsTest, BeforeConnectWritesTheAnswerBack) {
  uint8_t proceed = 1;
  Raise(NEV_BEFORE_CONNECT, 0, reinterpret_cast<uint64_t>(&proceed));
  EXPECT_EQ(proceed, 1) << "no handler changed it";
  frame_->Bind(wxEVT_KERNEL_BEFORE_CONNECT, [](TBeforeCommConnectEvent& event) { event.Proceed = 0; });
  Raise(NEV_BEFORE_CONNECT, 0, reinterpret_cast<uint64_t>(&proceed));
  EXPECT_EQ(proceed, 0) << "handled at once, the answer in the kernel's byte";
}

TEST_F(KernelEventsTest, PromptAnswersAreCutToTheBuffers) {
  std::unique_ptr<TPromptConnectParamsEvent> copy;
  frame_->Bind(wxEVT_KERNEL_PROMPT_CONNECT_PARAMS, [&](TPromptConnectParamsEvent& event) {
    copy.reset(static_cast<TPromptConnectParamsEvent*>(event.Clone()));
    event.Text1 = u"0123456789";
    event.Text2 = u"never copied";
    event.Text3 = u"ab";
    event.Result = 0;
  });
  char16_t host[4] = {u'h', u'o', 0, 0};
  char16_t untouched[8] = {u'u', 0};
  char16_t third[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', 0};
  ConnectPromptRequest request;
  request.text1 = host;
  request.capacity1 = 4;
  request.text2 = untouched;
  request.capacity2 = 0;
  request.text3 = third;
  request.capacity3 = 8;
  request.kind = kPromptSshLogon;
  Raise(NEV_PROMPT_CONNECT_PARAMS, 0, reinterpret_cast<uint64_t>(&request));
  ASSERT_NE(copy, nullptr) << "handled at once";
  const TPromptConnectParamsEvent& seen = *copy;
  EXPECT_EQ(seen.Text1, u"ho");
  EXPECT_EQ(seen.Capacity1, 4u);
  EXPECT_EQ(seen.Text2, u"u");
  EXPECT_TRUE(seen.Text4.empty()) << "a null buffer gives an empty text";
  EXPECT_EQ(seen.Type, 4);
  EXPECT_EQ(seen.Result, 1);
  EXPECT_EQ(std::u16string(host, 4), std::u16string(u"012\0", 4)) << "capacity - 1 characters and a zero";
  EXPECT_EQ(std::u16string(untouched), u"u") << "capacity 0: untouched";
  EXPECT_EQ(std::u16string(third, 8), std::u16string(u"ab\0\0\0\0\0\0", 8)) << "zeros after a shorter text";
  EXPECT_EQ(request.answered, 0u);
}

TEST_F(KernelEventsTest, TransferErrorTextsGoToTheControl) {
  auto& statuses = Catch(wxEVT_KERNEL_FTSTATUS);
  FtStatusRecord record{};
  record.Size = sizeof record;
  record.kind = 6;
  std::strcpy(record.text1, "disk full \xE9");
  Raise(NEV_FTSTATUS, 0, reinterpret_cast<uint64_t>(&record));
  EXPECT_EQ(control_->LastTransferError, u"disk full \u00E9") << "Latin-1";
  record.kind = 2;
  std::strcpy(record.text1, "other");
  record.done = 5;
  Raise(NEV_FTSTATUS, 0, reinterpret_cast<uint64_t>(&record));
  record.kind = 1;
  std::strcpy(record.text1, "f\xC3\xA9.txt");
  Raise(NEV_FTSTATUS, 0, reinterpret_cast<uint64_t>(&record));
  EXPECT_EQ(control_->LastTransferError, u"disk full \u00E9") << "only kind 6 changes it";
  RunPending();
  ASSERT_EQ(statuses.size(), 3u);
  EXPECT_TRUE(statuses[0].Text1.empty() && statuses[0].Text2.empty() && statuses[0].Message.empty());
  EXPECT_TRUE(statuses[1].Text1.empty() && statuses[1].Message.empty());
  EXPECT_EQ(statuses[1].Done, 5u);
  EXPECT_EQ(statuses[2].Text1, u"f\u00E9.txt") << "UTF-8";
}

TEST_F(KernelEventsTest, LongTransferTextsRunIntoTheSecondField) {
  auto& statuses = Catch(wxEVT_KERNEL_FTSTATUS);
  FtStatusRecord record{};
  record.Size = sizeof record;
  record.kind = kFtErrorText;
  const std::string error = std::string(250, 'e') + "\xE9";
  std::memcpy(reinterpret_cast<char*>(&record) + offsetof(FtStatusRecord, text1), error.data(), error.size());
  Raise(NEV_FTSTATUS, 0, reinterpret_cast<uint64_t>(&record));
  EXPECT_EQ(control_->LastTransferError, std::u16string(250, u'e') + u"\u00E9");

  record = FtStatusRecord{};
  record.Size = sizeof record;
  record.kind = kFtMessage;
  const std::string line(299, 'm');
  std::memcpy(reinterpret_cast<char*>(&record) + offsetof(FtStatusRecord, text1), line.data(), line.size());
  Raise(NEV_FTSTATUS, 0, reinterpret_cast<uint64_t>(&record));
  RunPending();
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[1].Message, std::u16string(299, u'm'));
}

// Each converted kernel event raises one command event, of its own type,
// whatever its payload holds (here every record zero).
TEST_F(KernelEventsTest, EveryConvertedEventRaisesItsOwnCommandEvent) {
  struct Case {
    int32_t id;
    wxEventType type;
  };
  const Case cases[] = {
      {NEV_COMMSINPUTEMPTIED, wxEVT_KERNEL_COMMSINPUTEMPTIED},
      {NEV_COMMSOUTPUTEMPTIED, wxEVT_KERNEL_COMMSOUTPUTEMPTIED},
      {NEV_KEYPRESSEMPTIED, wxEVT_KERNEL_KEYPRESSEMPTIED},
      {NEV_KEYSTRINGEMPTIED, wxEVT_KERNEL_KEYSTRINGEMPTIED},
      {NEV_CONNECT, wxEVT_KERNEL_CONNECT},
      {NEV_FIELDENTER, wxEVT_KERNEL_FIELDENTER},
      {NEV_FIELDEXIT, wxEVT_KERNEL_FIELDEXIT},
      {NEV_FIELDMODIFY, wxEVT_KERNEL_FIELDMODIFY},
      {NEV_KBDSTATECHANGE, wxEVT_KERNEL_KBDSTATECHANGE},
      {NEV_PRINTCTRL, wxEVT_KERNEL_PRINTCTRL},
      {NEV_PRINTDATA, wxEVT_KERNEL_PRINTDATA},
      {NEV_PAUSE, wxEVT_KERNEL_PAUSE},
      {NEV_CAPTURE, wxEVT_KERNEL_CAPTURE},
      {NEV_EMCHANGED, wxEVT_KERNEL_EMCHANGED},
      {NEV_COMMCHANGED, wxEVT_KERNEL_COMMCHANGED},
      {NEV_FTCHANGED, wxEVT_KERNEL_FTCHANGED},
      {NEV_IMAGECHANGED, wxEVT_KERNEL_IMAGECHANGED},
      {NEV_IMAGESIZECHANGED, wxEVT_KERNEL_IMAGESIZECHANGED},
      {NEV_CFGFILEOPENED, wxEVT_KERNEL_CFGFILEOPENED},
      {NEV_CFGFILESAVED, wxEVT_KERNEL_CFGFILESAVED},
      {NEV_COMMSINPUT, wxEVT_KERNEL_COMMSINPUT},
      {NEV_COMMSOUTPUT, wxEVT_KERNEL_COMMSOUTPUT},
      {NEV_KEYSTRING, wxEVT_KERNEL_KEYSTRING},
      {NEV_BKGNDCOLOUR, wxEVT_KERNEL_BKGNDCOLOUR},
      {NEV_MOUSEDOWN, wxEVT_KERNEL_MOUSEDOWN},
      {NEV_MOUSEUP, wxEVT_KERNEL_MOUSEUP},
      {NEV_MOUSEDBLCLK, wxEVT_KERNEL_MOUSEDBLCLK},
      {NEV_MOUSEMOVE, wxEVT_KERNEL_MOUSEMOVE},
      {NEV_TEXTSELECT, wxEVT_KERNEL_TEXTSELECT},
      {NEV_VIEWINGHISTORY, wxEVT_KERNEL_VIEWINGHISTORY},
      {NEV_PASTE, wxEVT_KERNEL_PASTE},
      {NEV_HOSTQUIET, wxEVT_KERNEL_HOSTQUIET},
      {NEV_WATCHSTRING, wxEVT_KERNEL_WATCHSTRING},
      {NEV_BEFORE_CONNECT, wxEVT_KERNEL_BEFORE_CONNECT},
      {NEV_WATCHSCREENSTRING, wxEVT_KERNEL_WATCHSCREENSTRING},
      {NEV_HOSTSCREENUPDATE, wxEVT_KERNEL_HOSTSCREENUPDATE},
      {NEV_MESSAGE, wxEVT_KERNEL_MESSAGE},
      {NEV_PROMPT_CONNECT_PARAMS, wxEVT_KERNEL_PROMPT_CONNECT_PARAMS},
      {NEV_MACRO, wxEVT_KERNEL_MACRO},
      {NEV_FILEXFER, wxEVT_KERNEL_FILEXFER},
      {NEV_APPMSG, wxEVT_KERNEL_APPMSG},
      {NEV_SCRIPT, wxEVT_KERNEL_SCRIPT},
      {NEV_FTSTATUS, wxEVT_KERNEL_FTSTATUS},
  };
  std::vector<wxEventType> seen;
  for (const Case& c : cases)
    frame_->Bind(
        wxEventTypeTag<wxEvent>(c.type), [&seen](wxEvent& event) { seen.push_back(event.GetEventType()); },
        kTerminalControlId);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    alignas(8) std::array<uint8_t, 1024> record{};
    Raise(c.id, 0, reinterpret_cast<uint64_t>(record.data()));
    RunPending();
    EXPECT_EQ(seen, std::vector<wxEventType>{c.type});
    seen.clear();
  }
}

TEST_F(KernelEventsTest, UnconvertedEventsAndNoControlDoNothing) {
  int events = 0;
  frame_->Bind(wxEVT_COMMAND_MENU_SELECTED, [&](wxCommandEvent&) { ++events; });
  for (const int32_t id : {5, 9, 10, NEV_KEYPRESS, NEV_TITLESTATUS, NEV_QUERYUSER, 50, 51})
    Raise(id, 0, 0);
  auto& connects = Catch(wxEVT_KERNEL_CONNECT);
  EXPECT_EQ(KernelEventCallback(0, NEV_CONNECT, 0, 1, 0), 0);
  RunPending();
  EXPECT_TRUE(connects.empty());
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace ql::desktop::test
