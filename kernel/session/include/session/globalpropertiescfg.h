// A session's own copy of the global settings, loaded from and saved to the
// global INI file. Six settings name paths: the file keeps them in a
// portable form that starts with a directory macro ("%UserConfigDir%…"),
// the session works with them expanded to full paths.
#pragma once

#include <string>

#include "framework/configdirs.h"
#include "framework/propertyeventsink.h"
#include "session/globalproperties.h"

namespace ql {

class TGlobalPropertiesCfg : public TGlobalProperties, private TPropertyEventSink {
 public:
  // The directories (not owned) expand and collapse the path settings.
  TGlobalPropertiesCfg(void* session, const TConfigDirs& dirs);

  // The directory settings and IniFile take the directories and the main
  // INI file's path.
  void TakeDirectories();

 private:
  // A notifying save is about to write: the paths take their stored form.
  void GroupBeforeGet() override;
  // It has written: the paths are full paths again.
  void GroupAfterGet() override;
  // A notifying load has read: an empty path takes its default, and every
  // path is expanded.
  void GroupAfterSet() override;

  // Only the notifying loads and saves of the set itself change the paths,
  // not the list-wide text operations or single accesses.
  bool InStoreOperation() const { return NotificationMode() == kPropModeStore; }

  const TConfigDirs& dirs_;
};

}  // namespace ql
