// The command box's interpreter: a first word from the command table runs a
// local command, any other line goes to the server as it was typed.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernelerrors.h"
#include "ftp/ftpsession.h"
#include "ftp/remotelistings.h"
#include "text/utf16.h"
#include "xfer/transferwindow.h"

namespace ql::xfer {

namespace {

std::string Narrow(std::u16string_view text) { return ql::Utf16ToUtf8(text); }
std::u16string Wide(const std::string& text) { return ql::Utf8ToUtf16(text); }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The words of a command line after its first.
class CommandWords {
 public:
  explicit CommandWords(std::u16string_view rest) : rest_(rest) {}
  // The next word; empty when none is left.
  std::u16string Next() {
    size_t i = 0;
    while (i < rest_.size() && IsBlank(rest_[i])) ++i;
    size_t end = i;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    std::u16string word(rest_.substr(i, end - i));
    rest_.remove_prefix(end);
    return word;
  }
  // What is left of the line after the blanks that follow the last word.
  std::u16string_view Rest() const {
    size_t i = 0;
    while (i < rest_.size() && IsBlank(rest_[i])) ++i;
    return rest_.substr(i);
  }

 private:
  std::u16string_view rest_;
};

using Handler = int32_t (*)(xfer_FTP& session, CommandWords& words);

struct Command {
  const char16_t* name;
  Handler handler;
};

// The window's remote list, refilled when the window is open.
void Refresh(xfer_FTP& session) {
  if (TransferWindow* window = session.Window()) session.RefreshRemote(*window);
}

enum class Switch { kNone, kOn, kOff, kOther };

Switch Classify(const std::u16string& word) {
  if (word.empty()) return Switch::kNone;
  for (const char16_t* on : {u"Yes", u"yes", u"On", u"on", u"True", u"true", u"1"})
    if (word == on) return Switch::kOn;
  for (const char16_t* off : {u"No", u"no", u"Off", u"off", u"False", u"false", u"0"})
    if (word == off) return Switch::kOff;
  return Switch::kOther;
}

// "passive" and "verbose": none inverts, on and off words set, anything
// else leaves the setting; then its state.
void Toggle(xfer_FTP& session, CommandWords& words, bool& setting, const char* unrecognisedKey,
            const char* onKey, const char16_t* onText, const char* offKey, const char16_t* offText) {
  switch (Classify(words.Next())) {
    case Switch::kNone: setting = !setting; break;
    case Switch::kOn: setting = true; break;
    case Switch::kOff: setting = false; break;
    case Switch::kOther: session.Log(session.Translate(unrecognisedKey, u"Unrecognised option.")); break;
  }
  session.Log(setting ? session.Translate(onKey, onText) : session.Translate(offKey, offText));
}

int32_t Help(xfer_FTP& session, CommandWords& words);

int32_t Append(xfer_FTP& session, CommandWords& words) {
  const std::u16string local = words.Next();
  const std::u16string remote = words.Next();
  return session.client.Append(Narrow(local), Narrow(remote));
}

int32_t Ascii(xfer_FTP& session, CommandWords&) {
  session.client.Settings().transferMode = ftp::FtpTransferMode::Ascii;
  return 0;
}

int32_t Binary(xfer_FTP& session, CommandWords&) {
  session.client.Settings().transferMode = ftp::FtpTransferMode::Binary;
  return 0;
}

int32_t Bye(xfer_FTP& session, CommandWords&) {
  session.Disconnect();
  return 0;
}

int32_t Cd(xfer_FTP& session, CommandWords& words) {
  const std::u16string folder = words.Next();
  if (folder.empty()) return TE_INVALID_PARAM;
  const int32_t changed = session.InExchangeDo([&] { return session.ChangeRemoteDir(folder, xfer_FTP::kTyped); });
  if (changed == 0) Refresh(session);
  return 0;
}

int32_t Get(xfer_FTP& session, CommandWords& words) {
  const std::string name = Narrow(words.Next());
  const int result = session.InExchangeDo([&] { return session.client.Download(name, name); });
  session.Log(session.Translate("xfer_FTP_cpp_455", u"Download complete."));
  return result;
}

int32_t Ls(xfer_FTP& session, CommandWords& words) {
  session.SetInExchange(true);
  int32_t result = 0;
  {
    RemoteRelister relister(session, session.CurrentProtocol());
    std::string before;
    session.client.CurrentFolder(before);
    const std::u16string folder = words.Next();
    if (!folder.empty()) result = session.ChangeRemoteDir(folder, xfer_FTP::kTyped);
    if (result == 0) {
      std::vector<FileListEntry> rows;
      {
        RemoteRepopulator repopulator(session, rows);
        rows.push_back(session.systemType == "VMS" ? FileListEntry{FileListEntry::kFolder, u"-", u"", u"", u""}
                                                   : FileListEntry{FileListEntry::kFolder, u"..", u"", u"", u"dr-xr-xr-x"});
        result = session.client.List();
      }
      if (TransferWindow* window = session.Window()) window->ShowRemoteList(std::move(rows));
      if (result == 0) session.ChangeRemoteDir(Wide(before), xfer_FTP::kTyped);
    }
  }
  session.SetInExchange(false);
  return result;
}

int32_t Mkdir(xfer_FTP& session, CommandWords& words) {
  const std::u16string folder = words.Next();
  if (folder.empty()) return TE_INVALID_PARAM;
  const int result = session.InExchangeDo([&] { return session.client.MakeFolder(Narrow(folder)); });
  Refresh(session);
  return result;
}

int32_t Mv(xfer_FTP& session, CommandWords& words) {
  const std::u16string from = words.Next();
  const std::u16string to = words.Next();
  if (from.empty() || to.empty()) return TE_INVALID_PARAM;
  const int result = session.InExchangeDo([&] { return session.client.Rename(Narrow(from), Narrow(to)); });
  Refresh(session);
  return result;
}

int32_t Open(xfer_FTP& session, CommandWords& words) {
  const std::u16string host = words.Next();
  if (host.empty()) return 1;
  session.Disconnect();
  session.host = host;
  session.EnsureConnected();
  session.ChangeRemoteDir(u"", xfer_FTP::kTyped);
  Refresh(session);
  return 0;
}

int32_t Passive(xfer_FTP& session, CommandWords& words) {
  bool passive = session.client.Settings().passive;
  Toggle(session, words, passive, "xfer_FTP_cpp_532", "xfer_FTP_cpp_538", u"Passive mode ON.",
         "xfer_FTP_cpp_538_1", u"Passive mode OFF.");
  session.client.Settings().passive = passive;
  return 0;
}

int32_t Put(xfer_FTP& session, CommandWords& words) {
  // The remote name comes first.
  const std::u16string remote = words.Next();
  const std::u16string local = words.Next();
  if (remote.empty() || local.empty()) return TE_INVALID_PARAM;
  const int result = session.InExchangeDo([&] {
    const int uploaded = session.client.Upload(Narrow(local), Narrow(remote));
    session.Log(session.Translate("xfer_FTP_cpp_553", u"Upload complete."));
    return uploaded;
  });
  Refresh(session);
  return result;
}

int32_t Pwd(xfer_FTP& session, CommandWords&) {
  session.InExchangeDo([&] {
    std::string folder;
    session.client.CurrentFolder(folder);
    session.Log(Wide(folder));
    return 0;
  });
  return 0;
}

int32_t RemoteHelp(xfer_FTP& session, CommandWords& words) {
  const std::u16string_view rest = words.Rest();
  const std::string line = rest.empty() ? std::string("HELP") : "HELP " + Narrow(rest);
  session.InExchangeDo([&] { return session.client.Command(line); });
  return 0;
}

int32_t Rm(xfer_FTP& session, CommandWords& words) {
  const std::u16string name = words.Next();
  if (name.empty()) return TE_INVALID_PARAM;
  const int result = session.InExchangeDo([&] { return session.client.DeleteFile(Narrow(name)); });
  if (result == 0) Refresh(session);
  return result;
}

int32_t Rmdir(xfer_FTP& session, CommandWords& words) {
  const std::u16string folder = words.Next();
  if (folder.empty()) return TE_INVALID_PARAM;
  const int result = session.InExchangeDo([&] { return session.client.RemoveFolder(Narrow(folder)); });
  if (result == 0) Refresh(session);
  return result;
}

int32_t System(xfer_FTP& session, CommandWords&) {
  session.InExchangeDo([&] { return session.client.Command("SYST"); });
  // The reply has set the system type.
  if (session.systemType == "MVS") session.InExchangeDo([&] { return session.client.Command("SITE DIRECTORYMODE"); });
  return 0;
}

int32_t Verbose(xfer_FTP& session, CommandWords& words) {
  bool verbose = session.verbose;
  Toggle(session, words, verbose, "xfer_FTP_cpp_611", "xfer_FTP_cpp_617", u"Verbose mode ON.",
         "xfer_FTP_cpp_617_1", u"Verbose mode OFF.");
  session.SetVerbose(verbose);
  return 0;
}

constexpr std::array<Command, 23> kCommands = {{
    {u"?", Help},          {u"help", Help},     {u"append", Append},         {u"ascii", Ascii},
    {u"binary", Binary},   {u"bye", Bye},       {u"cd", Cd},                 {u"get", Get},
    {u"close", Bye},       {u"ls", Ls},         {u"mkdir", Mkdir},           {u"mv", Mv},
    {u"open", Open},       {u"passive", Passive}, {u"put", Put},             {u"pwd", Pwd},
    {u"quit", Bye},        {u"remotehelp", RemoteHelp}, {u"rm", Rm},         {u"rmdir", Rmdir},
    {u"system", System},   {u"verbose", Verbose}, {u"", nullptr},
}};

int32_t Help(xfer_FTP& session, CommandWords&) {
  for (const Command& command : kCommands) {
    if (!*command.name) break;
    session.Log(command.name);
  }
  session.Log(u"");
  return 0;
}

}  // namespace

void xfer_FTP::RunCommand(const std::u16string& line) {
  if (line.empty()) return;
  CommandWords words(line);
  const std::u16string first = words.Next();
  for (const Command& command : kCommands) {
    if (!*command.name || first.empty() || !ql::EqualsNoCase(command.name, first)) continue;
    const int32_t result = command.handler(*this, words);
    if (result != 0) {
      Report(CutReportText(u"\nError: " + Wide(std::to_string(result))));
      if (!client.LastReply().empty()) Report(CutReportText(u" \"" + Wide(client.LastReply()) + u"\"\n"));
    }
    return;
  }
  Report(Translate("xfer_FTP_cpp_699", u"No local command - trying remote."));
  InExchangeDo([&] { return client.Command(Narrow(line)); });
}

}  // namespace ql::xfer
