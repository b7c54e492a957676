' This is a recorded script from Quillon
' Editing may be required.


Option Explicit

Sub Main
    Quillon.CommConnect
    if Quillon.WaitForKbdReady(5000) = 0 then goto Timeout
    if Quillon.WaitForKbdReady(5000) = 0 then goto Timeout
    Quillon.CommDisconnect
    goto Finish

Timeout:
    MsgBox "Timed out waiting for a host response"

Finish:
End Sub
