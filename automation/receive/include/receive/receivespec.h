// What the command line of the console receive program asks for: the local
// file, the host file and its transfer options, the session, and the host
// command and request text made from them.
#pragma once

#include <string>
#include <string_view>

namespace ql::receive {

struct ReceiveSpec {
  // "IND$FILE GET …", made by BuildHostCommand.
  std::u16string hostCommand;
  // What function 91 carries, made by BuildReceiveRequest.
  std::u16string requestText;
  // "TSO", or "CMS" for VM/CMS options.
  std::u16string hostType = u"TSO";
  char16_t sessionShortName = u'A';
  std::u16string localFile;
  std::u16string remoteFile;
  std::u16string fileType;
  std::u16string fileMode;
  std::u16string memberName;
  // From standard input only (--password-stdin), never from the command line.
  std::u16string password;
  std::u16string optionText;
  bool ascii = false;
  bool jiscii = false;
  // A "[" before the options: the host command is "APVUFILE".
  bool bracket = false;
};

// The transfer options an MVS/TSO host file takes without a parenthesis:
// APPEND, ASCII, BLKSIZE … TIME, compared ignoring case.
bool IsOptionKeyword(std::u16string_view word);

}  // namespace ql::receive
