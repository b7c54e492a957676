#include "testing/privatecupsd.h"

#include <cups/cups.h>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "testing/inetdspawner.h"

namespace ql::testing {

namespace {

// The queues' device: a backend of the scheduler's own that is never run
// (the queues are disabled); lpadmin only asks that it exists.
constexpr char kHoldBackend[] =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && { echo 'direct hold \"Unknown\" \"Held jobs\"'; exit 0; }\n"
    "exit 1\n";

// The device of the printing queues: "tofile:/path" copies the job's
// document into the path, through a temporary file renamed at the end.
constexpr char kFileBackend[] =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"Copies to a file\"'; exit 0; }\n"
    "out=\"${DEVICE_URI#tofile:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi || exit 1\n"
    "mv \"$out.part\" \"$out\"\n";

// One attribute of a Get-Job-Attributes or Get-Printer-Attributes answer.
std::string AttributeOf(ipp_op_t operation, const char* uriName, const std::string& uri, const std::string& name) {
  cupsSetServer(nullptr);
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000,
                              nullptr);
  if (!http) return {};
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name.c_str());
  ipp_t* response = cupsDoRequest(http, request, "/");
  std::string value;
  if (ipp_attribute_t* attribute = response ? ippFindAttribute(response, name.c_str(), IPP_TAG_ZERO) : nullptr) {
    char text[1024];
    ippAttributeString(attribute, text, sizeof text);
    value = text;
  }
  ippDelete(response);
  httpClose(http);
  return value;
}

bool Answers(const std::string& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

PrivateCupsd::PrivateCupsd(const TempHome& home) : home_(home), root_(home.Path("cups")) {
  const std::string socketPath = root_ + "/cups.sock";
  home.WriteFile("cups/etc/cupsd.conf",
                 "Listen " + socketPath +
                     "\n"
                     "LogLevel warn\n"
                     "Browsing No\n"
                     "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
  home.WriteFile("cups/etc/cups-files.conf", "ServerRoot " + root_ + "/etc\nCacheDir " + root_ +
                                                 "/cache\nStateDir " + root_ + "/state\nRequestRoot " + root_ +
                                                 "/spool\nTempDir " + root_ + "/spool\nErrorLog " + root_ +
                                                 "/error_log\nAccessLog " + root_ + "/access_log\nPageLog " +
                                                 root_ + "/page_log\nServerBin " + root_ +
                                                 "/bin\nDataDir " + root_ + "/data\n");
  const std::string backend = home.WriteFile("cups/bin/backend/hold", kHoldBackend);
  chmod(backend.c_str(), 0700);
  const std::string fileBackend = home.WriteFile("cups/bin/backend/tofile", kFileBackend);
  chmod(fileBackend.c_str(), 0700);
  // The scheduler starts backends through its helper in the ServerBin.
  mkdir((root_ + "/bin/daemon").c_str(), 0755);
  symlink("/usr/lib/cups/daemon/cups-exec", (root_ + "/bin/daemon/cups-exec").c_str());
  for (const char* dir : {"/cache", "/state", "/spool"}) mkdir((root_ + dir).c_str(), 0755);
  // The system's data with a banner of its own, so that queues can have
  // separator pages ("standard").
  mkdir((root_ + "/data").c_str(), 0755);
  if (DIR* data = opendir("/usr/share/cups")) {
    while (const dirent* entry = readdir(data)) {
      const std::string name = entry->d_name;
      if (name == "." || name == ".." || name == "banners") continue;
      symlink(("/usr/share/cups/" + name).c_str(), (root_ + "/data/" + name).c_str());
    }
    closedir(data);
  }
  home.WriteFile("cups/data/banners/standard", "Separator page\n");
  home.SetVariable("CUPS_SERVER", socketPath);
  cupsd_ = std::make_unique<ChildProcess>(
      FindProgram("cupsd"),
      std::vector<std::string>{"-f", "-c", root_ + "/etc/cupsd.conf", "-s", root_ + "/etc/cups-files.conf"}, true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (cupsd_->Started() && !running_ && std::chrono::steady_clock::now() < deadline) {
    running_ = Answers(socketPath);
    if (!running_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

PrivateCupsd::~PrivateCupsd() = default;

bool PrivateCupsd::RunTool(const std::string& tool, const std::vector<std::string>& arguments) const {
  ChildProcess process(FindProgram(tool), arguments, true);
  const std::optional<int> status = process.WaitForExit(60000);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool PrivateCupsd::AddHeldQueue(const std::string& name, bool isDefault) {
  if (!RunTool("lpadmin", {"-p", name, "-E", "-v", "hold:/" + name})) return false;
  if (!RunTool("cupsdisable", {name})) return false;
  return !isDefault || RunTool("lpadmin", {"-d", name});
}

bool PrivateCupsd::AddFileQueue(const std::string& name, const std::string& path) {
  return RunTool("lpadmin", {"-p", name, "-E", "-v", "tofile:" + path});
}

bool PrivateCupsd::SetPrinterOption(const std::string& queue, const std::string& option) {
  return RunTool("lpadmin", {"-p", queue, "-o", option});
}

std::string PrivateCupsd::JobAttribute(int job, const std::string& name) const {
  return AttributeOf(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", "ipp://localhost/jobs/" + std::to_string(job), name);
}

std::string PrivateCupsd::PrinterAttribute(const std::string& queue, const std::string& name) const {
  return AttributeOf(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", "ipp://localhost/printers/" + queue, name);
}

std::optional<std::string> PrivateCupsd::WaitForDocument(int job, int timeoutMs) const {
  char name[32];
  std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
  const std::string path = root_ + name;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    // The scheduler has the whole document once the client's request has
    // ended, which the print calls wait for.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return TempHome::ReadFile(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

}  // namespace ql::testing
