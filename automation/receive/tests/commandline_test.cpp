// The receive program's command lines as a user types them: what it prints
// and the request it would send, or why it goes no further.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "receive/commandline.h"
#include "receive/receiveprogram.h"
#include "text/utf16.h"

namespace ql::receive {
namespace {

// Standard input as a pipe holding the text, read to its end.
class PipedInput {
 public:
  // Writes the whole text before anything reads it, so the text must fit in the pipe's buffer; a
  // longer one would block here for good. If no pipe can be made, file_ stays null.
  explicit PipedInput(const std::string& text) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // A short write and the -1 of a failed one both differ from the size. The failure is recorded,
    // but the constructor carries on.
    if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE() << "pipe";
    // A reader sees the end of input only once the write end is closed; left open, a read past the
    // text would wait forever.
    close(fds[1]);
    file_ = fdopen(fds[0], "r");
  }
  ~PipedInput() {
    // Closes the pipe's read end too, since fdopen handed that descriptor to the stream.
    if (file_) fclose(file_);
  }
  // A copy would close the same stream a second time.
  PipedInput(const PipedInput&) = delete;
  PipedInput& operator=(const PipedInput&) = delete;

  // Still owned by this object, so it must not be closed by the caller or used after the object is
  // gone.
  FILE* File() const { return file_; }

 private:
  FILE* file_ = nullptr;
};

// The rows fill the members by position, so a new member belongs at the end, with a default that
// suits the existing rows.
struct Case {
  const char* what;
  std::vector<std::string> arguments = {};
  // Standard input.
  std::string input = {};
  // After "RECEIVE\n"; a failure's output ends with the usage text when
  // `usage` is set.
  std::u16string printed = {};
  bool usage = false;
  // Empty: the program goes no further.
  std::u16string request = {};
  // Expected when the host file has no session prefix; "B:USER.DATA" expects B, and the prefix is
  // gone from the request.
  char16_t shortName = u'A';
};

// U+0001 separates the request's parts: local file, host file, host command, host system and three
// flags. The first flag is 1 with ascii, the second with JISCII, the third with a bracket, which
// also turns IND$FILE into APVUFILE. So "[ascii" ends in 1, 0, 1.
TEST(ReceiveCommandLine, EachFormGivesItsRequestOrItsReason) {
  const std::u16string usage = UsageText();
  // In the last row the host file would stand in the request twice, as a part and within the
  // command: 66000 characters, more than the 65535 a 16-bit length can count.
  const Case cases[] = {
      {"no arguments", {}, "", u"Missing remote file details.\n", true},
      {"one word", {"local.txt"}, "", u"Missing remote file details.\n", true},
      {"a quoted local file with blanks and a session prefix",
       {"'my", "local", "file.txt'", "B:USER.DATA"},
       "",
       u"",
       false,
       u"my local file.txt\u0001USER.DATA\u0001IND$FILE GET USER.DATA \u0001TSO\u00010\u00010\u00010",
       u'B'},
      {"in double quotes", {"\"two  blanks\"", "X"}, "", u"", false,
       u"two  blanks\u0001X\u0001IND$FILE GET X \u0001TSO\u00010\u00010\u00010"},
      {"a quote left open", {"'my", "file"}, "", u"Missing ' from local detail.\n", true},
      {"a host file named ascii", {"local", "AsCiI"}, "", u"Invalid remote file name.\n", true},
      {"a host file named as another option", {"local", "b:recfm"}, "", u"Invalid remote file name.\n", true},
      {"VM/CMS file type, mode and options",
       {"profile.txt", "PROFILE", "EXEC", "A1", "(RECFM", "V", "LRECL", "80"},
       "",
       u"",
       false,
       u"profile.txt\u0001PROFILE\u0001IND$FILE GET PROFILE RECFM V LRECL 80\u0001CMS\u00010\u00010\u00010"},
      {"MVS/TSO options need no parenthesis",
       {"local.txt", "USER.DATA", "ascii", "CRLF"},
       "",
       u"",
       false,
       u"local.txt\u0001USER.DATA\u0001IND$FILE GET USER.DATA ascii CRLF\u0001TSO\u00011\u00010\u00010"},
      {"JISCII among VM/CMS options", {"j.txt", "FN", "FT", "(JISCII", "CRLF"}, "", u"", false,
       u"j.txt\u0001FN\u0001IND$FILE GET FN JISCII CRLF\u0001CMS\u00010\u00011\u00010"},
      {"four plain words", {"local", "remote", "a", "b", "c", "d"}, "", u"Invalid token after remote filename.\n",
       true},
      {"a bracket before MVS/TSO options", {"local", "USER.DATA", "[ascii"}, "", u"", false,
       u"local\u0001USER.DATA\u0001APVUFILE GET USER.DATA ascii\u0001TSO\u00011\u00010\u00011"},
      {"a bracket before VM/CMS options", {"local", "FN", "FT", "FM", "[(CRLF"}, "", u"", false,
       u"local\u0001FN\u0001APVUFILE GET FN CRLF\u0001CMS\u00010\u00010\u00011"},
      {"a password on the command line",
       {"local", "USER.DATA", "/secret", "ascii"},
       "",
       u"Passwords are not taken on the command line; use --password-stdin.\n",
       true},
      {"a password on standard input",
       {"--password-stdin", "local", "USER.DATA", "ascii"},
       "secret\n",
       u"",
       false,
       u"local\u0001USER.DATA\u0001IND$FILE GET USER.DATA/secret ascii\u0001TSO\u00011\u00010\u00010"},
      {"a password for a VM/CMS file", {"local", "FN", "FT", "(CRLF", "--password-stdin"}, "secret\n",
       u"A password is taken for an MVS/TSO data set only.\n"},
      {"no password on standard input", {"--password-stdin", "local", "USER.DATA"}, "",
       u"No password was given on standard input.\n"},
      {"characters beyond Latin-1", {"\xd0\xb4\xd0\xb0.txt", "USER.DATA"}, "", u"", false,
       u"\u0434\u0430.txt\u0001USER.DATA\u0001IND$FILE GET USER.DATA \u0001TSO\u00010\u00010\u00010"},
      {"a request longer than a length word", {"local", std::string(33000, 'x')}, "",
       u"The transfer request is too long.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PipedInput input(c.input);
    ConsoleOutput out;
    // The output is compared after this call, as the heading and any reason are printed during it.
    const std::optional<ReceiveSpec> spec = ReadReceiveRequest(c.arguments, input.File(), out);
    const std::u16string printed = u"RECEIVE\n" + c.printed + (c.usage ? usage : u"");
    EXPECT_EQ(out.Text(), printed);
    // An empty expected request marks a refusal. A mismatch ends the whole test, so a row refused
    // by mistake never gets as far as ReceiveMain below.
    ASSERT_EQ(spec.has_value(), !c.request.empty());
    if (spec) {
      EXPECT_EQ(spec->requestText, c.request);
      EXPECT_EQ(spec->sessionShortName, c.shortName);
    } else {
      // The program ends there, before it looks for the library.
      PipedInput again(c.input);
      // A fresh output and a refilled pipe, because the first reading may have used up the input
      // and has already printed its text.
      ConsoleOutput ended;
      EXPECT_EQ(ReceiveMain(c.arguments, again.File(), ended), 1);
      EXPECT_EQ(ended.Text(), printed);
    }
  }
}

}  // namespace
}  // namespace ql::receive
