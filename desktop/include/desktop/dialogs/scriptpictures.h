// The three 16 by 16 row pictures of the Scripts dialog, as XPM data.
#pragma once

namespace ql::desktop {

extern const char* const kScriptPublicPicture[];
extern const char* const kScriptPrivatePicture[];
extern const char* const kScriptMenuPicture[];

}  // namespace ql::desktop
