// The debug log of the 3270 display and the 3287 printer: a plain-text
// file that is opened, appended to and closed again for every line, so that
// it can be read, moved or removed while the session runs.
//
// A configured name with a directory is used as given; a bare name, or one
// of the old "c:\name" form (which keeps only its file name), lands in the
// user's log directory ($XDG_STATE_HOME/quillon). Files are created with
// mode 0600 and never followed through a symbolic link.
#pragma once

#include <string>
#include <string_view>

namespace ql {
class EmulSession;
}

namespace ql::ibm3270 {

inline constexpr const char16_t* kLogFileErrorText = u"Could not open a file during a logging or capture process";
inline constexpr const char16_t* kLogFileErrorCaption = u"EMULATION FILE ERROR";

// The file a configured log name is written to; empty for an empty name or
// when the log directory is unknown.
std::u16string DebugLogPath(std::u16string_view configured);

// The text as the file holds it: one byte per unit, a unit above 0xFF as
// '?'.
std::string DebugLogBytes(std::u16string_view text);

// Appends the bytes to the configured file; false when no file is named or
// it cannot be opened or written (nobody is asked).
bool AppendToDebugLogFile(std::u16string_view configured, std::string_view bytes);

// Appends the text to the configured file. When no file is named or it
// cannot be opened, asks the user (query-user message) and writes nothing;
// false then.
bool AppendDebugLogLine(EmulSession& session, std::u16string_view configured, std::string_view text);
bool AppendDebugLogLine(EmulSession& session, std::u16string_view configured, std::u16string_view text);

}  // namespace ql::ibm3270
