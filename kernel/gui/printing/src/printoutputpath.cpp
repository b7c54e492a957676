#include "printing/printoutputpath.h"

#include "framework/configdirs.h"
#include "framework/paths.h"
#include "platform/shellfolders.h"

namespace ql {

std::u16string PrintOutputPath(const std::u16string& name, bool chosenByUser) {
  if (chosenByUser ? name.empty() : !IsBareFileName(name)) return {};
  if (chosenByUser && name.front() == u'/') return name;
  // Made when missing, as a program that saves there makes it.
  const std::u16string documents = GetShellFolder(CSIDL_PERSONAL | CSIDL_FLAG_CREATE);
  if (documents.empty()) return {};
  return MakeFullPath(documents, name);
}

}  // namespace ql
