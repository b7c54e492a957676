' This is a recorded script from Quillon
' Editing may be required.


Option Explicit

Sub Main
    Quillon.DispSelectRect 2, 3, 4, 41
    Quillon.ClipboardCopy
    Quillon.DispSelectCont 5, 11, 7, 21
    Quillon.PrintScreen
    Quillon.DispSelectAll
    Quillon.ClipboardCopy
    Quillon.PrintScreen
    Quillon.PrintClose
    Quillon.ClipboardPaste
    Quillon.Break
    Quillon.EmReset
    Quillon.UnlockFlow
End Sub
