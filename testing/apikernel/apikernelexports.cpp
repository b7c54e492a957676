// The kernel's host API as a stand-in for the script engine's tests:
// every export of api/exports.h, defined with its declared type (a
// definition of another type does not compile), recording its name in a
// call log and answering 0. PropGetValueM answers the text property
// "LongText" of 5000 bytes, in two calls when the first buffer is too
// small. Generated once from the declarations; an export added there is
// added here in the same form.
//
// The exports the script engine's session built-ins reach also record
// their arguments, one line a call ("Name(argument, ...)"), and answer as a
// test sets them with ApiKernelAnswer (a number by key: the export's name
// for its code, "Name.field" for what it writes back) and
// ApiKernelAnswerText (a text by key); ApiKernelReset forgets both.
//
// For the automation interfaces, which load it as the GUI kernel: sessions
// are numbered from 1 as SessionCreate makes them (SessionGetCount counts
// those not destroyed); QuillonInitialiseW, SessionCreate, SessionStartW
// and ProcessWindowsMessage answer what a test sets; PropGetValueW answers
// the text "PropGetValueW.<name>" in the size protocol of the kernel;
// GetErrorStringW and GetLastErrorInfoW the texts "GetErrorStringW.<code>"
// and "GetLastErrorInfoW"; the initialisation, the sessions, the window and
// its messages are in the argument log.
//
// For the members of the terminal control's interface, the wide exports
// they call log their arguments and answer their code by their name:
// PropGetValueW also numbers ("PropGetValueW.<name>") and PropGetInfoW
// types; ConfigGetXMLW, PropGetNamesW and PropGetStringsW the text
// "<name>.text" (each "|" a NUL) in the kernel's size protocol; the cell
// reads a text "<name>.text" and attributes {0x100 + n, n, 14}, and
// EmWriteData logs the attributes it is given; CustomMessage answers the
// version report (2051, the text "CustomMessage.2051"), three keys (91,
// 100), positions converted (92, 93) and logs trace lines (2064) and
// posted errors (2060).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"

namespace {

// Names logged since the last look, each ended by a newline. Like the rest of the state here it is
// a plain global with no lock, so two threads must not be in the exports, or in an export and an
// ApiKernel function, at the same time.
std::string g_calls;
// Kept apart from the names, because many exports log a name and no arguments. The two logs are
// therefore not line for line alike, and a test that wants both has to take both.
std::string g_arguments;
// Numbers by key. Reading one does not use it up, so an answer holds for each later call until it
// is replaced or ApiKernelReset runs. An export's code and the fields it writes back share this
// one map, told apart by the ".field" ending.
std::map<std::string, int64_t> g_answers;
// Texts by key, one byte a character. The wide exports widen each byte to one UTF-16 unit, so the
// texts are Latin-1 and not UTF-8: a two-byte UTF-8 letter would arrive as two characters. Numbers
// live in a separate map, so one key can have both a number and a text.
std::map<std::string, std::string> g_texts;
// The cursor style last set, answered by DispGetCursorStyle.
uint32_t g_cursorShape = 0;
// Set together with the shape and cleared with it by ApiKernelReset, so DispGetCursorStyle answers
// 0 and 0 until a style is set.
uint32_t g_cursorFlags = 0;
// The event procedures registered, by event id, raised by ApiKernelFireEvent.
struct Registration {
  // May be null when a client registers a null procedure; ApiKernelFireEvent treats that as no
  // registration.
  EventHandlerProc procedure = nullptr;
  // The client's own value, handed back unchanged as an argument when the event is raised.
  uint64_t userData = 0;
};
// The key is the event id alone, without the session. A second registration for the same id
// replaces the first, whichever session it came from.
std::map<int32_t, Registration> g_events;
// The filters registered, by stream, run by ApiKernelRunFilter.
struct FilterRegistration {
  FilterProc procedure = nullptr;
  uint64_t userData = 0;
};
// One filter for each stream, again without regard to the session: registering another replaces
// the one before, so no chain of filters is built up here.
std::map<int32_t, FilterRegistration> g_filters;
// The last watch handle given out. AddWatchString and AddWatchScreenStringEx both raise it before
// use, so the first handle is 1 and a text watch and a screen watch do not get the same number.
int32_t g_nextWatch = 0;
// The last session number given out. It does not go down when a session is destroyed, so a number
// is not used again before ApiKernelReset.
uint64_t g_lastSession = 0;
// Sessions created and not yet destroyed, the number SessionGetCount reports unless a test sets
// another. It is separate from the last number: after creating two and destroying one, the last
// number is 2 and this is 1.
uint64_t g_liveSessions = 0;

// The emulation's key tables of messages 91 and 100: three keys, the last
// button entry's texts null and its words 7 and 8.
constexpr EmKeyListEntry kKeyNames[] = {{1, u"Enter"}, {2, u"PF1"}, {9, u"Clear"}, {-1, nullptr}};
// The same ids 1, 2 and 9 as in the name table, so a client can join the two by id. The reply to
// the message carries the table's address and no count is written, so the entry with id -1 is what
// ends the walk and has to stay last.
constexpr EmKeyDescriptionEntry kKeyButtons[] = {{1, u"@E", u"enter.bmp", 1, 0},
                                                 {2, u"@1", u"pf1.bmp", 2, 1},
                                                 {9, u"@C", u"clear.bmp", 1, 2},
                                                 {-1, nullptr, nullptr, 7, 8}};

// Each export calls this before it looks at its arguments, so a call that is refused for a null
// pointer is still in the call log even when it has no line in the argument log.
void Record(const char* name) {
  g_calls += name;
  g_calls += "\n";
}

// Takes a finished line. An export that writes back into a record reads the values it wants to log
// first, because afterwards the caller's input is gone.
void Arguments(const std::string& line) { g_arguments += line + "\n"; }

// Looks the key up with find, so asking does not add an entry. The fallback counts for a missing
// key only: with a fallback of 24, an unset key gives 24, while a key set to 0 gives 0.
int64_t Answer(const std::string& key, int64_t fallback = 0) {
  const auto found = g_answers.find(key);
  return found == g_answers.end() ? fallback : found->second;
}

// Null means no text was set, which is not the same as a text set to be empty. The pointer leads
// into the map, so it must not be kept past the call: ApiKernelReset frees what it points to.
const std::string* AnswerText(const std::string& key) {
  const auto found = g_texts.find(key);
  return found == g_texts.end() ? nullptr : &found->second;
}

// Signed, so callers cast their 64-bit unsigned values first, and one with the top bit set shows
// as negative: a size of all one bits appears in the log as -1.
std::string Number(int64_t value) { return std::to_string(value); }

// Upper case without leading zeros, so 256 shows as 0x100. The longest result is "0x", sixteen
// digits and the NUL, 19 characters, which fits the 24.
std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// A null pointer gives the bare word null, while a string that spells null has quotes round it, so
// the log tells them apart. Quotes inside the text are not escaped.
std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

// Copies the Latin-1 text into a wide buffer of `size` characters, cut and
// terminated.
void CopyWide(const std::string& text, char16_t* buffer, uint64_t size) {
  // With no room even for the NUL nothing can be written. Otherwise the loop leaves one place for
  // it: "hello" into 4 characters gives "hel" and the NUL. The cast to unsigned char keeps a byte
  // such as 0xE9 at U+00E9; a signed char would be widened to 0xFFE9.
  if (!buffer || size == 0) return;
  uint64_t index = 0;
  for (; index + 1 < size && index < text.size(); ++index) buffer[index] = static_cast<unsigned char>(text[index]);
  buffer[index] = 0;
}

// UTF-16 text as Latin-1, other characters as "<hex>".
std::string Narrow(const char16_t* text, size_t length) {
  // With length 0 the text is not read, so a null pointer is allowed then; KbdMacroW counts on
  // that.
  std::string narrow;
  for (size_t index = 0; index < length; ++index) {
    // Control characters become visible codes too, which keeps a newline inside an argument from
    // splitting its log line: a tab shows as <0x9> and the euro sign as <0x20AC>. Characters from
    // 0x80 to 0xFF pass as single Latin-1 bytes.
    if (text[index] < 0x20 || text[index] > 0xFF)
      narrow += "<" + Hex(text[index]) + ">";
    else
      narrow += static_cast<char>(text[index]);
  }
  return narrow;
}

// A wide text as the log shows it: quoted, or null.
std::string WideText(const char16_t* text) {
  // The length is found by looking for the NUL, so the text has to end in one even where the
  // export was also given a length.
  return text ? "\"" + Narrow(text, std::char_traits<char16_t>::length(text)) + "\"" : "null";
}

std::string Plain(const char16_t* text) {
  // Without quotes, for property names. A null name comes out as the word null, and PropGetInfoW
  // then also uses that word in its lookup key.
  return text ? Narrow(text, std::char_traits<char16_t>::length(text)) : "null";
}

// A list of NUL-ended entries, each NUL shown as "|".
std::string WideList(const char16_t* list, uint64_t length) {
  // The length counts the NULs and is followed exactly, since a NUL here is an entry's end and not
  // the list's: the units A, NUL, B, NUL with length 4 show as "A|B|".
  if (!list) return "null";
  std::string shown;
  for (uint64_t index = 0; index < length; ++index)
    shown += list[index] == 0 ? std::string("|") : Narrow(list + index, 1);
  return "\"" + shown + "\"";
}

// For places where a missing number must differ from 0. PropGetValueW leaves the caller's buffer
// alone when nothing is set, and ReadCellsAnswer falls back to the text's length, neither of which
// a plain 0 could express.
std::optional<int64_t> Given(const std::string& key) {
  const auto found = g_answers.find(key);
  if (found == g_answers.end()) return std::nullopt;
  return found->second;
}

// The text "<key>.text" (each "|" a NUL) and its NUL into the buffer, in
// the size protocol of the kernel's lists and documents: the units needed
// always reported, 160 (and nothing copied) when they do not fit.
int32_t AnswerList(const std::string& key, char16_t* buffer, uint64_t size, uint64_t* required) {
  const std::string* text = AnswerText(key + ".text");
  std::u16string list;
  // Each byte gives one unit, the bar included, so the text "A|B" becomes the three units A, NUL,
  // B and needs four with the closing NUL. A key without a text acts as an empty list that needs
  // one unit.
  for (const char c : text ? *text : std::string())
    list += c == '|' ? u'\0' : static_cast<char16_t>(static_cast<unsigned char>(c));
  // Written before the size check, because the sizing call, with a null or short buffer, leaves
  // through the next line and needs this number to allocate.
  if (required) *required = list.size() + 1;
  // This comes before the test's own code is looked up, so a code set for the export is seen once
  // the buffer is large enough, and not on the sizing call.
  if (!buffer || size < list.size() + 1) return TE_BUFFTOOSMALL;
  // Copies by count, since the list holds NULs between its entries and a copy that stops at the
  // first one would lose the rest.
  std::copy(list.begin(), list.end(), buffer);
  buffer[list.size()] = 0;
  return static_cast<int32_t>(Answer(key));
}

// A cell's attribute as the log shows it: flags:colour1:colour2.
std::string Cell(const CellAttr& cell) {
  // The colours are bytes and go through Number so that they print as digits and not as
  // characters: flags 0x101 with colours 1 and 14 show as 0x101:1:14.
  return Hex(cell.flags) + ":" + Number(cell.colour1) + ":" + Number(cell.colour2);
}

// A read of cells: the text "<key>.text" (as many characters as fit) and
// attributes {0x100 + n, n, 14}; the cells read are "<key>.count", else the
// text's length, else the count asked for.
int32_t ReadCellsAnswer(const std::string& key, char16_t* text, CellAttr* attrs, uint64_t length, uint64_t* count) {
  const std::string* answer = AnswerText(key + ".text");
  // Without a text all the cells asked for count as read: the attributes are still filled, but the
  // text buffer is left as it was.
  uint64_t cells = answer ? std::min<uint64_t>(answer->size(), length) : length;
  // The test's count wins over the text's length but not over the room the caller gave. With the
  // text "ABC", room for 10 and a count of 5, five attributes and three characters are written and
  // 5 is reported. A negative count turns into a huge unsigned one and ends up as the room given.
  if (const std::optional<int64_t> given = Given(key + ".count")) cells = std::min<uint64_t>(*given, length);
  // Stops at the shorter of the cells and the text, and writes no NUL after it, so the caller has
  // to go by the count.
  for (uint64_t index = 0; text && answer && index < cells && index < answer->size(); ++index)
    text[index] = static_cast<unsigned char>((*answer)[index]);
  // The index is in both the flags and the first colour, so a test can see which cell an attribute
  // came from. The colour is one byte and starts again at 0 with cell 256, while the flags go on
  // to 0x200.
  for (uint64_t index = 0; attrs && index < cells; ++index)
    attrs[index] = CellAttr{static_cast<uint32_t>(0x100 + index), static_cast<uint8_t>(index), 14};
  // Reported even when the code answered next is an error, so a test can pair a failure with cells
  // that were filled in.
  if (count) *count = cells;
  return static_cast<int32_t>(Answer(key));
}

// The name is wide and ended by a NUL, and is shown without quotes. A null record and a record
// with a null name both show as null.
std::string Name(const SessionVarRecord* record) {
  if (!record || !record->name) return "null";
  size_t length = 0;
  while (record->name[length]) ++length;
  return Narrow(record->name, length);
}

// The host application message of message 2085 as its code, value or data.
std::string AppMessage(const AppMessageRecord* record) {
  // The record's value has two meanings, chosen by its length: with length 0 it is the number
  // itself, otherwise it is the address of a block of that many bytes.
  std::string line = "app " + Number(record->message);
  if (record->length == 0) return line + " value " + Number(static_cast<int64_t>(record->value));
  line += " length " + Number(static_cast<int64_t>(record->length));
  // The length is in bytes and includes the NUL: "OK" takes 6 bytes, which is 3 units, less one
  // for the NUL gives the 2 characters shown. A length that left the NUL out would lose the last
  // character.
  if (record->message == kAppMsgToolbarButton) {
    const auto* text = reinterpret_cast<const char16_t*>(record->value);
    return line + " \"" + Narrow(text, record->length / 2 - 1) + "\"";
  }
  // The label record is recognised by its size alone, whatever the message code. The log gives the
  // lengths of its two texts and not their contents.
  if (record->length == sizeof(StatusLabelRecord)) {
    const auto* label = reinterpret_cast<const StatusLabelRecord*>(record->value);
    // The counting stops at 40 here and at 200 for the text below, because a field filled to its
    // end has no NUL to stop at.
    size_t labelLength = 0;
    while (labelLength < 40 && label->label[labelLength]) ++labelLength;
    size_t textLength = 0;
    while (textLength < 200 && label->text[textLength]) ++textLength;
    return line + " id " + Number(label->id) + " width " + Number(label->width) + " label " + Number(labelLength) +
           " text " + Number(textLength);
  }
  // For other data only the code and the length are shown; the block itself is not read.
  return line;
}

}  // namespace

QL_EXPORT const char* ApiKernelArguments() {
  static std::string taken;
  // The text moves to a static so that the pointer stays valid after the return. The next call
  // overwrites it, so a test has to copy or compare the text before it asks again.
  taken = std::move(g_arguments);
  // A moved-from string may hold anything, so it is emptied here; otherwise lines already taken
  // could turn up a second time.
  g_arguments.clear();
  return taken.c_str();
}

// Setting a key again replaces its number. A mistyped key is not noticed: it is stored and never
// asked for, and the export goes on answering its fallback.
QL_EXPORT void ApiKernelAnswer(const char* key, int64_t value) { g_answers[key] = value; }

// The text is copied, so the caller may free its own at once. Neither pointer may be null.
QL_EXPORT void ApiKernelAnswerText(const char* key, const char* text) { g_texts[key] = text; }

// Back to the state at load time: besides the answers and both logs, the cursor style and the
// registrations go, and sessions and watches count from 1 again. Strings already returned by
// ApiKernelCalls and ApiKernelArguments stay readable, as those live in statics of their own.
QL_EXPORT void ApiKernelReset() {
  g_answers.clear();
  g_texts.clear();
  g_calls.clear();
  g_arguments.clear();
  g_cursorShape = 0;
  g_cursorFlags = 0;
  g_events.clear();
  g_filters.clear();
  g_nextWatch = 0;
  g_lastSession = 0;
  g_liveSessions = 0;
}

// Runs the filter registered for the stream on the data as the kernel
// does (host input with its status and tag); false without one. The data
// pointer and length come back as the filter left them.
QL_EXPORT bool ApiKernelRunFilter(int32_t stream, const void** data, uint64_t* length) {
  const auto found = g_filters.find(stream);
  // A stream registered with a null procedure counts as having no filter, and the data is then
  // left untouched.
  if (found == g_filters.end() || !found->second.procedure) return false;
  int32_t status = 0;
  int32_t tag = 0;
  // A host input filter takes one more parameter, the status, but is registered through the common
  // procedure type. It has to be cast back to its own type before the call, since calling through
  // the other type would pass the arguments in the wrong places.
  if (stream == 1) {
    reinterpret_cast<HostInputFilterProc>(found->second.procedure)(7, found->second.userData, data, length, &status,
                                                                   &tag);
  } else {
    // The first argument is a fixed 7, here and for host input, whichever session registered the
    // filter. The tag the filter may change is dropped after the call.
    found->second.procedure(7, found->second.userData, data, length, &tag);
  }
  return true;
}

// Raises the event on the procedure registered for it; false without one.
QL_EXPORT bool ApiKernelFireEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) {
  const auto found = g_events.find(eventId);
  // An event that was unregistered, or registered with a null procedure, is reported as not
  // raised.
  if (found == g_events.end() || !found->second.procedure) return false;
  // Runs on the caller's thread, before this function returns. The map entry is not touched after
  // the call, so the procedure may unregister its own event from inside. The first argument is a
  // fixed 7, whichever session registered.
  found->second.procedure(7, static_cast<uint32_t>(eventId), found->second.userData, wParam, lParam);
  return true;
}

// The names called since the last look, one a line.
QL_EXPORT const char* ApiKernelCalls() {
  // A buffer of its own, apart from the one in ApiKernelArguments, so a test can hold both texts
  // at once. It is overwritten by the next call of this function.
  static std::string taken;
  taken = std::move(g_calls);
  g_calls.clear();
  return taken.c_str();
}

QL_EXPORT int64_t PropGetValueM(uint64_t, const char* name, int32_t, void* buffer, uint64_t* size) {
  Record("PropGetValueM");
  // A call without a name or a size leaves here with its name in the call log but no argument
  // line.
  if (!name || !size) return TE_UNKNOWN_PROPERTY;
  Arguments(std::string("PropGetValueM(") + name + ", " + Number(static_cast<int64_t>(*size)) + ")");
  std::string text;
  if (std::strcmp(name, "LongText") == 0) {
    text.assign(5000, 'L');
  } else if (const std::string* answer = AnswerText(std::string("PropGetValueM.") + name)) {
    // A text set for the name, under the key "PropGetValueM.<name>". "LongText" is tested first,
    // so a text set for that name is not used.
    text = *answer;
  } else {
    return TE_UNKNOWN_PROPERTY;
  }
  // The copy needs room for the NUL, but the size written back leaves it out: for "LongText" 5000
  // is reported and 5001 is needed, so the caller has to add the one itself. After a successful
  // copy the size stays as the caller gave it.
  if (!buffer || *size < text.size() + 1) {
    *size = text.size();
    return TE_BUFFTOOSMALL;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

// The pattern of the exports no test asks more of: the name is logged, the arguments are ignored
// and 0 is answered.
QL_EXPORT int32_t QuillonPreInitialise(const PreInitialiseRecord* record) {
  Record("QuillonPreInitialise");
  return 0;
}

QL_EXPORT int32_t QuillonInitialiseW(const char16_t* iniFile, HINSTANCE instance) {
  Record("QuillonInitialiseW");
  // A null file is logged as a pair of empty quotes, the same as an empty name, and not as null as
  // WideText would show it. The instance is not logged.
  Arguments("QuillonInitialiseW(\"" + (iniFile ? Narrow(iniFile, std::char_traits<char16_t>::length(iniFile)) : "") +
            "\")");
  return static_cast<int32_t>(Answer("QuillonInitialiseW"));
}

QL_EXPORT int32_t QuillonInitialiseM(const char* iniFile, HINSTANCE instance) {
  Record("QuillonInitialiseM");
  return 0;
}

QL_EXPORT int32_t QuillonFinalise() {
  Record("QuillonFinalise");
  return 0;
}

QL_EXPORT int64_t CustomMessage(uint64_t session, uint32_t message, uint64_t wParam, uint64_t lParam) {
  Record("CustomMessage");
  // The line is left open here; each branch below adds what the message's lParam points to, and
  // the bracket is closed after them. The session is not shown.
  std::string line = "CustomMessage(" + Number(message) + ", " + Number(static_cast<int64_t>(wParam));
  // The branches that read or write a record first require lParam, so the same message with a null
  // lParam falls to the last branch and is logged with a plain 0.
  if (message == kKernelMsgQueueAppMessage && lParam) {
    line += ", " + AppMessage(reinterpret_cast<const AppMessageRecord*>(lParam));
  } else if (message == kKernelMsgCaptureStartNarrow && lParam) {
    const auto* record = reinterpret_cast<const CaptureStartRecord*>(lParam);
    line += ", size " + Number(record->size) + " flags " + Hex(record->flags) + " " +
            Quoted(static_cast<const char*>(record->fileName));
  } else if (message == kKernelMsgCaptureRequest && lParam) {
    const auto* record = reinterpret_cast<const CaptureRequestRecord*>(lParam);
    line += ", size " + Number(record->size) + " append " + Number(record->append) + " mode " + Number(record->mode) +
            " target " + Number(record->target) + " " + WideText(static_cast<const char16_t*>(record->fileName));
  } else if (message == kKernelMsgChainScript || message == kKernelMsgPlaySoundNarrow || message == 4409) {
    // No test of lParam is needed for these, as Quoted prints null for a null pointer.
    line += ", " + Quoted(reinterpret_cast<const char*>(lParam));
  } else if (message == kKernelMsgVersionReport && lParam) {
    auto* record = reinterpret_cast<VersionReportRecord*>(lParam);
    // Logged before the record is written to, so the line shows the capacity the client came with.
    line += ", size " + Number(record->size) + " flags " + Number(record->reserved1) + " capacity " +
            Number(static_cast<int64_t>(record->capacity));
    if (const std::string* report = AnswerText("CustomMessage.2051")) {
      // Cut to the capacity, while the size needed is that of the whole report: with ten
      // characters and a capacity of 4, three and a NUL are copied and 11 is reported. Without a
      // text set neither the buffer nor the size is written.
      CopyWide(*report, static_cast<char16_t*>(record->buffer), record->capacity);
      record->needed = report->size() + 1;
    }
  } else if (message == kKernelMsgWriteTrace && lParam) {
    const auto* record = reinterpret_cast<const TraceWriteRecord*>(lParam);
    line += ", size " + Number(record->reserved1) + " level " + Number(record->level) + " group " +
            Number(record->group) + " " + WideText(record->text);
  } else if ((message == kKernelMsgKeyNameTable || message == kKernelMsgSecondKeyTable) && lParam) {
    // Three keys, or none when the test says so.
    auto* request = reinterpret_cast<KeyTableRequestRecord*>(lParam);
    // Set "CustomMessage.keys" to 0 to have both messages hand back a null table. The default of 1
    // gives the tables without any setting up.
    const bool keys = Answer("CustomMessage.keys", 1) != 0;
    // The client gets the address of a constant table and does not own it, so it must neither free
    // nor change it.
    if (message == kKernelMsgKeyNameTable) request->table = keys ? kKeyNames : nullptr;
    if (message == kKernelMsgSecondKeyTable) request->table = keys ? kKeyButtons : nullptr;
    line += ", table";
  } else if ((message == kDispMsgSelectionStart || message == kDispMsgSelectionEnd) && lParam) {
    // Region 1 of the emulation counts rows and columns from 1.
    auto* record = reinterpret_cast<CoordinateRecord*>(lParam);
    // The coordinates as the client sent them, logged before either conversion below overwrites
    // the record.
    line += ", size " + Number(record->size) + " " + Number(record->mode) + " " + Number(record->row1) + " " +
            Number(record->col1) + " " + Number(record->row2) + " " + Number(record->col2);
    // The start message turns the second pair, counted from 0, into a first pair counted from 1:
    // row 4 and column 9 come back as 5 and 10, with 4 and 9 kept in the second pair and the mode
    // set to 1.
    if (message == kDispMsgSelectionStart)
      *record = {record->size, 1, record->row2 + 1, record->col2 + 1, record->row2, record->col2};
    // The way back: the first pair, less one, goes into the second, so 5 and 10 give 4 and 9 again
    // and the mode stays as sent. The new record is built in full before it is assigned, so
    // reading the old fields on the right is in order.
    if (message == kDispMsgSelectionEnd)
      *record = {record->size, record->mode, record->row1, record->col1, record->row1 - 1, record->col1 - 1};
  } else if (message == kKernelMsgPostError && lParam) {
    // Read only: the text, the number and the level are logged and nothing is written back to the
    // record.
    const auto* record = reinterpret_cast<const ErrorPostRecord*>(lParam);
    line += ", size " + Number(record->Size) + " code " + Number(record->errorId) + " " + WideText(record->text) +
            " " + Number(record->intParam) + " level " + Number(record->level);
  } else if (message == 8444 && lParam) {
    // The number behind lParam goes both ways: what the client sent is logged first, then it is
    // replaced by the answer, 1 if the test sets none.
    line += ", " + Number(*reinterpret_cast<const int32_t*>(lParam));
    *reinterpret_cast<int32_t*>(lParam) = static_cast<int32_t>(Answer("CustomMessage.8444", 1));
  } else {
    // Other messages show lParam as a number. It is not followed, so one that carries an address
    // logs a value that changes from run to run.
    line += ", " + Number(static_cast<int64_t>(lParam));
  }
  Arguments(line + ")");
  // One code for every message: a test cannot make one message fail and another succeed without
  // changing the answer between the calls.
  return Answer("CustomMessage");
}

// Answers success without touching the buffer, as the other exports that only log their name do
// with their out parameters, so a caller sees whatever it put there before the call.
QL_EXPORT int32_t GetSysDirW(uint32_t index, char16_t* buffer, uint32_t size) {
  Record("GetSysDirW");
  return 0;
}

QL_EXPORT int32_t GetSysDirM(uint32_t index, char* buffer, uint32_t size) {
  Record("GetSysDirM");
  return 0;
}

QL_EXPORT int32_t GetErrorStringW(int32_t code, char16_t* buffer, uint64_t size, uint64_t* needed) {
  Record("GetErrorStringW");
  Arguments("GetErrorStringW(" + Number(code) + ", " + Number(static_cast<int64_t>(size)) + ")");
  // The code is part of the key, so each error can have its own text: code 160 looks for
  // "GetErrorStringW.160". Without a text the buffer and the needed size are left alone.
  if (const std::string* text = AnswerText("GetErrorStringW." + Number(code))) {
    // A text too long is cut and the full size reported, yet the code answered is the test's and
    // not TE_BUFFTOOSMALL, unlike in AnswerList.
    CopyWide(*text, buffer, size);
    if (needed) *needed = text->size() + 1;
  }
  return static_cast<int32_t>(Answer("GetErrorStringW"));
}

QL_EXPORT int32_t GetErrorStringM(int32_t code, char* buffer, uint64_t size, uint64_t* needed) {
  Record("GetErrorStringM");
  return 0;
}

QL_EXPORT int32_t GetLastErrorInfoW(uint64_t session, int32_t* code, char16_t* buffer, uint64_t size) {
  Record("GetLastErrorInfoW");
  // Only the text is filled in; the number behind the code pointer stays as the caller left it and
  // the answer is 0 whatever a test sets.
  if (const std::string* text = AnswerText("GetLastErrorInfoW")) CopyWide(*text, buffer, size);
  return 0;
}

QL_EXPORT int32_t GetLastErrorInfoM(uint64_t session, int32_t* code, char* buffer, uint32_t size) {
  Record("GetLastErrorInfoM");
  return 0;
}

QL_EXPORT int32_t PropReadDirectW(const char16_t* iniFile, const char16_t* section, const char16_t* key, char16_t* buffer, uint64_t size, const char16_t* defaultValue) {
  Record("PropReadDirectW");
  Arguments("PropReadDirectW(" + WideText(iniFile) + ", " + WideText(section) + ", " + WideText(key) + ", " +
            Number(static_cast<int64_t>(size)) + ", " + WideText(defaultValue) + ")");
  // One text serves every file, section and key. The default value is only logged, not copied, so
  // with no text set the buffer keeps what the caller had in it.
  if (const std::string* text = AnswerText("PropReadDirectW.text")) CopyWide(*text, buffer, size);
  return static_cast<int32_t>(Answer("PropReadDirectW"));
}

QL_EXPORT int32_t PropReadDirectM(const char* iniFile, const char* section, const char* key, char* buffer, uint64_t size, const char* defaultValue) {
  Record("PropReadDirectM");
  return 0;
}

QL_EXPORT int32_t PropWriteDirectW(const char16_t* iniFile, const char16_t* section, const char16_t* key, const char16_t* value) {
  Record("PropWriteDirectW");
  Arguments("PropWriteDirectW(" + WideText(iniFile) + ", " + WideText(section) + ", " + WideText(key) + ", " +
            WideText(value) + ")");
  // Nothing is stored: a value written here is seen in the argument log and not by a later
  // PropReadDirectW.
  return static_cast<int32_t>(Answer("PropWriteDirectW"));
}

QL_EXPORT int32_t PropWriteDirectM(const char* iniFile, const char* section, const char* key, const char* value) {
  Record("PropWriteDirectM");
  return 0;
}

QL_EXPORT int32_t SessionCreate(uint64_t* session) {
  Record("SessionCreate");
  const auto result = static_cast<int32_t>(Answer("SessionCreate"));
  // A failure set by the test uses up no number and does not count as live, and it leaves no
  // argument line. A null pointer makes no session either, though the answer is then 0.
  if (result != 0 || !session) return result;
  *session = ++g_lastSession;
  ++g_liveSessions;
  Arguments("SessionCreate() = " + Number(static_cast<int64_t>(*session)));
  return 0;
}

QL_EXPORT int32_t SessionDestroy(uint64_t session) {
  Record("SessionDestroy");
  Arguments("SessionDestroy(" + Number(static_cast<int64_t>(session)) + ")");
  // Kept from going below 0, where the unsigned count would wrap to a huge one. The number passed
  // is not compared with those given out, so any destroy takes one off.
  if (g_liveSessions > 0) --g_liveSessions;
  return 0;
}

QL_EXPORT int32_t SessionLocateW(const char16_t* label, uint64_t* session) {
  Record("SessionLocateW");
  return 0;
}

QL_EXPORT int32_t SessionLocateM(const char* label, uint64_t* session) {
  Record("SessionLocateM");
  return 0;
}

QL_EXPORT int32_t SessionStartW(uint64_t session, const char16_t* configFile) {
  Record("SessionStartW");
  Arguments("SessionStartW(" + Number(static_cast<int64_t>(session)) + ", \"" +
            (configFile ? Narrow(configFile, std::char_traits<char16_t>::length(configFile)) : "") + "\")");
  return static_cast<int32_t>(Answer("SessionStartW"));
}

QL_EXPORT int32_t SessionStartM(uint64_t session, const char* configFile) {
  Record("SessionStartM");
  return 0;
}

QL_EXPORT int32_t SessionShutdown(uint64_t session) {
  Record("SessionShutdown");
  Arguments("SessionShutdown(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("SessionShutdown"));
}

QL_EXPORT int32_t SessionGetState(uint64_t session, int32_t* state) {
  Record("SessionGetState");
  return 0;
}

QL_EXPORT int32_t SessionGetCount(uint64_t* count) {
  Record("SessionGetCount");
  // The live count is the fallback, so a test can report another number, 0 included, without
  // creating or destroying sessions.
  if (count) *count = static_cast<uint64_t>(Answer("SessionGetCount.count", static_cast<int64_t>(g_liveSessions)));
  return static_cast<int32_t>(Answer("SessionGetCount"));
}

QL_EXPORT int32_t LoadEmModuleW(uint64_t session, const char16_t* module) {
  Record("LoadEmModuleW");
  return 0;
}

QL_EXPORT int32_t LoadEmModuleM(uint64_t session, const char* module) {
  Record("LoadEmModuleM");
  return 0;
}

QL_EXPORT int32_t LoadCommsModuleW(uint64_t session, const char16_t* module) {
  Record("LoadCommsModuleW");
  return 0;
}

QL_EXPORT int32_t LoadCommsModuleM(uint64_t session, const char* module) {
  Record("LoadCommsModuleM");
  return 0;
}

QL_EXPORT int32_t ConfigNew(uint64_t session) {
  Record("ConfigNew");
  Arguments("ConfigNew(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("ConfigNew"));
}

QL_EXPORT int32_t ConfigLoadW(uint64_t session, const char16_t* file) {
  Record("ConfigLoadW");
  Arguments("ConfigLoadW(" + Number(static_cast<int64_t>(session)) + ", " + WideText(file) + ")");
  return static_cast<int32_t>(Answer("ConfigLoadW"));
}

QL_EXPORT int32_t ConfigLoadM(uint64_t session, const char* file) {
  Record("ConfigLoadM");
  return 0;
}

QL_EXPORT int32_t ConfigSave(uint64_t session) {
  Record("ConfigSave");
  Arguments("ConfigSave(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("ConfigSave"));
}

QL_EXPORT int32_t ConfigSaveAsW(uint64_t session, const char16_t* file) {
  Record("ConfigSaveAsW");
  Arguments("ConfigSaveAsW(" + Number(static_cast<int64_t>(session)) + ", " + WideText(file) + ")");
  return static_cast<int32_t>(Answer("ConfigSaveAsW"));
}

QL_EXPORT int32_t ConfigSaveAsM(uint64_t session, const char* file) {
  Record("ConfigSaveAsM");
  return 0;
}

QL_EXPORT int32_t ConfigGetXMLW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size, uint64_t* required) {
  Record("ConfigGetXMLW");
  Arguments("ConfigGetXMLW(" + Number(static_cast<int64_t>(session)) + ", " + Number(moduleKind) + ", " +
            Number(static_cast<int64_t>(size)) + ")");
  // Each call is logged with its size, so a client that first asks for the size and then reads
  // leaves two lines, and a test can check the size it allocated.
  return AnswerList("ConfigGetXMLW", buffer, size, required);
}

QL_EXPORT int32_t ConfigGetXMLM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size, uint64_t* required) {
  Record("ConfigGetXMLM");
  return 0;
}

QL_EXPORT int32_t ConfigSetXMLW(uint64_t session, int32_t moduleKind, const char16_t* xml) {
  Record("ConfigSetXMLW");
  Arguments("ConfigSetXMLW(" + Number(static_cast<int64_t>(session)) + ", " + Number(moduleKind) + ", " +
            WideText(xml) + ")");
  return static_cast<int32_t>(Answer("ConfigSetXMLW"));
}

QL_EXPORT int32_t ConfigSetXMLM(uint64_t session, int32_t moduleKind, const char* xml) {
  Record("ConfigSetXMLM");
  return 0;
}

QL_EXPORT int64_t PropGetValueW(uint64_t session, const char16_t* name, int32_t type, void* buffer, uint64_t* size) {
  Record("PropGetValueW");
  // Without a name there is no key to look up: 0 is answered, nothing is written and no argument
  // line is made.
  if (!name) return 0;
  const std::string property = Narrow(name, std::char_traits<char16_t>::length(name));
  // The size is logged as it came in, before the size protocol below may replace it; a null
  // pointer shows as none.
  Arguments("PropGetValueW(" + Number(static_cast<int64_t>(session)) + ", " + property + ", " + Number(type) + ", " +
            (size ? Number(static_cast<int64_t>(*size)) : std::string("none")) + ")");
  // Numbers and booleans: the number "PropGetValueW.<name>".
  if (type != 2) {
    const std::optional<int64_t> number = Given("PropGetValueW." + property);
    // Type 3 is written as one byte and the other number types as four, so the write stays within
    // a buffer that fits the type. With no number set the buffer is not touched.
    if (number && buffer && type == 3) *static_cast<uint8_t*>(buffer) = static_cast<uint8_t>(*number);
    if (number && buffer && type != 3) *static_cast<int32_t*>(buffer) = static_cast<int32_t>(*number);
    return Answer("PropGetValueW");
  }
  const std::string* text = AnswerText("PropGetValueW." + property);
  // A text property with no text set, or asked for without a size, answers just the code set for
  // the export, and the caller's size stays as it was.
  if (!text || !size) return Answer("PropGetValueW");
  // Counted in bytes and with the NUL, unlike the lists, which count units: "ABC" needs (3 + 1) *
  // 2 = 8. The size reported is thus exactly the one to allocate.
  const uint64_t needed = (text->size() + 1) * sizeof(char16_t);
  if (!buffer || *size < needed) {
    *size = needed;
    return TE_BUFFTOOSMALL;
  }
  // The check above has made sure there is room, so nothing is cut here. The answer is then 0,
  // even if a test has set a code for the export.
  CopyWide(*text, static_cast<char16_t*>(buffer), text->size() + 1);
  return 0;
}

QL_EXPORT int64_t PropSetValueW(uint64_t session, const char16_t* name, int32_t type, const void* value) {
  Record("PropSetValueW");
  std::string shown = "null";
  // The type decides how the value is read, with the same numbers as in PropGetValueW: 2 a wide
  // text, 3 one byte, the rest a 32-bit number. A null value is logged as null for all of them.
  if (value && type == 2) shown = WideText(static_cast<const char16_t*>(value));
  if (value && type == 3) shown = Number(*static_cast<const uint8_t*>(value));
  if (value && type != 2 && type != 3) shown = Number(*static_cast<const int32_t*>(value));
  Arguments("PropSetValueW(" + Number(static_cast<int64_t>(session)) + ", " + Plain(name) + ", " + Number(type) + ", " +
            shown + ")");
  return Answer("PropSetValueW");
}

QL_EXPORT int64_t PropSetValueM(uint64_t session, const char* name, int32_t type, const void* value) {
  Record("PropSetValueM");
  // Text is type 1 here, where the wide export has 2. For other types the log holds the bare word
  // value and the pointer is not followed.
  Arguments(std::string("PropSetValueM(") + Quoted(name) + ", " + Number(type) + ", " +
            (type == 1 ? Quoted(static_cast<const char*>(value)) : std::string("value")) + ")");
  return Answer("PropSetValueM");
}

QL_EXPORT int64_t PropGetInfoW(uint64_t session, const char16_t* name, PropertyInfoRecord* info) {
  Record("PropGetInfoW");
  const std::string property = Plain(name);
  Arguments("PropGetInfoW(" + Number(static_cast<int64_t>(session)) + ", " + property + ", " +
            (info ? Number(info->Size) : std::string("null")) + ")");
  // The type comes from the key with the property's name, 0 if unset; the key without a name is
  // the code returned below. The record's other fields are not written.
  if (info) info->type = static_cast<int32_t>(Answer("PropGetInfoW." + property));
  return Answer("PropGetInfoW");
}

QL_EXPORT int64_t PropGetInfoM(uint64_t session, const char* name, PropertyInfoRecord* info) {
  Record("PropGetInfoM");
  return 0;
}

QL_EXPORT int32_t PropGetNamesW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size, uint64_t* required) {
  Record("PropGetNamesW");
  Arguments("PropGetNamesW(" + Number(static_cast<int64_t>(session)) + ", " + Number(moduleKind) + ", " +
            Number(static_cast<int64_t>(size)) + ")");
  return AnswerList("PropGetNamesW", buffer, size, required);
}

QL_EXPORT int32_t PropGetNamesM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size, uint64_t* required) {
  Record("PropGetNamesM");
  // The buffer is input as well here, so what the client put in it is logged before it is
  // overwritten. strnlen keeps the reading within the size when there is no NUL.
  Arguments("PropGetNamesM(" + Number(moduleKind) + ", " + Quoted(buffer ? std::string(buffer, strnlen(buffer, size)).c_str() : nullptr) +
            ", " + Number(static_cast<int64_t>(size)) + ")");
  const std::string* text = AnswerText("PropGetNamesM.text");
  // Taken as it is: a bar stays a bar here, where AnswerList turns it into a NUL.
  const std::string list = text ? *text : std::string();
  if (required) *required = list.size() + 1;
  if (buffer && size > 0) {
    // A list that does not fit is cut without a NUL and without an error: "ABC" into 2 bytes gives
    // "AB", and only the 4 in the required size tells the client that more was there.
    const size_t count = list.size() + 1 <= size ? list.size() + 1 : static_cast<size_t>(size);
    std::memcpy(buffer, list.c_str(), count);
  }
  return static_cast<int32_t>(Answer("PropGetNamesM"));
}

QL_EXPORT int32_t PropGetStringsW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size, uint64_t* required) {
  Record("PropGetStringsW");
  Arguments("PropGetStringsW(" + Number(static_cast<int64_t>(session)) + ", " + Number(moduleKind) + ", " +
            Number(static_cast<int64_t>(size)) + ")");
  return AnswerList("PropGetStringsW", buffer, size, required);
}

QL_EXPORT int32_t PropGetStringsM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size, uint64_t* required) {
  Record("PropGetStringsM");
  // As in PropGetNamesM, the buffer's contents on entry are part of the call and are logged before
  // the copy below replaces them.
  Arguments("PropGetStringsM(" + Number(moduleKind) + ", " + Quoted(buffer ? std::string(buffer, strnlen(buffer, size)).c_str() : nullptr) +
            ", " + Number(static_cast<int64_t>(size)) + ")");
  const std::string* text = AnswerText("PropGetStringsM.text");
  const std::string list = text ? *text : std::string();
  if (required) *required = list.size() + 1;
  if (buffer && size > 0) {
    // The copy takes the NUL along when there is room for it and otherwise fills the buffer to its
    // last byte with no NUL.
    const size_t count = list.size() + 1 <= size ? list.size() + 1 : static_cast<size_t>(size);
    std::memcpy(buffer, list.c_str(), count);
  }
  return static_cast<int32_t>(Answer("PropGetStringsM"));
}

QL_EXPORT int32_t PropSetStringsW(uint64_t session, int32_t moduleKind, const char16_t* list, uint64_t length) {
  Record("PropSetStringsW");
  // The list is read for exactly the length given, so that length has to count the NULs between
  // and after the entries.
  Arguments("PropSetStringsW(" + Number(static_cast<int64_t>(session)) + ", " + Number(moduleKind) + ", " +
            WideList(list, length) + ", " + Number(static_cast<int64_t>(length)) + ")");
  return static_cast<int32_t>(Answer("PropSetStringsW"));
}

QL_EXPORT int32_t PropSetStringsM(uint64_t session, int32_t moduleKind, const char* list, uint64_t length) {
  Record("PropSetStringsM");
  // Quoted stops at the first NUL, so of a list with NULs between its entries the log shows the
  // first one; the length beside it is the whole list's.
  Arguments("PropSetStringsM(" + Number(moduleKind) + ", " + Quoted(list) + ", " + Number(static_cast<int64_t>(length)) + ")");
  return static_cast<int32_t>(Answer("PropSetStringsM"));
}

QL_EXPORT int32_t PropXMLGetInfoW(uint64_t session, const char16_t* text, char16_t* buffer, uint32_t size) {
  Record("PropXMLGetInfoW");
  return 0;
}

QL_EXPORT int32_t PropXMLGetInfoM(uint64_t session, const char* text, char* buffer, uint32_t size) {
  Record("PropXMLGetInfoM");
  return 0;
}

QL_EXPORT int32_t PropXMLGetValuesW(uint64_t session, const char16_t* text, char16_t* buffer, uint32_t size) {
  Record("PropXMLGetValuesW");
  return 0;
}

QL_EXPORT int32_t PropXMLGetValuesM(uint64_t session, const char* text, char* buffer, uint32_t size) {
  Record("PropXMLGetValuesM");
  return 0;
}

QL_EXPORT int32_t PropXMLSetValuesW(uint64_t session, const char16_t* text, char16_t* buffer, uint32_t size) {
  Record("PropXMLSetValuesW");
  return 0;
}

QL_EXPORT int32_t PropXMLSetValuesM(uint64_t session, const char* text, char* buffer, uint32_t size) {
  Record("PropXMLSetValuesM");
  return 0;
}

QL_EXPORT int32_t RegisterEvent(uint64_t session, int32_t eventId, uint64_t userData, EventHandlerProc procedure, uint32_t* registration) {
  Record("RegisterEvent");
  Arguments("RegisterEvent(" + Number(eventId) + ")");
  // Stored before the return, so ApiKernelFireEvent can raise the event as soon as the client's
  // call is over.
  g_events[eventId] = {procedure, userData};
  // Derived from the id, one higher, so event 0 gets registration 1 and a client that takes 0 for
  // none is not misled.
  if (registration) *registration = static_cast<uint32_t>(eventId) + 1;
  return 0;
}

// A window registration is not kept, so ApiKernelFireEvent does not reach it and posts no message.
QL_EXPORT int32_t RegisterEvent2(uint64_t session, int32_t eventId, uint64_t userData, HWND window, uint32_t message, int32_t* registration) {
  Record("RegisterEvent2");
  return 0;
}

QL_EXPORT int32_t UnregisterEvent(uint64_t session, int32_t eventId, int32_t registration) {
  Record("UnregisterEvent");
  // Goes by the event id; the registration number is not compared. Removing an event that is not
  // there does nothing.
  g_events.erase(eventId);
  return 0;
}

QL_EXPORT int32_t CommConnect(uint64_t session) {
  Record("CommConnect");
  Arguments("CommConnect(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("CommConnect"));
}

QL_EXPORT int32_t CommDisconnect(uint64_t session) {
  Record("CommDisconnect");
  Arguments("CommDisconnect(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("CommDisconnect"));
}

QL_EXPORT int32_t CommGetConnectState(uint64_t session, int32_t* state) {
  Record("CommGetConnectState");
  // The state defaults to 0 and is set apart from the code, so a test can report a state together
  // with a failure. The query leaves no argument line.
  if (state) *state = static_cast<int32_t>(Answer("CommGetConnectState.state"));
  return static_cast<int32_t>(Answer("CommGetConnectState"));
}

QL_EXPORT int32_t CommBreak(uint64_t session) {
  Record("CommBreak");
  Arguments("CommBreak(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("CommBreak"));
}

QL_EXPORT int32_t CommUnlockFlow(uint64_t session) {
  Record("CommUnlockFlow");
  Arguments("CommUnlockFlow(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("CommUnlockFlow"));
}

QL_EXPORT int32_t CommSelectHostM(uint64_t session, const char* host) {
  Record("CommSelectHostM");
  Arguments("CommSelectHostM(" + Quoted(host) + ")");
  return static_cast<int32_t>(Answer("CommSelectHostM"));
}

QL_EXPORT int32_t CommSelectHostW(uint64_t session, const char16_t* host) {
  Record("CommSelectHostW");
  Arguments("CommSelectHostW(" + Number(static_cast<int64_t>(session)) + ", " + WideText(host) + ")");
  return static_cast<int32_t>(Answer("CommSelectHostW"));
}

QL_EXPORT int32_t CommSendData(uint64_t session, const uint8_t* data, int32_t length) {
  Record("CommSendData");
  return 0;
}

QL_EXPORT int32_t InsertCommsOutput(uint64_t session, const uint8_t* data, uint32_t length, int32_t tag) {
  Record("InsertCommsOutput");
  // The bytes are taken by length and logged as they are, NULs and control characters included.
  // The data must not be null.
  Arguments("InsertCommsOutput(\"" + std::string(reinterpret_cast<const char*>(data), length) + "\")");
  return static_cast<int32_t>(Answer("InsertCommsOutput"));
}

QL_EXPORT int32_t InsertCommsInput(uint64_t session, const uint8_t* data, int32_t length, int32_t status, int32_t tag) {
  Record("InsertCommsInput");
  // As for the output, but the length is signed here and must not be negative, since it becomes an
  // unsigned count.
  Arguments("InsertCommsInput(\"" + std::string(reinterpret_cast<const char*>(data), length) + "\")");
  return static_cast<int32_t>(Answer("InsertCommsInput"));
}

QL_EXPORT int32_t KbdTextW(uint64_t session, const char16_t* text, uint64_t length) {
  Record("KbdTextW");
  return 0;
}

QL_EXPORT int32_t KbdTextM(uint64_t session, const char* text, uint64_t length) {
  Record("KbdTextM");
  // Both the pointer and the length are replaced for a null text, so it logs as empty quotes even
  // when the client gave a length.
  Arguments("KbdTextM(\"" + std::string(text ? text : "", text ? length : 0) + "\")");
  return 0;
}

QL_EXPORT int32_t KbdMacroW(uint64_t session, const char16_t* text, uint64_t length) {
  Record("KbdMacroW");
  // A null text is read with length 0, which Narrow allows; the length logged after it is still
  // the one the client passed.
  Arguments("KbdMacroW(" + Number(static_cast<int64_t>(session)) + ", \"" + Narrow(text, text ? length : 0) + "\", " +
            Number(static_cast<int64_t>(length)) + ")");
  return static_cast<int32_t>(Answer("KbdMacroW"));
}

QL_EXPORT int32_t KbdMacroM(uint64_t session, const char* text, uint64_t length) {
  Record("KbdMacroM");
  Arguments("KbdMacroM(\"" + std::string(text ? text : "", text ? length : 0) + "\", " + Number(static_cast<int64_t>(length)) + ")");
  return static_cast<int32_t>(Answer("KbdMacroM"));
}

QL_EXPORT int32_t InsertKeyText(uint64_t session, const char16_t* text, uint32_t length, int32_t tag) {
  Record("InsertKeyText");
  return 0;
}

QL_EXPORT int32_t KbdKeyPress(uint64_t session, const KeyPressRecord* keys, uint32_t count) {
  Record("KbdKeyPress");
  return 0;
}

QL_EXPORT int32_t InsertKeyPress(uint64_t session, const KeyPressRecord* keys, uint32_t count, int32_t tag) {
  Record("InsertKeyPress");
  std::string line = "InsertKeyPress(";
  if (keys) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(keys);
    line += "{";
    // Shows the first record byte by byte in decimal, so the line depends on the record's layout
    // in memory. Further records are not shown; their number is in the count after it.
    for (size_t index = 0; index < sizeof(KeyPressRecord); ++index) line += (index ? " " : "") + Number(bytes[index]);
    line += "}";
  }
  Arguments(line + ", " + Number(count) + ", " + Number(tag) + ")");
  return static_cast<int32_t>(Answer("InsertKeyPress"));
}

QL_EXPORT int32_t KbdEmKey(uint64_t session, uint32_t key) {
  Record("KbdEmKey");
  Arguments("KbdEmKey(" + Number(static_cast<int64_t>(session)) + ", " + Number(key) + ")");
  return static_cast<int32_t>(Answer("KbdEmKey"));
}

QL_EXPORT int32_t EmGetKeyList(uint64_t session, const EmKeyListEntry** list, int32_t* count) {
  Record("EmGetKeyList");
  return 0;
}

QL_EXPORT int32_t RegisterFilter(uint64_t session, int32_t stream, uint64_t userData, FilterProc procedure, const char16_t* description, int32_t* id) {
  Record("RegisterFilter");
  Arguments("RegisterFilter(" + Number(stream) + ")");
  // One filter a stream, kept for ApiKernelRunFilter; a later registration takes the place of the
  // earlier one.
  g_filters[stream] = {procedure, userData};
  // Derived from the stream, so stream 1 gets 101 and a test knows the id in advance.
  if (id) *id = stream + 100;
  return 0;
}

QL_EXPORT int32_t UnregisterFilter(uint64_t session, int32_t stream, int32_t id) {
  Record("UnregisterFilter");
  Arguments("UnregisterFilter(" + Number(stream) + ")");
  // Goes by the stream alone; the id is neither compared nor logged.
  g_filters.erase(stream);
  return 0;
}

QL_EXPORT int32_t GetFilterChain(uint64_t session, int32_t stream, FilterInfoRecord* records, uint32_t count, uint64_t* written) {
  Record("GetFilterChain");
  return 0;
}

QL_EXPORT int32_t MoveFilter(uint64_t session, int32_t stream, int32_t id, int32_t before) {
  Record("MoveFilter");
  return 0;
}

QL_EXPORT int32_t SetPause(uint64_t session, int32_t flags) {
  Record("SetPause");
  Arguments("SetPause(" + Number(static_cast<int64_t>(session)) + ", " + Number(flags) + ")");
  return static_cast<int32_t>(Answer("SetPause"));
}

QL_EXPORT int32_t GetPause(uint64_t session, int32_t* flags) {
  Record("GetPause");
  Arguments("GetPause(" + Number(static_cast<int64_t>(session)) + ")");
  if (flags) *flags = static_cast<int32_t>(Answer("GetPause.flags"));
  return static_cast<int32_t>(Answer("GetPause"));
}

QL_EXPORT int32_t CreateVar(uint64_t session, SessionVarRecord* record) {
  Record("CreateVar");
  // A null record is logged as the name null and the type 0, and the answer is still the test's.
  Arguments("CreateVar(" + Name(record) + ", " + Number(record ? record->type : 0) + ")");
  return static_cast<int32_t>(Answer("CreateVar"));
}

QL_EXPORT int32_t DestroyVar(uint64_t session, SessionVarRecord* record) {
  Record("DestroyVar");
  return 0;
}

QL_EXPORT int32_t QueryVar(uint64_t session, SessionVarRecord* record) {
  Record("QueryVar");
  return 0;
}

QL_EXPORT int32_t GetIntVar(uint64_t session, SessionVarRecord* record) {
  Record("GetIntVar");
  return 0;
}

QL_EXPORT int32_t SetIntVar(uint64_t session, SessionVarRecord* record) {
  Record("SetIntVar");
  return 0;
}

QL_EXPORT int32_t GetStringVar(uint64_t session, SessionVarRecord* record) {
  Record("GetStringVar");
  if (!record) return TE_INVALID_PARAM;
  Arguments("GetStringVar(" + Name(record) + ", " + (record->bytes ? "buffer" : std::string("null")) + ", " +
            Number(record->length) + ")");
  const std::string* value = AnswerText("GetStringVar.text");
  const std::string text = value ? *value : std::string();
  // "GetStringVar.length" stands for a kernel that reports more than it
  // copied into the buffer, a length the client must not trust.
  if (!record->bytes) {
    // The sizing call: the length goes back without a NUL, as none is copied by the second call
    // either.
    record->length = static_cast<int32_t>(text.size());
  } else {
    // The length in the record is the client's room. If it is too small it stays as it was, so the
    // size has to be learnt from a call with null bytes: "hello" with room for 4 is refused, with
    // room for 5 it is copied.
    if (record->length < static_cast<int32_t>(text.size())) return TE_BUFFTOOSMALL;
    std::memcpy(record->bytes, text.data(), text.size());
    record->length = static_cast<int32_t>(Answer("GetStringVar.length", static_cast<int64_t>(text.size())));
  }
  return static_cast<int32_t>(Answer("GetStringVar"));
}

QL_EXPORT int32_t SetStringVar(uint64_t session, SessionVarRecord* record) {
  Record("SetStringVar");
  if (!record) return TE_INVALID_PARAM;
  // The bytes are taken by the record's length, which must not be negative, and need no NUL. Null
  // bytes are logged as empty quotes.
  Arguments("SetStringVar(" + Name(record) + ", \"" + std::string(record->bytes ? record->bytes : "", record->bytes ? record->length : 0) +
            "\", " + Number(record->length) + ")");
  return static_cast<int32_t>(Answer("SetStringVar"));
}

QL_EXPORT int32_t GetWStringVar(uint64_t session, SessionVarRecord* record) {
  Record("GetWStringVar");
  return 0;
}

QL_EXPORT int32_t SetWStringVar(uint64_t session, SessionVarRecord* record) {
  Record("SetWStringVar");
  return 0;
}

QL_EXPORT int32_t AddWatchString(uint64_t session, const char* text, int32_t timeout, int32_t* handle) {
  Record("AddWatchString");
  Arguments("AddWatchString(" + std::string(text ? text : "") + ", " + Number(timeout) + ")");
  // The handle is given out whatever code is answered below, so a call that a test makes fail
  // still uses up a number.
  if (handle) *handle = ++g_nextWatch;
  return static_cast<int32_t>(Answer("AddWatchString"));
}

QL_EXPORT int32_t AddWatchStringW(uint64_t session, const char16_t* text, uint32_t timeout, int32_t* handle) {
  Record("AddWatchStringW");
  return 0;
}

QL_EXPORT int32_t CancelWatchString(uint64_t session, int32_t handle) {
  Record("CancelWatchString");
  Arguments("CancelWatchString(" + Number(handle) + ")");
  return 0;
}

QL_EXPORT int32_t ClearAllWatchStrings(uint64_t session) {
  Record("ClearAllWatchStrings");
  return 0;
}

QL_EXPORT int32_t AddWatchScreenString(uint64_t session, const char16_t* text, int32_t row, int32_t col, int32_t id, int32_t* handle) {
  Record("AddWatchScreenString");
  return 0;
}

QL_EXPORT int32_t AddWatchScreenStringEx(uint64_t session, const char16_t* text, int32_t row, int32_t col, int32_t row2, int32_t col2, int32_t flags, int32_t id, int32_t* handle) {
  Record("AddWatchScreenStringEx");
  // Takes from the same counter as AddWatchString: after one text watch, the first screen watch
  // here is number 2. The text and the position are not logged.
  if (handle) *handle = ++g_nextWatch;
  return static_cast<int32_t>(Answer("AddWatchScreenStringEx"));
}

QL_EXPORT int32_t CancelWatchScreenString(uint64_t session, int32_t handle) {
  Record("CancelWatchScreenString");
  return 0;
}

QL_EXPORT int32_t ClearAllWatchScreenStrings(uint64_t session) {
  Record("ClearAllWatchScreenStrings");
  return 0;
}

QL_EXPORT int32_t PrintScreen(uint64_t session, int32_t what) {
  Record("PrintScreen");
  return 0;
}

QL_EXPORT int32_t FtSendW(uint64_t session, const char16_t* first, const char16_t* second) {
  Record("FtSendW");
  return 0;
}

QL_EXPORT int32_t FtSendM(uint64_t session, const char* first, const char* second) {
  Record("FtSendM");
  Arguments("FtSendM(" + Quoted(first) + ", " + Quoted(second) + ")");
  return static_cast<int32_t>(Answer("FtSendM"));
}

QL_EXPORT int32_t FtReceiveW(uint64_t session, const char16_t* first, const char16_t* second) {
  Record("FtReceiveW");
  return 0;
}

QL_EXPORT int32_t FtReceiveM(uint64_t session, const char* first, const char* second) {
  Record("FtReceiveM");
  Arguments("FtReceiveM(" + Quoted(first) + ", " + Quoted(second) + ")");
  return static_cast<int32_t>(Answer("FtReceiveM"));
}

QL_EXPORT int32_t FtCancel(uint64_t session) {
  Record("FtCancel");
  return 0;
}

QL_EXPORT int32_t RunScriptM(uint64_t session, const char* text, const char* origin, const char* file, uint64_t* script) {
  Record("RunScriptM");
  return 0;
}

QL_EXPORT int32_t RunScriptW(uint64_t session, const char16_t* text, const char16_t* origin, const char16_t* file, uint64_t* script) {
  Record("RunScriptW");
  return 0;
}

QL_EXPORT int32_t VerifyScriptM(uint64_t session, const char* text, const char* origin, const char* file) {
  Record("VerifyScriptM");
  return 0;
}

QL_EXPORT int32_t VerifyScriptW(uint64_t session, const char16_t* text, const char16_t* origin, const char16_t* file) {
  Record("VerifyScriptW");
  return 0;
}

QL_EXPORT int32_t CancelScript(uint64_t session, uint64_t script) {
  Record("CancelScript");
  return 0;
}

QL_EXPORT int32_t GetActiveScriptCount(uint64_t session, uint64_t* count) {
  Record("GetActiveScriptCount");
  return 0;
}

QL_EXPORT int32_t GetActiveScriptsW(uint64_t session, ActiveScriptRecordW* records, uint64_t count, uint64_t* total) {
  Record("GetActiveScriptsW");
  return 0;
}

QL_EXPORT int32_t GetActiveScriptsM(uint64_t session, ActiveScriptRecordM* records, uint64_t count, uint64_t* total) {
  Record("GetActiveScriptsM");
  return 0;
}

QL_EXPORT int32_t StartMacroRecording(uint64_t session) {
  Record("StartMacroRecording");
  return 0;
}

QL_EXPORT int32_t StopMacroRecording(uint64_t session) {
  Record("StopMacroRecording");
  return 0;
}

QL_EXPORT int32_t SaveMacroRecordingM(uint64_t session, const char* file) {
  Record("SaveMacroRecordingM");
  return 0;
}

QL_EXPORT int32_t SaveMacroRecordingW(uint64_t session, const char16_t* file) {
  Record("SaveMacroRecordingW");
  return 0;
}

QL_EXPORT int32_t DispReadDataW(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs, uint64_t length, uint64_t* count) {
  Record("DispReadDataW");
  Arguments("DispReadDataW(" + Number(row) + ", " + Number(col) + ", " + (text ? "text" : "null") + ", " +
            (attrs ? "attributes" : "null") + ", " + Number(static_cast<int64_t>(length)) + ")");
  // Fills as many attributes as were asked for, even if the text set is shorter. The flags start
  // at 0x10000, above 16 bits, so a client that cut them to a word would show 0, 1, 2.
  if (attrs)
    for (uint64_t index = 0; index < length; ++index) attrs[index] = CellAttr{static_cast<uint32_t>(0x10000 + index), 0, 0};
  // The count when no text is set or wanted; the text below replaces it with its own. With "AB"
  // and a length of 5, five attributes and two characters are written and the count is 2.
  if (count) *count = length;
  // With a text the cells read are the text's, as many as fit.
  if (const std::string* screen = AnswerText("DispReadDataW.text"); screen && text) {
    const uint64_t cells = std::min<uint64_t>(screen->size(), length);
    for (uint64_t index = 0; index < cells; ++index) text[index] = static_cast<unsigned char>((*screen)[index]);
    if (count) *count = cells;
  }
  return static_cast<int32_t>(Answer("DispReadDataW"));
}

QL_EXPORT int32_t DispReadDataM(uint64_t session, int32_t row, int32_t col, char* text, CellAttr* attrs, uint64_t length, uint64_t* required) {
  Record("DispReadDataM");
  Arguments("DispReadDataM(" + Number(row) + ", " + Number(col) + ", " + (attrs ? "attributes" : "null") + ", " +
            Number(static_cast<int64_t>(length)) + ")");
  // Copies at most the length asked for and adds no NUL. The required size is not written.
  if (const std::string* screen = AnswerText("DispReadDataM.text"); screen && text)
    std::memcpy(text, screen->data(), screen->size() < length ? screen->size() : static_cast<size_t>(length));
  return static_cast<int32_t>(Answer("DispReadDataM"));
}

QL_EXPORT int32_t DispReadLineAttrs(uint64_t session, int32_t row, uint8_t* buffer, uint64_t size, uint64_t* count) {
  Record("DispReadLineAttrs");
  Arguments("DispReadLineAttrs(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " +
            Number(static_cast<int64_t>(size)) + ")");
  // Rows of line attributes 1, 2, 3 …, as many as the test says.
  const auto rows = static_cast<uint64_t>(Answer("DispReadLineAttrs.count", static_cast<int64_t>(size)));
  // Stops at the buffer's size as well as at the count, so a test may ask for more rows than fit.
  for (uint64_t index = 0; buffer && index < rows && index < size; ++index)
    buffer[index] = static_cast<uint8_t>(index + 1);
  // The count is not cut to the buffer: with a size of 3 and a count of 5, the bytes are 1, 2, 3
  // and 5 is reported, so a client has to limit its reading by its own size.
  if (count) *count = rows;
  return static_cast<int32_t>(Answer("DispReadLineAttrs"));
}

QL_EXPORT int32_t DispFind(uint64_t session, DispFindRecord* record) {
  Record("DispFind");
  if (!record) return TE_NULLPOINTERACCESS;
  // The whole record is logged before the hit is written into it, the found field included, as the
  // client sent it.
  Arguments("DispFind(" + Number(static_cast<int64_t>(session)) + ", " + Number(record->Size) + ", " +
            WideText(record->text) + ", " + Number(record->length) + ", " + Hex(static_cast<uint32_t>(record->flags)) +
            ", " + Number(record->startRow) + ", " + Number(record->startColumn) + ", " + Number(record->found) + ")");
  // A hit in row 3 from column 4 to column 8.
  record->found = static_cast<int32_t>(Answer("DispFind.found"));
  // The position is written even when found is 0, so a client has to look at found before it uses
  // these.
  record->foundRow = 3;
  record->foundColumn = 4;
  record->endRow = 3;
  record->endColumn = 8;
  return static_cast<int32_t>(Answer("DispFind"));
}

QL_EXPORT int32_t DispClear(uint64_t session, uint32_t flags) {
  Record("DispClear");
  Arguments("DispClear(" + Number(static_cast<int64_t>(session)) + ", " + Number(flags) + ")");
  return static_cast<int32_t>(Answer("DispClear"));
}

QL_EXPORT int32_t DispSelect(uint64_t session, int32_t flags) {
  Record("DispSelect");
  Arguments("DispSelect(" + Number(static_cast<int64_t>(session)) + ", " + Number(flags) + ")");
  return static_cast<int32_t>(Answer("DispSelect"));
}

QL_EXPORT int32_t DispSelectRegion(uint64_t session, const DispSelectionRecord* record) {
  Record("DispSelectRegion");
  // With a null record there is no argument line, and the code set by the test is answered all the
  // same.
  if (record)
    Arguments("DispSelectRegion({" + Number(record->Size) + ", " + Number(record->firstRow) + ", " +
              Number(record->firstColumn) + ", " + Number(record->lastRow) + ", " + Number(record->lastColumn) + ", " +
              Number(record->kind) + "})");
  return static_cast<int32_t>(Answer("DispSelectRegion"));
}

QL_EXPORT int32_t DispGetSelect(uint64_t session, DispSelectionRecord* record) {
  Record("DispGetSelect");
  if (!record) return TE_NULLPOINTERACCESS;
  // Logs the size the client set before the record is replaced; the new record keeps that size and
  // gets a fixed region, whatever code is answered.
  Arguments("DispGetSelect(" + Number(static_cast<int64_t>(session)) + ", " + Number(record->Size) + ")");
  *record = DispSelectionRecord{record->Size, 1, 2, 3, 4, 2};
  return static_cast<int32_t>(Answer("DispGetSelect"));
}

QL_EXPORT int32_t DispSetCursorStyle(uint64_t session, uint32_t shape, uint32_t flags) {
  Record("DispSetCursorStyle");
  Arguments("DispSetCursorStyle(" + Number(shape) + ", " + Number(flags) + ")");
  // Kept even if the test makes the call fail, so DispGetCursorStyle then still shows the refused
  // style.
  g_cursorShape = shape;
  g_cursorFlags = flags;
  return static_cast<int32_t>(Answer("DispSetCursorStyle"));
}

QL_EXPORT int32_t DispGetCursorStyle(uint64_t session, int32_t* shape, int32_t* flags) {
  Record("DispGetCursorStyle");
  if (shape) *shape = static_cast<int32_t>(g_cursorShape);
  if (flags) *flags = static_cast<int32_t>(g_cursorFlags);
  return static_cast<int32_t>(Answer("DispGetCursorStyle"));
}

QL_EXPORT int32_t DispGetCursorPos(uint64_t session, uint32_t* row, uint32_t* col) {
  Record("DispGetCursorPos");
  if (row) *row = static_cast<uint32_t>(Answer("DispGetCursorPos.row"));
  if (col) *col = static_cast<uint32_t>(Answer("DispGetCursorPos.col"));
  return static_cast<int32_t>(Answer("DispGetCursorPos"));
}

QL_EXPORT int32_t DispSetCursorPos(uint64_t session, int32_t row, int32_t col) {
  Record("DispSetCursorPos");
  Arguments("DispSetCursorPos(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " + Number(col) +
            ")");
  return static_cast<int32_t>(Answer("DispSetCursorPos"));
}

QL_EXPORT int32_t DispGetImageInfo(uint64_t session, DispImageInfoRecord* record) {
  Record("DispGetImageInfo");
  if (!record) return TE_NULLPOINTERACCESS;
  Arguments("DispGetImageInfo(" + Number(record->Size) + ")");
  // The fallback is a screen of 24 rows and 80 columns and not 0, so a client that sizes its
  // buffers by this has a screen without any setting up.
  record->rows = static_cast<int32_t>(Answer("DispGetImageInfo.rows", 24));
  record->columns = static_cast<int32_t>(Answer("DispGetImageInfo.columns", 80));
  return static_cast<int32_t>(Answer("DispGetImageInfo"));
}

QL_EXPORT int32_t DispGetFieldList(uint64_t session, int32_t flags, FieldRecord* fields, uint64_t count, uint64_t* total) {
  Record("DispGetFieldList");
  return 0;
}

QL_EXPORT int32_t DispGetField(uint64_t session, int32_t mode, uint32_t flags, FieldRecord* field, uint64_t reserved) {
  Record("DispGetField");
  Arguments("DispGetField(" + Number(mode) + ", " + Number(flags) + ", " + Number(static_cast<int64_t>(reserved)) + ")");
  // A fixed field that differs from the one of DispGetFieldAt, so a test can tell by the values
  // which of the two exports the client called.
  if (field) *field = FieldRecord{0, 0, 0x20, 0x01, 80};
  return static_cast<int32_t>(Answer("DispGetField"));
}

QL_EXPORT int32_t DispGetFieldAt(uint64_t session, int32_t row, int32_t col, int32_t flags, FieldRecord* field) {
  Record("DispGetFieldAt");
  Arguments("DispGetFieldAt(" + Number(row) + ", " + Number(col) + ", " + Number(flags) + ")");
  if (field) *field = FieldRecord{4, 9, 0xC1, 0x07, 12};
  return static_cast<int32_t>(Answer("DispGetFieldAt"));
}

QL_EXPORT int32_t DispReadFieldDataW(uint64_t session, int32_t row, int32_t col, int32_t flags, char16_t* text, CellAttr* attrs, uint64_t length, uint64_t* count) {
  Record("DispReadFieldDataW");
  return 0;
}

QL_EXPORT int32_t DispReadFieldDataM(uint64_t session, int32_t row, int32_t col, int32_t flags, char* text, CellAttr* attrs, uint64_t length, uint64_t* required) {
  Record("DispReadFieldDataM");
  Arguments("DispReadFieldDataM(" + Number(row) + ", " + Number(col) + ", " + Number(flags) + ", " + (text ? "text" : "null") +
            ", " + (attrs ? "attributes" : "null") + ", " + Number(static_cast<int64_t>(length)) + ")");
  const std::string* answer = AnswerText("DispReadFieldDataM.text");
  const std::string field = answer ? *answer : std::string();
  // The size of the whole field without a NUL, reported even when the copy below is cut to the
  // length.
  if (required) *required = field.size();
  if (text) std::memcpy(text, field.data(), field.size() < length ? field.size() : static_cast<size_t>(length));
  // Attributes stop with the field's text, so an unset text gives none. The flags run 0x20, 0x21,
  // 0x22 and so on, one for each character.
  if (attrs)
    for (uint64_t index = 0; index < length && index < field.size(); ++index) attrs[index] = CellAttr{static_cast<uint32_t>(0x20 + index), 0, 0};
  return static_cast<int32_t>(Answer("DispReadFieldDataM"));
}

QL_EXPORT int32_t DispWriteFieldDataW(uint64_t session, int32_t row, int32_t col, uint32_t flags, const char16_t* text, uint64_t length, uint64_t value) {
  Record("DispWriteFieldDataW");
  return 0;
}

QL_EXPORT int32_t DispWriteFieldDataM(uint64_t session, int32_t row, int32_t col, uint32_t flags, const char* text, uint64_t length, uint64_t value) {
  Record("DispWriteFieldDataM");
  std::string line = "DispWriteFieldDataM(" + Number(row) + ", " + Number(col) + ", " + Number(flags) + ", " +
                     (text ? "\"" + std::string(text, length) + "\"" : std::string("null")) + ", " +
                     Number(static_cast<int64_t>(length)) + ", ";
  // Without text the value is the attributes, as many as the test says.
  if (!text && value) {
    const auto* attributes = reinterpret_cast<const CellAttr*>(value);
    // How many attributes to read has to come from the test. The default of 0 logs an empty pair
    // of braces and leaves the client's memory unread.
    const int64_t count = Answer("DispWriteFieldDataM.attributes");
    line += "{";
    for (int64_t index = 0; index < count; ++index) line += (index ? " " : "") + Hex(attributes[index].flags);
    line += "}";
  } else {
    // Reached with a text, or with a value of 0: the value is then logged as a plain number and
    // not followed.
    line += Number(static_cast<int64_t>(value));
  }
  Arguments(line + ")");
  return static_cast<int32_t>(Answer("DispWriteFieldDataM"));
}

QL_EXPORT int32_t EmReset(uint64_t session) {
  Record("EmReset");
  Arguments("EmReset(" + Number(static_cast<int64_t>(session)) + ")");
  return static_cast<int32_t>(Answer("EmReset"));
}

QL_EXPORT int32_t EmGetCursorPos(uint64_t session, int32_t* row, int32_t* col) {
  Record("EmGetCursorPos");
  Arguments("EmGetCursorPos(" + Number(static_cast<int64_t>(session)) + ")");
  if (row) *row = static_cast<int32_t>(Answer("EmGetCursorPos.row"));
  if (col) *col = static_cast<int32_t>(Answer("EmGetCursorPos.col"));
  return static_cast<int32_t>(Answer("EmGetCursorPos"));
}

QL_EXPORT int32_t EmSetCursorPos(uint64_t session, int32_t row, int32_t col) {
  Record("EmSetCursorPos");
  Arguments("EmSetCursorPos(" + Number(row) + ", " + Number(col) + ")");
  return static_cast<int32_t>(Answer("EmSetCursorPos"));
}

QL_EXPORT int32_t EmPasteUndo(uint64_t session) {
  Record("EmPasteUndo");
  return 0;
}

QL_EXPORT int32_t EmGetFieldList(uint64_t session, FieldRecord* fields, uint64_t count, uint64_t* total) {
  Record("EmGetFieldList");
  return 0;
}

QL_EXPORT int32_t EmGetField(uint64_t session, FieldRecord* field, int32_t mode) {
  Record("EmGetField");
  Arguments("EmGetField(" + Number(static_cast<int64_t>(session)) + ", " + Number(mode) + ")");
  // EmGetFieldAt answers the same field, so for these two only the logged names show which was
  // called.
  if (field) *field = FieldRecord{2, 10, 0xE0, 0x24, 7};
  return static_cast<int32_t>(Answer("EmGetField"));
}

QL_EXPORT int32_t EmGetFieldAt(uint64_t session, int32_t row, int32_t col, FieldRecord* field) {
  Record("EmGetFieldAt");
  Arguments("EmGetFieldAt(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " + Number(col) + ")");
  if (field) *field = FieldRecord{2, 10, 0xE0, 0x24, 7};
  return static_cast<int32_t>(Answer("EmGetFieldAt"));
}

QL_EXPORT int32_t EmReadFieldData(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs, uint64_t length, uint64_t* count) {
  Record("EmReadFieldData");
  Arguments("EmReadFieldData(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " + Number(col) +
            ", " + (text ? "text" : "null") + ", " + (attrs ? "attributes" : "null") + ", " +
            Number(static_cast<int64_t>(length)) + ")");
  return ReadCellsAnswer("EmReadFieldData", text, attrs, length, count);
}

QL_EXPORT int32_t EmWriteFieldData(uint64_t session, int32_t row, int32_t col, const char16_t* text, uint64_t length, uint64_t value) {
  Record("EmWriteFieldData");
  // The text is read to its NUL and not to the length, which is logged beside it; the value is
  // shown as a number and not followed.
  Arguments("EmWriteFieldData(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " + Number(col) +
            ", " + WideText(text) + ", " + Number(static_cast<int64_t>(length)) + ", " +
            Number(static_cast<int64_t>(value)) + ")");
  return static_cast<int32_t>(Answer("EmWriteFieldData"));
}

QL_EXPORT int32_t EmSelectLightPenField(uint64_t session, uint32_t row, uint32_t col) {
  Record("EmSelectLightPenField");
  Arguments("EmSelectLightPenField(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " + Number(col) +
            ")");
  return static_cast<int32_t>(Answer("EmSelectLightPenField"));
}

QL_EXPORT int32_t EmReadData(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs, uint64_t count, uint64_t* read) {
  Record("EmReadData");
  Arguments("EmReadData(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " + Number(col) + ", " +
            (text ? "text" : "null") + ", " + (attrs ? "attributes" : "null") + ", " +
            Number(static_cast<int64_t>(count)) + ")");
  return ReadCellsAnswer("EmReadData", text, attrs, count, read);
}

QL_EXPORT int32_t EmWriteData(uint64_t session, int32_t row, int32_t col, const char16_t* text, uint64_t length, uint64_t value, uint64_t* written) {
  Record("EmWriteData");
  std::string cells = "none";
  if (value) {
    // The attributes written, as many as the length says.
    const auto* attributes = reinterpret_cast<const CellAttr*>(value);
    cells = "{";
    // The one length counts both the characters and the attributes, so the client must have given
    // that many attributes. Two as ReadCellsAnswer makes them show as {0x100:0:14 0x101:1:14}.
    for (uint64_t index = 0; index < length; ++index) cells += (index ? " " : "") + Cell(attributes[index]);
    cells += "}";
  }
  Arguments("EmWriteData(" + Number(static_cast<int64_t>(session)) + ", " + Number(row) + ", " + Number(col) + ", " +
            WideText(text) + ", " + Number(static_cast<int64_t>(length)) + ", " + cells + ", " +
            (written ? "written" : "null") + ")");
  // Reports everything as written, even when the code answered is an error.
  if (written) *written = length;
  return static_cast<int32_t>(Answer("EmWriteData"));
}

QL_EXPORT int32_t EmGetKeyboardState(uint64_t session, char16_t* buffer) {
  Record("EmGetKeyboardState");
  // The buffer is declared as characters but receives one 32-bit number, so the caller must have
  // room for two characters, 4 bytes.
  if (buffer) *reinterpret_cast<int32_t*>(buffer) = static_cast<int32_t>(Answer("EmGetKeyboardState.state"));
  return static_cast<int32_t>(Answer("EmGetKeyboardState"));
}

QL_EXPORT int32_t EmGetStatusMsg(uint64_t session, int32_t id, void* buffer, uint64_t size, uint32_t flags, uint64_t* value) {
  Record("EmGetStatusMsg");
  Arguments("EmGetStatusMsg(" + Number(static_cast<int64_t>(session)) + ", " + Number(id) + ", " +
            Number(static_cast<int64_t>(size)) + ", " + Number(flags) + ")");
  const std::string* text = AnswerText("EmGetStatusMsg.text");
  if (text && buffer) {
    // The cut goes by the flags argument, while the size is only logged: "READY" with flags 3
    // gives "REA" and the value 3. No NUL is added, so the client has to go by the value.
    const size_t units = std::min<size_t>(text->size(), flags);
    for (size_t index = 0; index < units; ++index)
      static_cast<char16_t*>(buffer)[index] = static_cast<unsigned char>((*text)[index]);
    if (value) *value = units;
  }
  return static_cast<int32_t>(Answer("EmGetStatusMsg"));
}

QL_EXPORT int32_t EmSetStatusMsg(uint64_t session, int32_t id, uint64_t value1, uint64_t value2, uint64_t value3) {
  Record("EmSetStatusMsg");
  // The first value is taken as the address of a wide text ended by a NUL, or null; the other two
  // are logged as numbers.
  Arguments("EmSetStatusMsg(" + Number(static_cast<int64_t>(session)) + ", " + Number(id) + ", " +
            WideText(reinterpret_cast<const char16_t*>(value1)) + ", " + Number(static_cast<int64_t>(value2)) + ", " +
            Number(static_cast<int64_t>(value3)) + ")");
  return static_cast<int32_t>(Answer("EmSetStatusMsg"));
}

QL_EXPORT int32_t SetRemoteWindow(uint64_t session, HWND window) {
  Record("SetRemoteWindow");
  // The handle is logged as its numeric value, so a test can compare it with the window it made;
  // no window shows as none.
  Arguments("SetRemoteWindow(" + Number(static_cast<int64_t>(session)) + ", " +
            (window ? Hex(reinterpret_cast<uint64_t>(window)) : std::string("none")) + ")");
  return 0;
}

QL_EXPORT LRESULT ProcessWindowsMessage(uint64_t session, HWND window, uint32_t message, uint64_t wParam, uint64_t lParam) {
  Record("ProcessWindowsMessage");
  // The window and lParam are left out of the line; the message is in hexadecimal and wParam in
  // decimal.
  Arguments("ProcessWindowsMessage(" + Number(static_cast<int64_t>(session)) + ", " + Hex(message) + ", " +
            Number(static_cast<int64_t>(wParam)) + ")");
  // Passed on without the cut to 32 bits that most of the exports make, so a test can answer a
  // full 64-bit result.
  return Answer("ProcessWindowsMessage");
}

QL_EXPORT int32_t ClipboardCopy(uint64_t session) {
  Record("ClipboardCopy");
  return 0;
}

QL_EXPORT int32_t ClipboardCut(uint64_t session) {
  Record("ClipboardCut");
  return 0;
}

QL_EXPORT int32_t ClipboardPaste(uint64_t session) {
  Record("ClipboardPaste");
  return 0;
}

QL_EXPORT int32_t CancelClipboardPaste(uint64_t session) {
  Record("CancelClipboardPaste");
  return 0;
}

// The record is not filled in although 0 is answered; rows and columns come from DispGetImageInfo.
QL_EXPORT int32_t DispGetDisplayInfo(uint64_t session, DispDisplayInfoRecord* record) {
  Record("DispGetDisplayInfo");
  return 0;
}

QL_EXPORT int32_t SetWindowOffset(uint64_t session, uint32_t position, int32_t row, int32_t col) {
  Record("SetWindowOffset");
  // The position is logged as a number along with the row and the column, and nothing is kept, so
  // no later call reports the offset set here.
  Arguments("SetWindowOffset(" + Number(static_cast<int64_t>(session)) + ", " + Number(position) + ", " + Number(row) +
            ", " + Number(col) + ")");
  return static_cast<int32_t>(Answer("SetWindowOffset"));
}
