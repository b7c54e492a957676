// The entries of a UNIX long listing ("ls -l" lines, with or without the
// group column): name, folder flag, size and time text. A symbolic link
// "name -> target" gives its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql::ftp {

struct FtpListEntry {
  // Empty when the line is no entry ("total 12", a blank line, anything
  // else that does not read as one).
  std::string name;
  bool isFolder = false;
  uint64_t size = 0;
  // The date and time as the listing gives them ("Jan  2 10:30",
  // "Mar 14  2019").
  std::string time;
};

FtpListEntry SplitUnixListing(std::string_view line);

}  // namespace ql::ftp
