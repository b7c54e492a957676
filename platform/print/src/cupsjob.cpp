/*
 * Talks to the CUPS scheduler to look up destinations, read job states and send one document as a
 * job. The lookups each open a connection and close it before returning, while a CupsJob keeps its
 * own from Start to Finish or Cancel. A nonzero job_ marks a job that is started but not finished,
 * and Write, Finish, Cancel and the destructor go by it. WriteAll stands apart and writes to a
 * plain file descriptor.
 */
#include "cupsjob.h"

#include <cups/cups.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/errors.h"

namespace ql::print {

namespace {

constexpr int kConnectTimeoutMs = 30000;

// The scheduler as the client settings name it now: CUPS_SERVER is read
// again at every connection, not once per thread.
http_t* Connect() {
  cupsSetServer(nullptr);
  // Null when no connection is made within the timeout; otherwise the caller must close it.
  return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
}

// A queue's name as CUPS allows it: printable, without spaces, "/", "#"
// or quotes.
bool ValidQueueName(const std::string& name) {
  if (name.empty() || name.size() > 127) return false;
  for (const char c : name) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and count as a control
    // character; as 195 it passes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F || c == '/' || c == '#' || c == '\\' || c == '\'' || c == '"') return false;
  }
  return true;
}

}  // namespace

std::string CupsDefaultDestination() {
  http_t* http = Connect();
  if (!http) return {};
  std::string name;
  // A null name asks CUPS for the default destination.
  if (cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr)) {
    if (dest->name) name = dest->name;
    cupsFreeDests(1, dest);
  }
  httpClose(http);
  return name;
}

bool CupsDestinationExists(const std::string& name) {
  // Checked before the name becomes part of the URI, where a "/" or "#" would change its meaning.
  if (!ValidQueueName(name)) return false;
  http_t* http = Connect();
  if (!http) return false;
  // Asked of the scheduler itself: a name it does not know is not looked
  // for on the network.
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                   name.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = cupsDoRequest(http, request, "/");
  // Success codes of IPP lie at or below this one; a null response means that the request failed.
  const bool found = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  // cupsDoRequest has already freed the request, so only the response is released here.
  ippDelete(response);
  httpClose(http);
  return found;
}

// A job left unfinished is cancelled, so a caller may simply return after a failed Write.
CupsJob::~CupsJob() {
  if (job_ != 0) Cancel();
  Disconnect();
}

void CupsJob::Disconnect() {
  if (http_) httpClose(http_);
  http_ = nullptr;
}

SpoolerJobState CupsJobState(int job) {
  if (job <= 0) return SpoolerJobState::Gone;
  http_t* http = Connect();
  if (!http) return SpoolerJobState::Gone;
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  ipp_t* response = cupsDoRequest(http, request, "/");
  SpoolerJobState state = SpoolerJobState::Gone;
  if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
    if (ipp_attribute_t* attribute = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
      const int value = ippGetInteger(attribute, 0);
      // Only 3 to 9 have an enumerator: 5 becomes Processing, while a 2 leaves the state at Gone.
      if (value >= static_cast<int>(SpoolerJobState::Pending) && value <= static_cast<int>(SpoolerJobState::Completed))
        state = static_cast<SpoolerJobState>(value);
    }
  }
  ippDelete(response);
  httpClose(http);
  return state;
}

int CupsJob::Start(const std::string& queue, const std::string& title, const char* format, int copies,
                   bool separatorPages) {
  if (!ValidQueueName(queue)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return 0;
  }
  http_ = Connect();
  if (!http_) {
    SetLastError(ERROR_NOT_FOUND);
    return 0;
  }
  cups_option_t* options = nullptr;
  int count = 0;
  // One copy or fewer adds no option, which leaves the number to the queue's default.
  if (copies > 1) count = cupsAddOption("copies", std::to_string(copies).c_str(), count, &options);
  if (!separatorPages) count = cupsAddOption("job-sheets", "none", count, &options);
  const int job = cupsCreateJob(http_, queue.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    Disconnect();
    return 0;
  }
  // The 1 marks this as the job's last document. On failure the job already exists in the
  // scheduler, so it is cancelled here; job_ is not yet set and the destructor would not do it.
  if (cupsStartDocument(http_, queue.c_str(), job, title.c_str(), format, 1) != HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(http_, queue.c_str(), job, 0);
    SetLastError(ERROR_NOT_SUPPORTED);
    Disconnect();
    return 0;
  }
  queue_ = queue;
  job_ = job;
  return job;
}

// A failure leaves job_ set, so the job can still be cancelled. An empty block succeeds without
// sending anything.
bool CupsJob::Write(const void* bytes, size_t count) {
  if (job_ == 0) return false;
  if (count == 0) return true;
  if (cupsWriteRequestData(http_, static_cast<const char*>(bytes), count) == HTTP_STATUS_CONTINUE) return true;
  SetLastError(ERROR_BROKEN_PIPE);
  return false;
}

bool CupsJob::Finish() {
  if (job_ == 0) return false;
  const ipp_status_t status = cupsFinishDocument(http_, queue_.c_str());
  // Cleared whatever the status, so that the destructor does not cancel a job that has been handed
  // over.
  job_ = 0;
  Disconnect();
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return true;
  SetLastError(ERROR_BROKEN_PIPE);
  return false;
}

void CupsJob::Cancel() {
  if (job_ == 0) return;
  // The document's request is still being written: a fresh connection
  // cancels the job.
  Disconnect();
  if (http_t* http = Connect()) {
    cupsCancelJob2(http, queue_.c_str(), job_, 0);
    httpClose(http);
  }
  // Cleared even when no connection was made: cancelling is tried once.
  job_ = 0;
}

bool WriteAll(int fd, const void* bytes, size_t count) {
  const char* next = static_cast<const char*>(bytes);
  while (count > 0) {
    // write may take only part: if 4 of 10 bytes go out, next moves on by 4 and 6 remain. An
    // interrupted call is repeated, and a result of 0 counts as EIO so that the loop cannot spin
    // forever.
    const ssize_t put = write(fd, next, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      SetLastErrorFromErrno(put < 0 ? errno : EIO);
      return false;
    }
    next += put;
    count -= static_cast<size_t>(put);
  }
  return true;
}

}  // namespace ql::print
