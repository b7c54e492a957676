// Watch strings on a live session, as a host program uses them: qln4core.so
// with telnet.dll and termvt.dll against a real telnetd on 127.0.0.1. Texts
// the host sends are found in its data as they arrive and on the screen
// once the host has drawn it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "terminalhosttest.h"

namespace ql::kernel::test {
namespace {

// The watch events, copied while their records lived.
struct Watched {
  int32_t id;
  int32_t handle;
  int32_t found;
  int32_t row;
  int32_t column;
  int32_t watchId;
  std::u16string text;

  // Runs inside the kernel's callback, with the test's vector as user data. Fields the event does
  // not carry are stored as 0: row, column and watchId for a data watch, found for a screen watch.
  // Any id but NEV_WATCHSTRING is read as a screen record, so register it for these two events
  // only.
  static int32_t Handler(uint64_t, uint32_t id, uint64_t userData, uint64_t, uint64_t lParam) {
    auto* heard = reinterpret_cast<std::vector<Watched>*>(userData);
    if (id == static_cast<uint32_t>(NEV_WATCHSTRING)) {
      const auto* info = reinterpret_cast<const WatchStringEventInfo*>(lParam);
      const std::string text = info->text;
      // The data watch reports narrow text; each char becomes one UTF-16 unit, which is enough for
      // the ASCII texts used here.
      heard->push_back({NEV_WATCHSTRING, info->watchHandle, info->found, 0, 0, 0, {text.begin(), text.end()}});
    } else {
      const auto* info = reinterpret_cast<const WatchScreenEventInfo*>(lParam);
      heard->push_back({NEV_WATCHSCREENSTRING, info->watchHandle, 0, info->row, info->column, info->id, info->text});
    }
    return 0;
  }
};

class LiveWatch : public ql::testing::TelnetTerminalTest {
 protected:
  LiveWatch() : TelnetTerminalTest({"termvt.dll", "DEC VT series", "vt420"}) {}

  template <typename Export>
  Export Bind(const char* name) {
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }
};

TEST_F(LiveWatch, TextsTheHostSendsAreFoundInItsDataAndOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  // decltype takes the signature from the declaration without evaluating the address, so the test
  // calls the function dlsym finds in the loaded kernel.
  const auto addWatchString = Bind<decltype(&::AddWatchString)>("AddWatchString");
  const auto addWatchScreenString = Bind<decltype(&::AddWatchScreenString)>("AddWatchScreenString");
  const auto commConnect = Bind<decltype(&::CommConnect)>("CommConnect");
  ASSERT_NE(addWatchString, nullptr);
  ASSERT_NE(addWatchScreenString, nullptr);
  std::vector<Watched> heard;
  for (int32_t id : {NEV_WATCHSTRING, NEV_WATCHSCREENSTRING}) {
    uint32_t registration = 0;
    ASSERT_EQ(api.RegisterEvent(session_, id, reinterpret_cast<uint64_t>(&heard), Watched::Handler, &registration),
              TE_OK);
  }
  const int32_t on = 1;
  ASSERT_EQ(api.PropSetValueW(session_, u"WatchScreenStringEnabled", kPropInteger, &on), TE_OK);

  int32_t ready = 0;
  int32_t placed = 0;
  // Both watches are added before CommConnect is called and before the test pumps messages, so the
  // host's first text finds them waiting.
  ASSERT_EQ(addWatchString(session_, "READY\r\n", 30000, &ready), TE_OK);
  ASSERT_EQ(addWatchScreenString(session_, u"PLACED", -1, 0, 7, &placed), TE_OK);
  ASSERT_EQ(commConnect(session_), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return !heard.empty(); })) << Screen();
  EXPECT_EQ(heard[0].id, NEV_WATCHSTRING);
  EXPECT_EQ(heard[0].handle, ready);
  EXPECT_EQ(heard[0].found, 1);
  EXPECT_EQ(heard[0].text, u"READY\r\n");

  int32_t got = 0;
  // Added before the line is typed, so the answer cannot arrive ahead of its watch. The checks by
  // index rely on the order of events: READY is entry 0, this answer entry 1, and PLACED entry 2
  // after the next Return.
  ASSERT_EQ(addWatchString(session_, "GOT=typed text", 30000, &got), TE_OK);
  Type(u"typed text\r");
  ASSERT_TRUE(PumpUntil([&] { return heard.size() >= 2; })) << Screen();
  EXPECT_EQ(heard[1].handle, got);
  EXPECT_EQ(heard[1].found, 1);

  Type(u"\r");
  ASSERT_TRUE(PumpUntil([&] { return heard.size() >= 3; })) << Screen();
  // The reference holds because no messages are pumped after this point; another event would
  // append to the vector and could move its entries.
  const Watched& screen = heard[2];
  EXPECT_EQ(screen.id, NEV_WATCHSCREENSTRING);
  EXPECT_EQ(screen.handle, placed);
  EXPECT_EQ(std::make_pair(screen.row, screen.column), std::make_pair(10, 20));
  // The 7 given to AddWatchScreenString comes back as the watch's id, separate from the handle the
  // kernel stored in placed.
  EXPECT_EQ(screen.watchId, 7);
  EXPECT_EQ(screen.text, u"PLACED");
}

}  // namespace
}  // namespace ql::kernel::test
