#include "commslogtext.h"

#include <sys/utsname.h>

#include <array>

#include "text/format.h"

namespace ql::commslog {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// EBCDIC (code page 37) to ASCII for the characters ASCII has; 0 elsewhere.
constexpr std::array<char, 256> MakeEbcdicTable() {
  std::array<char, 256> table{};
  const auto range = [&table](int from, const char* characters) {
    for (int i = 0; characters[i]; ++i) table[from + i] = characters[i];
  };
  table[0x40] = ' ';
  range(0x4B, ".<(+|&");
  range(0x5A, "!$*);");
  range(0x60, "-/");
  range(0x6B, ",%_>?");
  range(0x79, "`:#@'=\"");
  range(0x81, "abcdefghi");
  range(0x91, "jklmnopqr");
  range(0xA1, "~stuvwxyz");
  table[0xB0] = '^';
  range(0xBA, "[]");
  range(0xC0, "{ABCDEFGHI");
  range(0xD0, "}JKLMNOPQR");
  table[0xE0] = '\\';
  range(0xE2, "STUVWXYZ");
  range(0xF0, "0123456789");
  return table;
}

constexpr std::array<char, 256> kEbcdicToAscii = MakeEbcdicTable();

bool Printable(int c) { return c >= 0x20 && c < 0x7F; }

// "6.1.0-18-amd64" gives 6, 1 and 0.
std::array<unsigned, 3> ReleaseNumbers(std::string_view release) {
  std::array<unsigned, 3> numbers{};
  size_t part = 0;
  for (char c : release) {
    if (c >= '0' && c <= '9') {
      numbers[part] = numbers[part] * 10 + static_cast<unsigned>(c - '0');
    } else if (c == '.' && part < 2) {
      ++part;
    } else {
      break;
    }
  }
  return numbers;
}

std::string OsInfoLines() {
  utsname system{};
  if (uname(&system) != 0) return "Unknown OS\n";
  const std::array<unsigned, 3> version = ReleaseNumbers(system.release);
  return FormatA("%s\n", system.sysname) +
         FormatA("Major Version = %ul \nMinor Version = %ul \nBuild Number = %ul \n", version[0], version[1],
                 version[2] & 0xFFFF) +
         FormatA("szCSDVersion = %s\n", system.version);
}

}  // namespace

std::string TimeText(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return FormatA("%s %s %2d %02d:%02d:%02d %d", kWeekdays[local.tm_wday % 7], kMonths[local.tm_mon % 12],
                 local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
}

std::string StartBanner(std::time_t now, std::string_view moduleName, std::string_view version,
                        std::string_view description) {
  return FormatA(
             "---------------------------------------------------\n*** Logging started at %24.24s ***\n"
             "---------------------------------------------------\n\n\n",
             TimeText(now)) +
         "+++++++++++++++++ -<< OS INFO >>-++++++++++++++++++\n\n" + OsInfoLines() +
         "\n++++++++++++++++++++ OS INFO End ++++++++++++++++++++\n\n\n" +
         "\n++++++++++++++++++++ Comms Module INFO ++++++++++++++++++++\n" +
         FormatA("Quillon Comms Module Name = %s\nVersion No= %s\n", moduleName, version) +
         FormatA("CommsDescription: %s\n", description) +
         "++++++++++++++++++++ Comms Module INFO End ++++++++++++++++++++\n\n\n";
}

std::string StopBanner(std::time_t now) {
  return FormatA(
      "\n---------------------------------------------------\n*** Logging stopped at %24.24s ***\n"
      "---------------------------------------------------\n",
      TimeText(now));
}

char EbcdicToAscii(uint8_t code) { return kEbcdicToAscii[code]; }

std::string HexDumpLines(const uint8_t* bytes, size_t count, bool withAsciiColumn) {
  std::string text;
  for (size_t offset = 0; offset < count; offset += 16) {
    const size_t inLine = count - offset < 16 ? count - offset : 16;
    text += FormatA("%4.4x: ", offset);
    for (size_t i = 0; i < 16; ++i) {
      if (i == 8) text += ' ';
      text += i < inLine ? FormatA(i < 8 ? "%2.2x " : "%02x ", bytes[offset + i]) : std::string("   ");
    }
    if (withAsciiColumn) {
      text += "  | ";
      for (size_t i = 0; i < 16; ++i)
        text += i < inLine ? (Printable(bytes[offset + i]) ? static_cast<char>(bytes[offset + i]) : '.') : ' ';
      text += " | ";
    } else {
      text += "  ";
    }
    for (size_t i = 0; i < 16; ++i) {
      const char translated = i < inLine ? EbcdicToAscii(bytes[offset + i]) : ' ';
      text += i < inLine && !Printable(translated) ? '.' : translated;
    }
    text += withAsciiColumn ? " |\n" : "\n";
  }
  return text;
}

}  // namespace ql::commslog
