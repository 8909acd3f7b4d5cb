#include "platform/ui/Prompt.h"

#include "platform/ui/StringTable.h"

#include <cstdio>

namespace ui {
namespace {

class ConsolePrompts : public IPromptHandler {
public:
    int MessageBox(const wxString& text, const wxString& caption, long style) override {
        std::fprintf(stderr, "%s: %s\n", static_cast<const char*>(caption.utf8_str()),
                     static_cast<const char*>(text.utf8_str()));
        return DefaultAnswer(style);
    }
    bool ChooseFile(const FileChoice&, wxString&) override { return false; }
    bool ChooseFolder(const wxString&, const wxString&, wxString&) override { return false; }
    bool AskText(const wxString&, const wxString&, bool, wxString&) override { return false; }
};

ConsolePrompts& Console() {
    static ConsolePrompts console;
    return console;
}

IPromptHandler* g_handler = nullptr;
wxString g_caption = "Stowly";

} // namespace

IPromptHandler& Prompts() {
    return g_handler ? *g_handler : Console();
}

IPromptHandler* SetPromptHandler(IPromptHandler* handler) {
    IPromptHandler* previous = g_handler;
    g_handler = handler;
    return previous;
}

const wxString& AppCaption() {
    return g_caption;
}
void SetAppCaption(const wxString& caption) {
    g_caption = caption;
}

int DefaultAnswer(long style) {
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    const long type = style & MB_TYPEMASK;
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

namespace {

// The user-interface services until others are installed: the prompts of the handler in force,
// no cursor, progress or desktop.
class PromptServices : public IUserInterface {
public:
    int MessageBox(const wxString& text, const wxString& caption, long style) override {
        return Prompts().MessageBox(text, caption, style);
    }
    bool ChooseFile(const FileChoice& choice, wxString& path) override { return Prompts().ChooseFile(choice, path); }
    bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) override {
        return Prompts().ChooseFolder(title, initialFolder, path);
    }
    bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) override {
        return Prompts().AskText(prompt, caption, secret, text);
    }
};

IUserInterface* g_userInterface = nullptr;

} // namespace

IUserInterface& UserInterface() {
    static PromptServices prompts;
    return g_userInterface ? *g_userInterface : prompts;
}

IUserInterface* SetUserInterface(IUserInterface* services) {
    IUserInterface* previous = g_userInterface;
    g_userInterface = services;
    return previous;
}

} // namespace ui

int AfxMessageBox(const wxString& text, long style) {
    return ui::Prompts().MessageBox(text, ui::AppCaption(), style);
}

int AfxMessageBox(unsigned int stringId, long style) {
    return AfxMessageBox(LoadStringResource(stringId), style);
}
