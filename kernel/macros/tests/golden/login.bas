' This is a recorded script from Quillon
' Editing may be required.


Option Explicit

Sub Main
    Quillon.CommConnect
    Quillon.WaitForString 0,chr$(13) + chr$(10) + "login: "
    Quillon.KbdMacro "guest{Enter}"
    Quillon.WaitForString 0,"Password: "
    Quillon.KbdMacro "s3cr" + chr$(34) + "t{Enter}"
    if Quillon.WaitForKbdReady(5000) = 0 then goto Timeout
    Quillon.WaitForString 0,chr$(13) + chr$(10) + "$ "
    Quillon.KbdMacro "ls -l{Enter}"
    Quillon.CommDisconnect
    goto Finish

Timeout:
    MsgBox "Timed out waiting for a host response"

Finish:
End Sub
