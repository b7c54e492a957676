// HLLAPI functions on a qln4gui.so session of the fake emulation, driven by
// the test client in another process: screen copies with field and
// extended attribute bytes, searches, positions, the cursor, fields and
// keys.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/fieldattr.h"
#include "api/events.h"
#include "api/kernelmessages.h"
#include "desktop/appmessagetexts.h"
#include "hllapifakesessiontesting.h"
#include "platform/messages.h"
#include "testing/fakemodule.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::FakeKeyEvent;

constexpr char kSession[] =
    "[Session]\nEmulation=fakeemul.dll\nCommunications=fakecomms.dll\nAutoConnect=0\n"
    "autoAllocateHLLAPIShortName=1\nHLLAPILongName=FIRST\n";

// A request block of raw data bytes, as the client sends it: the header,
// the data and padding.
std::string RawBlock(int32_t length, const std::string& data) {
  return RequestHeader(0, 0, length) + data + std::string(4, '\0');
}

using Reply = HllapiReply;

class HllapiFunctionsLiveTest : public HllapiFakeSessionTest {
 protected:
  std::string SessionFile() const override { return kSession; }

  // function value options length text ("-" for none)
  Reply Call(int function, int32_t value, int32_t options, int32_t length, const std::string& text) {
    const Reply reply = SendRequest(function, value, options, 7, length, text);
    if (reply.answered) {
      EXPECT_EQ(reply.blocks, 1u);
    }
    return reply;
  }

  // A request whose data are `size` zero bytes: an empty data string with
  // room behind it.
  Reply CallEmpty(int function, int32_t length, size_t size) {
    return SendBlock(function, RequestHeader(0, 0, length) + std::string(size, '\0'));
  }
};

TEST_F(HllapiFunctionsLiveTest, CopiesTheScreenWithAttributeBytes) {
  Write(0, 0, u"AB", {kCellBlink, kCellReverse});
  Write(1, 5, u"hello");
  const int32_t rows = cells_ / 80;
  const auto size = static_cast<size_t>(cells_);
  Write(rows - 1, 79, u"Z", {kCellUnderline});
  // Characters on the attribute cells, which a copy shows as blanks.
  Write(0, 10, u"X");
  Write(0, 20, u"Y");
  InsertField(0, 10, kFieldAttrProtected | kFieldAttrModified);
  InsertField(0, 20, 0);

  Reply plain = Call(5, 0, 0, 0, "-");
  EXPECT_EQ(plain.code, 0);
  ASSERT_EQ(plain.data.size(), size);
  EXPECT_EQ(plain.data.substr(0, 2), "AB");
  EXPECT_EQ(plain.data.substr(85, 5), "hello");
  EXPECT_EQ(plain.data[size - 1], 'Z');

  const Reply extended = Call(5, 0, kHllapiOptionEab, 0, "-");
  EXPECT_EQ(extended.code, 0);
  ASSERT_EQ(extended.data.size(), 2 * size);
  EXPECT_EQ(extended.data[0], 'A');
  EXPECT_EQ(static_cast<uint8_t>(extended.data[1]), 0x70);
  EXPECT_EQ(extended.data[2], 'B');
  EXPECT_EQ(static_cast<uint8_t>(extended.data[3]), 0xB0);
  EXPECT_EQ(extended.data[2 * size - 2], 'Z');
  EXPECT_EQ(static_cast<uint8_t>(extended.data[2 * size - 1]), 0xF0) << "the last cell's attribute byte";
  for (size_t i = 5; i < 2 * size - 2; i += 2) ASSERT_EQ(static_cast<uint8_t>(extended.data[i]), 0x30) << i;

  // The field attribute cells: the byte with ATTRB, a blank without.
  const Reply attributes = Call(5, 0, kHllapiOptionAttrb, 0, "-");
  ASSERT_EQ(attributes.data.size(), size);
  EXPECT_EQ(static_cast<uint8_t>(attributes.data[10]), 0xE1);
  EXPECT_EQ(static_cast<uint8_t>(attributes.data[20]), 0xC0);
  plain = Call(5, 0, 0, 0, "-");
  EXPECT_EQ(plain.data[10], ' ');
  EXPECT_EQ(plain.data[20], ' ');
}

TEST_F(HllapiFunctionsLiveTest, EdgeCases) {
  Write(1, 5, u"hello");
  InsertField(0, 10, kFieldAttrProtected);
  InsertField(0, 30, 0);
  struct Case {
    const char* what;
    int function;
    int32_t value, options, length;
    std::string text;
    bool answered;
    int32_t code;
    int32_t number;  // -1: not compared
  };
  const Case cases[] = {
      {"Copy PS to String, short length", 8, 1, 0, 6, "xxxxxx", true, 6, 6},
      {"Copy PS to String, off the screen", 8, cells_ + 1, 0, 6, "xxxxxx", true, 7, 0},
      {"Search PS, absent", 6, 1, 0, 5, "nowhr", true, 24, 0},
      {"Search PS, present", 6, 1, 0, 5, "hello", true, 0, 86},
      {"Search PS, from position 0", 6, 0, 2, 5, "hello", true, 7, 0},
      {"Search PS, from past the text", 6, 87, 2, 5, "hello", true, 24, 0},
      {"Search PS, backwards", 6, 0, 1, 5, "hello", true, 0, 86},
      {"Convert P 81", 99, 81, 0, 2, "AP", true, 1, 2},
      {"Convert P 0", 99, 0, 0, 2, "AP", true, 0, 0},
      {"Convert other", 99, 81, 0, 2, "AX", true, 9999, 0},
      {"Query Field Attribute", 14, 12, 0, 0, "-", true, 0, 0xE0},
      {"Query Field Attribute, off", 14, 0, 0, 0, "-", true, 7, 0},
      {"Find Field Position, this", 31, 12, 0, 2, "T-", true, 0, 11},
      {"Find Field Position, next", 31, 12, 0, 2, "N-", true, 0, 31},
      {"Find Field Position, next unprotected", 31, 12, 0, 2, "NU", true, 0, 31},
      {"Find Field Position, next protected", 31, 12, 0, 2, "NP", true, 24, 0},
      {"Find Field Length", 32, 12, 0, 2, "T-", true, 0, 20},
      {"Function 20", 20, 0, 0, 0, "-", false, 0, -1},
      {"Function 101", 101, 0, 0, 0, "-", false, 0, -1},
      {"Function 102", 102, 0, 0, 0, "-", false, 0, -1},
      {"RPC without an executor", 1000, 0, 0, 2, "{}", true, 2, -1},
      {"Reserve", 11, 0, 0, 0, "-", true, 0, -1},
      {"Release", 12, 0, 0, 0, "-", true, 0, -1},
  };
  for (const Case& c : cases) {
    const Reply reply = Call(c.function, c.value, c.options, c.length, c.text);
    EXPECT_EQ(reply.answered, c.answered) << c.what;
    if (!c.answered) continue;
    EXPECT_EQ(reply.code, c.code) << c.what;
    if (c.number >= 0) {
      EXPECT_EQ(reply.number, c.number) << c.what;
    }
  }
  // Convert 'R': the row in the length field, the column in the value.
  EXPECT_EQ(Call(99, 1, 0, 2, "AR").code, 81) << "row 2 column 1";
  EXPECT_EQ(Call(99, 81, 0, 2, "AR").code, 0) << "column 81 of 80";
  const Reply copied = Call(8, 86, 0, 5, "xxxxx");
  EXPECT_EQ(copied.code, 6);
  EXPECT_EQ(copied.data, "hello");
  // Copy Field to String: the field's cells after its attribute cell.
  const Reply field = Call(34, 12, 0, 19, std::string(19, 'x'));
  EXPECT_EQ(field.code, 0);
  EXPECT_EQ(field.data.size(), 19u);
}

TEST_F(HllapiFunctionsLiveTest, CursorAndWrites) {
  EXPECT_EQ(Call(40, 0, 0, 0, "-").code, 7);
  EXPECT_EQ(Call(40, 165, 0, 0, "-").code, 0);
  Reply where = Call(7, 0, 0, 0, "-");
  EXPECT_EQ(where.code, 0);
  EXPECT_EQ(where.number, 165);
  EXPECT_EQ(Call(37, 1920, 0, 0, "-").code, 0);
  EXPECT_EQ(Call(7, 0, 0, 0, "-").number, 1920);
  // The fake emulation writes no cells for a client: refused.
  EXPECT_EQ(Call(15, 1, 0, 3, "abc").code, 10);
  EXPECT_EQ(Call(15, 0, 0, 3, "abc").code, 7);
}

TEST_F(HllapiFunctionsLiveTest, SendKeyTypesAndSendsMnemonics) {
  using TakeKeyEvents = uint32_t (*)(FakeKeyEvent*, uint32_t);
  void* emulation = dlopen((std::string(QL_GUI_KERNEL_DIR) + "/fakeemul.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  ASSERT_NE(emulation, nullptr);
  const auto take = reinterpret_cast<TakeKeyEvents>(dlsym(emulation, "FakeEmulTakeKeyEvents"));
  ASSERT_NE(take, nullptr);
  FakeKeyEvent events[64];
  take(events, 64);
  // "hi", the AID key @E, then nothing more.
  Reply sent = Call(3, 0, 0, 4, "hi@E");
  EXPECT_EQ(sent.code, 0);
  uint32_t count = take(events, 64);
  std::u16string typed;
  int32_t keys = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (events[i].actedKey == 1) ++keys;
    else if (events[i].character != 0) typed += static_cast<char16_t>(events[i].character);
  }
  EXPECT_EQ(typed, u"hi");
  EXPECT_EQ(keys, 1);
  // Keys after an AID key are rejected.
  EXPECT_EQ(Call(3, 0, 0, 3, "@Ex").code, 6);
  // The walk ends at the data's end, whatever the length field says.
  take(events, 64);
  EXPECT_EQ(Call(3, 0, 0, 9000, "ab").code, 0);
  count = take(events, 64);
  typed.clear();
  for (uint32_t i = 0; i < count; ++i)
    if (events[i].character != 0) typed += static_cast<char16_t>(events[i].character);
  EXPECT_EQ(typed.substr(0, 2), u"ab");
  dlclose(emulation);
}

TEST_F(HllapiFunctionsLiveTest, SessionStatusStatusLineAndName) {
  EXPECT_EQ(Call(22, 0, 0, 17, std::string(17, 'x')).code, 2);
  const Reply status = Call(22, 0, 0, 20, std::string(20, 'x'));
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(status.data.size(), 20u);
  EXPECT_EQ(status.data.substr(0, 9), std::string("AFIRST\0\0\0", 9));
  EXPECT_EQ(status.data[9], ' ') << "the fake emulation tells no session type";
  uint16_t rows = 0, cols = 0;
  memcpy(&rows, status.data.data() + 11, 2);
  memcpy(&cols, status.data.data() + 13, 2);
  EXPECT_EQ(rows * cols, cells_);
  EXPECT_EQ(cols, 80);
  EXPECT_EQ(status.data.substr(15), std::string(5, '\0'));

  const Reply oia = Call(13, 0, 0, 0, "-");
  EXPECT_EQ(oia.data.size(), 103u);
  if (oia.code == 10) {
    EXPECT_EQ(oia.data, std::string(103, '\0'));
  }

  // Change PS Name: option 1 names, 2 restores, others 2; short and long forms.
  const auto name = [&](const std::string& data) {
    const Reply reply = SendBlock(105, RawBlock(static_cast<int32_t>(data.size()), data));
    return reply.answered ? reply.code : -1;
  };
  EXPECT_EQ(name(std::string("A\x01NEWNAME", 9)), 0);
  EXPECT_EQ(name(std::string("A\x02", 2)), 0);
  EXPECT_EQ(name(std::string("A\x03", 2)), 2);
  std::string longForm(68, '\0');
  longForm[0] = 'A';
  longForm[4] = 1;
  longForm.replace(5, 4, "LONG");
  EXPECT_EQ(name(longForm), 0);
  longForm[4] = 2;
  EXPECT_EQ(name(longForm), 0);
}

// The transfer commands the session handed on (NEV_APPMSG): the kind and
// the text, read as the desktop reads it, wide and terminated.
std::vector<std::pair<uint64_t, std::u16string>> appMessages;

int32_t RecordAppMessage(uint64_t, uint32_t, uint64_t, uint64_t wParam, uint64_t lParam) {
  appMessages.emplace_back(wParam, lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : u"");
  return 0;
}

// The bytes of UTF-16 text as a client lays it out.
std::string Utf16Bytes(std::u16string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

TEST_F(HllapiFunctionsLiveTest, TransfersStartThroughTheApplication) {
  appMessages.clear();
  uint32_t registration = 0;
  ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_APPMSG, 0, &RecordAppMessage, &registration), 0);
  // Status before any transfer; a status without room for a text.
  Reply status = Call(90, 0, 0, 4, "-");
  EXPECT_EQ(status.code, 2);
  EXPECT_EQ(status.data.size(), 4u);
  EXPECT_EQ(Call(91, 0, 0, 1, "-").code, 2) << "less than one character starts nothing";
  EXPECT_EQ(Call(91, 0, 0, 1, "-").data, "");
  EXPECT_EQ(CallEmpty(91, 0, 8).code, 2);

  // The local and the remote name, separated by U+0001, as UTF-16 units.
  const std::u16string names = u"l\u00e9\u20ac.txt\u0001r.txt";
  EXPECT_EQ(SendBlock(90, RawBlock(static_cast<int32_t>(names.size() * 2), Utf16Bytes(names))).code, 0);
  ASSERT_TRUE(ql::testing::RunUntil([] { return !appMessages.empty(); }));
  EXPECT_EQ(appMessages[0].first, 16u);
  EXPECT_EQ(appMessages[0].second, names);
  const std::optional<ql::desktop::TransferNames> split = ql::desktop::SplitTransferNames(appMessages[0].second);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->localFile, u"l\u00e9\u20ac.txt");
  EXPECT_EQ(split->remoteFile, u"\u0001r.txt");
  // Busy until the transfer ends.
  EXPECT_EQ(Call(91, 0, 0, 4, "back").code, 4);
  EXPECT_EQ(Call(90, 0, 0, 4, "-").code, 4);

  // The transfer module tells the end with its result: the status then
  // reports it, with the kernel's text of it, cut to the request's length.
  constexpr int32_t kResult = 12;
  Kernel().CustomMessage(Session(), kKernelMsgFileTransfer, 0, kResult);
  Reply ended = CallEmpty(90, 200, 200);
  EXPECT_EQ(ended.code, 9);
  ASSERT_EQ(ended.data.size(), 200u);
  const std::string text = ended.data.substr(0, ended.data.find('\0'));
  EXPECT_EQ(text.rfind("12: ", 0), 0u) << text;
  EXPECT_GT(text.size(), 4u) << "the result's text";
  ended = CallEmpty(91, 6, 200);
  EXPECT_EQ(ended.code, 9);
  EXPECT_EQ(ended.data, std::string("12: ", 4) + ended.data.substr(4, 1) + std::string(1, '\0'))
      << "cut to the length with its zero byte";
  // A poll's buffer: its first byte cleared, the rest of an earlier text
  // still there; it asks for the status, as an empty one does.
  std::string poll = Utf16Bytes(u"old text");
  poll[0] = '\0';
  EXPECT_EQ(SendBlock(91, RawBlock(static_cast<int32_t>(poll.size()), poll)).code, 9);
  EXPECT_EQ(appMessages.size(), 1u) << "nothing started";

  // What of the data is the text: the length's units, up to a zero unit.
  struct Case {
    const char* what;
    std::string data;
    int32_t length;
    std::u16string handedOn;
  };
  const Case cases[] = {
      {"a receive's names", Utf16Bytes(u"in\u0001remote/x"), 22, u"in\u0001remote/x"},
      {"an odd length drops its last byte", Utf16Bytes(u"abc"), 5, u"ab"},
      {"the length ends it", Utf16Bytes(u"abcdef"), 6, u"abc"},
      {"a zero unit ends it", Utf16Bytes(std::u16string(u"ab\0cd", 5)), 10, u"ab"},
      {"a zero high byte is part of a unit", std::string("x\0y\0", 4), 4, u"xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    appMessages.clear();
    EXPECT_EQ(SendBlock(91, RawBlock(c.length, c.data)).code, 0);
    ASSERT_TRUE(ql::testing::RunUntil([] { return !appMessages.empty(); }));
    EXPECT_EQ(appMessages[0].first, 17u);
    EXPECT_EQ(appMessages[0].second, c.handedOn);
    Kernel().CustomMessage(Session(), kKernelMsgFileTransfer, 0, 0);
    EXPECT_EQ(CallEmpty(91, 200, 200).code, 2) << "ended without fault";
  }
  Kernel().UnregisterEvent(Session(), NEV_APPMSG, static_cast<int32_t>(registration));
}

}  // namespace
}  // namespace ql::gui::test
