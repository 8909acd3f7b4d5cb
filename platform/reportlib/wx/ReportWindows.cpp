/*
 * Answers the report engine's window requests and keeps the progress box of each running print in
 * a map keyed by job. BeginProgress, Progress and EndProgress work on that entry, and
 * PrintOptionsDialog hides the same box while its dialog is up. Off the main thread no window is
 * touched: the dialog calls answer kErrNoUi, while Progress answers true so that a silent print
 * goes on.
 */
#include "platform/reportlib/wx/ReportWindows.h"

#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/reportlib/designer/ReportDesigner.h"
#include "platform/reportlib/wx/PrintOptionsDlg.h"
#include "platform/reportlib/wx/ReportPreviewFrame.h"
#include "platform/reportlib/wx/ReportProgressBox.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <utility>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/thread.h>

namespace reportwx {

namespace {

// The pointer must have been made from a wxWindow*, since the cast checks nothing. Null falls back
// to the program's top window, or to no parent without an application.
wxWindow* ParentOf(void* window) {
    if (window)
        return static_cast<wxWindow*>(window);
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Deleter of the boxes in m_boxes: removing an entry dismisses the window instead of deleting it
// directly, so wxWidgets can finish with it first.
void DestroyBox(CReportProgressBox* box) {
    if (box)
        box->Dismiss();
}

// What a select-project-file call offers, by project type.
struct ProjectKind {
    const char* filter;
    const char* extension;
};
ProjectKind ProjectKindOf(int type) {
    switch (type) {
    case 1:
        return {"Label projects (*.lbl)|*.lbl;*.LBL", "lbl"};
    case 3:
        return {"File card projects (*.crd)|*.crd;*.CRD", "crd"};
    default:
        return {"List projects (*.lst)|*.lst;*.LST", "lst"};
    }
}

// The project path of a job's print, for the default output file.
wxString ProjectPathOf(int job) {
    // The first call has no buffer and only asks for the length; the second fills a buffer with
    // one more place for the terminating null. A length of 0 or less gives an empty path.
    const int length = reportlib::GetStringOption(job, reportlib::string_option::kProjectPath, nullptr, 0);
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(size_t(length) + 1);
    reportlib::GetStringOption(job, reportlib::string_option::kProjectPath, buffer.data(), length + 1);
    return wxString(buffer.data());
}

} // namespace

namespace {
PrinterLister& Lister() {
    // Built at the first call, so a lister can be installed whatever the order in which static
    // objects are set up.
    static PrinterLister lister;
    return lister;
}
} // namespace

PrinterLister SetPrinterLister(PrinterLister lister) {
    return std::exchange(Lister(), std::move(lister));
}

std::vector<DesktopPrinterName> DesktopPrinterNames() {
    return Lister() ? Lister()() : std::vector<DesktopPrinterName>{};
}

CReportWindows::CReportWindows() = default;

CReportWindows::~CReportWindows() {
    m_boxes.clear();
}

int CReportWindows::PrintOptionsDialog(int job, void* window, const wxString& title,
                                       reportlib::PrintChoices& choices) {
    if (!wxThread::IsMain())
        return reportlib::kErrNoUi;
    // The box of the print stays behind the dialog and takes no input while it is shown.
    CReportProgressBox* box = ProgressBoxOf(job);
    if (box)
        box->Hide();
    wxString defaultFile;
    if (const wxString project = ProjectPathOf(job); !project.empty()) {
        wxFileName file(project);
        // The project /data/orders.lst offers /data/orders.pdf, or /data/orders.png when the
        // target starts with PICTURE_.
        file.SetExt(choices.target.StartsWith("PICTURE_") ? "png" : "pdf");
        defaultFile = file.GetFullPath();
    }
    CPrintOptionsDlg dialog(ParentOf(window), title, choices, DesktopPrinterNames(), defaultFile);
    const int answer = dialog.ShowModal();
    if (box)
        box->Show();
    // A cancelled dialog leaves the caller's choices as they were.
    if (answer != wxID_OK)
        return reportlib::kErrUserAbort;
    choices = dialog.Choices();
    return reportlib::kOk;
}

int CReportWindows::ShowPreview(int job, const wxString& projectPath, const reportlib::PreviewPages& pages,
                                void* window) {
    if (!wxThread::IsMain())
        return reportlib::kErrNoUi;
    // The frame gets its own shared copy of the pages, so it does not depend on the caller's
    // reference.
    auto* frame =
        new CReportPreviewFrame(ParentOf(window), job, std::make_shared<const reportlib::PreviewPages>(pages),
                                "Print Preview - " + wxFileName(projectPath).GetName());
    if (onPreviewShown)
        wxTheApp->CallAfter([this, frame] { onPreviewShown(*frame); });
    frame->RunModal();
    return reportlib::kOk;
}

int CReportWindows::RunDesigner(int job, void* window, const wxString& title, int type, const wxString& path) {
    if (!wxThread::IsMain())
        return reportlib::kErrNoUi;
    return reportdesigner::RunReportDesignerForJob(job, static_cast<wxWindow*>(window), title, type, path);
}

int CReportWindows::SelectProjectFile(int, void* window, const wxString& title, int type, wxString& path) {
    if (!wxThread::IsMain())
        return reportlib::kErrNoUi;
    const ProjectKind kind = ProjectKindOf(type);
    ui::FileChoice choice;
    choice.open = true;
    choice.title = title.empty() ? wxString("Select a Report Project") : title;
    const wxFileName start(path);
    choice.defaultFolder = start.GetPath();
    // A pattern ("*.lst") names no file to offer.
    if (!start.GetName().Contains("*") && !start.GetName().Contains("?"))
        choice.defaultName = start.GetFullName();
    choice.filter = kind.filter;
    choice.mustExist = true;
    wxString chosen;
    if (!ui::UserInterface().ChooseFile(choice, chosen) || chosen.empty())
        return reportlib::kErrUserAbort;
    // The path goes into a caller's buffer of 260 characters.
    if (chosen.length() >= 260) {
        // The longest path taken has 259 characters, which leaves one place for the terminating
        // null. A longer one is reported and then answered like a cancelled choice, with path
        // unchanged.
        ui::UserInterface().MessageBox("The path of the project is too long:\n" + chosen, choice.title,
                                       MB_OK | MB_ICONEXCLAMATION);
        return reportlib::kErrUserAbort;
    }
    path = chosen;
    return reportlib::kOk;
}

void CReportWindows::BeginProgress(int job, const wxString& title, void* window) {
    if (!wxThread::IsMain() || !wxTheApp)
        return;
    // emplace does not replace an existing entry, so a box left from an earlier print of the job
    // has to go first.
    m_boxes.erase(job);
    m_boxes.emplace(job, std::unique_ptr<CReportProgressBox, void (*)(CReportProgressBox*)>(
                             new CReportProgressBox(ParentOf(window), title), &DestroyBox));
}

bool CReportWindows::Progress(int job, const wxString& text, int percent) {
    if (!wxThread::IsMain())
        return true;
    CReportProgressBox* box = ProgressBoxOf(job);
    return box ? box->Step(text, percent, reportlib::GetCurrentPage(job)) : true;
}

void CReportWindows::EndProgress(int job) {
    if (!wxThread::IsMain())
        return;
    // Runs DestroyBox on the job's box, which gives the other windows their input back; a job
    // without a box changes nothing.
    m_boxes.erase(job);
}

CReportProgressBox* CReportWindows::ProgressBoxOf(int job) const {
    auto it = m_boxes.find(job);
    return it == m_boxes.end() ? nullptr : it->second.get();
}

CReportWindows& ReportWindows() {
    static CReportWindows windows;
    return windows;
}

} // namespace reportwx
