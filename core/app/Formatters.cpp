// The application's helpers that keep state or reach the desktop: the company's section names, the
// opening of files and web addresses, the screen size and the status bar's progress; and the
// formatters without state (core/Formatters.h) under the application's name.
#include "core/app/AppCore.h"

#include "core/Formatters.h"
#include "platform/ui/UserInterface.h"
#include "resources/menus/CommandIds.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

// The namespace qualifier is needed in this and the following forwarders: inside the class the
// bare name would find the member itself, and the call would recurse without end.
void CAppCore::FormatCurrency(const COleCurrency& currency, wxString& text, int mode) {
    formatters::FormatCurrency(currency, text, mode);
}

void CAppCore::FormatCurrencyPadded(const COleCurrency& currency, wxString& text, int mode) {
    formatters::FormatCurrencyPadded(currency, text, mode);
}

void CAppCore::FormatDoubleForSQL(double value, wxString& text) {
    formatters::FormatDoubleForSQL(value, text);
}

void CAppCore::FormatCurrencyForSQL(const COleCurrency& currency, wxString& text) {
    formatters::FormatCurrencyForSQL(currency, text);
}

void CAppCore::VariantToDisplayText(wxString& buffer, size_t size, const COleVariant& variant) {
    formatters::VariantToDisplayText(buffer, size, variant);
}

void CAppCore::ShortenTextWithEllipsis(wxString& text, int width,
                                       const std::function<int(const wxString&)>& textWidth) {
    formatters::ShortenTextWithEllipsis(text, width, textWidth);
}

void CAppCore::GetMonthName(wxString& text, int month) {
    formatters::GetMonthName(text, month);
}

int CAppCore::GetDaysInMonth(const COleDateTime& date) {
    return formatters::GetDaysInMonth(date);
}

int CAppCore::CountDigits(int64_t n) {
    return formatters::CountDigits(n);
}

bool CAppCore::GetProductTitle(wxString& text) {
    return formatters::GetProductTitle(text);
}

bool CAppCore::IsWebAddress(const wxString& target) {
    return formatters::IsWebAddress(target);
}

void CAppCore::CalcProfit(COleCurrency& profit, const COleCurrency& cost, const COleCurrency& sale,
                          wxString& text) {
    formatters::CalcProfit(profit, cost, sale, text);
}

CRect CAppCore::CenterRectWithAspectRatio(const CRect& rect, int aspectWidth, int aspectHeight) {
    return formatters::CenterRectWithAspectRatio(rect, aspectWidth, aspectHeight);
}

CRect CAppCore::FitRectToAspectRatio(int aspectWidth, int aspectHeight, const CRect& rect) {
    return formatters::FitRectToAspectRatio(aspectWidth, aspectHeight, rect);
}

// Entries already in `list` stay, and new names go to its end in their stored order. The answer is
// true even when nothing was added.
bool CAppCore::SplitCompanyList(wxArrayString& list) const {
    // wxTOKEN_STRTOK skips empty parts, so "A;;b;B" yields A, b and B; with an empty `list`, A and
    // b are added. Spaces around a name are kept as part of it.
    wxStringTokenizer tokens(m_companySectionStrings, ";", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        const wxString token = tokens.GetNextToken();
        // The search also covers names added earlier in this loop, so repeats within the section
        // text are dropped as well.
        if (list.Index(token, false) == wxNOT_FOUND)
            list.Add(token);
    }
    return true;
}

int CAppCore::ShellOpen(const wxString& target, int showCommand) {
    ui::IUserInterface& desktop = ui::UserInterface();
    // Web addresses are handled before the file test, which would otherwise answer SE_ERR_FNF for
    // them.
    if (IsWebAddress(target))
        return desktop.LaunchDefaultBrowser(target) ? SHELL_OPEN_OK : SE_ERR_NOASSOC;
    // An existing folder passes as well as a file and goes to the default application.
    if (!wxFileName::FileExists(target) && !wxFileName::DirExists(target))
        return SE_ERR_FNF;
    return desktop.LaunchDefaultApplication(target) ? SHELL_OPEN_OK : SE_ERR_NOASSOC;
}

bool CAppCore::IsSmallScreen() {
    int width = 0;
    int height = 0;
    // A resolution that cannot be read counts as not small.
    if (!ui::UserInterface().GetScreenResolution(width, height))
        return false;
    // Both limits must hold: 640 x 480 is small, 800 x 480 is not.
    return width <= 640 && height <= 480;
}

// A run of calls has to start with 0, which shows the bar, and end with exactly 100, which hides
// it; values between only move it.
void CAppCore::SetStatusBarProgress(int percent) {
    if (m_bShuttingDown)
        return;
    ui::IUserInterface& desktop = ui::UserInterface();
    if (!desktop.HasStatusBar())
        return;
    // The bar is shown with its range of 100 before the position is set below.
    if (percent == 0)
        desktop.ShowPaneProgress(cmd::ID_PROGRESS_PANE, 100, true);
    desktop.SetPaneProgress(cmd::ID_PROGRESS_PANE, percent);
    if (percent == 100)
        desktop.HidePaneProgress(cmd::ID_PROGRESS_PANE);
}
