/*
 * Sends message boxes and questions to the installed user interface, or to a console fallback
 * while none is installed. The AfxMessageBox overloads add the program's caption and go through
 * UserInterface, which looks at the pointer on each call, so a newly set interface serves the next
 * one. Pointer and caption are plain globals without a lock.
 */
#include "platform/ui/Prompt.h"

#include "platform/ui/StringTable.h"

#include <cstdio>
#include <cstring>

namespace ui {
namespace {

// The services without a display: messages go to standard error.
class ConsolePrompts : public IUserInterface {
public:
    int MessageBox(const wxString& text, const wxString& caption, long style) override {
        // The temporary UTF-8 buffers live until the end of this statement, so the pointers stay
        // valid for the call.
        std::fprintf(stderr, "%s: %s\n", static_cast<const char*>(caption.utf8_str()),
                     static_cast<const char*>(text.utf8_str()));
        return DefaultAnswer(style);
    }
    // With nobody to ask, the questions answer false and leave the output argument untouched.
    bool ChooseFile(const FileChoice&, wxString&) override { return false; }
    bool ChooseFolder(const wxString&, const wxString&, wxString&) override { return false; }
    bool AskText(const wxString&, const wxString&, bool, wxString&) override { return false; }
};

ConsolePrompts& Console() {
    static ConsolePrompts console;
    return console;
}

IUserInterface* g_services = nullptr;
wxString g_caption = "Stowly";

} // namespace

IUserInterface& UserInterface() {
    return g_services ? *g_services : Console();
}

IUserInterface* SetUserInterface(IUserInterface* services) {
    IUserInterface* previous = g_services;
    g_services = services;
    return previous;
}

const wxString& AppCaption() {
    return g_caption;
}
void SetAppCaption(const wxString& caption) {
    g_caption = caption;
}

// Each table holds one button position, indexed by box type: MB_YESNO with MB_DEFBUTTON2 gives
// second[4], IDNO. Where a box has fewer than three buttons, the later tables repeat its last one.
int DefaultAnswer(long style) {
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    const long type = style & MB_TYPEMASK;
    // Keeps the index within the six entries of each table.
    if (type > MB_RETRYCANCEL)
        return IDOK;
    switch (style & MB_DEFMASK) {
    case MB_DEFBUTTON2:
        return second[type];
    case MB_DEFBUTTON3:
        return third[type];
    default:
        return first[type];
    }
}

void ShowSystemError(int errorCode, const wxString& caption) {
    constexpr size_t kErrorTextLimit = 255;
    wxString text = wxString::FromUTF8(std::strerror(errorCode));
    if (text.length() > kErrorTextLimit)
        text.Truncate(kErrorTextLimit);
    UserInterface().MessageBox(text, caption.empty() ? wxString("ERROR") : caption, MB_OK);
}

} // namespace ui

int AfxMessageBox(const wxString& text, long style) {
    return ui::UserInterface().MessageBox(text, ui::AppCaption(), style);
}

int AfxMessageBox(unsigned int stringId, long style) {
    return AfxMessageBox(LoadStringResource(stringId), style);
}
