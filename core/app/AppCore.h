#pragma once
// The application object's own part: the settings read at start-up (core/AppSettings.h),
// the login state and rights (core/UserRights.h), the formatters and small helpers
// (core/Formatters.h), the program folders (core/Folders.h) and the table of the
// object's parts (core/AppParts.h). The core answers the formatters and folders under its
// own name out of line and holds the table by pointer, so this header includes neither those
// headers nor the table's: code that uses them includes them itself.
// The application object of the program (CCollectApp, document/app/CollectApp.h) holds this part and
// the parts of the subsystems above it side by side; each of those is handed this part and the
// other parts it works with when it is made. The part is a plain object, free of windows, so
// the non-GUI core and its tests can use it; the wx application class of the program owns the
// object; the window layer reaches the core through the user-interface services
// (platform/ui/UserInterface.h), the document (data/datafile/views/AppDocument.h, its slot held by the
// data-file part) and the table of record kinds (data/datafile/RecordKinds.h), each filled once.

#include "core/AppSettings.h"
#include "core/UserRights.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Rect.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AppParts;
class wxWindow;

// The answers of CAppCore::ShellOpen, as callers test them: above 32 means opened.
constexpr int SE_ERR_FNF = 2;      // the file does not exist
constexpr int SE_ERR_NOASSOC = 31; // nothing on the desktop opens the target
constexpr int SHELL_OPEN_OK = 33;

class CAppCore : public AppSettings, public LoginRights {
public:
    CAppCore();
    virtual ~CAppCore();
    CAppCore(const CAppCore&) = delete;
    CAppCore& operator=(const CAppCore&) = delete;

    // The parts of the application object this core belongs to; the core attaches itself, the
    // assembled object the rest.
    AppParts& GetParts() { return *m_parts; }

private:
    // Made with the core, so the table exists before any part is attached to it.
    std::unique_ptr<AppParts> m_parts;

public:
    // ---- Program folders and paths (core/Folders.h, core/app/Folders.cpp) ----
    // Folder texts end in "/" where they stand for a folder to put files in (the product
    // folder and its sub-folders, the data folder once completed); the program folder and
    // the exports folder have none.
    // The folders without state are in core/Folders.h; the application answers them under
    // its own name too.
    static wxString MakeProductFolder(const wxString& sub);
    void CreateExportsFolder();
    const wxString& GetExportsFolder() const { return m_ExportsFolder; }
    // The folder of the last export becomes the one the next export starts in.
    void SetExportsFolder(const wxString& folder) { m_ExportsFolder = folder; }
    // The data file in the data folder; an empty data folder text becomes the default Data
    // folder and a missing "/" is added, both to the stored text itself.
    wxString GetDataFilePath();
    static wxString GetProgramFolder();
    static int FolderExists(const wxString& path);
    // Asks for a folder. Cancel empties `folder` and answers false.
    static bool BrowseForFolder(wxString& folder, const wxString& title, wxWindow* owner,
                                const wxString& initialFolder);
    // The user's documents folder ($XDG_DOCUMENTS_DIR, else the XDG user directory).
    static wxString GetDocumentsFolder();

private:
    wxString m_ExportsFolder;

public:
    // ---- Formatters and small helpers (core/Formatters.h, core/app/Formatters.cpp) ----
    // The formatters are free functions; the application answers them under its own name too.
    static void FormatCurrency(const COleCurrency& currency, wxString& text, int mode);
    static void FormatCurrencyPadded(const COleCurrency& currency, wxString& text, int mode);
    static void FormatDoubleForSQL(double value, wxString& text);
    static void FormatCurrencyForSQL(const COleCurrency& currency, wxString& text);
    static void VariantToDisplayText(wxString& buffer, size_t size, const COleVariant& variant);
    static void ShortenTextWithEllipsis(wxString& text, int width,
                                        const std::function<int(const wxString&)>& textWidth);
    static void GetMonthName(wxString& text, int month);
    static int GetDaysInMonth(const COleDateTime& date);
    static int CountDigits(int64_t n);
    static bool GetProductTitle(wxString& text);
    static bool IsWebAddress(const wxString& target);
    static void CalcProfit(COleCurrency& profit, const COleCurrency& cost, const COleCurrency& sale,
                           wxString& text);
    static CRect CenterRectWithAspectRatio(const CRect& rect, int aspectWidth, int aspectHeight);
    static CRect FitRectToAspectRatio(int aspectWidth, int aspectHeight, const CRect& rect);
    // Adds the company's section names that `list` lacks (compared without case).
    bool SplitCompanyList(wxArrayString& list) const;
    // The company record's ";"-separated section list; the company record sets it when loaded.
    void SetCompanySectionStrings(const wxString& sections) { m_companySectionStrings = sections; }
    const wxString& GetCompanySectionStrings() const { return m_companySectionStrings; }
    // Opens a file with its default application or a web address with the browser. Answers
    // above 32 on success, SE_ERR_FNF for a missing file, SE_ERR_NOASSOC when nothing opened it.
    // The show command has no meaning here and is accepted for the callers' sake.
    int ShellOpen(const wxString& target, int showCommand);
    bool IsSmallScreen();
    // Drives the progress bar of status-bar pane 33206: on at 0, off at 100; quiet at shut-down.
    void SetStatusBarProgress(int percent);
    // Set for the whole of the shut-down; progress and refreshes stay quiet meanwhile.
    void SetShuttingDown(bool shuttingDown) { m_bShuttingDown = shuttingDown; }
    bool IsShuttingDown() const { return m_bShuttingDown; }

private:
    wxString m_companySectionStrings;
    bool m_bShuttingDown = false;
};

// The application object of the run: the most recently constructed one that still exists; null
// when there is none.
CAppCore* AfxGetAppCore();
