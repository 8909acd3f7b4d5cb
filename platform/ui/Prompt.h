#pragma once
// The prompt layer: every message box and file or folder choice of the program goes through one
// replaceable handler, so that the GUI shows real dialogs and tests answer them.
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

class IPromptHandler {
public:
    virtual ~IPromptHandler() = default;
    // Shows a message box and answers the pressed button (IDOK, IDYES, ...).
    virtual int MessageBox(const wxString& text, const wxString& caption, long style) = 0;
    // Asks for a file; false when the user cancels.
    virtual bool ChooseFile(const FileChoice& choice, wxString& path) = 0;
    // Asks for a folder; false when the user cancels.
    virtual bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) = 0;
    // Asks for a line of text (a password when secret is set); false when the user cancels.
    virtual bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) = 0;
};

// The handler in force. Until a GUI handler is installed, a console handler writes each message
// to standard error and answers the default button.
IPromptHandler& Prompts();
// Installs a handler and answers the one it replaces (not owned).
IPromptHandler* SetPromptHandler(IPromptHandler* handler);

// The caption of the program's message boxes.
const wxString& AppCaption();
void SetAppCaption(const wxString& caption);

// The button a message box answers when taken without a choice (Enter on the default button).
int DefaultAnswer(long style);

} // namespace ui

// Message boxes with the program's caption, as the framework's message box helper shows them.
int AfxMessageBox(const wxString& text, long style = MB_OK);
// The same with a text of the string table.
int AfxMessageBox(unsigned int stringId, long style = MB_OK);
