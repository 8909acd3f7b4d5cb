/*
 * Edits the single company row and its logo on a record set that the page owns. OnInitDialog puts
 * the row in edit mode, or begins a new one, before the controls are filled from the set's fields.
 * StoreRow, shared by OK and Apply, writes the row and passes it to the application, while Cancel
 * drops the pending change. The m_editing flag links these steps: it is true while an edit or add
 * is pending, and without it nothing is written or cancelled. The logo is stored as a path, and
 * the picture is loaded from that file for display.
 */
#include "windows/editors/CompanyInfoPage.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "records/pictures/RecordImage.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DataExchange.h"
#include "records/lookups/CompanySet.h"
#include "records/lookups/LookupApp.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// One text field of the page: its control, its label, the record set member it edits and its
// length limit.
struct CompanyEdit {
    int id;
    const char* label;
    wxString CCompanySet::*member;
    int maxChars;
};

// Both the layout and the data exchange run over this table, so a new row here is enough to show,
// load and save another text field. The entry with an empty label is the second address line and
// sits under the first.
const CompanyEdit kCompanyEdits[] = {
    {1496, "Name:", &CCompanySet::m_CompanyName, 100},
    {1498, "Address:", &CCompanySet::m_Address1, 120},
    {1497, "", &CCompanySet::m_Address2, 120},
    {1499, "City:", &CCompanySet::m_City, 50},
    {1500, "State/Prov.:", &CCompanySet::m_Region, 50},
    {1501, "Zip/Postal Code:", &CCompanySet::m_PostalCode, 50},
    {1502, "Country:", &CCompanySet::m_Country, 50},
    {1503, "Phone:", &CCompanySet::m_Phone, 50},
    {1504, "Fax:", &CCompanySet::m_Fax, 50},
    {1505, "Email:", &CCompanySet::m_Email, 120},
};

// Side of the square logo box in device-independent pixels; ShowLogo shrinks larger pictures to
// it.
constexpr int kLogoSize = 120;

} // namespace

CCompanyInfoPage::CCompanyInfoPage() : CPropertyPage("Company") {
    CLookupApp* app = AfxGetLookupApp();
    // The set is only created here; opening waits for OnInitDialog, so a Preferences sheet whose
    // Company tab is never shown doesn't open the table.
    m_pCompanySet = std::make_unique<CCompanySet>(app ? app->DataFile().GetDatabase() : nullptr);
}

CCompanyInfoPage::~CCompanyInfoPage() {
    // Neither StoreRow nor OnCancel closes the set, so it may still be open here.
    if (m_pCompanySet && m_pCompanySet->IsOpen())
        db::CloseQuietly(*m_pCompanySet);
}

void CCompanyInfoPage::CreateControls() {
    const int gap = FromDIP(6);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, gap, FromDIP(8));
    grid->AddGrowableCol(1, 1);
    for (const CompanyEdit& edit : kCompanyEdits) {
        grid->Add(new wxStaticText(this, wxID_ANY, edit.label), 0, wxALIGN_CENTER_VERTICAL);
        auto* text = new wxTextCtrl(this, edit.id);
        LimitTextLength(text, edit.maxChars);
        grid->Add(text, 1, wxEXPAND);
    }
    outer->Add(grid, 0, wxEXPAND | wxALL, FromDIP(8));

    auto* logo = new wxStaticBoxSizer(wxVERTICAL, this, "Company Logo");
    auto* picture =
        new wxStaticBitmap(logo->GetStaticBox(), IDC_LOGO_PICTURE, wxNullBitmap, wxDefaultPosition,
                           FromDIP(wxSize(kLogoSize, kLogoSize)), wxBORDER_SUNKEN);
    logo->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxTextCtrl(logo->GetStaticBox(), IDC_LOGO_PATH, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY),
             1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    row->Add(new wxButton(logo->GetStaticBox(), IDC_CHOOSE_LOGO, "...", wxDefaultPosition, wxDefaultSize,
                          wxBU_EXACTFIT),
             0, wxRIGHT, gap);
    row->Add(new wxButton(logo->GetStaticBox(), IDC_CLEAR_LOGO, "C&lear"));
    logo->Add(row, 0, wxEXPAND | wxALL, gap);
    outer->Add(logo, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizer(outer);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseLogo(); }, IDC_CHOOSE_LOGO);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearLogo(); }, IDC_CLEAR_LOGO);
}

bool CCompanyInfoPage::OnInitDialog() {
    // If this fails for another reason than an empty table, m_editing stays false and StoreRow
    // later has nothing to write.
    m_editing = m_pCompanySet->OpenForEdit();
    if (!m_editing && m_pCompanySet->IsOpen() && m_pCompanySet->IsEOF())
        // No company row yet: OK adds it rather than failing on a row that is not there.
        m_editing = db::RunReported([&] { m_pCompanySet->AddNew(); });
    // Runs after the row is opened, so that the set's fields already hold the stored values when
    // the page is set up.
    CPropertyPage::OnInitDialog();
    ShowLogo(m_pCompanySet->m_LogoPath);
    return true;
}

void CCompanyInfoPage::DoDataExchange(CDataExchange* pDX) {
    for (const CompanyEdit& edit : kCompanyEdits)
        DDX_Text(pDX, edit.id, (*m_pCompanySet).*edit.member);
    DDX_Text(pDX, IDC_LOGO_PATH, m_pCompanySet->m_LogoPath);
}

// Shows the picture at the path, or empties the box when no image can be loaded from it, which is
// also how OnClearLogo blanks it.
void CCompanyInfoPage::ShowLogo(const wxString& path) {
    auto* picture = dynamic_cast<wxStaticBitmap*>(FindWindow(IDC_LOGO_PICTURE));
    if (!picture)
        return;
    wxImage image = imaging::LoadImageFile(path);
    if (!image.IsOk()) {
        picture->SetBitmap(wxNullBitmap);
        return;
    }
    const int box = FromDIP(kLogoSize);
    // The smaller ratio makes both sides fit and 1.0 stops small pictures from being enlarged.
    // With a box of 120, a 480 by 240 image gets min(0.25, 0.5) = 0.25 and becomes 120 by 60.
    const double scale =
        std::min(1.0, std::min(double(box) / image.GetWidth(), double(box) / image.GetHeight()));
    // A very flat picture could round to no height: 4800 by 20 scales by 0.025 to a height of 0.5,
    // cut to 0 and raised to 1, since an image can't be rescaled to an empty size.
    if (scale < 1.0)
        image.Rescale(std::max(1, int(image.GetWidth() * scale)), std::max(1, int(image.GetHeight() * scale)),
                      wxIMAGE_QUALITY_HIGH);
    picture->SetBitmap(wxBitmap(image));
    picture->Refresh();
}

wxString CCompanyInfoPage::ConvertedLogoPath(const wxString& gifPath) {
    // Cuts four characters, so the path must end in a three-letter extension with its dot. For
    // logo.gif the names tried are logo.jpg, logo (1).jpg, logo (2).jpg and so on until one is
    // free.
    const wxString stem = gifPath.Left(gifPath.length() - 4);
    wxString path = stem + ".jpg";
    for (int n = 1; wxFileName::Exists(path); ++n)
        path = wxString::Format("%s (%d).jpg", stem, n);
    return path;
}

void CCompanyInfoPage::OnChooseLogo() {
    ui::FileChoice choice;
    choice.title = "Company Logo";
    choice.filter = "All Image Files|*.jpg;*.jpeg;*.png;*.bmp;*.gif|All Files (*.*)|*.*";
    wxString path;
    if (!ui::UserInterface().ChooseFile(choice, path) || path.empty())
        return;
    // Lower-casing makes .GIF match as well.
    if (path.Right(4).Lower() == ".gif") {
        // When the conversion fails the GIF's own path stays.
        const wxImage image = imaging::LoadImageFile(path);
        const wxString jpeg = ConvertedLogoPath(path);
        // The JPEG is written as soon as the logo is chosen, so it remains on disk even if the
        // sheet is cancelled afterwards.
        if (image.IsOk() && imaging::SaveImageFile(image, jpeg))
            path = jpeg;
    }
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_LOGO_PATH)))
        edit->ChangeValue(path);
    m_pCompanySet->m_LogoPath = path;
    ShowLogo(path);
}

// Empties the picture and the edit; the record's path field follows when the page's data is next
// exchanged for saving.
void CCompanyInfoPage::OnClearLogo() {
    ShowLogo(wxString());
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_LOGO_PATH)))
        edit->ChangeValue(wxString());
}

bool CCompanyInfoPage::StoreRow() {
    // With no change pending there is nothing to write, which counts as success so that the sheet
    // isn't held open.
    if (!m_editing)
        return true;
    // The in-memory record follows the stored row only: after a refused write the program
    // keeps the settings that are in the data file.
    if (!m_pCompanySet->UpdateWithReport())
        return false;
    m_editing = false;
    if (CLookupApp* app = AfxGetLookupApp())
        app->SetCompanyInfo(m_pCompanySet.get());
    return true;
}

void CCompanyInfoPage::OnOK() {
    // OnOK returns nothing, so a failed write is made known to the sheet through RecordNotWritten.
    if (!StoreRow())
        if (auto* sheet = dynamic_cast<COrvanePropertySheet*>(GetSheet()))
            sheet->RecordNotWritten(this);
}

bool CCompanyInfoPage::OnApply() {
    // A sheet that applies its pages keeps itself open on this one after a refused write.
    const bool stored = StoreRow();
    if (stored)
        SetModified(false);
    return stored;
}

void CCompanyInfoPage::OnCancel() {
    // Cancels only a pending edit or add. The flag is cleared even when cancelling fails, so a
    // later StoreRow writes nothing.
    if (m_editing && m_pCompanySet->IsOpen())
        db::RunReported([&] { m_pCompanySet->CancelUpdate(); });
    m_editing = false;
}
