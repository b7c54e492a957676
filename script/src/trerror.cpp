#include "script/errortable.h"

#include "script/scriptlanguage.h"
#include "text/utf16.h"

namespace ql::script {
namespace {

struct ErrorEntry {
  int32_t number;
  const char* key;
  const char* english;
};

// In this order; 55 comes twice and a lookup finds the first.
constexpr ErrorEntry kErrors[] = {
    {0, "trerror_cpp_30", "No error"},
    {5, "trerror_cpp_31", "Illegal function call"},
    {6, "trerror_cpp_32", "Numeric overflow"},
    {9, "trerror_cpp_33", "Subscript out of range"},
    {11, "trerror_cpp_34", "Division by zero"},
    {13, "trerror_cpp_35", "Type mismatch"},
    {14, "trerror_cpp_out_of_string_space", "Out of string space"},
    {19, "trerror_cpp_36", "No resume"},
    {20, "trerror_cpp_37", "Resume without error"},
    {55, "trerror_cpp_38", "File already open"},
    {52, "trerror_cpp_39", "Bad file name or number"},
    {53, "trerror_cpp_40", "File not found"},
    {54, "trerror_cpp_41", "Bad file mode"},
    {55, "trerror_cpp_42", "File already open"},
    {57, "trerror_cpp_43", "Device I/O error"},
    {58, "trerror_cpp_44", "File already exists"},
    {61, "trerror_cpp_45", "Disk full"},
    {62, "trerror_cpp_46", "Input past eof"},
    {64, "trerror_cpp_47", "Bad file name"},
    {67, "trerror_cpp_48", "Too many files"},
    {68, "trerror_cpp_49", "Device unavailable"},
    {70, "trerror_cpp_50", "Permission denied"},
    {71, "trerror_cpp_51", "Disk not ready"},
    {72, "trerror_cpp_52", "Disk media error"},
    {74, "trerror_cpp_53", "Rename across disks"},
    {75, "trerror_cpp_54", "Path/file access error"},
    {76, "trerror_cpp_55", "Path not found"},
    {3001, "trerror_cpp_57", "Lower bound > upper bound"},
    {3002, "trerror_cpp_58", "Illegal function call in event handler"},
    {3003, "trerror_cpp_59", "Could not open capture file"},
    {3004, "trerror_cpp_60", "Assertion error"},
    {3005, "trerror_cpp_61", "Event handler already active"},
    {3006, "trerror_cpp_62", "Could not initialise DDE"},
    {3007, "trerror_cpp_63", "Could not terminate DDE conversation"},
    {3008, "trerror_cpp_64", "DDEPoke failed"},
    {3009, "trerror_cpp_65", "DDERequest failed"},
    {3010, "trerror_cpp_66", "DDEExecute failed"},
    {3011, "trerror_cpp_67", "DDEAdvise failed"},
    {3012, "trerror_cpp_68", "Invalid DDE conversation id"},
    {3013, "trerror_cpp_69", "Shell failed"},
    {3014, "trerror_cpp_70", "Only Integers and Longs can be combined with Dates"},
    {3015, "trerror_cpp_71", "Only Integers and Longs can be used with Mod"},
    {3016, "trerror_cpp_72", "Host read failed"},
    {3017, "trerror_cpp_73", "Numeric underflow"},
    {3018, "trerror_cpp_74", "No event handlers active on Wait"},
    {3019, "trerror_cpp_75", "Invalid date"},
    {3020, "trerror_cpp_76", "Invalid integer conversion"},
};

std::u16string Translated(const TLanguageFiles& language, const char* key, const char* english) {
  return language.Translate(Latin1ToUtf16(key), Latin1ToUtf16(english));
}

}  // namespace

ErrorTable::ErrorTable(const TLanguageFiles& language)
    : userDefined_(Translated(language, "trerror_cpp_95", "User defined error")) {
  for (const ErrorEntry& entry : kErrors) entries_.emplace_back(entry.number, Translated(language, entry.key, entry.english));
}

const std::u16string& ErrorTable::Text(int32_t number) const {
  for (const auto& [entryNumber, text] : entries_)
    if (entryNumber == number) return text;
  return userDefined_;
}

const std::u16string& ErrorText(int32_t number) {
  static const ErrorTable table(ScriptLanguage());
  return table.Text(number);
}

}  // namespace ql::script
