#include "term5250/logfile.h"

#include "framework/tracefile.h"

namespace ql::ibm5250 {

std::u16string DefaultLogFileName() {
  const std::u16string directory = DefaultLogDirectory();
  return directory.empty() ? std::u16string(u"term5250.log") : directory + u"/term5250.log";
}

}  // namespace ql::ibm5250
