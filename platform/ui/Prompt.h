#pragma once
// The prompt layer: the message boxes of the program with its caption, as the user-interface
// services (platform/ui/UserInterface.h) show them, and the button and icon constants callers
// combine.
#include "platform/ui/UserInterface.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// Button sets, icons and options of a message box (the values of the Windows style bits, since
// some callers combine them arithmetically).
enum : long {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = MB_ICONHAND,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = MB_ICONEXCLAMATION,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = MB_ICONASTERISK,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
    MB_APPLMODAL = 0x0000,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};

// Answers of a message box.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

namespace ui {

// The caption of the program's message boxes.
const wxString& AppCaption();
void SetAppCaption(const wxString& caption);

// The button a message box answers when taken without a choice (Enter on the default button).
int DefaultAnswer(long style);

// The system's text of an errno value (at most 255 characters) in a message box captioned with
// `caption`, "ERROR" when that is empty.
void ShowSystemError(int errorCode, const wxString& caption);

} // namespace ui

// Message boxes with the program's caption, as the framework's message box helper shows them.
int AfxMessageBox(const wxString& text, long style = MB_OK);
// The same with a text of the string table.
int AfxMessageBox(unsigned int stringId, long style = MB_OK);
