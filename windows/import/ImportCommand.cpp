/*
 * Runs the import command in two steps that share one ImportFileChoice. The first shows the file
 * dialog with an options panel hung below its list and, after OK, copies the path and the panel's
 * settings into the choice. The second looks only at the path to pick the route: the merge of a
 * data file, or the mapping dialog. The document reloads only when the route taken reports
 * success.
 */
#include "windows/import/ImportCommand.h"

#include "document/app/CollectApp.h"
#include "data/datafile/views/AppDocument.h"
#include "document/import/DataFileMergeRoute.h"
#include "windows/import/ImportDataDlg.h"
#include "domain/merge/DataFileMerge.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace import_wx {
namespace {

// Pairs of description and patterns. The entry the user picks here is not read back, so it has no
// influence on the route. The data file name is spelled in three cases for file systems that tell
// case apart.
constexpr const char* kFilter =
    "Microsoft Excel (*.xls;*.xlsx)|*.xls;*.xlsx|Stowly Data Files "
    "(Assets.mdb)|Assets.mdb;ASSETS.MDB;assets.mdb|"
    "Text Files (*.csv;*.tab;*.txt;*.asc)|*.csv;*.tab;*.txt;*.asc|Microsoft Access (*.mdb)|*.mdb";

// The options below the file list: the column-heading check box, the separator of text files
// and the note on Excel files.
class ImportOptionsPanel : public wxPanel {
public:
    enum : int {
        IDC_TAB = 1365,
        IDC_SEMICOLON = 1366,
        IDC_COMMA = 1367,
        IDC_SPACE = 1368,
        IDC_OTHER = 1369,
        IDC_OTHER_TEXT = 1370,
        IDC_HEADINGS = 1371,
    };

    explicit ImportOptionsPanel(wxWindow* parent) : wxPanel(parent) {
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_headings = new wxCheckBox(this, IDC_HEADINGS, "First &Row contains column headings");
        m_headings->SetValue(true);
        top->Add(m_headings, 0, wxALL, 4);
        auto* text = new wxStaticBoxSizer(wxHORIZONTAL, this,
                                          "Text Files - Choose the delimiter that separates your fields:");
        wxWindow* box = text->GetStaticBox();
        const std::pair<int, const char*> radios[] = {{IDC_TAB, "Ta&b"},
                                                      {IDC_SEMICOLON, "&Semicolon"},
                                                      {IDC_COMMA, "&Comma"},
                                                      {IDC_SPACE, "S&pace"},
                                                      {IDC_OTHER, "&Other:"}};
        for (const auto& [id, label] : radios) {
            // The group style on the first button makes all five exclude one another.
            auto* radio = new wxRadioButton(box, id, label, wxDefaultPosition, wxDefaultSize,
                                            id == IDC_TAB ? wxRB_GROUP : 0);
            // The position in m_radios is what ReadOptions works with, so the order of the table
            // above must stay that of its separators, with "Other:" last.
            m_radios.push_back(radio);
            text->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        }
        // Index 2 is the comma, the separator chosen at the start.
        m_radios[2]->SetValue(true);
        m_other = new wxTextCtrl(box, IDC_OTHER_TEXT, wxString(), wxDefaultPosition, wxSize(40, -1));
        text->Add(m_other, 0, wxALL, 3);
        top->Add(text, 0, wxEXPAND | wxALL, 4);
        auto* excel = new wxStaticBoxSizer(wxVERTICAL, this, "Excel Files");
        excel->Add(
            new wxStaticText(excel->GetStaticBox(), wxID_ANY,
                             "The cell formatting in Excel spreadsheets sometimes causes import problems"));
        excel->Add(new wxStaticText(excel->GetStaticBox(), wxID_ANY,
                                    "Save the Excel spreadsheet as a CSV file and then import into Stowly."));
        top->Add(excel, 0, wxEXPAND | wxALL, 4);
        SetSizerAndFit(top);
    }

    // Starts from the text of "Other:" and lets one of the first four buttons overwrite it. With
    // "Semicolon" chosen and "x" typed, k = 1 gives ";". With "Other:" chosen, no button in the
    // loop is set and "x" stays.
    void ReadOptions(ImportFileChoice& choice) const {
        static const char* separators[] = {"\t", ";", ",", " "};
        choice.separator = m_other->GetValue();
        for (size_t k = 0; k < 4; ++k)
            if (m_radios[k]->GetValue())
                choice.separator = separators[k];
        choice.headerRow = m_headings->GetValue();
    }

private:
    wxCheckBox* m_headings = nullptr;
    std::vector<wxRadioButton*> m_radios;
    wxTextCtrl* m_other = nullptr;
};

// A plain function, because the file dialog takes a function pointer and calls it with itself as
// the parent, which then owns the panel.
wxWindow* CreateOptionsPanel(wxWindow* parent) {
    return new ImportOptionsPanel(parent);
}

} // namespace

bool RunImportFileDialog(wxWindow* parent, ImportFileChoice& choice) {
    wxFileDialog dialog(parent, "Import", wxString(), "*.xls", kFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.SetExtraControlCreator(&CreateOptionsPanel);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    choice.path = dialog.GetPath();
    // Without an extra control the cast gives null, and the choice keeps the separator and heading
    // setting it came with.
    if (auto* options = dynamic_cast<ImportOptionsPanel*>(dialog.GetExtraControl()))
        options->ReadOptions(choice);
    return true;
}

void ImportChosenFile(CCollectApp& app, IAppDocument& document, const ImportFileChoice& choice) {
    // This test must come first, since a data file would otherwise go to the mapping dialog.
    if (import_merge_route::IsProgramDataFile(choice.path)) {
        // The program's merge when it has one; else the route tells the user it cannot merge.
        IDataFileMerge* merge = app.GetDataFileMerge();
        if (merge ? merge->ImportDataFile(choice.path, true) : import_merge_route::MergeDataFile(choice.path, true))
            document.ReloadAll();
        return;
    }
    // Workbooks take no separator, whatever the options said.
    const wxString lower = choice.path.Lower();
    // Compared in lower case, so "BOOK.XLSX" counts as a workbook too.
    const bool workbook = lower.EndsWith(".xls") || lower.EndsWith(".xlsx");
    CImportDataDlg dialog(app, choice.headerRow, choice.path, workbook ? wxString() : choice.separator,
                          nullptr);
    // The dialog also returns cancel when the source cannot be opened, and then nothing reloads.
    if (dialog.ShowModal() == wxID_OK)
        document.ReloadAll();
}

void OnFileImport(wxWindow* parent, CCollectApp& app, IAppDocument& document) {
    ImportFileChoice choice;
    if (RunImportFileDialog(parent, choice))
        ImportChosenFile(app, document, choice);
}

} // namespace import_wx
