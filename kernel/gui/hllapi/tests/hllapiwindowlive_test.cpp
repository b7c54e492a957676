// Window coordinates and window status of a qln4gui.so session's terminal
// window, asked by the test client in another process and compared with
// the frame that holds the window under the X server.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/kernelmessages.h"
#include "guikerneltesting.h"
#include "hllapilivetesting.h"
#include "platform/messages.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

using Reply = HllapiReply;

class HllapiWindowLiveTest : public HllapiLive<GuiKernelTest> {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\nautoAllocateHLLAPIShortName=1\n";
  }

  void SetUp() override {
    GuiKernelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_TRUE(RunUntil([&] { return Frame()->IsShown(); }));
  }

  // A request of the function whose length field is `length` and whose data
  // are the bytes given.
  Reply Call(int function, int32_t length, const std::string& data) {
    return SendBlock(function, RequestHeader(0, 0, length) + data + '\0');
  }
  // A window-status request of `size` bytes with the option at `at`.
  Reply Status(size_t size, size_t at, char option) {
    std::string data(size, '\0');
    data[0] = 'A';
    data[at] = option;
    return Call(104, static_cast<int32_t>(size), data);
  }
  int64_t WindowServices(LPARAM forms) {
    const auto answer = client_->Ask("message 0 " + std::to_string(kHllapiConnectWindowServices) + " " +
                                     std::to_string(static_cast<int>('A')) + " " + std::to_string(forms));
    return answer.result;
  }
  CellInfoRecord Cell() const {
    CellInfoRecord record{};
    record.row = record.column = 0;
    EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCellInfo, 0, reinterpret_cast<LPARAM>(&record)), 0);
    return record;
  }
  uint64_t Handle64() const { return reinterpret_cast<uintptr_t>(Handle()); }
};

TEST_F(HllapiWindowLiveTest, CoordinatesInBothForms) {
  const wxRect frame = Frame()->GetRect();
  Reply packed = Call(103, 17, "A");
  ASSERT_TRUE(packed.answered);
  EXPECT_EQ(packed.code, 0);
  ASSERT_EQ(packed.data.size(), 17u);
  EXPECT_EQ(packed.data[0], 'A');
  EXPECT_EQ(ValueAt<int32_t>(packed.data, 1), frame.GetLeft());
  EXPECT_EQ(ValueAt<int32_t>(packed.data, 5), frame.GetBottom() + 1);
  EXPECT_EQ(ValueAt<int32_t>(packed.data, 9), frame.GetRight() + 1);
  EXPECT_EQ(ValueAt<int32_t>(packed.data, 13), frame.GetTop());

  Reply aligned = Call(103, 20, "A");
  ASSERT_TRUE(aligned.answered);
  EXPECT_EQ(aligned.code, 0);
  ASSERT_EQ(aligned.data.size(), 20u);
  EXPECT_EQ(aligned.data[0], 'A');
  EXPECT_EQ(ValueAt<int32_t>(aligned.data, 4), frame.GetLeft());
  EXPECT_EQ(ValueAt<int32_t>(aligned.data, 8), frame.GetBottom() + 1);
  EXPECT_EQ(ValueAt<int32_t>(aligned.data, 12), frame.GetRight() + 1);
  EXPECT_EQ(ValueAt<int32_t>(aligned.data, 16), frame.GetTop());

  // The frame moved and resized: the answer follows it.
  Frame()->SetSize(40, 30, 500, 400);
  ASSERT_TRUE(RunUntil([&] { return Frame()->GetRect() != frame; }));
  const wxRect moved = Frame()->GetRect();
  packed = Call(103, 17, "A");
  EXPECT_EQ(ValueAt<int32_t>(packed.data, 9) - ValueAt<int32_t>(packed.data, 1), moved.GetWidth());
  EXPECT_EQ(ValueAt<int32_t>(packed.data, 5) - ValueAt<int32_t>(packed.data, 13), moved.GetHeight());
  EXPECT_EQ(ValueAt<int32_t>(packed.data, 1), moved.GetLeft());

  for (const int32_t length : {0, 1, 16, 18, 19, 21, 28})
    EXPECT_FALSE(Call(103, length, std::string(static_cast<size_t>(length), 'A')).answered) << length;
}

TEST_F(HllapiWindowLiveTest, StatusInTheShortForms) {
  const wxRect frame = Frame()->GetRect();
  Reply query = Status(16, 1, 2);
  ASSERT_TRUE(query.answered);
  EXPECT_EQ(query.code, 0);
  ASSERT_EQ(query.data.size(), 16u);
  EXPECT_EQ(query.data[0], 'A') << "the request's bytes come back";
  EXPECT_EQ(query.data[1], 2);
  EXPECT_EQ(ValueAt<uint16_t>(query.data, 2), 0x0008 | 0x0080) << "visible and enabled";
  EXPECT_EQ(ValueAt<uint16_t>(query.data, 4), static_cast<uint16_t>(frame.GetLeft()));
  EXPECT_EQ(ValueAt<uint16_t>(query.data, 6), static_cast<uint16_t>(frame.GetTop()));
  EXPECT_EQ(ValueAt<uint16_t>(query.data, 8), static_cast<uint16_t>(frame.GetWidth()));
  EXPECT_EQ(ValueAt<uint16_t>(query.data, 10), static_cast<uint16_t>(frame.GetHeight()));
  EXPECT_EQ(ValueAt<uint32_t>(query.data, 12), static_cast<uint32_t>(Handle64()));

  const CellInfoRecord cell = Cell();
  ASSERT_GT(cell.cellWidth, 0);
  Reply extended = Status(20, 1, 3);
  EXPECT_EQ(extended.code, 0);
  ASSERT_EQ(extended.data.size(), 20u);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 2), 0x0008 | 0x0080);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 4), cell.cellWidth);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 6), cell.cellHeight);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 8), static_cast<uint16_t>(frame.GetLeft()));
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 10), static_cast<uint16_t>(frame.GetTop()));
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 12), 1);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 14), 1);
  EXPECT_EQ(ValueAt<uint32_t>(extended.data, 16), static_cast<uint32_t>(Handle64()));

  // Set is accepted and changes nothing in the reply.
  Reply set = Status(16, 1, 1);
  EXPECT_EQ(set.code, 0);
  EXPECT_EQ(set.data, std::string("A\x01", 2) + std::string(14, '\0'));

  // Forms and options that do not go together; the long form needs the
  // extended forms.
  struct Refused {
    size_t size, at;
    char option;
  };
  for (const Refused& r : {Refused{16, 1, 3}, Refused{16, 1, 0}, Refused{20, 1, 2}, Refused{20, 1, 1},
                           Refused{28, 4, 2}, Refused{17, 1, 2}, Refused{2, 1, 2}}) {
    const Reply reply = Status(r.size, r.at, r.option);
    ASSERT_TRUE(reply.answered);
    EXPECT_EQ(reply.code, 2) << r.size << " " << static_cast<int>(r.option);
    EXPECT_EQ(reply.data.size(), r.size) << "the request's bytes come back";
  }

  // A disabled, then hidden frame.
  Frame()->Enable(false);
  EXPECT_EQ(ValueAt<uint16_t>(Status(16, 1, 2).data, 2), 0x0008 | 0x0100);
  Frame()->Enable(true);
  Frame()->Hide();
  ASSERT_TRUE(RunUntil([&] { return !Frame()->IsShown(); }));
  EXPECT_EQ(ValueAt<uint16_t>(Status(16, 1, 2).data, 2), 0x0010 | 0x0080);
  Frame()->Show();
}

TEST_F(HllapiWindowLiveTest, StatusInTheExtendedForms) {
  ASSERT_EQ(WindowServices(kHllapiExtendedForms), kHllapiConnected);
  const wxRect frame = Frame()->GetRect();
  Reply query = Status(28, 4, 2);
  EXPECT_EQ(query.code, 0);
  ASSERT_EQ(query.data.size(), 28u);
  EXPECT_EQ(query.data[4], 2);
  EXPECT_EQ(ValueAt<uint16_t>(query.data, 6), 0x0008 | 0x0080);
  EXPECT_EQ(ValueAt<int32_t>(query.data, 8), frame.GetLeft());
  EXPECT_EQ(ValueAt<int32_t>(query.data, 12), frame.GetTop());
  EXPECT_EQ(ValueAt<int32_t>(query.data, 16), frame.GetWidth());
  EXPECT_EQ(ValueAt<int32_t>(query.data, 20), frame.GetHeight());
  EXPECT_EQ(ValueAt<uint32_t>(query.data, 24), static_cast<uint32_t>(Handle64()));

  const CellInfoRecord cell = Cell();
  Reply extended = Status(28, 4, 3);
  EXPECT_EQ(extended.code, 0);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 6), 0x0008 | 0x0080);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 8), cell.cellWidth);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 10), cell.cellHeight);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 12), static_cast<uint16_t>(frame.GetLeft()));
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 14), static_cast<uint16_t>(frame.GetTop()));
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 16), 1);
  EXPECT_EQ(ValueAt<uint16_t>(extended.data, 18), 1);
  EXPECT_EQ(ValueAt<uint64_t>(extended.data, 20), Handle64());

  EXPECT_EQ(Status(28, 4, 1).code, 0);
  EXPECT_EQ(Status(28, 4, 4).code, 2);
  EXPECT_EQ(Status(16, 1, 2).code, 2) << "only the long form with the extended forms";
  EXPECT_EQ(Status(20, 1, 3).code, 2);
}

}  // namespace
}  // namespace ql::gui::test
