/*
 * An open dialog that feeds the file list's selection to a preview object and draws that object
 * inside a framed square. Selection events load the file and invalidate the panel; the panel's
 * paint handler then asks the preview object to draw, so loading and drawing never call each other
 * directly. The graphic preview keeps the loaded picture and one scaled bitmap, which it reuses
 * until the file or the target rectangle changes.
 */
#include "widgets/pictures/PreviewFileDialog.h"

#include "records/pictures/PictureLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/filectrl.h>
#include <wx/filefn.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

CRect CAbstractPreview::CalcFitRect(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
    return imaging::CalcFitRect(pictureWidth, pictureHeight, areaWidth, areaHeight);
}

bool CPreviewGraphic::SetPreviewFile(const wxString& path) {
    if (!m_pImage)
        m_pImage = std::make_unique<imaging::RecordImage>();
    // The old picture goes first, so an empty path or a failed load leaves nothing to draw. The
    // scaled bitmap must go too: DrawPreview compares only rectangles and would show the old file
    // for a new one of the same fitted size.
    m_pImage->SetImage(wxImage());
    m_scaled = wxBitmap();
    const bool loaded = !path.empty() && m_pImage->Load(path);
    m_nWidth = m_pImage->GetWidth();
    m_nHeight = m_pImage->GetHeight();
    return loaded;
}

void CPreviewGraphic::DrawPreview(wxDC& dc, int x, int y, int width, int height) {
    if (!HasPicture())
        return;
    CRect target = CalcFitRect(m_pImage->GetWidth(), m_pImage->GetHeight(), width, height);
    // The fit is computed for an area starting at (0, 0) and then moved: left 0 and top 25 become
    // 1 and 26 in an area that starts at (1, 1).
    target = CRect(target.left + x, target.top + y, target.right + x, target.bottom + y);
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    if (!m_scaled.IsOk() || m_scaledRect != target) {
        m_scaledRect = target;
        m_scaled = wxBitmap(imaging::FlattenOntoWhite(m_pImage->GetImage())
                                .Scale(target.Width(), target.Height(), wxIMAGE_QUALITY_HIGH));
    }
    dc.DrawBitmap(m_scaled, target.left, target.top);
}

CPreviewFileDialog::CPreviewFileDialog(CAbstractPreview* preview, wxWindow* parent, const wxString& filter,
                                       const wxString& folder)
    : wxDialog(parent, wxID_ANY, "Open", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pPreview(preview) {
    m_fileCtrl = new wxFileCtrl(this, wxID_ANY, folder, wxString(), filter, wxFC_OPEN, wxDefaultPosition,
                                wxSize(640, 380));
    m_btnPreview = new wxCheckBox(this, kPreviewCheckId, "&Preview");
    m_btnPreview->SetValue(m_bPreview);
    m_previewPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(kPreviewSide, kPreviewSide));
    m_previewPanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_previewPanel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_previewPanel);
        DrawPreviewSquare(dc);
    });

    auto* previewColumn = new wxBoxSizer(wxVERTICAL);
    previewColumn->Add(m_btnPreview, 0, wxBOTTOM, 6);
    previewColumn->Add(m_previewPanel, 0);
    auto* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(previewColumn, 0, wxLEFT, 15);
    bottom->AddStretchSpacer();
    bottom->Add(buttons, 0, wxALIGN_BOTTOM);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_fileCtrl, 1, wxEXPAND | wxALL, 8);
    sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);

    m_btnPreview->Bind(wxEVT_CHECKBOX,
                       [this](wxCommandEvent& event) { OnPreviewClicked(event.IsChecked()); });
    m_fileCtrl->Bind(wxEVT_FILECTRL_SELECTIONCHANGED, &CPreviewFileDialog::OnSelectionChanged, this);
    m_fileCtrl->Bind(wxEVT_FILECTRL_FOLDERCHANGED, [this](wxFileCtrlEvent&) { OnFolderChange(); });
    m_fileCtrl->Bind(wxEVT_FILECTRL_FILEACTIVATED, &CPreviewFileDialog::OnFileActivated, this);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            const wxString path = GetPath();
            if (path.empty())
                return; // no file chosen yet: the dialog stays
            if (wxDirExists(path)) {
                m_fileCtrl->SetDirectory(path); // OK on a folder opens it
                return;
            }
            // Skipping hands the click to wxDialog's own OK handling, which closes the dialog; the
            // returns above keep it open by not skipping.
            event.Skip();
        },
        wxID_OK);
}

wxString CPreviewFileDialog::GetPath() const {
    // The file list selects a file set from outside only once it has read its folder.
    const wxString selected = m_fileCtrl->GetPath();
    return selected.empty() ? m_strPath : selected;
}

void CPreviewFileDialog::SetPath(const wxString& path) {
    // Kept as the answer of GetPath for as long as the file control reports no selection of its
    // own.
    m_strPath = path;
    m_fileCtrl->SetPath(path);
}

void CPreviewFileDialog::OnSelectionChanged(wxFileCtrlEvent&) {
    OnFileNameChange(m_fileCtrl->GetPath());
}

// Activating a file ends the dialog without passing through the OK button, so the tests for an
// empty path and a folder are made here as well.
void CPreviewFileDialog::OnFileActivated(wxFileCtrlEvent&) {
    const wxString path = GetPath();
    if (!path.empty() && !wxDirExists(path))
        EndModal(wxID_OK);
}

void CPreviewFileDialog::OnFileNameChange(const wxString& path) {
    if (!m_bFolderChanged && m_bPreview && m_pPreview) {
        m_pPreview->SetPreviewFile(path);
        m_previewPanel->Refresh();
    }
    // The flag is used up by one selection even when the preview is switched off, so it can't
    // suppress a later one.
    m_bFolderChanged = false;
}

void CPreviewFileDialog::OnFolderChange() {
    m_bFolderChanged = true;
    if (m_pPreview)
        m_pPreview->SetPreviewFile(wxString());
    m_previewPanel->Refresh();
}

void CPreviewFileDialog::OnPreviewClicked(bool checked) {
    m_bPreview = checked;
    // Keeps the box in step when code calls this method; SetValue sends no checkbox event, so the
    // handler isn't entered again.
    m_btnPreview->SetValue(checked);
    m_previewPanel->Refresh();
}

void CPreviewFileDialog::DrawPreviewSquare(wxDC& dc) {
    const wxSize size = m_previewPanel->GetClientSize();
    dc.SetBackground(wxBrush(m_previewPanel->GetBackgroundColour()));
    dc.Clear();
    // A sunken frame: shadow on the top and left, highlight on the bottom and right.
    const int right = size.GetWidth() - 1;
    const int bottom = size.GetHeight() - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(0, bottom, 0, 0);
    dc.DrawLine(0, 0, right, 0);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(right, 0, right, bottom);
    // DrawLine omits its end point, hence -1 to reach column 0. Each of the four lines starts on
    // the corner the one before left out.
    dc.DrawLine(right, bottom, -1, bottom);
    if (!m_bPreview || !m_pPreview)
        return;
    // The clip protects the frame from the preview's drawing. A square of 102 pixels leaves 100 x
    // 100 inside.
    wxDCClipper clip(dc, 1, 1, size.GetWidth() - 2, size.GetHeight() - 2);
    m_pPreview->DrawPreview(dc, 1, 1, size.GetWidth() - 2, size.GetHeight() - 2);
}
