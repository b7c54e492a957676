// One job on a CUPS queue over a connection of its own to the scheduler
// that CUPS's client settings name (CUPS_SERVER, the client.conf), and the
// scheduler's destinations.
#pragma once

#include <cstddef>
#include <string>

#include "print/printdevice.h"

typedef struct _http_s http_t;

namespace ql::print {

// The default destination's name; empty when none is set up or the
// scheduler cannot be reached.
std::string CupsDefaultDestination();
// Whether the scheduler has the destination.
bool CupsDestinationExists(const std::string& name);
// The job's state as the scheduler reports it; Gone when it does not know
// the job or cannot be reached.
SpoolerJobState CupsJobState(int job);

class CupsJob {
 public:
  CupsJob() = default;
  ~CupsJob();
  CupsJob(const CupsJob&) = delete;
  CupsJob& operator=(const CupsJob&) = delete;

  // Creates the job with one document of the format (a MIME type) and
  // starts sending it; the job id, 0 on failure (the last error says so).
  // Without separator pages the job asks for the job sheets "none".
  int Start(const std::string& queue, const std::string& title, const char* format, int copies,
            bool separatorPages = true);
  bool Write(const void* bytes, size_t count);
  // Ends the document; false when the scheduler refused it.
  bool Finish();
  // Cancels a started job.
  void Cancel();

 private:
  void Disconnect();

  http_t* http_ = nullptr;
  std::string queue_;
  int job_ = 0;
};

// Writes all bytes; false on failure (the last error says why).
bool WriteAll(int fd, const void* bytes, size_t count);

}  // namespace ql::print
