// Every kernel callback export of standinkernel.so, declared with the type
// the modules bind it as: a definition of another type does not compile.
#pragma once

#include <type_traits>

#include "api/kernelcallbacks.h"

#define QL_KERNEL_EXPORT(name) QL_EXPORT std::remove_pointer_t<name##Fn> name

QL_KERNEL_EXPORT(ExpQuillonMsg);
QL_KERNEL_EXPORT(ExpCommsMsg);
QL_KERNEL_EXPORT(ExpEmulMsg);
QL_KERNEL_EXPORT(ExpFtMsg);
QL_KERNEL_EXPORT(ExpGetIniFile);
QL_KERNEL_EXPORT(ExpWriteLogInfo);
QL_KERNEL_EXPORT(ExpGetConfigFile);
QL_KERNEL_EXPORT(ExpGetEmulDefs);
QL_KERNEL_EXPORT(ExpGetCommsDefs);
QL_KERNEL_EXPORT(ExpGetFtDefs);
QL_KERNEL_EXPORT(ExpPropGetValueW);
QL_KERNEL_EXPORT(ExpPropSetValueW);
QL_KERNEL_EXPORT(ExpCommConnect);
QL_KERNEL_EXPORT(ExpCommDisconnect);
QL_KERNEL_EXPORT(ExpCommGetInfo);
QL_KERNEL_EXPORT(ExpCommSetInfo);
QL_KERNEL_EXPORT(ExpCommReadBlock);
QL_KERNEL_EXPORT(ExpCommWriteBlock);
QL_KERNEL_EXPORT(ExpCommReadPacket);
QL_KERNEL_EXPORT(ExpCommWritePacket);
QL_KERNEL_EXPORT(ExpCommSendBreak);
QL_KERNEL_EXPORT(ExpCommUnlockFlow);
QL_KERNEL_EXPORT(ExpCommPacketCapable);
QL_KERNEL_EXPORT(ExpCommSetPacketMode);
QL_KERNEL_EXPORT(ExpCommSetTerminalType);
QL_KERNEL_EXPORT(ExpPrnGetInfo);
QL_KERNEL_EXPORT(ExpPrnSetInfo);
QL_KERNEL_EXPORT(ExpPrnWriteBlock);
QL_KERNEL_EXPORT(ExpPrnOpen);
QL_KERNEL_EXPORT(ExpPrnClose);
QL_KERNEL_EXPORT(ExpFontControl);
QL_KERNEL_EXPORT(ExpScrCopyScreenText);
QL_KERNEL_EXPORT(ExpScrSetTextMode);
QL_KERNEL_EXPORT(ExpScrSetLineAttr);
QL_KERNEL_EXPORT(ExpScrGetLineAttr);
QL_KERNEL_EXPORT(ExpScrMoveCursor);
QL_KERNEL_EXPORT(ExpScrGetCursorDtls);
QL_KERNEL_EXPORT(ExpScrSetCursorDtls);
QL_KERNEL_EXPORT(ExpScrClearScreen);
QL_KERNEL_EXPORT(ExpScrCopyToHistory);
QL_KERNEL_EXPORT(ExpScrMvWriteChar);
QL_KERNEL_EXPORT(ExpScrMvWriteString);
QL_KERNEL_EXPORT(ExpScrScrollUp);
QL_KERNEL_EXPORT(ExpScrScrollDown);
QL_KERNEL_EXPORT(ExpScrFillTRect);
QL_KERNEL_EXPORT(ExpScrFillTRegion);
QL_KERNEL_EXPORT(ExpScrHScrollTRect);
QL_KERNEL_EXPORT(ExpScrVScrollTRect);
QL_KERNEL_EXPORT(ExpScrShiftTRegion);
QL_KERNEL_EXPORT(ExpScrReadTRect);
QL_KERNEL_EXPORT(ExpScrReadTRegion);
QL_KERNEL_EXPORT(ExpScrWriteTRect);
QL_KERNEL_EXPORT(ExpScrWriteTRegion);
QL_KERNEL_EXPORT(ExpScrSetModifyMask);
QL_KERNEL_EXPORT(ExpScrEnableHistory);
QL_KERNEL_EXPORT(ExpScrSoundTone);
QL_KERNEL_EXPORT(ExpScrSetProperties);
QL_KERNEL_EXPORT(ExpEventEnable);
QL_KERNEL_EXPORT(ExpPauseSession);
QL_KERNEL_EXPORT(ExpSendData);

#undef QL_KERNEL_EXPORT
