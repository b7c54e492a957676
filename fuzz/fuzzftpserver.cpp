/*
 * Runs a small FTP server on loopback whose behaviour is drawn byte by byte from the input. Start
 * clears the command list and launches a thread whose loop accepts one control connection at a
 * time and hands it to a Session. The Session reads command lines, picks a handler from a table of
 * verbs and notes the outcome in a record, which is stored under the mutex so that another thread
 * can wait for it. Sessions share one byte source, so the order in which choices are drawn decides
 * what each byte means. Finish must end one run before the next begins: it wakes the thread
 * through a pipe, joins it and empties the pipe.
 */
#include "fuzzftpserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <string_view>

#include "fuzzfail.h"

namespace ql::fuzz {

namespace {

// How long the server waits for the client at any step; the client always
// moves well within it, so a run never waits it out.
constexpr int kPatienceMs = 5000;
constexpr size_t kReadChunk = 16384;

// Binds with port 0, so the system picks a free port, which getsockname reads back for the caller.
// Without listening, the port is held but connections to it are refused.
int LoopbackSocket(uint16_t& port, bool listening) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listening && listen(fd, 4) != 0) || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    Fail("the fuzz server cannot open a socket on 127.0.0.1");
  port = ntohs(address.sin_port);
  return fd;
}

// False on a timeout, on a poll error, or once the wake descriptor has something, even if fd is
// ready too. A hang-up or error on fd counts as ready, so that the caller's next recv or send
// finds it out.
bool Ready(int fd, short events, int wake = -1) {
  pollfd fds[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
  return poll(fds, wake >= 0 ? 2 : 1, kPatienceMs) > 0 && fds[0].revents != 0 && fds[1].revents == 0;
}

// The connection waiting on the listener, or -1. Pieces of a reply go out
// at once, not held back for the acknowledgement of the one before.
int AcceptFrom(int listener, int wake = -1) {
  if (!Ready(listener, POLLIN, wake)) return -1;
  const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  const int on = 1;
  if (fd >= 0) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// Empty input succeeds without touching the socket, which Reply relies on when its split leaves
// one piece empty.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (!Ready(fd, POLLOUT)) return false;
    // MSG_NOSIGNAL turns a write to a connection the client has closed into an error instead of a
    // SIGPIPE that would end the process. MSG_DONTWAIT leaves all waiting to Ready, with its time
    // limit.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Ends a connection with a reset instead of in order.
void ResetAndClose(int fd) {
  // Lingering for zero seconds makes close drop unsent bytes and send a reset.
  const linger abortive{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
  close(fd);
}

// Setting the descriptor to -1 makes a second call harmless; the transfer handlers and the
// destructor may both close the same listener.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

std::string Upper(std::string_view word) {
  std::string upper;
  for (const char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

// One control connection: the greeting, then each command answered as the
// bytes choose until either side ends the connection.
class FuzzFtpServer::Session {
 public:
  // The answers are held by reference: a later connection goes on with the bytes this one left.
  Session(FuzzFtpServer& server, FuzzBytes& answers, int fd) : server_(server), in_(answers), fd_(fd) {}
  ~Session() {
    CloseFd(listener_);
    CloseFd(fd_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Run(int wake);

 private:
  using Handler = void (Session::*)(ServedCommand& served);
  struct Verb {
    const char* name;
    Handler handler;
  };
  static const Verb kVerbs[];

  bool ReadLine(std::string& line, int wake);
  // The code of the final reply: mostly the first, else one of the others.
  int Pick(std::initializer_list<int> codes);
  // Sends a reply in the form the bytes choose, its last line ending with
  // the tag; returns the code the client will see (-1 for a line that is
  // no reply, 0 when the connection was closed instead).
  int Reply(int code, const std::string& text);
  // The command's final reply; a simple command may have a preliminary
  // one first.
  void Final(ServedCommand& served, int code, const std::string& text);
  std::string Tag() const { return " #" + std::to_string(tag_); }
  // The data connection of a transfer, accepted from the passive listener
  // (which is closed then); -1 when there is none.
  int AcceptData();

  void User(ServedCommand& served);
  void Pass(ServedCommand& served);
  void Quit(ServedCommand& served);
  void Pwd(ServedCommand& served);
  void Size(ServedCommand& served);
  void Syst(ServedCommand& served);
  void Passive(ServedCommand& served, bool extended);
  void Epsv(ServedCommand& served) { Passive(served, true); }
  void Pasv(ServedCommand& served) { Passive(served, false); }
  void Download(ServedCommand& served);
  void Upload(ServedCommand& served);
  void Done(ServedCommand& served) { Final(served, Pick({250, 550}), "done"); }
  void Made(ServedCommand& served) { Final(served, Pick({257, 550}), "\"made\" created"); }
  void Noted(ServedCommand& served) { Final(served, Pick({200, 504}), "ok"); }
  void Pending(ServedCommand& served) { Final(served, Pick({350, 550}), "ready for the new name"); }
  void Aborted(ServedCommand& served) { Final(served, Pick({225, 226}), "abort done"); }
  void Unknown(ServedCommand& served) { Final(served, Pick({500, 502}), "unknown command"); }

  FuzzFtpServer& server_;
  FuzzBytes& in_;
  int fd_;
  // Opened by Passive and used up by the next transfer; -1 when there is none.
  int listener_ = -1;
  size_t tag_ = 0;
  // Only a mark that the session is to end. The socket itself is closed by the destructor, after
  // the handler has returned and the record is stored.
  bool closed_ = false;
  // Bytes received but not yet returned as a line, so commands sent together are not lost.
  std::string buffer_;
};

const FuzzFtpServer::Session::Verb FuzzFtpServer::Session::kVerbs[] = {
    {"USER", &Session::User},     {"PASS", &Session::Pass},     {"QUIT", &Session::Quit},
    {"PWD", &Session::Pwd},       {"SIZE", &Session::Size},     {"SYST", &Session::Syst},
    {"TYPE", &Session::Noted},    {"NOOP", &Session::Noted},    {"EPSV", &Session::Epsv},
    {"PASV", &Session::Pasv},     {"RETR", &Session::Download}, {"LIST", &Session::Download},
    {"NLST", &Session::Download}, {"STOR", &Session::Upload},   {"APPE", &Session::Upload},
    {"ABOR", &Session::Aborted},  {"CWD", &Session::Done},      {"DELE", &Session::Done},
    {"RMD", &Session::Done},      {"RNTO", &Session::Done},     {"MKD", &Session::Made},
    {"RNFR", &Session::Pending},
};

void FuzzFtpServer::Session::Run(int wake) {
  // The count runs over the whole run: a connection made after three commands is greeted with
  // "#3".
  tag_ = server_.Received();
  // 0 to 5 give the plain 220, 6 puts a 120 before it, and 7 refuses with 421 and ends the
  // session.
  const size_t greeting = in_.Below(8);
  if (greeting == 7) {
    Reply(421, "not now");
    return;
  }
  if (greeting == 6) Reply(120, "ready in a moment");
  // closed_ is tested as well because the result of the 120 reply is not looked at.
  if (Reply(220, "fuzz server ready") <= 0 || closed_) return;
  std::string line;
  while (!closed_ && ReadLine(line, wake)) {
    ServedCommand served;
    served.line = line;
    // The command is listed before it is answered, so its replies carry its own number: index 0 is
    // tagged "#1".
    const size_t index = server_.Add(line);
    tag_ = index + 1;
    const std::string verb = Upper(std::string_view(line).substr(0, line.find(' ')));
    Handler handler = &Session::Unknown;
    for (const Verb& entry : kVerbs)
      if (verb == entry.name) handler = entry.handler;
    (this->*handler)(served);
    // Set only after the handler is through, and stored even when the handler closed the session,
    // so a waiting Served gets the complete record.
    served.done = true;
    server_.Update(index, served);
  }
}

// Gives the next line without its CRLF; a lone LF does not end a line. False on a wake, a timeout,
// an error or the client's end, and an unfinished line is then dropped.
bool FuzzFtpServer::Session::ReadLine(std::string& line, int wake) {
  for (;;) {
    const size_t end = buffer_.find("\r\n");
    if (end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 2);
      return true;
    }
    if (!Ready(fd_, POLLIN, wake)) return false;
    char chunk[4096];
    const ssize_t got = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(got));
  }
}

// Bytes 0 to 191 give the first code, the rest share out the others: of {331, 230, 530}, 192 gives
// 230 and 193 gives 530. A byte is drawn even for a single code, and the size test keeps the
// modulo from being by zero.
int FuzzFtpServer::Session::Pick(std::initializer_list<int> codes) {
  const uint8_t value = in_.Byte();
  if (value < 192 || codes.size() == 1) return *codes.begin();
  return codes.begin()[1 + (value - 192) % (codes.size() - 1)];
}

int FuzzFtpServer::Session::Reply(int code, const std::string& text) {
  const std::string number = std::to_string(code);
  const std::string last = number + " " + text + Tag();
  std::string bytes;
  int seen = code;
  // 0 to 9 and 13 are the ordinary single line, 10 ends in a bare LF, 11 and 12 are multi-line, 14
  // is no reply at all, and 15 ends the session with nothing sent.
  switch (in_.Below(16)) {
    case 10: bytes = last + "\n"; break;
    case 11:
    case 12: bytes = number + "-" + text + "\r\n more of it\r\n" + last + "\r\n"; break;
    case 13: bytes = last + "\r\n"; break;
    case 14:
      bytes = "this is no reply" + Tag() + "\r\n";
      seen = -1;
      break;
    case 15:
      closed_ = true;
      return 0;
    default: bytes = last + "\r\n"; break;
  }
  // A reply may come in pieces.
  const size_t split = in_.Below(bytes.size() + 1);
  if (!SendAll(fd_, std::string_view(bytes).substr(0, split)) || !SendAll(fd_, std::string_view(bytes).substr(split))) {
    closed_ = true;
    return 0;
  }
  return seen;
}

// One draw in sixteen puts a 110 before the final reply. finalCode comes from Reply, so it is what
// the client sees and not merely the code picked.
void FuzzFtpServer::Session::Final(ServedCommand& served, int code, const std::string& text) {
  if (in_.Below(16) == 15 && Reply(110, "a moment") <= 0) return;
  if (!closed_) served.finalCode = Reply(code, text);
}

void FuzzFtpServer::Session::User(ServedCommand& served) {
  Final(served, Pick({331, 230, 530}), "user");
  // Tested on what was sent: a 230 picked but replaced by a broken line or a close is no log-on.
  served.loggedOn = served.finalCode == 230;
}

void FuzzFtpServer::Session::Pass(ServedCommand& served) {
  Final(served, Pick({230, 530}), "password");
  served.loggedOn = served.finalCode == 230;
}

void FuzzFtpServer::Session::Quit(ServedCommand& served) {
  Final(served, 221, "bye");
  closed_ = true;
}

void FuzzFtpServer::Session::Pwd(ServedCommand& served) {
  static constexpr char kFolderChars[] = "/ab\". ";
  const int code = Pick({257, 550});
  std::string folder;
  // The length, 0 to 11, is drawn once; the -1 keeps the string's terminating NUL out of the
  // choices.
  for (size_t length = in_.Below(12); folder.size() < length;) folder += kFolderChars[in_.Below(sizeof kFolderChars - 1)];
  std::string quoted;
  // A quote inside the folder is doubled, so a"b goes out as "a""b".
  for (const char c : folder) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  const bool closedQuote = in_.Below(8) != 7;
  Final(served, code, "\"" + quoted + (closedQuote ? "\" is the current directory" : " is the current directory"));
  // Codes 0 and -1 both divide to 0, so a closed or broken answer is never well formed.
  served.wellFormed = served.finalCode / 100 == 2 && closedQuote;
  served.folder = folder;
}

void FuzzFtpServer::Session::Size(ServedCommand& served) {
  const int code = Pick({213, 550, 502});
  std::string text;
  switch (in_.Below(8)) {
    case 6: text = "unknown"; break;
    // Thirty digits, more than 64 bits can hold.
    case 7: text = "123456789012345678901234567890"; break;
    default:
      // Either a size from two bytes, so at most 65535, or one with its bits at both ends of the
      // 64: parts 1 and 2 give 281474976710658.
      served.size = in_.Below(2) ? in_.Upto(100000) : (static_cast<uint64_t>(in_.Upto(65535)) << 48) | in_.Upto(65535);
      text = std::to_string(served.size);
      served.wellFormed = true;
      break;
  }
  Final(served, code, text);
  served.wellFormed = served.wellFormed && served.finalCode == 213;
}

void FuzzFtpServer::Session::Syst(ServedCommand& served) {
  Final(served, Pick({215, 500}), in_.Below(2) ? "UNIX Type: L8" : "MVS is the operating system");
}

void FuzzFtpServer::Session::Passive(ServedCommand& served, bool extended) {
  // A new passive command replaces a listener that no transfer has used.
  CloseFd(listener_);
  const int code = Pick({extended ? 229 : 227, 500, 502});
  uint16_t port = 0;
  switch (in_.Below(4)) {
    case 2: port = server_.refusingPort_; break;
    case 3: port = 0; break;
    default: listener_ = LoopbackSocket(port, true); break;
  }
  // A refused command leaves nothing to connect to, though its text still names the port.
  if (code / 100 != 2) CloseFd(listener_);
  std::string text;
  if (extended) {
    text = "Entering Extended Passive Mode (|||" + std::to_string(port) + "|)";
  } else {
    // The first host is not the one the listener is bound to, so the address in the reply need not
    // lead to it.
    const char* host = in_.Below(2) ? "10,9,8,7" : "127,0,0,1";
    // The port goes as high and low byte: 50000 becomes 195,80.
    text = std::string("Entering Passive Mode (") + host + "," + std::to_string(port / 256) + "," +
           std::to_string(port % 256) + ")";
  }
  Final(served, code, text);
}

int FuzzFtpServer::Session::AcceptData() {
  if (listener_ < 0) return -1;
  // No wake descriptor is passed, so a stop request does not cut this wait short.
  const int fd = AcceptFrom(listener_);
  CloseFd(listener_);
  return fd;
}

void FuzzFtpServer::Session::Download(ServedCommand& served) {
  if (in_.Below(8) == 7) {
    // Refused before anything moves.
    Final(served, Pick({550, 425, 450}), "no transfer");
    CloseFd(listener_);
    return;
  }
  // 0 and 1 send a 150, 2 a 125, and 3 no preliminary reply. The choices of the transfer are all
  // drawn before its first reply draws its own.
  const size_t preliminary = in_.Below(4);
  const bool finalFirst = in_.Below(8) == 7;
  const int code = Pick({226, 250, 426, 451, 550});
  const size_t action = in_.Below(8);
  // Now and then a listing line beyond any limit.
  const size_t length = in_.Below(16) == 15 ? 9000 + in_.Upto(1000) : in_.Upto(3000);
  const std::string bytes = in_.Take(length);
  if (preliminary < 3 && Reply(preliminary == 2 ? 125 : 150, "transfer starting") <= 0) return;
  if (finalFirst) Final(served, code, "transfer complete");
  if (closed_) return;
  int data = action == 7 ? -1 : AcceptData();
  // No data connection accepted: the one the client made is reset with the
  // listener.
  CloseFd(listener_);
  if (data >= 0) {
    served.accepted = true;
    const bool reset = action == 6;
    // A reset comes after half of the bytes, and dataWhole then stays false.
    const std::string_view sent = std::string_view(bytes).substr(0, reset ? length / 2 : length);
    const bool whole = SendAll(data, sent);
    served.data = std::string(sent);
    if (reset) {
      ResetAndClose(data);
    } else {
      served.dataWhole = whole;
      close(data);
    }
  }
  if (!finalFirst) Final(served, code, "transfer complete");
}

void FuzzFtpServer::Session::Upload(ServedCommand& served) {
  if (in_.Below(8) == 7) {
    Final(served, Pick({553, 550, 452}), "no transfer");
    CloseFd(listener_);
    return;
  }
  // Without a preliminary reply the client sends nothing until the final
  // one: that comes first then.
  const bool preliminary = in_.Below(4) != 3;
  // Without a preliminary reply no byte is drawn for this choice.
  const bool finalFirst = !preliminary || in_.Below(8) == 7;
  const int code = Pick({226, 451, 552});
  const size_t action = in_.Below(8);
  // SIZE_MAX means reading until the client ends the connection.
  const size_t limit = action == 6 ? in_.Upto(5000) : SIZE_MAX;
  if (preliminary && Reply(150, "send it") <= 0) return;
  if (finalFirst) Final(served, code, "stored");
  if (closed_) return;
  int data = action == 7 ? -1 : AcceptData();
  CloseFd(listener_);
  if (data >= 0) {
    served.accepted = true;
    char chunk[kReadChunk];
    while (served.data.size() < limit && Ready(data, POLLIN)) {
      // The smaller size keeps the record from passing the limit. Stopping at the limit leaves
      // dataWhole false, as only a recv of 0 shows the client's end.
      const ssize_t got = recv(data, chunk, std::min(sizeof chunk, limit - served.data.size()), MSG_DONTWAIT);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (got == 0) served.dataWhole = true;
      if (got <= 0) break;
      served.data.append(chunk, static_cast<size_t>(got));
    }
    close(data);
  }
  if (!finalFirst) Final(served, code, "stored");
}

FuzzFtpServer::FuzzFtpServer() {
  control_ = LoopbackSocket(controlPort_, true);
  // Stays bound as long as the object lives, so no other socket can take the port and begin to
  // listen there.
  refusing_ = LoopbackSocket(refusingPort_, false);
  if (pipe2(wake_, O_CLOEXEC) != 0) Fail("the fuzz server has no wake pipe");
}

FuzzFtpServer::~FuzzFtpServer() {
  // The thread must be gone before the descriptors it polls are closed.
  Finish();
  CloseFd(control_);
  CloseFd(refusing_);
  CloseFd(wake_[0]);
  CloseFd(wake_[1]);
}

void FuzzFtpServer::Start(const uint8_t* data, size_t size) {
  Finish();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.clear();
    // Set before the thread exists, so a Served called right after Start waits instead of taking
    // the run for ended.
    running_ = true;
  }
  // Only the pointer is captured: the caller's bytes must stay valid until Finish.
  thread_ = std::thread([this, data, size] { Run(FuzzBytes(data, size)); });
}

void FuzzFtpServer::Finish() {
  if (!thread_.joinable()) return;
  const char stop = 's';
  // The thread never reads this byte, so it stops both the session's wait for a command and the
  // accept loop after it.
  if (write(wake_[1], &stop, 1) != 1) Fail("the fuzz server cannot be stopped");
  thread_.join();
  char drained;
  // Taken out after the join; left in the pipe, it would stop the next run at once.
  if (read(wake_[0], &drained, 1) != 1) Fail("the fuzz server's wake pipe lost its byte");
}

void FuzzFtpServer::Run(FuzzBytes answers) {
  for (;;) {
    const int fd = AcceptFrom(control_, wake_[0]);
    // A stop request, a timeout or a failed accept ends the run.
    if (fd < 0) break;
    Session session(*this, answers, fd);
    session.Run(wake_[0]);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Frees a Served that waits for a command that never came.
  running_ = false;
  changed_.notify_all();
}

size_t FuzzFtpServer::Add(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  commands_.push_back({});
  commands_.back().line = line;
  return commands_.size() - 1;
}

void FuzzFtpServer::Update(size_t index, const ServedCommand& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  commands_[index] = command;
  changed_.notify_all();
}

size_t FuzzFtpServer::Received() {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_.size();
}

ServedCommand FuzzFtpServer::Served(size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Four times the patience, 20 seconds, since one command may go through several waits. The end
  // of the run also ends the wait, and an index never received then gives an empty record.
  if (!changed_.wait_for(lock, std::chrono::milliseconds(4 * kPatienceMs),
                         [&] { return !running_ || (index < commands_.size() && commands_[index].done); }))
    Fail("the fuzz server did not finish a command");
  return index < commands_.size() ? commands_[index] : ServedCommand();
}

}  // namespace ql::fuzz
