// The application's helpers that keep state or reach the desktop: the company's section names, the
// opening of files and web addresses, the screen size and the status bar's progress.
#include "app/AppCore.h"

#include "platform/ui/UserInterface.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

bool CAppCore::SplitCompanyList(wxArrayString& list) const {
    // Strtok mode skips empty tokens: "A;;B;" gives A and B, and an empty text adds nothing.
    wxStringTokenizer tokens(m_companySectionStrings, ";", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        const wxString token = tokens.GetNextToken();
        // The search also covers names added by earlier passes, so "Home;HOME" adds just "Home" to
        // an empty list.
        if (list.Index(token, false) == wxNOT_FOUND)
            list.Add(token);
    }
    return true;
}

int CAppCore::ShellOpen(const wxString& target, int showCommand) {
    ui::IUserInterface& desktop = ui::UserInterface();
    // Addresses go first, since the existence check below would answer SE_ERR_FNF for them.
    if (IsWebAddress(target))
        return desktop.LaunchDefaultBrowser(target) ? SHELL_OPEN_OK : SE_ERR_NOASSOC;
    if (!wxFileName::FileExists(target) && !wxFileName::DirExists(target))
        return SE_ERR_FNF;
    return desktop.LaunchDefaultApplication(target) ? SHELL_OPEN_OK : SE_ERR_NOASSOC;
}

bool CAppCore::IsSmallScreen() {
    int width = 0;
    int height = 0;
    if (!ui::UserInterface().GetScreenResolution(width, height))
        return false;
    // Both limits must hold: 640x480 is small, 800x480 is not.
    return width <= 640 && height <= 480;
}

void CAppCore::SetStatusBarProgress(int percent) {
    if (m_bShuttingDown)
        return;
    ui::IUserInterface& desktop = ui::UserInterface();
    if (!desktop.HasStatusBar())
        return;
    // The range of 100 lets percent serve directly as the position; the bar must be shown before
    // its first position is set.
    if (percent == 0)
        desktop.ShowPaneProgress(kProgressPaneId, 100, true);
    desktop.SetPaneProgress(kProgressPaneId, percent);
    if (percent == 100)
        desktop.HidePaneProgress(kProgressPaneId);
}
