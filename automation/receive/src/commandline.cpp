#include "receive/commandline.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "text/utf16.h"

namespace ql::receive {
namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kPartSeparator = u'\u0001';
constexpr std::u16string_view kHostTypeTso = u"TSO";
constexpr std::u16string_view kHostTypeCms = u"CMS";

constexpr std::array<std::u16string_view, 15> kOptionKeywords = {
    u"APPEND", u"ASCII", u"BLKSIZE", u"BLANK", u"CLEAR",    u"CRLF",  u"JISCII", u"LRECL",
    u"NOCLEAR", u"NOSO", u"PROGRESS", u"QUIET", u"RECFM", u"SPACE", u"TIME",
};

// Reads the text from left to right, printing why it stops where it cannot
// go on.
class CommandLineReader {
 public:
  CommandLineReader(std::u16string_view text, ReceiveSpec& spec, ConsoleOutput& out)
      : text_(text), spec_(spec), out_(out) {}

  bool Read() { return ReadLocalFile() && ReadRemoteFile() && ReadWords(); }

 private:
  bool AtEnd() const { return position_ >= text_.size(); }
  void SkipOneBlank() {
    if (!AtEnd() && text_[position_] == kBlank) ++position_;
  }
  // From the position to the next blank or the end, the position after it.
  std::u16string_view NextWord() {
    const size_t end = std::min(text_.find(kBlank, position_), text_.size());
    const std::u16string_view word = text_.substr(position_, end - position_);
    position_ = end;
    return word;
  }
  bool Fail(std::u16string_view message) {
    out_.Print(message);
    return false;
  }

  // In apostrophes or double quotes, or up to the first blank.
  bool ReadLocalFile() {
    char16_t mark = kBlank;
    if (!AtEnd() && (text_[0] == u'\'' || text_[0] == u'"')) {
      mark = text_[0];
      ++position_;
    }
    const size_t end = text_.find(mark, position_);
    if (end == std::u16string_view::npos) {
      if (mark != kBlank) return Fail(u"Missing " + std::u16string(1, mark) + u" from local detail.\n");
      // One word alone names no local file.
      position_ = text_.size();
      return true;
    }
    spec_.localFile = std::u16string(text_.substr(position_, end - position_));
    position_ = end + 1;
    SkipOneBlank();
    return true;
  }

  bool ReadRemoteFile() {
    if (AtEnd()) return Fail(u"Missing remote file details.\n");
    if (position_ + 1 < text_.size() && text_[position_ + 1] == u':') {
      spec_.sessionShortName = text_[position_];
      position_ += 2;
    }
    const std::u16string_view remote = NextWord();
    if (remote.empty()) return Fail(u"Missing remote file details.\n");
    if (IsOptionKeyword(remote)) return Fail(u"Invalid remote file name.\n");
    spec_.remoteFile = std::u16string(remote);
    return true;
  }

  // The file type, the file mode and the options.
  bool ReadWords() {
    int plainWords = 0;
    while (!AtEnd()) {
      SkipOneBlank();
      const size_t start = position_;
      std::u16string_view word = NextWord();
      size_t wordStart = start;
      if (!word.empty() && word[0] == u'[') {
        spec_.bracket = true;
        word.remove_prefix(1);
        ++wordStart;
      }
      if (!word.empty() && word[0] == u'/')
        return Fail(u"Passwords are not taken on the command line; use --password-stdin.\n");
      if (!word.empty() && word[0] == u'(') {
        spec_.hostType = kHostTypeCms;
        ParseTransferOptions(text_.substr(wordStart + 1), spec_);
        return true;
      }
      if (IsOptionKeyword(word)) {
        ParseTransferOptions(text_.substr(wordStart), spec_);
        return true;
      }
      if (plainWords == 2) return Fail(u"Invalid token after remote filename.\n");
      (plainWords++ == 0 ? spec_.fileType : spec_.fileMode) = std::u16string(word);
    }
    return true;
  }

  std::u16string_view text_;
  ReceiveSpec& spec_;
  ConsoleOutput& out_;
  size_t position_ = 0;
};

std::u16string_view Flag(bool on) { return on ? u"1" : u"0"; }

}  // namespace

bool IsOptionKeyword(std::u16string_view word) {
  return std::any_of(std::begin(kOptionKeywords), std::end(kOptionKeywords),
                     [&](std::u16string_view keyword) { return EqualsNoCase(word, keyword); });
}

bool ParseCommandLine(std::u16string_view text, ReceiveSpec& spec, ConsoleOutput& out) {
  out.Print(u"RECEIVE\n");
  return CommandLineReader(text, spec, out).Read();
}

void ParseTransferOptions(std::u16string_view options, ReceiveSpec& spec) {
  spec.optionText = std::u16string(options);
  spec.ascii = false;
  spec.jiscii = false;
  size_t position = 0;
  while (position <= options.size()) {
    const size_t end = std::min(options.find(kBlank, position), options.size());
    const std::u16string_view word = options.substr(position, end - position);
    if (EqualsNoCase(word, u"ascii")) spec.ascii = true;
    if (EqualsNoCase(word, u"jiscii")) spec.jiscii = true;
    position = end + 1;
  }
}

void BuildHostCommand(ReceiveSpec& spec) {
  std::u16string command = spec.bracket ? u"APVUFILE" : u"IND$FILE";
  command += u" GET ";
  command += spec.remoteFile;
  if (spec.hostType == kHostTypeTso && !spec.memberName.empty()) command += u"(" + spec.memberName + u")";
  if (!spec.password.empty()) command += u"/" + spec.password;
  command += kBlank;
  command += spec.optionText;
  spec.hostCommand = std::move(command);
}

void BuildReceiveRequest(ReceiveSpec& spec) {
  BuildHostCommand(spec);
  std::u16string request;
  for (const std::u16string_view part : {std::u16string_view(spec.localFile), std::u16string_view(spec.remoteFile),
                                         std::u16string_view(spec.hostCommand), std::u16string_view(spec.hostType),
                                         Flag(spec.ascii), Flag(spec.jiscii)}) {
    request += part;
    request += kPartSeparator;
  }
  request += Flag(spec.bracket);
  spec.requestText = std::move(request);
}

std::u16string UsageText() {
  return u"Command line formats:\n"
         u"\n"
         u"VM/CMS:\n"
         u"\n"
         u"     RECEIVE ['][d:][\\temp\\]filename.ext['] [A:]fn ft fm[ [\\[](options]\n"
         u"             +------A------++----B--------+ +------C---++------D------+\n"
         u"\n"
         u"MVS/TSO:\n"
         u"\n"
         u"     RECEIVE ['][d:][\\temp\\]filename.ext['] [A:]data-set-name\n"
         u"             +------A------++------B------+ +-------C-------+\n"
         u"\n"
         u"         [ (member-name)][/password][ [\\[]options]\n"
         u"         +-------D------++----E----++------F-----+\n"
         u"\n"
         u"CICS:\n"
         u"\n"
         u"     RECEIVE [\"][d:][\\temp\\]filename.ext[\"] [A:]fn [ft][ [\\[](options)]\n"
         u"             +------A------++----B--------+ +---C---++------D------+\n"
         u"\n";
}

}  // namespace ql::receive
