/*
 * Builds the About window: a property sheet with an information page and a page of scrolling
 * credits. Each page creates its controls in CreateControls; the information page then fills them
 * in OnInitDialog, finding them by ID, so the controls must exist by then. The credits scroll only
 * while their page is the active one. The sheet itself reduces the standard buttons to a single
 * Close.
 */
#include "windows/dialogs/AboutSheet.h"

// Before the link control's header, which keeps the generic static text from the port's own.
#include <wx/stattext.h>

#include "widgets/controls/CreditStatic.h"
#include "widgets/controls/HyperLink.h"
#include "platform/ui/StringTable.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

namespace {

constexpr unsigned int IDS_ABOUT_CAPTION = 925;

const wxColour kLinkColour(0, 0, 238);
const wxColour kVisitedColour(255, 0, 0);

// The links of the information page: control, text and address.
struct Link {
    int id;
    const char* text;
    const char* address;
};
// CreateControls makes one control for each entry, and OnInitDialog walks the same table to attach
// the addresses. A new entry therefore needs no other code here, but its ID must be unique on the
// page.
const Link kLinks[] = {
    {CAboutMainPage::IDC_TECH_SUPPORT, "eMail Tech Support", "mailto:support@stowly.example"},
    {CAboutMainPage::IDC_COMMENTS, "General Comments", "mailto:comments@stowly.example"},
    {CAboutMainPage::IDC_WEB_SITE, "Visit Web Site", "https://www.stowly.example/"},
};

// The picture at the left of the information page: a storage box drawn in the window's size.
class CAboutPicture : public wxWindow {
public:
    CAboutPicture(wxWindow* parent, wxWindowID id, const wxSize& size) : wxWindow(parent, id, wxDefaultPosition, size) {
        // The minimum size keeps the sizer from squeezing the picture below its intended size.
        SetMinSize(size);
        Bind(wxEVT_PAINT, &CAboutPicture::OnPaint, this);
    }

private:
    // All measures derive from the client size, so the drawing scales with the window. The front
    // is drawn first, then the lid and the right side, which share its edges, and last the label
    // and the name.
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetBrush(wxBrush(wxColour(33, 64, 110)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, size.x, size.y);
        // The box: a front, a lid and a label.
        const int w = size.x * 3 / 5, h = size.y / 3, x = (size.x - w) / 2, y = size.y / 2 - h / 4;
        dc.SetPen(wxPen(wxColour(90, 60, 20), 2));
        dc.SetBrush(wxBrush(wxColour(205, 160, 95)));
        dc.DrawRectangle(x, y, w, h);
        const wxPoint lid[] = {{x, y}, {x + w / 6, y - h / 3}, {x + w + w / 6, y - h / 3}, {x + w, y}};
        dc.SetBrush(wxBrush(wxColour(225, 185, 120)));
        dc.DrawPolygon(4, lid);
        const wxPoint side[] = {{x + w, y}, {x + w + w / 6, y - h / 3}, {x + w + w / 6, y + h - h / 3}, {x + w, y + h}};
        dc.SetBrush(wxBrush(wxColour(170, 125, 70)));
        dc.DrawPolygon(4, side);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(x + w / 4, y + h / 3, w / 2, h / 3);
        dc.SetTextForeground(*wxWHITE);
        // A width of 0 lets the font choose its own proportions for the given pixel height.
        dc.SetFont(wxFontInfo(wxSize(0, size.y / 9)).Bold().Family(wxFONTFAMILY_SWISS));
        const wxString name = "Stowly";
        const wxSize text = dc.GetTextExtent(name);
        dc.DrawText(name, (size.x - text.x) / 2, y + h + size.y / 12);
    }
};

} // namespace

// ---- CAboutMainPage ----

const char* const CAboutMainPage::kVersion = STOWLY_VERSION;

CAboutMainPage::CAboutMainPage() : CPropertyPage("Stowly Info") {}

// The controls are created as children of the page, which deletes them, so the raw pointers need
// no cleanup. Sizes are given in dialog units and so follow the dialog's font.
void CAboutMainPage::CreateControls() {
    const wxSize gap = ConvertDialogToPixels(wxSize(7, 7));
    auto* picture = new CAboutPicture(this, IDC_PICTURE, ConvertDialogToPixels(wxSize(80, 100)));
    auto* title = new wxStaticText(this, wxID_ANY, "Stowly Home Inventory");
    title->SetFont(title->GetFont().Bold().Scaled(1.4f));

    auto* info = new wxBoxSizer(wxVERTICAL);
    for (const Link& link : kLinks) {
        auto* control = new CHyperLink;
        control->Create(this, link.id, link.text);
        info->Add(control, 0, wxBOTTOM, gap.y);
    }
    auto* version = new wxBoxSizer(wxHORIZONTAL);
    version->Add(new wxStaticText(this, wxID_ANY, "Version:"), 0, wxRIGHT, gap.x / 2);
    // Created empty; OnInitDialog writes the version into it.
    version->Add(new wxStaticText(this, IDC_VERSION, wxString()), 0);
    // The spacer takes up the spare height and pushes the version line to the bottom. It has
    // height to take only because info is added to body with wxEXPAND.
    info->AddStretchSpacer();
    info->Add(version, 0, wxTOP, gap.y);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(picture, 0, wxRIGHT, gap.x * 2);
    body->Add(info, 1, wxEXPAND);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(title, 0, wxALL, gap.x);
    page->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap.x);
    SetSizer(page);
}

// Precondition: CreateControls has run, since the link controls are looked up by ID and used
// directly. The base class is called last, with the texts and addresses already in place.
bool CAboutMainPage::OnInitDialog() {
    m_strVersion = kVersion;
    if (auto* version = dynamic_cast<wxStaticText*>(FindWindow(IDC_VERSION)))
        version->SetLabel(m_strVersion);
    for (const Link& link : kLinks) {
        CHyperLink* control = GetLink(link.id);
        control->SetURL(link.address);
        control->SetColors(kLinkColour, kVisitedColour);
        control->SetUnderline(true);
        control->SetCursor(wxCursor(wxCURSOR_HAND));
    }
    return CPropertyPage::OnInitDialog();
}

// Gives null if the page has no such control or if the ID belongs to another kind of control.
CHyperLink* CAboutMainPage::GetLink(int id) const {
    return dynamic_cast<CHyperLink*>(FindWindow(id));
}

// ---- CAboutCreditsPage ----

CAboutCreditsPage::CAboutCreditsPage() : CPropertyPage("Credits") {}

// The text is built once and returned by reference. Several separators in a row leave empty lines:
// the three after the title give two, the two after "Development" give one.
const wxString& CAboutCreditsPage::CreditLines() {
    // A line feed ends the title, a carriage return a sub-title, a tab a group heading; a
    // normal line has no code. Lines are separated by "|".
    static const wxString lines = "Stowly Home Inventory\n|||"
                                  "Stowly is offered as it is,\t|"
                                  "without any warranty.\t|"
                                  "Keep a backup of your data.\t|||"
                                  "Development\t||"
                                  "The Stowly Developers|"
                                  "Everyone who sent a patch||"
                                  "Documentation\t||"
                                  "The Stowly Writers||"
                                  "Contributors\t||"
                                  "Our Testers|"
                                  "Our Translators|"
                                  "Our Users|||"
                                  "Dedicated To\t||"
                                  "Everyone who keeps track of their things|||"
                                  "Special Thanks To\t||"
                                  "You, for reading this far||";
    return lines;
}

void CAboutCreditsPage::CreateControls() {
    m_pCredits = new CCreditStatic;
    m_pCredits->Create(this, IDC_CREDITS, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 110)));
    // The styles: title red, sub-title yellow, group heading cyan, normal white on black.
    m_pCredits->SetEscape(0, '\n');
    m_pCredits->SetEscape(1, '\r');
    m_pCredits->SetEscape(2, '\t');
    m_pCredits->SetEscape(3, '\b');
    // Heights and colours are numbered differently. Heights run from the title at 0 to the normal
    // line at 3, while colour 0 is the background, so a style's colour index is one above its
    // height index: the title has height 0 and colour 1, the normal line height 3 and colour 4.
    m_pCredits->SetTextHeight(0, 21);
    m_pCredits->SetTextHeight(1, 19);
    m_pCredits->SetTextHeight(2, 17);
    m_pCredits->SetTextHeight(3, 15);
    m_pCredits->SetColor(0, *wxBLACK);
    m_pCredits->SetColor(1, wxColour(255, 0, 0));
    m_pCredits->SetColor(2, wxColour(255, 255, 0));
    m_pCredits->SetColor(3, wxColour(0, 255, 255));
    m_pCredits->SetColor(4, *wxWHITE);
    m_pCredits->SetSpeed(1, 40);
    m_pCredits->SetCredits(CreditLines());
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(m_pCredits, 1, wxEXPAND | wxALL, ConvertDialogToPixels(wxSize(7, 7)).x);
    SetSizer(page);
}

// Uses m_pCredits directly, so CreateControls must have run before the page is first activated.
bool CAboutCreditsPage::OnSetActive() {
    m_pCredits->StartScrolling();
    return CPropertyPage::OnSetActive();
}

// Stops what OnSetActive started, so the credits do not go on scrolling behind the other page.
bool CAboutCreditsPage::OnKillActive() {
    m_pCredits->EndScrolling();
    return CPropertyPage::OnKillActive();
}

// ---- CAboutSheet ----

CAboutSheet::CAboutSheet(wxWindow* parent) : CPropertySheet(LoadStringResource(IDS_ABOUT_CAPTION), parent) {
    SetShowApply(false);
    // The pages are members of the sheet and are passed by address, so they exist as long as the
    // sheet does.
    AddPage(&m_mainPage);
    AddPage(&m_creditsPage);
    Bind(wxEVT_INIT_DIALOG, &CAboutSheet::OnInitDialog, this);
}

void CAboutSheet::OnInitDialog(wxInitDialogEvent& event) {
    // Skipping lets the remaining handlers of the event, including the toolkit's own, run after
    // this one returns.
    event.Skip();
    // There is nothing to confirm, so only the Cancel button remains, relabelled. It keeps the ID
    // wxID_CANCEL, which wxDialog also uses for the Escape key, and becomes the default so that
    // Enter closes the window as well.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Destroy();
    if (auto* cancel = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL))) {
        cancel->SetLabel("Close");
        cancel->SetDefault();
    }
    // Arranges the buttons again, since one is gone and the other's label has changed.
    Layout();
}
