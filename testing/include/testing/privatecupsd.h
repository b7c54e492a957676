// A CUPS scheduler of the test's own: cupsd with its configuration, spool
// and socket in the temporary home, reached through CUPS_SERVER while the
// object lives. Its queues hold their jobs (they are disabled), so that a
// test reads each job's documents from the spool as the scheduler received
// them. Its data has a "standard" banner, for queues with separator pages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/childprocess.h"
#include "testing/temphome.h"

namespace ql::testing {

class PrivateCupsd {
 public:
  explicit PrivateCupsd(const TempHome& home);
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // The scheduler answers on its socket.
  bool Running() const { return running_; }
  // Adds a queue that accepts jobs and holds them; with isDefault it
  // becomes the default destination. False when lpadmin failed.
  bool AddHeldQueue(const std::string& name, bool isDefault = false);
  // Adds a queue that prints: its device copies each job's document into
  // the file (replaced whole once the job is done), so that jobs complete.
  bool AddFileQueue(const std::string& name, const std::string& path);
  // Sets a printer option (lpadmin -o name=value).
  bool SetPrinterOption(const std::string& queue, const std::string& option);
  // An attribute of a job or a printer as the scheduler reports it, its
  // values joined by ","; empty when it has none.
  std::string JobAttribute(int job, const std::string& name) const;
  std::string PrinterAttribute(const std::string& queue, const std::string& name) const;
  // The bytes of the first document of the job, once the spool holds it
  // (within a minute; the document is whole once the print call that sent
  // it has returned); nothing when it does not.
  std::optional<std::string> WaitForDocument(int job, int timeoutMs = 60000) const;

 private:
  bool RunTool(const std::string& tool, const std::vector<std::string>& arguments) const;

  const TempHome& home_;
  std::string root_;
  std::unique_ptr<ChildProcess> cupsd_;
  bool running_ = false;
};

}  // namespace ql::testing
