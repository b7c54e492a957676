// The 16 by 16 pictures of the built-in commands, XPM image data built
// into the program: a command's toolbar tool and menu entry make their
// bitmaps from these.
#pragma once

namespace ql::desktop {

extern const char* const kNewSessionPicture[];
extern const char* const kOpenPicture[];
extern const char* const kSavePicture[];
extern const char* const kCloseSessionPicture[];
extern const char* const kPrintPicture[];
extern const char* const kPrintSetupPicture[];
extern const char* const kCutPicture[];
extern const char* const kCopyPicture[];
extern const char* const kPastePicture[];
extern const char* const kSelectDisplayPicture[];
extern const char* const kSelectAllPicture[];
extern const char* const kClearDisplayPicture[];
extern const char* const kClearAllPicture[];
extern const char* const kFindPicture[];
extern const char* const kFindNextPicture[];
extern const char* const kFullScreenPicture[];
extern const char* const kConnectPicture[];
extern const char* const kDisconnectPicture[];
extern const char* const kFileTransferPicture[];
extern const char* const kSendFilePicture[];
extern const char* const kReceiveFilePicture[];
extern const char* const kCapturePicture[];
extern const char* const kStopCapturePicture[];
extern const char* const kBreakPicture[];
extern const char* const kGeneralSettingsPicture[];
extern const char* const kCommsSettingsPicture[];
extern const char* const kEmulationSettingsPicture[];
extern const char* const kColoursPicture[];
extern const char* const kKeyboardPicture[];
extern const char* const kHotspotsPicture[];
extern const char* const kMousePicture[];
extern const char* const kRunScriptsPicture[];
extern const char* const kCancelScriptsPicture[];
extern const char* const kStartRecordingPicture[];
extern const char* const kStopRecordingPicture[];
extern const char* const kHelpIndexPicture[];
extern const char* const kAboutPicture[];

}  // namespace ql::desktop
