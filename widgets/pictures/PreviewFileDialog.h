#pragma once
// The open-file dialog through which a picture file is chosen, with a "&Preview" check box and
// a sunken square below the file list in which the selected file is drawn scaled down. The
// drawing is the preview object's (CAbstractPreview), so the dialog knows nothing of pictures.
// The first selection reported after a change of folder is not previewed.
#include "records/pictures/RecordImage.h"
#include "platform/ui/Rect.h"

#include <memory>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/filectrl.h>

class wxCheckBox;
class wxDC;
class wxPanel;

class CAbstractPreview {
public:
    virtual ~CAbstractPreview() = default;
    // Loads the file to preview; an empty path empties the preview. False when nothing loaded.
    virtual bool SetPreviewFile(const wxString& path) = 0;
    // Draws the preview into the area at (x, y) of width x height.
    virtual void DrawPreview(wxDC& dc, int x, int y, int width, int height) = 0;
    // The picture fitted into the area, centred and never enlarged.
    virtual CRect CalcFitRect(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);
};

class CPreviewGraphic : public CAbstractPreview {
public:
    bool SetPreviewFile(const wxString& path) override;
    void DrawPreview(wxDC& dc, int x, int y, int width, int height) override;

    bool HasPicture() const { return m_pImage && !m_pImage->IsNull(); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

private:
    std::unique_ptr<imaging::RecordImage> m_pImage;
    int m_nWidth = 0;
    int m_nHeight = 0;
    wxBitmap m_scaled;
    CRect m_scaledRect;
};

class CPreviewFileDialog : public wxDialog {
public:
    static constexpr int kPreviewCheckId = 6001;
    // The side of the preview square, its sunken frame included.
    static constexpr int kPreviewSide = 102;

    // An open dialog over a filter of "description|patterns|..." parts; the preview object is
    // the caller's.
    CPreviewFileDialog(CAbstractPreview* preview, wxWindow* parent, const wxString& filter,
                       const wxString& folder = wxString());

    // The chosen file's full path.
    wxString GetPath() const;
    // Selects a file, as typing its name does.
    void SetPath(const wxString& path);
    bool IsPreviewOn() const { return m_bPreview; }

    // ---- What the file list's notifications and the check box reach ----
    void OnFileNameChange(const wxString& path);
    void OnFolderChange();
    void OnPreviewClicked(bool checked);
    // Paints the preview square into a device context of the square's size.
    void DrawPreviewSquare(wxDC& dc);
    wxPanel* GetPreviewPanel() const { return m_previewPanel; }
    wxFileCtrl* GetFileCtrl() const { return m_fileCtrl; }

private:
    void OnSelectionChanged(wxFileCtrlEvent& event);
    void OnFileActivated(wxFileCtrlEvent& event);

    wxFileCtrl* m_fileCtrl = nullptr;
    wxCheckBox* m_btnPreview = nullptr;
    wxPanel* m_previewPanel = nullptr;
    bool m_bPreview = true;
    CAbstractPreview* m_pPreview = nullptr;
    bool m_bFolderChanged = false;
    wxString m_strPath;
};
