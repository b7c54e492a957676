// The link requests against a host window of this process that records
// each request and answers as the test's row says: no link, the charmap
// query with its one retry, the bound on what a host may ask for, help
// topics, the emulation's name, the SSH key folder and its files; and a
// window of another process (the HLLAPI client program's published
// window), which never gets a request.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/linkmessages.h"
#include "framework/kernelerrors.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "platform/messages.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

// One request as the host saw it.
struct Heard {
  uint32_t type = 0;
  uint64_t value = 0;
  uint64_t capacity = 0;
  std::u16string text;
};

// A host window of this process: each request is recorded, then answered
// by the next answer of its queue (0 when it is empty).
class LinkHost {
 public:
  using Answer = std::function<LRESULT(LinkRequest& request)>;

  LinkHost() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &LinkHost::Procedure;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, kClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~LinkHost() {
    DestroyWindow(window_);
    UnregisterClassW(kClass, nullptr);
  }

  HWND Window() const { return window_; }
  std::string Link(const std::string& type = "HWND") const {
    return "<Link type=\"" + type + "\" value=\"" +
           Utf16ToUtf8(ToHexString(reinterpret_cast<uintptr_t>(window_))) + "\" msgid=\"439\"/>";
  }
  void Then(Answer answer) { answers_.push_back(std::move(answer)); }
  const std::vector<Heard>& Requests() const { return heard_; }

 private:
  static constexpr char16_t kClass[] = u"QlTestLinkHost";

  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<LinkHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!host || message != kTermWinMsgKernelMessage) return DefWindowProcW(window, message, wParam, lParam);
    if (lParam == 0) return TE_INVALID_PARAM;
    auto& request = *reinterpret_cast<LinkRequest*>(lParam);
    Heard heard{request.id, request.wParam, 0, {}};
    if (request.id == LR_CHARMAP_EXCHANGE) {
      const auto* block = static_cast<const LinkQueryBlock*>(request.lParam);
      heard.capacity = block->replyCapacity;
      heard.text = block->request;
    } else if (request.id == LR_SHOW_HELP) {
      heard.text = static_cast<const char16_t*>(request.lParam);
    }
    host->heard_.push_back(heard);
    if (host->answers_.empty()) return 0;
    const Answer answer = std::move(host->answers_.front());
    host->answers_.pop_front();
    return answer(request);
  }

  HWND window_ = nullptr;
  std::deque<Answer> answers_;
  std::vector<Heard> heard_;
};

std::unique_ptr<TConfigRunner> Read(const std::string& body) {
  auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(Utf8ToUtf16("<Config ModuleType=\"Emul\">" + body + "</Config>"));
  return runner;
}

// The charmap host's reply: the text when it fits, else 160 and the room it
// needs.
LinkHost::Answer Reply(const std::u16string& text) {
  return [text](LinkRequest& request) -> LRESULT {
    auto* block = static_cast<LinkQueryBlock*>(request.lParam);
    if (text.size() + 1 > block->replyCapacity) {
      block->replyLength = text.size() + 1;
      return TE_BUFFTOOSMALL;
    }
    std::copy(text.begin(), text.end(), block->reply);
    block->reply[text.size()] = u'\0';
    return TE_OK;
  };
}

LinkHost::Answer Needs(uint64_t units) {
  return [units](LinkRequest& request) -> LRESULT {
    static_cast<LinkQueryBlock*>(request.lParam)->replyLength = units;
    return TE_BUFFTOOSMALL;
  };
}

TEST(LinkMessages, TheHostAnswersEachQueryAsItsRowSays) {
  const std::u16string query = u"<charmap op=\"get\" emname=\"VT\" mapname=\"to host\" language=\"\"/>";
  std::u16string long5000(5000, u'x');
  for (size_t i = 0; i < long5000.size(); ++i) long5000[i] = static_cast<char16_t>(u'a' + i % 26);
  struct Row {
    const char* name;
    std::string link;
    std::vector<LinkHost::Answer> answers;
    std::u16string reply;
    std::vector<uint64_t> capacities;
  };
  LinkHost host;
  const Row rows[] = {
      {"a short reply at once", host.Link(), {Reply(u"<charmap op=\"data\"/>")}, u"<charmap op=\"data\"/>", {2048}},
      {"5000 characters: 160 with 5001, then the whole text", host.Link(), {Reply(long5000), Reply(long5000)},
       long5000, {2048, 5001}},
      {"a second 160 gives an empty text", host.Link(), {Reply(long5000), Needs(6000)}, u"", {2048, 5001}},
      {"a needed count of 17 Mi is not asked for", host.Link(), {Needs(17u << 20)}, u"", {2048}},
      {"16 Mi still is", host.Link(), {Needs(16u << 20), Reply(u"ok")}, u"ok", {2048, 16u << 20}},
      {"a needed count of 0 is not asked for", host.Link(), {Needs(0)}, u"", {2048}},
      {"any other answer gives an empty text", host.Link(), {[](LinkRequest&) -> LRESULT { return 630; }}, u"",
       {2048}},
      {"\"hwnd\" sends nothing", host.Link("hwnd"), {}, u"", {}},
      {"no link sends nothing", "", {}, u"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::unique_ptr<TConfigRunner> runner = Read(row.link);
    const size_t before = host.Requests().size();
    for (const LinkHost::Answer& answer : row.answers) host.Then(answer);
    EXPECT_EQ(QueryHostText(LR_CHARMAP_EXCHANGE, *runner, query), row.reply);
    std::vector<uint64_t> capacities;
    for (size_t i = before; i < host.Requests().size(); ++i) {
      const Heard& heard = host.Requests()[i];
      EXPECT_EQ(heard.type, 8437u);
      EXPECT_EQ(heard.value, 0u);
      EXPECT_EQ(heard.text, query);
      capacities.push_back(heard.capacity);
    }
    EXPECT_EQ(capacities, row.capacities);
  }
}

TEST(LinkMessages, HelpTopicsAndTheEmulationNameGoToTheHost) {
  LinkHost host;
  const std::unique_ptr<TConfigRunner> runner = Read("<Help topic_name=\"telnet.index\"/>" + host.Link());
  ShowHelpTopic(*runner, u"");
  ShowHelpTopic(*runner, u"keymap.byphysical");
  // The name's address goes into the slot; a host that does not answer
  // leaves the empty text there.
  static constexpr char16_t kName[] = u"VT";
  host.Then([](LinkRequest& request) -> LRESULT {
    *static_cast<const char16_t**>(request.lParam) = kName;
    return 0;
  });
  EXPECT_EQ(QueryEmulationName(*runner), u"VT");
  EXPECT_EQ(QueryEmulationName(*runner), u"");
  host.Then([](LinkRequest& request) -> LRESULT {
    *static_cast<const char16_t**>(request.lParam) = nullptr;
    return 0;
  });
  EXPECT_EQ(QueryEmulationName(*runner), u"");
  ASSERT_EQ(host.Requests().size(), 6u);
  EXPECT_EQ(host.Requests()[0].type, 123u) << "the key folder, asked while the description is read";
  EXPECT_EQ(host.Requests()[0].value, 260u);
  EXPECT_EQ(host.Requests()[1].type, 2094u);
  EXPECT_EQ(host.Requests()[1].text, u"telnet.index") << "an empty topic sends the description's";
  EXPECT_EQ(host.Requests()[2].text, u"keymap.byphysical");
  EXPECT_EQ(host.Requests()[3].type, 8204u);
  // Without a link nothing is sent and nothing comes back.
  const std::unique_ptr<TConfigRunner> unlinked = Read("<Help topic_name=\"telnet.index\"/>");
  ShowHelpTopic(*unlinked, u"");
  EXPECT_EQ(unlinked->SendLinkMessage(LR_CHARMAPS_RELOAD, 0, nullptr), 0);
  EXPECT_EQ(host.Requests().size(), 6u);
  // A window that has gone gets nothing either.
  const std::unique_ptr<TConfigRunner> stale = Read("<Link type=\"HWND\" value=\"7fffff00\" msgid=\"439\"/>");
  EXPECT_EQ(stale->SendLinkMessage(LR_CHARMAPS_RELOAD, 0, nullptr), 0);
}

class KeyFolderTest : public ql::testing::TempHomeTest {};

// Regular files (also through a link), not hidden ones, directories,
// links to directories or special files; sorted by their UTF-16 units.
TEST_F(KeyFolderTest, TheHostsKeyFolderIsListed) {
  const std::string folder = Home().Path("sshkeys");
  for (const char* name : {"id_rsa", "Zeta", "\xc3\xa9t\xc3\xa9", "a.pub", ".hidden"}) Home().WriteFile("sshkeys/" + std::string(name), "k");
  std::filesystem::create_directories(folder + "/subfolder");
  std::filesystem::create_symlink(folder + "/subfolder", folder + "/dirlink");
  std::filesystem::create_symlink(folder + "/id_rsa", folder + "/filelink");
  ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
  LinkHost host;
  const std::u16string wide = Utf8ToUtf16(folder);
  host.Then([&](LinkRequest& request) -> LRESULT {
    auto* buffer = static_cast<char16_t*>(request.lParam);
    std::copy(wide.begin(), wide.end(), buffer);
    return 0;
  });
  const std::unique_ptr<TConfigRunner> runner = Read(host.Link());
  EXPECT_EQ(runner->KeyFiles.Folder, wide);
  EXPECT_EQ(runner->KeyFiles.Names,
            (std::vector<std::u16string>{u"Zeta", u"a.pub", u"filelink", u"id_rsa", u"\u00e9t\u00e9"}));
  // An empty answer lists nothing; a folder that cannot be read neither.
  EXPECT_TRUE(Read(host.Link())->KeyFiles.Folder.empty());
  host.Then([](LinkRequest& request) -> LRESULT {
    const std::u16string missing = u"/nonexistent/keys";
    std::copy(missing.begin(), missing.end(), static_cast<char16_t*>(request.lParam));
    return 0;
  });
  const std::unique_ptr<TConfigRunner> missing = Read(host.Link());
  EXPECT_EQ(missing->KeyFiles.Folder, u"/nonexistent/keys");
  EXPECT_TRUE(missing->KeyFiles.Names.empty());
  // A host that fills the whole buffer without its NUL gives 259 units.
  host.Then([](LinkRequest& request) -> LRESULT {
    std::fill_n(static_cast<char16_t*>(request.lParam), request.wParam, u'k');
    return 0;
  });
  EXPECT_EQ(Read(host.Link())->KeyFiles.Folder, std::u16string(259, u'k'));
}

// A link naming another process's (published) window: the request would
// carry this process's addresses, so it is not sent; the same message sent
// directly reaches that window, so the window does hear what comes.
TEST(LinkMessages, AWindowOfAnotherProcessGetsNoRequest) {
  ql::SetRemoteMessageTimeout(30000);
  ql::testing::HllapiClientProcess client(QL_HLLAPI_CLIENT, [] { ql::PumpMessages(10); });
  ASSERT_TRUE(client.Ready());
  const HWND published = FindWindowW(u"QlHllapiClient", nullptr);
  ASSERT_NE(published, nullptr);
  DWORD process = 0;
  GetWindowThreadProcessId(published, &process);
  EXPECT_EQ(process, static_cast<DWORD>(client.Pid()));
  const std::unique_ptr<TConfigRunner> runner =
      Read("<Help topic_name=\"t\"/><Link type=\"HWND\" value=\"" +
           Utf16ToUtf8(ToHexString(reinterpret_cast<uintptr_t>(published))) + "\" msgid=\"439\"/>");
  EXPECT_EQ(runner->LinkWindow, reinterpret_cast<uintptr_t>(published));
  ShowHelpTopic(*runner, u"");
  EXPECT_EQ(QueryHostText(LR_CHARMAP_EXCHANGE, *runner, u"<charmap/>"), u"");
  EXPECT_EQ(runner->SendLinkMessage(LR_CHARMAPS_RELOAD, 0, nullptr), 0);
  EXPECT_EQ(client.Command("heard"), std::string("heard 0")) << "nothing reached it";
  SendMessageW(published, kTermWinMsgKernelMessage, 0, 1234);
  EXPECT_EQ(client.Command("heard"), std::string("heard 1"));
  EXPECT_EQ(client.ReadLine(), std::string("message 1081 0 1234"));
  EXPECT_TRUE(client.End());
  ql::SetRemoteMessageTimeout(500);
}

}  // namespace
}  // namespace ql::cfg::test
