#include "ftpclient/ftpclient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ftpclient/ftperrors.h"
#include "ftpclient/ftplisting.h"
#include "ftpclient/ftpreply.h"
#include "ftpconnection.h"
#include "ftptextmode.h"
#include "platform/errors.h"
#include "platform/net/tcplistener.h"

namespace ql::ftp {

namespace {

// The longest line of a listing the client takes.
constexpr size_t kMaxListingLine = 8192;
// How often a waiting call runs the owner's pump hook, at most.
constexpr uint64_t kPumpIntervalMs = 100;
constexpr size_t kUploadChunk = 64 * 1024;

bool IsClean(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

// A reply that means the server does not know the command.
bool IsUnknownCommand(int code) { return code == 500 || code == 501 || code == 502; }

int Percent(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  return static_cast<int>(std::min<uint64_t>(100, done >= total ? 100 : done * 100 / total));
}

// The quoted path of a "257" reply, with doubled quotes undone. The path
// ends on the line it begins on: a quote left open there is no path.
bool QuotedPath(const std::string& text, std::string& path) {
  const size_t open = text.find('"');
  if (open == std::string::npos) return false;
  path.clear();
  for (size_t pos = open + 1; pos < text.size() && text[pos] != '\n'; ++pos) {
    if (text[pos] != '"') {
      path += text[pos];
      continue;
    }
    if (pos + 1 < text.size() && text[pos + 1] == '"') {
      path += '"';
      ++pos;
      continue;
    }
    return true;
  }
  return false;
}

bool ParseSize(const std::string& text, uint64_t& size) {
  size_t pos = 4;
  if (text.size() <= pos) return false;
  uint64_t value = 0;
  size_t digits = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
    const uint64_t digit = static_cast<uint64_t>(text[pos] - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  if (digits == 0) return false;
  size = value;
  return true;
}

// An open file descriptor that closes itself.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return fd_; }
  bool CloseChecked() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

struct FtpClient::Impl {
  explicit Impl(FtpClientSink& sink) : sink(sink) {
    control.SetDataHandler([this](const uint8_t* data, size_t length) {
      reader.Feed(std::string_view(reinterpret_cast<const char*>(data), length));
    });
  }

  // What a data command does with its connection.
  struct DataJob {
    // Bytes that arrived; false stops the transfer with failure (code and
    // text set).
    std::function<bool(const uint8_t* data, size_t length)> received;
    // The next bytes to send; empty at the end. False on failure.
    std::function<bool(std::string& piece)> produce;
    int failure = 0;
    std::string failureText;
  };

  // Runs a public call: one at a time, the interrupt and the idle time
  // starting afresh; an error is reported before the call returns.
  template <class Body>
  int Call(bool needsConnection, Body body) {
    if (busy) return kFtpBusy;
    busy = true;
    interrupted = false;
    lastMove = NowMs();
    errorText.clear();
    int result;
    if (needsConnection && !ControlOpen())
      result = Error(kFtpNotConnected, "not connected to the server");
    else
      result = body();
    busy = false;
    if (result) sink.OnError(result, errorText.empty() ? "error " + std::to_string(result) : errorText);
    return result;
  }

  // A call that carries names: nothing goes out for a name that would
  // break the command line, or for an empty one.
  template <class Body>
  int Named(std::initializer_list<const std::string*> names, Body body) {
    return Call(true, [&] {
      for (const std::string* name : names)
        if (!IsClean(*name)) return Error(kFtpBadArgument, "a name may not hold CR, LF or NUL");
      return body();
    });
  }

  int Error(int code, const std::string& text) {
    errorText = text;
    return code;
  }
  // A reply that refuses the command: its code, never 0.
  int Refused(const FtpReply& reply) { return Error(reply.code ? reply.code : kFtpBadReply, reply.Text()); }

  bool ControlOpen() const { return control.Client().State() == net::TcpState::Connected; }

  // Waits on the connections until done() holds: 0, kFtpInterrupted or
  // WSAETIMEDOUT.
  int Wait(const std::function<bool()>& done);
  void AcceptDataConnection();

  // Ends the control connection and reports it with the code.
  void CloseControl(int code, const std::string& text);
  // The control connection was lost, broke the protocol or stalled: it is
  // closed and the failure becomes the call's result.
  int Lose(int code, const std::string& text);
  // The result of a failed wait on the control connection.
  int WaitFailed(int waited);

  int SendCommand(const std::string& line);
  int ReadReply(FtpReply& reply);
  // Traces a reply and keeps it as the last.
  void Received(const FtpReply& reply);
  // Reads past preliminary replies (1xx) to the final one: a command that
  // starts something (a raw RETR) answers once more when it ends, and the
  // next command must read its own.
  int ReadFinalReply(FtpReply& reply);
  // Sends the line and reads its final reply.
  int Exchange(const std::string& line, FtpReply& reply);
  // A command whose reply must begin with the digit.
  int Simple(const std::string& line, int digit, FtpReply& reply);
  int Simple(const std::string& line, int digit) {
    FtpReply reply;
    return Simple(line, digit, reply);
  }
  int SetType(char type);

  int LogOn();
  int StartTls();
  int SendLogin();
  int LogOff();

  int OpenData();
  int OpenPassive();
  int OpenActive();
  int RunData(const std::string& command, DataJob& job);
  // Ends an interrupted or failed transfer with ABOR; finalIn tells
  // whether the transfer's final reply has been read already.
  int Abort(bool finalIn);
  void DropData();

  int Listing(const std::string& command, const std::function<void(const std::string&)>& line);
  int Download(const std::string& remote, const std::string& local);
  int Upload(const std::string& local, const std::string& remote, bool append);
  int FileExists(const std::string& name, bool& exists);

  FtpClientSink& sink;
  FtpClientSettings settings;
  uint64_t lastMove = 0;
  FtpConnection control{lastMove};
  std::unique_ptr<FtpConnection> data;
  net::TcpListener listener;
  FtpReplyReader reader;
  std::string lastReply;
  std::string errorText;
  // The control connection came up and has not been reported closed.
  bool controlUp = false;
  bool secured = false;
  bool busy = false;
  bool interrupted = false;
  // The TYPE the server was last given; 0 for none.
  char type = 0;
};

int FtpClient::Impl::Wait(const std::function<bool()>& done) {
  uint64_t lastPump = NowMs();
  for (;;) {
    if (done()) return 0;
    if (interrupted) return kFtpInterrupted;
    const uint64_t now = NowMs();
    if (settings.idleTimeoutMs && now - lastMove >= settings.idleTimeoutMs) return WSAETIMEDOUT;
    if (settings.pump && now - lastPump >= kPumpIntervalMs) {
      lastPump = now;
      settings.pump();
      continue;
    }
    pollfd fds[3];
    nfds_t count = 0;
    int timeout = static_cast<int>(kPumpIntervalMs);
    auto watch = [&](const net::TcpClient& client) {
      if (client.Fd() >= 0) fds[count++] = {client.Fd(), client.PollEvents(), 0};
      const int wanted = client.PollTimeoutMs();
      if (wanted >= 0) timeout = std::min(timeout, wanted);
    };
    watch(control.Client());
    if (data) watch(data->Client());
    const bool accepting = listener.IsListening() && data && data->Client().State() == net::TcpState::Disconnected;
    if (accepting) fds[count++] = {listener.Fd(), POLLIN, 0};
    poll(fds, count, timeout);
    control.Client().DoEvents();
    if (accepting) AcceptDataConnection();
    if (data) data->Client().DoEvents();
  }
}

void FtpClient::Impl::AcceptDataConnection() {
  if (listener.Accept(data->Client()) != 0) return;
  const std::string peer = data->Client().RemoteEndpoint().Address();
  const std::string expected = control.Client().RemoteEndpoint().Address();
  if (peer == expected) {
    listener.Close();
    sink.OnProtocolTrace(kFtpTraceInfo, "Data connection from " + peer);
    return;
  }
  // Only the server may connect; anyone else is turned away.
  data->Client().Disconnect();
  data->Arm();
  sink.OnProtocolTrace(kFtpTraceInfo, "Refused a data connection from " + peer);
}

void FtpClient::Impl::CloseControl(int code, const std::string& text) {
  const bool wasOpen = controlUp;
  DropData();
  control.Client().Disconnect();
  controlUp = false;
  secured = false;
  type = 0;
  if (wasOpen) sink.OnConnectionStatus(text, code);
}

int FtpClient::Impl::Lose(int code, const std::string& text) {
  CloseControl(WSAECONNABORTED, "Connection lost: " + text);
  return Error(code, text);
}

int FtpClient::Impl::WaitFailed(int waited) {
  if (reader.Failed()) return Lose(kFtpBadReply, "the server's reply breaks the protocol: " + reader.Failure());
  if (waited == WSAETIMEDOUT) return Lose(WSAETIMEDOUT, "the server did not answer in time");
  if (waited == kFtpInterrupted) return Lose(kFtpInterrupted, "interrupted");
  const int status = control.EndStatus() ? control.EndStatus() : WSAECONNABORTED;
  return Lose(status == 0 ? WSAECONNABORTED : status,
              control.Description().empty() ? "the server closed the connection" : control.Description());
}

int FtpClient::Impl::SendCommand(const std::string& line) {
  if (!IsClean(line)) return Error(kFtpBadArgument, "a command may not hold CR, LF or NUL");
  if (!ControlOpen()) return Error(kFtpNotConnected, "not connected to the server");
  sink.OnProtocolTrace(kFtpTraceSent, line);
  const std::string bytes = line + "\r\n";
  size_t sent = 0;
  int error = 0;
  const int waited = Wait([&] {
    if (control.Ended() || error) return true;
    sent += control.Send(bytes.data() + sent, bytes.size() - sent, error);
    return sent == bytes.size() || error != 0;
  });
  if (waited || sent < bytes.size()) return WaitFailed(waited);
  return 0;
}

int FtpClient::Impl::ReadReply(FtpReply& reply) {
  bool got = false;
  const int waited = Wait([&] {
    got = reader.Take(reply);
    return got || reader.Failed() || control.Ended();
  });
  if (!got) return WaitFailed(waited);
  Received(reply);
  return 0;
}

void FtpClient::Impl::Received(const FtpReply& reply) {
  for (const std::string& line : reply.lines) sink.OnProtocolTrace(kFtpTraceReply, line);
  lastReply = reply.Text();
}

int FtpClient::Impl::ReadFinalReply(FtpReply& reply) {
  do {
    if (const int error = ReadReply(reply)) return error;
  } while (reply.code / 100 == 1);
  return 0;
}

int FtpClient::Impl::Exchange(const std::string& line, FtpReply& reply) {
  if (const int error = SendCommand(line)) return error;
  return ReadFinalReply(reply);
}

int FtpClient::Impl::Simple(const std::string& line, int digit, FtpReply& reply) {
  if (const int error = Exchange(line, reply)) return error;
  return reply.code / 100 == digit ? 0 : Refused(reply);
}

int FtpClient::Impl::SetType(char wanted) {
  if (type == wanted) return 0;
  if (const int error = Simple(std::string("TYPE ") + wanted, 2)) return error;
  type = wanted;
  return 0;
}

int FtpClient::Impl::LogOn() {
  if (ControlOpen()) LogOff();
  if (settings.host.empty()) return Error(kFtpBadArgument, "no host");
  if (!IsClean(settings.user) || !IsClean(settings.password))
    return Error(kFtpBadArgument, "the user name and password may not hold CR, LF or NUL");
  reader.Reset();
  control.Arm();
  control.Input().clear();
  net::TcpOptions& options = control.Client().Options();
  options = net::TcpOptions();
  options.connectTimeoutMs = settings.idleTimeoutMs;
  options.noDelay = true;
  if (const int error = control.Client().Connect(settings.host, settings.port))
    return Error(error, "cannot connect to " + settings.host);
  sink.OnProtocolTrace(kFtpTraceInfo, "Connecting to " + settings.host + " port " + std::to_string(settings.port));
  const int waited = Wait([&] { return control.Settled(); });
  if (waited) {
    control.Client().Disconnect();
    return Error(waited, "no connection to " + settings.host + " in time");
  }
  if (control.Status()) return Error(control.Status(), control.Description());
  controlUp = true;
  sink.OnConnectionStatus("Connected to " + settings.host, 0);
  // A server may first say when it will be ready (120).
  FtpReply greeting;
  if (const int error = ReadFinalReply(greeting)) return error;
  if (greeting.code != 220) {
    CloseControl(0, "Disconnected");
    return Refused(greeting);
  }
  if (settings.tls == FtpTls::Explicit)
    if (const int error = StartTls()) return error;
  return SendLogin();
}

int FtpClient::Impl::StartTls() {
  FtpReply reply;
  if (const int error = Exchange("AUTH TLS", reply)) return error;
  if (reply.code != 234) {
    CloseControl(0, "Disconnected");
    return Error(reply.code, "the server refused TLS: " + reply.Text());
  }
  net::TlsOptions& tls = control.Client().Options().tls;
  tls.enabled = true;
  tls.verification = net::PeerVerification::Strict;
  control.Arm();
  if (const int error = control.Client().StartTls()) {
    CloseControl(0, "Disconnected");
    return Error(error, "TLS cannot start on the connection");
  }
  const int waited = Wait([&] { return control.Settled(); });
  if (waited || control.Status()) {
    const std::string text = waited ? "the TLS handshake did not end in time" : control.Description();
    return Lose(waited ? waited : control.Status(), text);
  }
  secured = true;
  sink.OnProtocolTrace(kFtpTraceInfo, "TLS established");
  if (const int error = Simple("PBSZ 0", 2)) return error;
  return Simple("PROT P", 2);
}

int FtpClient::Impl::SendLogin() {
  FtpReply reply;
  if (const int error = Exchange("USER " + settings.user, reply)) return error;
  if (reply.code == 331) {
    if (const int error = Exchange("PASS " + settings.password, reply)) return error;
  }
  if (reply.code / 100 != 2) {
    CloseControl(0, "Disconnected");
    return Refused(reply);
  }
  return 0;
}

int FtpClient::Impl::LogOff() {
  if (!ControlOpen()) {
    CloseControl(WSAECONNABORTED, "Connection lost: the server closed the connection");
    return 0;
  }
  FtpReply reply;
  const int error = Exchange("QUIT", reply);
  if (!error) CloseControl(0, "Disconnected");
  return 0;
}

void FtpClient::Impl::DropData() {
  listener.Close();
  if (data) data->Client().Disconnect();
  data.reset();
}

int FtpClient::Impl::OpenData() {
  DropData();
  data = std::make_unique<FtpConnection>(lastMove);
  net::TcpOptions& options = data->Client().Options();
  options.connectTimeoutMs = settings.idleTimeoutMs;
  if (secured) {
    options.tls.enabled = true;
    options.tls.verification = net::PeerVerification::Strict;
    options.tls.serverName = settings.host;
    options.tls.resumeSession = control.Client().ResumableSession();
  }
  return settings.passive ? OpenPassive() : OpenActive();
}

int FtpClient::Impl::OpenPassive() {
  FtpReply reply;
  uint16_t port = 0;
  if (const int error = Exchange("EPSV", reply)) return error;
  if (IsUnknownCommand(reply.code)) {
    if (const int error = Exchange("PASV", reply)) return error;
    if (reply.code != 227) return Refused(reply);
    if (!ParsePassivePort(reply.Text(), port)) return Error(kFtpBadReply, "no data port in " + reply.Text());
  } else {
    if (reply.code != 229) return Refused(reply);
    if (!ParseExtendedPassivePort(reply.Text(), port)) return Error(kFtpBadReply, "no data port in " + reply.Text());
  }
  // The data connection goes to the server the control connection reaches,
  // whatever address the reply names.
  const std::string address = control.Client().RemoteEndpoint().Address();
  sink.OnProtocolTrace(kFtpTraceInfo, "Data connection to " + address + " port " + std::to_string(port));
  if (const int error = data->Client().Connect(address, port))
    return Error(error, "cannot open the data connection");
  return 0;
}

int FtpClient::Impl::OpenActive() {
  const net::Endpoint local = control.Client().LocalEndpoint();
  if (const int error = listener.Listen(local.Address(), 0))
    return Error(error, "cannot listen for the data connection");
  const uint16_t port = listener.LocalEndpoint().Port();
  const bool v6 = local.Family() == AF_INET6;
  FtpReply reply;
  const std::string extended =
      std::string("EPRT |") + (v6 ? "2" : "1") + "|" + local.Address() + "|" + std::to_string(port) + "|";
  if (const int error = Exchange(extended, reply)) return error;
  if (IsUnknownCommand(reply.code) && !v6) {
    std::string address = local.Address();
    std::replace(address.begin(), address.end(), '.', ',');
    const std::string classic =
        "PORT " + address + "," + std::to_string(port / 256) + "," + std::to_string(port % 256);
    if (const int error = Exchange(classic, reply)) return error;
  }
  return reply.code / 100 == 2 ? 0 : Refused(reply);
}

int FtpClient::Impl::RunData(const std::string& command, DataJob& job) {
  if (const int error = OpenData()) {
    DropData();
    return error;
  }
  data->SetDataHandler([&](const uint8_t* bytes, size_t length) {
    if (job.failure == 0 && job.received && !job.received(bytes, length)) data->Client().SetAcceptData(false);
  });
  if (const int error = SendCommand(command)) {
    DropData();
    return error;
  }
  // The replies are read in order while the data moves: preliminary ones
  // (1xx), then the final one, which may come before the data connection
  // has ended. Data may flow before the preliminary reply is in; an upload
  // sends once the server has announced the transfer. The transfer is over
  // when the final reply is in and the data connection has ended, or at
  // once when the final reply refuses it.
  bool announced = false;
  bool finalIn = false;
  // An upload's final reply came before the file had been sent whole.
  bool finalEarly = false;
  FtpReply final;
  std::string pending;
  size_t pendingAt = 0;
  bool produced = false;
  const int waited = Wait([&] {
    FtpReply reply;
    while (!finalIn && reader.Take(reply)) {
      Received(reply);
      if (reply.code / 100 == 1) {
        announced = true;
        continue;
      }
      final = std::move(reply);
      finalIn = true;
      finalEarly = job.produce && !produced;
    }
    if (reader.Failed() || control.Ended() || job.failure) return true;
    if (finalIn && (final.code / 100 != 2 || finalEarly)) return true;
    if (job.produce && (announced || finalIn) && !produced && data->Settled() && !data->Ended()) {
      for (;;) {
        if (pendingAt == pending.size()) {
          pending.clear();
          pendingAt = 0;
          if (!job.produce(pending)) return true;
          if (pending.empty()) {
            produced = true;
            break;
          }
        }
        int error = 0;
        const size_t taken = data->Send(pending.data() + pendingAt, pending.size() - pendingAt, error);
        if (error) {
          job.failure = error;
          job.failureText = "the data connection failed";
          return true;
        }
        if (taken == 0) break;
        pendingAt += taken;
      }
    }
    // Everything sent: the end of the stream ends the file, and the server
    // closes the connection once it has read it all.
    if (produced && !data->Ended()) data->Client().Shutdown();
    return finalIn && data->Ended();
  });
  if (waited == kFtpInterrupted) return Abort(finalIn);
  if (reader.Failed() || control.Ended() || waited) {
    DropData();
    return WaitFailed(waited);
  }
  if (job.failure) {
    const int failure = job.failure;
    const std::string text = job.failureText;
    // Input beyond the limits ends the connection; a local failure ends
    // only the transfer.
    if (failure == kFtpBadReply) return Lose(failure, text);
    Abort(finalIn);
    return Error(failure, text);
  }
  // The server's word first, then whether the data moved: a connection
  // that never came up, a download cut short or an upload not sent whole
  // fails the transfer whatever the server answered.
  const bool dataUp = data->Settled() && data->Status() == 0;
  const int dataStatus = data->Status() ? data->Status() : data->EndStatus();
  const std::string dataText = data->Description();
  DropData();
  if (final.code / 100 != 2) return Refused(final);
  if (!dataUp) return Error(dataStatus ? dataStatus : WSAECONNABORTED, "the data connection failed: " + dataText);
  if (job.produce) {
    // No server can have read the whole file before its end was sent.
    if (finalEarly) return Lose(kFtpBadReply, "the server ended the upload before the file was sent");
    if (!produced)
      return Error(dataStatus ? dataStatus : WSAECONNRESET, "the data connection ended before the file was sent");
    // After an upload the server's reply is the verdict; a server that
    // closes without ending its TLS session has cut nothing of ours.
    return 0;
  }
  if (dataStatus) return Error(dataStatus, dataText);
  return 0;
}

int FtpClient::Impl::Abort(bool finalIn) {
  DropData();
  interrupted = false;
  // The transfer's remaining replies (preliminary ones, its final one)
  // come first, then the answer to ABOR, past any preliminary reply of its
  // own.
  if (SendCommand("ABOR") == 0) {
    FtpReply reply;
    bool transferAnswered = finalIn;
    int error = 0;
    while (!transferAnswered && (error = ReadReply(reply)) == 0) transferAnswered = reply.code / 100 != 1;
    if (error == 0) ReadFinalReply(reply);
  }
  return Error(kFtpInterrupted, "the transfer was interrupted");
}

int FtpClient::Impl::Listing(const std::string& command, const std::function<void(const std::string&)>& line) {
  std::string partial;
  DataJob job;
  job.received = [&](const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
      const char c = static_cast<char>(bytes[i]);
      if (c != '\n') {
        if (partial.size() >= kMaxListingLine) {
          job.failure = kFtpBadReply;
          job.failureText = "a listing line is longer than the limit";
          return false;
        }
        partial += c;
        continue;
      }
      if (!partial.empty() && partial.back() == '\r') partial.pop_back();
      line(partial);
      partial.clear();
    }
    return true;
  };
  const int result = RunData(command, job);
  if (result == 0 && !partial.empty()) line(partial);
  return result;
}

int FtpClient::Impl::FileExists(const std::string& name, bool& exists) {
  exists = false;
  FtpReply reply;
  if (const int error = SetType('I')) return error;
  if (const int error = Exchange("SIZE " + name, reply)) return error;
  if (reply.code == 213) {
    exists = true;
    return 0;
  }
  if (!IsUnknownCommand(reply.code)) return 0;
  // No SIZE: a name list of just that name.
  const int result = Listing("NLST " + name, [&](const std::string& line) { exists = exists || !line.empty(); });
  if (result / 100 == 4 || result / 100 == 5) {
    errorText.clear();
    return 0;
  }
  return result;
}

int FtpClient::Impl::Download(const std::string& remote, const std::string& local) {
  struct stat existing;
  if (!settings.overwriteLocal && stat(local.c_str(), &existing) == 0)
    return Error(kFtpLocalTargetExists, "the local file " + local + " exists");
  const bool text = settings.transferMode == FtpTransferMode::Ascii;
  uint64_t total = 0;
  if (settings.calculatePercentDone) {
    if (const int error = SetType('I')) return error;
    FtpReply reply;
    if (const int error = Exchange("SIZE " + remote, reply)) return error;
    if (reply.code == 213) ParseSize(reply.Text(), total);
  }
  if (const int error = SetType(text ? 'A' : 'I')) return error;
  // The bytes go to a file beside the target, which takes its place once
  // everything has arrived: a failed transfer leaves the old file alone.
  std::string temporary = local + ".XXXXXX";
  FileHandle file(mkstemp(temporary.data()));
  if (file.Get() < 0) return Error(kFtpLocalFileUnusable, "cannot create " + local + ": " + std::strerror(errno));
  WireToLocalText converter;
  uint64_t moved = 0;
  std::string converted;
  DataJob job;
  job.received = [&](const uint8_t* bytes, size_t length) {
    const std::string_view piece(reinterpret_cast<const char*>(bytes), length);
    converted.clear();
    if (text)
      converter.Convert(piece, converted);
    else
      converted.assign(piece);
    if (!WriteAll(file.Get(), converted)) {
      job.failure = kFtpLocalFileUnusable;
      job.failureText = "cannot write " + local + ": " + std::strerror(errno);
      return false;
    }
    moved += length;
    sink.OnTransferProgress(kFtpDownload, moved, Percent(moved, total));
    return true;
  };
  int result = RunData("RETR " + remote, job);
  if (result == 0 && text) {
    converted.clear();
    converter.Finish(converted);
    if (!WriteAll(file.Get(), converted)) result = Error(kFtpLocalFileUnusable, "cannot write " + local);
  }
  if (result == 0 && !file.CloseChecked()) result = Error(kFtpLocalFileUnusable, "cannot write " + local);
  if (result == 0) {
    const bool placed = settings.overwriteLocal ? rename(temporary.c_str(), local.c_str()) == 0
                                                : link(temporary.c_str(), local.c_str()) == 0;
    if (!placed)
      result = errno == EEXIST ? Error(kFtpLocalTargetExists, "the local file " + local + " exists")
                               : Error(kFtpLocalFileUnusable, "cannot create " + local + ": " + std::strerror(errno));
  }
  unlink(temporary.c_str());
  return result;
}

int FtpClient::Impl::Upload(const std::string& local, const std::string& remote, bool append) {
  FileHandle file(open(local.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info;
  if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    return Error(kFtpLocalFileUnusable, "cannot read " + local);
  const bool text = settings.transferMode == FtpTransferMode::Ascii;
  if (const int error = SetType(text ? 'A' : 'I')) return error;
  const uint64_t total = static_cast<uint64_t>(info.st_size);
  uint64_t moved = 0;
  std::string buffer(kUploadChunk, '\0');
  DataJob job;
  job.produce = [&](std::string& piece) {
    ssize_t got;
    do {
      got = read(file.Get(), buffer.data(), buffer.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      job.failure = kFtpLocalFileUnusable;
      job.failureText = "cannot read " + local + ": " + std::strerror(errno);
      return false;
    }
    const std::string_view chunk(buffer.data(), static_cast<size_t>(got));
    if (text)
      LocalToWireText(chunk, piece);
    else
      piece.assign(chunk);
    if (got > 0) {
      moved += static_cast<uint64_t>(got);
      sink.OnTransferProgress(kFtpUpload, moved, Percent(moved, total));
    }
    return true;
  };
  return RunData((append ? "APPE " : "STOR ") + remote, job);
}

FtpClient::FtpClient(FtpClientSink& sink) : impl_(std::make_unique<Impl>(sink)) {}

// The owner may be going away too: the connections close without events.
FtpClient::~FtpClient() {
  impl_->DropData();
  impl_->control.Client().Disconnect();
}

FtpClientSettings& FtpClient::Settings() { return impl_->settings; }

int FtpClient::LogOn() {
  return impl_->Call(false, [&] { return impl_->LogOn(); });
}

int FtpClient::LogOff() {
  return impl_->Call(false, [&] { return impl_->LogOff(); });
}

bool FtpClient::Connected() const { return impl_->ControlOpen(); }

const std::string& FtpClient::LastReply() const { return impl_->lastReply; }

int FtpClient::Command(const std::string& line) {
  return impl_->Call(true, [&] {
    FtpReply reply;
    if (const int error = impl_->Exchange(line, reply)) return error;
    return reply.code < 400 ? 0 : impl_->Refused(reply);
  });
}

int FtpClient::Configure(const std::string& setting) {
  if (setting == "CalculatePercentDone=True" || setting == "CalculatePercentDone=False") {
    impl_->settings.calculatePercentDone = setting.ends_with("True");
    return 0;
  }
  return impl_->Call(false, [&] { return impl_->Error(kFtpBadArgument, "unknown setting " + setting); });
}

int FtpClient::ChangeFolder(const std::string& path) {
  return impl_->Named({&path}, [&] { return impl_->Simple("CWD " + path, 2); });
}

int FtpClient::CurrentFolder(std::string& path) {
  return impl_->Call(true, [&] {
    FtpReply reply;
    if (const int error = impl_->Simple("PWD", 2, reply)) return error;
    return QuotedPath(reply.Text(), path) ? 0 : impl_->Error(kFtpBadReply, "no folder in " + reply.Text());
  });
}

int FtpClient::FileSize(const std::string& name, uint64_t& size) {
  return impl_->Named({&name}, [&] {
    FtpReply reply;
    if (const int error = impl_->SetType('I')) return error;
    if (const int error = impl_->Exchange("SIZE " + name, reply)) return error;
    if (reply.code != 213) return impl_->Refused(reply);
    return ParseSize(reply.Text(), size) ? 0 : impl_->Error(kFtpBadReply, "no size in " + reply.Text());
  });
}

int FtpClient::FileExists(const std::string& name, bool& exists) {
  return impl_->Named({&name}, [&] { return impl_->FileExists(name, exists); });
}

int FtpClient::DeleteFile(const std::string& name) {
  return impl_->Named({&name}, [&] { return impl_->Simple("DELE " + name, 2); });
}

int FtpClient::MakeFolder(const std::string& name) {
  return impl_->Named({&name}, [&] { return impl_->Simple("MKD " + name, 2); });
}

int FtpClient::RemoveFolder(const std::string& name) {
  return impl_->Named({&name}, [&] { return impl_->Simple("RMD " + name, 2); });
}

int FtpClient::Rename(const std::string& from, const std::string& to) {
  return impl_->Named({&from, &to}, [&] {
    if (const int error = impl_->Simple("RNFR " + from, 3)) return error;
    return impl_->Simple("RNTO " + to, 2);
  });
}

int FtpClient::List(const std::string& name) {
  return impl_->Named({&name}, [&] {
    return impl_->Listing(name.empty() ? "LIST" : "LIST " + name, [&](const std::string& line) {
      const FtpListEntry entry = SplitUnixListing(line);
      impl_->sink.OnDirEntry(line, entry.name, entry.isFolder, entry.size, entry.time);
    });
  });
}

int FtpClient::Download(const std::string& remote, const std::string& local) {
  return impl_->Named({&remote, &local}, [&] { return impl_->Download(remote, local); });
}

int FtpClient::Upload(const std::string& local, const std::string& remote) {
  return impl_->Named({&local, &remote}, [&] { return impl_->Upload(local, remote, false); });
}

int FtpClient::Append(const std::string& local, const std::string& remote) {
  return impl_->Named({&local, &remote}, [&] { return impl_->Upload(local, remote, true); });
}

void FtpClient::Interrupt() {
  if (impl_->busy) impl_->interrupted = true;
}

}  // namespace ql::ftp
