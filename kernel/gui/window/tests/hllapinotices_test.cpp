// The notices of HLLAPI clients, posted to a real window of this process:
// the close intercept and the host-update codes.
#include "gui/hllapinotices.h"

#include <gtest/gtest.h>

#include <vector>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "testing/clientwindow.h"

namespace ql::gui::test {
namespace {

using ql::testing::ClientWindow;
using Notices = std::vector<std::pair<WPARAM, LPARAM>>;

TEST(HllapiNoticesTest, ACloseInterceptRefusesAndTellsItsClient) {
  ClientWindow client;
  ASSERT_NE(client.Handle(), nullptr);
  HllapiNotices notices;
  bool posted = false;
  // Without an intercept the session may close.
  EXPECT_EQ(notices.NotifyCloseRequest(posted), TE_OK);
  EXPECT_TRUE(notices.CloseRequestPending());
  EXPECT_TRUE(client.Take().empty());
  notices.SetCloseIntercept(true, 77, client.Handle());
  EXPECT_FALSE(notices.CloseRequestPending());
  EXPECT_EQ(notices.NotifyCloseRequest(posted), TE_HLLAPI_REFUSE);
  EXPECT_TRUE(posted);
  EXPECT_EQ(client.Take(), (Notices{{77, 0}}));
  // Stopped: data and window cleared.
  notices.SetCloseIntercept(false, 0, nullptr);
  EXPECT_EQ(notices.NotifyCloseRequest(posted), TE_OK);
  EXPECT_TRUE(client.Take().empty());
}

TEST(HllapiNoticesTest, HostUpdatesPostTheCodesOfWhatIsPending) {
  ClientWindow client;
  HllapiNotices notices;
  notices.SetHostNotification(5, 9, client.Handle());
  const struct {
    const char* name;
    int32_t kind;
    Notices posted;
    uint32_t pending;
  } steps[] = {
      {"the screen", 0, {{9, 22 << 16}}, 1},
      {"the status line, with the screen still pending", 2, {{9, 23 << 16}}, 5},
      {"kind 1, outside the mask: both still pending", 1, {{9, 23 << 16}}, 7},
      {"an unknown kind adds nothing", 3, {{9, 23 << 16}}, 7},
  };
  for (const auto& step : steps) {
    if (step.kind == 3)
      notices.AddScreenUpdate();
    else
      notices.AddHostUpdate(step.kind);
    EXPECT_EQ(client.Take(), step.posted) << step.name;
    EXPECT_EQ(notices.Pending(), step.pending) << step.name;
  }
  // The client read the screen: the status line alone.
  notices.Clear(1 | 2);
  notices.AddHostUpdate(2);
  EXPECT_EQ(client.Take(), (Notices{{9, 21 << 16}}));
  // A new notification forgets what was pending; without data nothing is
  // posted.
  notices.SetHostNotification(5, 0, client.Handle());
  EXPECT_EQ(notices.Pending(), 0u);
  notices.AddHostUpdate(0);
  EXPECT_TRUE(client.Take().empty());
}

TEST(HllapiNoticesTest, AKeyMnemonicIsTheFirstEntryThatBeginsTheText) {
  const KeyNameEntry table[] = {
      {u"@E", 0, 13}, {u"@1", 0, 112}, {u"@10", 0, 121}, {u"@e", 0, 27}, {u"@X", 0, 0}, {u"@Y", 0, 5},
  };
  const struct {
    const char* name;
    const char16_t* text;
    int32_t length;
    int32_t keyCode;  // 0: none
  } cases[] = {
      {"exactly", u"@E", 2, 13},
      {"a prefix of a longer text", u"@Eabc", 5, 13},
      {"the first of two that match", u"@10", 3, 112},
      {"case-sensitive", u"@e", 2, 27},
      {"longer than the length", u"@E", 1, 0},
      {"no length", u"@E", 0, 0},
      {"behind the table's end", u"@Y", 2, 0},
      {"no match", u"@Q", 2, 0},
  };
  for (const auto& c : cases) {
    const KeyNameEntry* found = FindKeyMnemonic(table, c.text, c.length);
    EXPECT_EQ(found ? found->keyCode : 0, c.keyCode) << c.name;
  }
  EXPECT_EQ(FindKeyMnemonic(nullptr, u"@E", 2), nullptr);
}

}  // namespace
}  // namespace ql::gui::test
