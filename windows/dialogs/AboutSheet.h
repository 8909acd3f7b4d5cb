#pragma once
// The About box: a sheet with an information page (title, picture, three links, version) and a
// credits page whose lines scroll upwards while it is shown. One button, "Close", ends it, as
// Escape does.
#include "platform/ui/wx/PropertySheet.h"

class CCreditStatic;
class CHyperLink;

class CAboutMainPage : public CPropertyPage {
public:
    enum ControlId {
        IDC_PICTURE = 1173,
        IDC_WEB_SITE = 1002,
        IDC_TECH_SUPPORT = 1000,
        IDC_COMMENTS = 1001,
        IDC_VERSION = 1653,
    };
    // The program's version, as the build names it; `stowly --version` prints it too.
    static const char* const kVersion;

    CAboutMainPage();
    void CreateControls() override;
    bool OnInitDialog() override;

    CHyperLink* GetLink(int id) const;

private:
    wxString m_strVersion;
};

class CAboutCreditsPage : public CPropertyPage {
public:
    enum ControlId { IDC_CREDITS = 1164 };

    CAboutCreditsPage();
    void CreateControls() override;
    // Starts the scroll from the first line on a black area.
    bool OnSetActive() override;
    // Stops the scroll.
    bool OnKillActive() override;

    CCreditStatic* GetCredits() const { return m_pCredits; }
    // The credit lines; the last character of each styles it.
    static const wxString& CreditLines();

private:
    CCreditStatic* m_pCredits = nullptr;
};

class CAboutSheet : public CPropertySheet {
public:
    explicit CAboutSheet(wxWindow* parent = nullptr);

    CAboutMainPage& GetMainPage() { return m_mainPage; }
    CAboutCreditsPage& GetCreditsPage() { return m_creditsPage; }

private:
    // Once the window is made: OK goes, Cancel reads "Close".
    void OnInitDialog(wxInitDialogEvent& event);

    // Declared before the pages' users; members outlive nothing of the sheet's window.
    CAboutMainPage m_mainPage;
    CAboutCreditsPage m_creditsPage;
};
