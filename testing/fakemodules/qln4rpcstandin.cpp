// A stand-in for the RPC control library qln4rpc64, which is not part of
// this system, for the Java native bridge's tests. Its entry qln4ctl writes
// each request to the transcript file that QLN4RPC_STANDIN_LOG names (the
// tests' Java program writes its own lines there too, so the file shows
// the order of both), fills the output area, answers through the reply
// callback before it returns ({"reply":<request>}) and gives the request's
// "answer" (7 without one). A request with "event_cb" is a registration;
// the last one is kept. The member "standin" asks for more:
//   "deliver"     "count" events of the last registration, delivered from a
//                 thread of its own, which has ended when qln4ctl returns
//   "event-now"   one such event on the calling thread
//   "forge"       from a thread of its own, an event with the request's
//                 "object" and "event_notifier", then a true one
//   "meet"        waits (30 s at most) until "count" requests are inside
//                 qln4ctl with "meet" at once, and writes "met" (or "not
//                 met")
//   "late-reply"  calls the reply callback of the request before, as a
//                 library that kept it too long would
// Each event is {"type":"event","object":…,"event_notifier":…,"seq":n}.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "api/qln4rpc.h"
#include "guijson/jsonreader.h"
#include "guijson/jsonvalue.h"

namespace {

constexpr uint16_t kDefaultAnswer = 7;
constexpr auto kLongestMeeting = std::chrono::seconds(30);

struct Registration {
  Qln4TextCallback eventEntry = nullptr;
  std::string object;
  std::string notifier;
};

std::mutex guard;
std::condition_variable meetingChanged;
int meeting = 0;
Registration lastRegistration;
Qln4TextCallback lastReply = nullptr;

void Transcribe(const std::string& line) {
  const char* path = getenv("QLN4RPC_STANDIN_LOG");
  if (!path) return;
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) perror("qln4rpc stand-in");
  close(fd);
}

std::string Member(ql::JsonRef& request, const char* name) {
  const ql::JsonRef* member = request->Find(name);
  return member ? (*member)->AsString() : std::string();
}

std::string EventText(const std::string& object, const std::string& notifier, int sequence) {
  return R"({"type":"event","object":")" + object + R"(","event_notifier":")" + notifier + R"(","seq":)" +
         std::to_string(sequence) + "}";
}

void Deliver(const Registration& registration, const std::string& object, const std::string& notifier,
             int sequence) {
  if (registration.eventEntry) registration.eventEntry(EventText(object, notifier, sequence).c_str());
}

void Register(ql::JsonRef& request) {
  Registration registration;
  registration.eventEntry = reinterpret_cast<Qln4TextCallback>(
      static_cast<uintptr_t>(strtoull(Member(request, "event_cb").c_str(), nullptr, 16)));
  registration.object = Member(request, "object");
  registration.notifier = Member(request, "event_notifier");
  const std::lock_guard lock(guard);
  lastRegistration = registration;
}

// Runs the deliveries on a thread of the stand-in's own, which no Java VM
// knows.
template <typename Deliveries>
void FromOwnThread(Deliveries deliveries) {
  std::thread(deliveries).join();
}

// Writes "met" when the others came in time, else "not met".
void Meet(int count) {
  std::unique_lock lock(guard);
  ++meeting;
  meetingChanged.notify_all();
  const bool met = meetingChanged.wait_for(lock, kLongestMeeting, [&] { return meeting >= count; });
  lock.unlock();
  Transcribe(met ? "met" : "not met");
}

// What the member "standin" asks for, once the request is written down.
void Act(const std::string& action, ql::JsonRef& request) {
  Registration registration;
  Qln4TextCallback late = nullptr;
  {
    const std::lock_guard lock(guard);
    registration = lastRegistration;
    late = lastReply;
  }
  if (action == "deliver") {
    const int count = atoi(Member(request, "count").c_str());
    FromOwnThread([&] {
      for (int i = 1; i <= count; ++i) Deliver(registration, registration.object, registration.notifier, i);
    });
  } else if (action == "event-now") {
    Deliver(registration, registration.object, registration.notifier, 0);
  } else if (action == "forge") {
    const std::string object = Member(request, "object");
    const std::string notifier = Member(request, "event_notifier");
    FromOwnThread([&] {
      Deliver(registration, object, notifier, -1);
      Deliver(registration, registration.object, registration.notifier, 1);
    });
  } else if (action == "meet") {
    Meet(atoi(Member(request, "count").c_str()));
  } else if (action == "late-reply" && late) {
    late(R"({"reply":"late"})");
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) uint16_t qln4ctl(const char* text, uint16_t* length, void* output,
                                                                   Qln4TextCallback reply) {
  if (!text || !length || !output) return 0;
  Transcribe("qln4ctl " + std::to_string(*length) + " " + text);
  // The whole area the caller must give.
  memset(output, 0, QLN4_OUTPUT_BYTES);
  uint16_t answer = kDefaultAnswer;
  try {
    ql::JsonRef request = ql::JsonParse(text);
    if (!Member(request, "event_cb").empty()) Register(request);
    const std::string action = Member(request, "standin");
    if (!action.empty()) Act(action, request);
    const std::string given = Member(request, "answer");
    if (!given.empty()) answer = static_cast<uint16_t>(atoi(given.c_str()));
  } catch (const std::exception&) {
    // Not JSON: answered all the same.
  }
  if (reply) {
    reply((std::string(R"({"reply":)") + text + "}").c_str());
    const std::lock_guard lock(guard);
    lastReply = reply;
  }
  return answer;
}

static_assert(std::is_same_v<decltype(&qln4ctl), Qln4CtlFn>);
