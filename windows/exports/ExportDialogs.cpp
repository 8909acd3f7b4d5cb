/*
 * Runs the export dialogs: a file-name dialog with variants for worksheets, HTML pages and
 * locations, and a separate one that asks for a table name. CExportFileDlg::DoModal builds the
 * controls through CreateControls, which lets a variant add its own in AddExtraControls and fill
 * them in OnInitExtra. OK checks the name, stores the full path and then calls OnFileNameOK, where
 * the variant copies its controls into members or refuses, which keeps the dialog open. The
 * results are complete once DoModal has answered wxID_OK.
 */
#include "windows/exports/ExportDialogs.h"

#include "domain/columns/ColumnInfo.h"
#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/adapters/ControlAdapters.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/views/AppDocument.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/NavigationApp.h"
#include "platform/ui/Prompt.h"
#include "domain/exports/HtmlExportOptions.h"
#include "domain/exports/ListExport.h"
#include "domain/exports/ListHtmlPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace {

// Lets the location manager fill a wxCheckListBox without knowing the control. Each row carries
// its CLocation as untyped client data, which the list box neither owns nor deletes, so the
// locations must outlive the dialog's use of them.
class CheckListLocations : public ILocationCheckList {
public:
    explicit CheckListLocations(wxCheckListBox& list) : m_list(list) {}
    void AddCheckedEntry(const wxString& text, CLocation* location) override {
        const int index = m_list.Append(text);
        m_list.SetClientData(index, location);
        m_list.Check(index, true);
    }

private:
    wxCheckListBox& m_list;
};

// Collects the client data of the ticked rows in list order; with rows 0 and 2 ticked the result
// holds two pointers. The cast from void* is unchecked, so T must be the very type whose pointer
// was stored in the rows.
template <typename T> std::vector<T*> TickedEntries(const wxCheckListBox& list) {
    std::vector<T*> ticked;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (list.IsChecked(i))
            ticked.push_back(static_cast<T*>(list.GetClientData(i)));
    return ticked;
}

} // namespace

// ---- CExportFileDlg ----

CExportFileDlg::CExportFileDlg(bool openFileDialog, const wxString& title, const wxString& defaultExtension,
                               const wxString& fileName, long flags, const wxString& filter, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title.empty() ? wxString(openFileDialog ? "Open" : "Save As") : title,
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_title(title), m_defaultExtension(defaultExtension.BeforeFirst(';')), m_flags(flags) {
    // A name such as "*.mdb" only names the type: the field starts empty.
    if (!fileName.Contains("*"))
        m_initialName = fileName;
    // Empty tokens are kept so that descriptions and patterns stay paired. "Microsoft Excel
    // Workbook (*.xlsx)|*.xlsx||" yields one pair, then an empty description from the closing
    // bars, which ends the loop.
    wxStringTokenizer parts(filter, "|", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens()) {
        const wxString description = parts.GetNextToken();
        const wxString pattern = parts.GetNextToken();
        if (description.empty())
            break;
        // Only the first pattern of a type counts: "*.htm;*.html" gives "htm". "*.*" and "*" both
        // come down to "*", stored as an empty extension, meaning that the type imposes none.
        wxString extension = pattern.BeforeFirst(';').AfterLast('.');
        if (extension == "*")
            extension.clear();
        m_types.push_back({description, extension});
    }
}

// Dialog units follow the dialog's font, so the spacing grows with the text; four horizontal units
// are about one average character.
int CExportFileDlg::Gap() const {
    return ConvertDialogToPixels(wxSize(4, 4)).x;
}

// Builds the window once; later calls return at once. This cannot move into the constructor, since
// the hooks called here would not reach a derived class from there. Members that shape the
// controls, such as the worksheet name, must be set before the first call.
void CExportFileDlg::CreateControls() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    const int gap = Gap();
    auto* grid = new wxFlexGridSizer(3, gap, gap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "File &name:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_pFileName = new wxTextCtrl(this, IDC_FILE_NAME, m_initialName, wxDefaultPosition,
                                 wxSize(ConvertDialogToPixels(wxSize(200, -1)).x, -1));
    grid->Add(m_pFileName, 1, wxEXPAND);
    auto* browse = new wxButton(this, IDC_BROWSE, "&Browse...");
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    grid->Add(browse);
    grid->Add(new wxStaticText(this, wxID_ANY, "Save as &type:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_pFileType = new wxChoice(this, IDC_FILE_TYPE);
    for (const FileType& type : m_types)
        m_pFileType->Append(type.description);
    if (!m_types.empty())
        m_pFileType->SetSelection(0);
    m_pFileType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeChanged(); });
    grid->Add(m_pFileType, 1, wxEXPAND);
    // Fills the third cell of the second row, which has no button beside the type list.
    grid->AddSpacer(0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, gap * 2);
    // A variant's controls go between the name grid and the buttons.
    AddExtraControls(*column);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, m_okLabel);
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    column->Add(buttons, 0, wxEXPAND | wxALL, gap * 2);
    // The hook may change the OK label after the button was made with the earlier one, so the
    // label is set again. Both come before the fit, which then measures the final contents.
    OnInitExtra();
    ok->SetLabel(m_okLabel);
    SetSizerAndFit(column);
    CentreOnParent();
}

// Every way of closing other than OK is reported as wxID_CANCEL, so callers need to tell only two
// results apart.
int CExportFileDlg::DoModal() {
    CreateControls();
    m_pFileName->SetFocus();
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

// Turns what was typed into the full path to write. With the initial folder C:\Exports and an xlsx
// type chosen, "report" becomes C:\Exports\report.xlsx, while "report.csv" keeps its own
// extension. The type list is read here, so the controls must exist.
wxString CExportFileDlg::CompletedName(const wxString& typed) const {
    wxFileName name(typed);
    if (!name.IsAbsolute() && !m_initialFolder.empty())
        name.MakeAbsolute(m_initialFolder);
    if (!name.HasExt()) {
        const int type = m_pFileType->GetSelection();
        // The chosen type's extension goes first; the default one serves when no type is selected
        // or the type has none.
        const wxString extension =
            type >= 0 && size_t(type) < m_types.size() && !m_types[size_t(type)].extension.empty()
                ? m_types[size_t(type)].extension
                : m_defaultExtension;
        if (!extension.empty())
            name.SetExt(extension);
    }
    return name.GetFullPath();
}

// Rebuilds the filter from the parsed types as description and pattern pairs joined by single
// bars, without the closing pair of bars of the constructor's filter. A type without an extension
// gets the pattern "*".
wxString CExportFileDlg::FilterForBrowse() const {
    wxString filter;
    for (const FileType& type : m_types) {
        if (!filter.empty())
            filter += "|";
        filter += type.description + "|" + (type.extension.empty() ? wxString("*") : "*." + type.extension);
    }
    return filter;
}

// Starts the file chooser from what is already typed and puts the chosen path into the name field;
// cancelling leaves the field alone. Nothing is accepted here, as the checks wait for OnOK.
void CExportFileDlg::OnBrowse() {
    ui::FileChoice choice;
    choice.open = false;
    choice.title = m_title;
    choice.filter = FilterForBrowse();
    choice.overwritePrompt = false; // asked at OK, for the name as it then stands
    // An export may name a file that is yet to be made.
    choice.mustExist = false;
    const wxString typed = m_pFileName->GetValue().Strip(wxString::both);
    // The completed name serves only to find the folder; the name offered below stays as typed,
    // without an added extension.
    choice.defaultFolder = typed.empty() ? m_initialFolder : wxFileName(CompletedName(typed)).GetPath();
    choice.defaultName = typed.empty() ? wxString() : wxFileName(typed).GetFullName();
    wxString path;
    if (ui::UserInterface().ChooseFile(choice, path))
        m_pFileName->SetValue(path);
}

// Choosing a csv type turns "report.xlsx" into "report.csv". An empty field, no selection or a
// type without an extension leaves the text as it is.
void CExportFileDlg::OnTypeChanged() {
    // A typed name follows the chosen type.
    const int type = m_pFileType->GetSelection();
    const wxString typed = m_pFileName->GetValue().Strip(wxString::both);
    if (typed.empty() || type < 0 || size_t(type) >= m_types.size() ||
        m_types[size_t(type)].extension.empty())
        return;
    wxFileName name(typed);
    name.SetExt(m_types[size_t(type)].extension);
    m_pFileName->SetValue(name.GetFullPath());
}

// Accepts the dialog only when each check passes; a failed one returns with the dialog still open
// and the text kept for correction. The question about replacing comes after the checks that can
// fail by themselves, so the user is not asked about a name that is then turned down.
void CExportFileDlg::OnOK() {
    const wxString typed = m_pFileName->GetValue().Strip(wxString::both);
    // A name with an asterisk is a pattern such as "*.xlsx", not a file.
    if (typed.empty() || typed.Contains("*")) {
        AfxMessageBox("Enter the name of the file to export to.", MB_OK | MB_ICONEXCLAMATION);
        m_pFileName->SetFocus();
        return;
    }
    const wxString path = CompletedName(typed);
    const wxFileName name(path);
    if (!wxFileName::DirExists(name.GetPath())) {
        AfxMessageBox(wxString::Format("The folder %s does not exist.", name.GetPath()),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // FileExists answers false for a folder, so the replace check below would let a folder's name
    // pass.
    if (wxFileName::DirExists(path)) {
        AfxMessageBox(wxString::Format("%s is a folder. Enter a file name.", path),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // An export into a data file is treated as adding to it, so an existing one raises no question
    // about replacing.
    const bool addsToFile = listexport::FormatForPath(path) == listexport::ExportFormat::DataFile;
    // The question appears only if the caller asked for it with OFN_OVERWRITEPROMPT and the file
    // is there. No is the default button, so a stray Enter replaces nothing.
    if ((m_flags & OFN_OVERWRITEPROMPT) && !addsToFile && name.FileExists() &&
        AfxMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?", name.GetFullName()),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // The path must be stored before OnFileNameOK, because the HTML dialog derives its ZIP path
    // from GetPathName there.
    m_path = path;
    // The filter index counts from 1; with no type selected, wxNOT_FOUND (-1) makes it 0.
    m_filterIndex = m_pFileType->GetSelection() + 1;
    if (!OnFileNameOK())
        return;
    // EndModal is valid only inside ShowModal. Otherwise just the return code is set, so OnOK also
    // works on a dialog that is not running modally.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

// ---- CExportDepTableDlg ----

CExportDepTableDlg::CExportDepTableDlg(bool openFileDialog, const wxString& worksheetName,
                                       const wxString& title, const wxString& defaultExtension,
                                       const wxString& fileName, long flags, const wxString& filter,
                                       wxWindow* parent)
    : CExportFileDlg(openFileDialog, title, defaultExtension, fileName, flags, filter, parent),
      m_strWorksheetName(worksheetName) {}

// The name field and the check box are not kept in members; OnFileNameOK finds them again by the
// IDs given here.
void CExportDepTableDlg::AddExtraControls(wxSizer& sizer) {
    const int gap = Gap();
    auto* label = new wxStaticText(this, IDC_WORKSHEET_LABEL, "E&xport to a worksheet named:");
    auto* edit = new wxTextCtrl(this, IDC_WORKSHEET_NAME, m_strWorksheetName);
    auto* show = new wxCheckBox(this, IDC_SHOW_AFTER_EXPORT, "S&how after export");
    show->SetValue(m_bShowAfterExport != 0);
    // Without a worksheet name there is none to change.
    if (m_strWorksheetName.empty()) {
        label->Disable();
        edit->Disable();
    }
    sizer.Add(label, 0, wxLEFT | wxRIGHT, gap * 2);
    sizer.Add(edit, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    sizer.Add(show, 0, wxALL, gap * 2);
}

// Copies the controls into the members that callers read. A disabled name field hands back the
// empty name it was made with, and no input is refused.
bool CExportDepTableDlg::OnFileNameOK() {
    m_strWorksheetName = static_cast<wxTextCtrl*>(FindWindow(IDC_WORKSHEET_NAME))->GetValue();
    m_bShowAfterExport = static_cast<wxCheckBox*>(FindWindow(IDC_SHOW_AFTER_EXPORT))->GetValue() ? 1 : 0;
    return true;
}

// ---- CExportHTMLDlg ----

CExportHTMLDlg::CExportHTMLDlg(CDataFileApp& app, CColumnsApp& columns, bool openFileDialog,
                               const wxString& defaultExtension, const wxString& fileName, long flags,
                               const wxString& filter, wxWindow* parent)
    : CExportFileDlg(openFileDialog, "Save Selected Fields In...", defaultExtension, fileName, flags, filter,
                     parent),
      m_app(app), m_columns(columns) {}

// Only lays out the controls; OnInitExtra gives them their contents and OnFileNameOK reads them,
// both finding most of them by ID. An ID changed here must change in those two as well.
void CExportHTMLDlg::AddExtraControls(wxSizer& sizer) {
    const int gap = Gap();
    sizer.Add(new wxStaticText(this, wxID_ANY, "Fields to E&xport:"), 0, wxLEFT | wxRIGHT, gap * 2);
    m_pFields =
        new wxCheckListBox(this, IDC_FIELDS, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 90)));
    sizer.Add(m_pFields, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);

    sizer.Add(new wxCheckBox(this, IDC_SHOW_IN_BROWSER, "S&how in Browser after Export"), 0,
              wxLEFT | wxRIGHT | wxTOP, gap * 2);
    auto* pictures = new wxBoxSizer(wxHORIZONTAL);
    pictures->Add(new wxCheckBox(this, IDC_SHOW_FIRST, "Show &First"), 0, wxALIGN_CENTRE_VERTICAL);
    auto* count = new wxComboBox(this, IDC_PICTURE_COUNT, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, wxCB_READONLY);
    pictures->Add(count, 0, wxLEFT | wxALIGN_CENTRE_VERTICAL, gap);
    pictures->Add(new wxStaticText(this, wxID_ANY, "Images"), 0, wxLEFT | wxALIGN_CENTRE_VERTICAL, gap);
    sizer.Add(pictures, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    // The choice is kept with the others but the page holds every row, so it is not offered.
    auto* selected = new wxCheckBox(this, IDC_SELECTED_ONLY, "E&xport Selected Items only");
    selected->Hide();
    sizer.Add(selected, 0, wxLEFT | wxRIGHT, gap * 2);

    auto* zip = new wxBoxSizer(wxHORIZONTAL);
    zip->Add(new wxCheckBox(this, IDC_SAVE_IN_ZIP, "Save in &Zip File:"), 0, wxALIGN_CENTRE_VERTICAL);
    auto* zipName = new wxTextCtrl(this, IDC_ZIP_NAME);
    zip->Add(zipName, 1, wxLEFT | wxALIGN_CENTRE_VERTICAL, gap);
    zip->Add(new wxStaticText(this, wxID_ANY, ".zip"), 0, wxLEFT | wxALIGN_CENTRE_VERTICAL, gap);
    sizer.Add(zip, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    auto* note =
        new wxStaticText(this, wxID_ANY,
                         "The HTML file and image files will be stored in a ZIP file.  Ideal for upload "
                         "to a web-site.");
    note->Wrap(ConvertDialogToPixels(wxSize(220, -1)).x);
    sizer.Add(note, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    // Typing a ZIP name ticks the box exactly while the name is not empty.
    zipName->Bind(wxEVT_TEXT, [this, zipName](wxCommandEvent&) {
        static_cast<wxCheckBox*>(FindWindow(IDC_SAVE_IN_ZIP))->SetValue(!zipName->GetValue().empty());
    });
}

// Fills the controls from the stored HTML options and the kind of node selected in the document.
// It runs after AddExtraControls, whose controls it looks up.
void CExportHTMLDlg::OnInitExtra() {
    int pictureCount = 0, showInBrowser = 0, showFirst = 0, selectedOnly = 0;
    listexport::GetHtmlExportOptions(pictureCount, showInBrowser, showFirst, selectedOnly);
    // Kept in the member because the check box is hidden: OnFileNameOK never reads that box and
    // hands this value back to the options unchanged.
    m_bSelectedItemsOnly = selectedOnly;
    const int kind = m_app.GetAppDocument().GetSelectedNodeKind();
    // A notebook view has no pictures to show.
    if (kind == kNotebookKind) {
        pictureCount = 0;
        showFirst = 0;
    }
    m_pFields->Clear();
    // A negative kind has no captions to offer, so the field list stays empty.
    if (kind >= 0) {
        CColumnListBoxAdapter fields(*m_pFields, false);
        m_columns.GetHeaderMgr().FillCaptionListBox(kind, fields);
    }
    auto* showFirstBox = static_cast<wxCheckBox*>(FindWindow(IDC_SHOW_FIRST));
    auto* count = static_cast<wxComboBox*>(FindWindow(IDC_PICTURE_COUNT));
    if (kind == kNotebookKind) {
        showFirstBox->Disable();
        count->Disable();
    }
    for (const char* entry : {"1", "2", "3", "4"})
        count->Append(entry);
    // The entries "1" to "4" sit at positions 0 to 3, so a stored count of 3 selects position 2. A
    // count outside 1 to 4, such as the 0 set for notebooks, selects nothing.
    count->SetSelection(pictureCount >= 1 && pictureCount <= 4 ? pictureCount - 1 : wxNOT_FOUND);
    showFirstBox->SetValue(showFirst != 0);
    static_cast<wxCheckBox*>(FindWindow(IDC_SHOW_IN_BROWSER))->SetValue(showInBrowser != 0);
    static_cast<wxCheckBox*>(FindWindow(IDC_SELECTED_ONLY))->SetValue(selectedOnly != 0);
    SetOkLabel("E&xport");
}

// Called by OnOK once the page's path is stored. Answering false keeps the dialog open, with the
// stored options and the chosen columns still as they were.
bool CExportHTMLDlg::OnFileNameOK() {
    m_bShowInBrowser = static_cast<wxCheckBox*>(FindWindow(IDC_SHOW_IN_BROWSER))->GetValue() ? 1 : 0;
    m_bShowFirstPictures = static_cast<wxCheckBox*>(FindWindow(IDC_SHOW_FIRST))->GetValue() ? 1 : 0;
    const int position = static_cast<wxComboBox*>(FindWindow(IDC_PICTURE_COUNT))->GetSelection();
    // The reverse of the mapping in OnInitExtra: position 2 means 3 pictures, and no selection
    // means 0.
    m_nPictureCount = position == wxNOT_FOUND ? 0 : position + 1;
    m_bSaveInZip = static_cast<wxCheckBox*>(FindWindow(IDC_SAVE_IN_ZIP))->GetValue() ? 1 : 0;
    m_strZipName = static_cast<wxTextCtrl*>(FindWindow(IDC_ZIP_NAME))->GetValue();
    // The field is followed by a fixed ".zip" label, so "photos" becomes "photos.zip". An empty
    // name stays empty and goes to ZipPathFor as such. Each OK reads the field afresh, so a
    // refused attempt does not add the suffix twice.
    if (!m_strZipName.empty())
        m_strZipName += ".zip";
    // The page was asked about; the ZIP file that takes its place is asked about too.
    if (m_bSaveInZip && (GetFlags() & OFN_OVERWRITEPROMPT)) {
        const wxFileName zip(listexport::ZipPathFor(GetPathName(), m_strZipName));
        if (zip.FileExists() &&
            AfxMessageBox(
                wxString::Format("%s already exists.\nDo you want to replace it?", zip.GetFullName()),
                MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    // The options are stored only after the replace question is settled, so a refusal changes none
    // of them.
    listexport::SetHtmlExportOptions(m_nPictureCount, m_bShowInBrowser, m_bShowFirstPictures,
                                     m_bSelectedItemsOnly);
    // Holds the ticked fields in list order; the pointers come from the rows' client data and are
    // not copies of the columns.
    m_chosenColumns = TickedEntries<CColumnInfo>(*m_pFields);
    return true;
}

// ---- CExportNewDlg ----

CExportNewDlg::CExportNewDlg(CNavigationApp& navigation, bool openFileDialog,
                             const wxString& defaultExtension, const wxString& fileName, long flags,
                             const wxString& filter, wxWindow* parent)
    : CExportFileDlg(openFileDialog, "Save Selected Locations In...", defaultExtension, fileName, flags,
                     filter, parent),
      m_navigation(navigation) {}

// m_bShowLocations must be set before the controls are created. Even when the locations are not
// shown, a hidden empty list is made, because OnFileNameOK reads m_pLocations without testing it.
void CExportNewDlg::AddExtraControls(wxSizer& sizer) {
    const int gap = Gap();
    if (!m_bShowLocations) {
        m_pLocations = new wxCheckListBox(this, IDC_LOCATIONS);
        m_pLocations->Hide();
        return;
    }
    sizer.Add(new wxStaticText(this, wxID_ANY, "Locations to Export:"), 0, wxLEFT | wxRIGHT, gap * 2);
    m_pLocations =
        new wxCheckListBox(this, IDC_LOCATIONS, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 90)));
    sizer.Add(m_pLocations, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
}

void CExportNewDlg::OnInitExtra() {
    // Set before the early return, so the button reads the same with or without the list.
    SetOkLabel("E&xport");
    if (!m_bShowLocations)
        return;
    // Without a location manager the list stays empty. Otherwise each entry arrives ticked through
    // CheckListLocations, so the user unticks what is to be left out.
    if (CLocationMgr* locations = m_navigation.GetLocationMgr()) {
        CheckListLocations list(*m_pLocations);
        locations->FillLocationCheckList(list);
    }
}

// With the list hidden the result is empty, so an empty choice can mean either that nothing was
// ticked or that no locations were offered.
bool CExportNewDlg::OnFileNameOK() {
    m_chosenLocations = TickedEntries<CLocation>(*m_pLocations);
    return true;
}

// ---- CExportTableDlg ----

CExportTableDlg::CExportTableDlg(const wxString& tableName, const wxString& fileName, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Export"), m_strHeading("'" + tableName + "' already exists in " + fileName +
                                                         "\r\nEnter another name and then click OK"),
      m_strLabelAbove("Export " + tableName + " to:"), m_strLabelBelow("in " + fileName) {}

// Passes no table or file name, so the heading and labels keep their initial values.
// CreateControls copies them into the window, so other texts must be set before it runs.
CExportTableDlg::CExportTableDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Export") {}

// Builds the window from the member texts on the first call only; changing those members later
// does not alter the controls.
void CExportTableDlg::CreateControls() {
    if (m_bCreated)
        return;
    m_bCreated = true;
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxString heading = m_strHeading;
    // Static text breaks lines at "\n" alone. The replacement works on a copy, so m_strHeading
    // keeps its "\r\n".
    heading.Replace("\r\n", "\n");
    column->Add(new wxStaticText(this, IDC_HEADING, heading), 0, wxALL, gap * 2);
    column->Add(new wxStaticText(this, IDC_LABEL_ABOVE, m_strLabelAbove), 0, wxLEFT | wxRIGHT, gap * 2);
    column->Add(new wxTextCtrl(this, IDC_TABLE_NAME, m_strTableName), 0, wxEXPAND | wxALL, gap * 2);
    column->Add(new wxStaticText(this, IDC_LABEL_BELOW, m_strLabelBelow), 0, wxLEFT | wxRIGHT, gap * 2);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    column->Add(buttons, 0, wxEXPAND | wxALL, gap * 2);
    SetSizerAndFit(column);
    CentreOnParent();
}

// The controls must be created first, since the name field is looked up by ID to take the focus.
int CExportTableDlg::DoModal() {
    CreateControls();
    FindWindow(IDC_TABLE_NAME)->SetFocus();
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

// Takes the name without surrounding blanks, so a name of blanks alone counts as empty and keeps
// the dialog open. m_strTableName changes only once a name is accepted.
void CExportTableDlg::OnOK() {
    const wxString name =
        static_cast<wxTextCtrl*>(FindWindow(IDC_TABLE_NAME))->GetValue().Strip(wxString::both);
    if (name.empty()) {
        AfxMessageBox("Enter the name of the new table.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_strTableName = name;
    // As in CExportFileDlg::OnOK, EndModal is kept for a running modal loop.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
