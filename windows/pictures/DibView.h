#pragma once
// CDibView: the picture pane of the main window, beside the detail page. It shows the pictures
// of the record the list broadcast (a notebook entry stands for its item) in 1 to 16 cells that
// fill the pane, with each picture's caption over its top left corner, or a framed message when
// the record has none. A frame follows the mouse from cell to cell and the main window hears
// which picture is under it; a left click opens the picture's file with the desktop. The right
// button opens the pane's picture menu (open, edit, save a copy, add, paste, delete, copy,
// print), and files dropped on the pane become pictures of the shown record.
//
// The pane borrows the record and the pictures of its cache and owns neither. Every paint
// places the record's pictures into the cells again; between paints the cells describe what is
// on the screen and answer the hit tests.
#include "data/datafile/views/ViewHint.h"
#include "document/doc/DocumentViews.h"
#include "records/pictures/PictureLayout.h"
#include "resources/menus/CommandIds.h"

#include <functional>
#include <map>
#include <wx/bitmap.h>
#include <wx/window.h>

class CCollectDoc;
class CRecordPicture;
class wxDC;
class wxMenu;

namespace imaging {
class RecordImage;
}

// What printing the record's page of pictures needs; the printing subsystem registers one. While
// none is registered the pane's Print and Print Preview are disabled.
class IPicturePanePrinter {
public:
    virtual ~IPicturePanePrinter() = default;
    // Prints, or previews, the record's page of pictures (CDisplayRecord::PrintPicturesPage).
    virtual void PrintPictures(wxWindow& parent, CDisplayRecord& record, bool preview) = 0;
};

class CDibView : public wxWindow, public IDocumentView {
public:
    static constexpr int kPictureMenuId = 381;
    // The commands of the picture menu (resources/menus/CommandIds.h).
    using enum cmd::Id;
    // The broadcast's hints that stop and resume redrawing.
    static constexpr int kHintStopRedraw = view_hint::kStopRedraw;
    static constexpr int kHintResumeRedraw = view_hint::kRedraw;
    // The width of the hover frame along the inside of a cell.
    static constexpr int kHoverFrameWidth = 4;
    static constexpr const char* kNoImagesText = "No Images have been added to this record";

    CDibView(wxWindow* parent, CCollectDoc& document);
    ~CDibView() override;

    CCollectDoc& GetDocument() const { return m_document; }

    // The printer of the run (not owned; null: none).
    static void SetPrinter(IPicturePanePrinter* printer);
    static IPicturePanePrinter* GetPrinter();
    // The main window's hover notification: the picture and its caption under the mouse, or
    // null and null when the mouse left the pane.
    using HoverListener = std::function<void(CRecordPicture* picture, const wxString* caption)>;
    void SetHoverListener(HoverListener listener) { m_hoverListener = std::move(listener); }

    // ---- The view broadcast ----
    // A shown record's pictures (a notebook entry's item's), cleared, shown again; the redraw
    // stopped and resumed. Other events pass.
    void OnViewEvent(const ViewEvent& event) override;

    // ---- Layout and drawing ----
    // Lays out `count` cells over the client area (any count outside 1 to 16: none).
    void LayoutCells(int count);
    // Paints the pane into a device context of the client area's size.
    void OnDraw(wxDC& dc);
    // Forgets the hover frame and the cells' pictures; the pane is repainted after it.
    void ClearPane();

    // ---- Hit tests (client coordinates) ----
    // The picture of the cell a command acts on and its picture number (a point between cells
    // counts for the last cell); null and 0 without cells.
    CRecordPicture* HitTestPicture(const wxPoint& point, int& pictureNumber) const;
    // The cell under the point; empty between and outside the cells.
    CRect HitTestCell(const wxPoint& point) const;

    // ---- What the mouse reaches ----
    void OnMouseMoveTo(const wxPoint& point);
    void OnMouseLeavePane();
    // Opens the file of the picture under the point with the desktop.
    void OnLButtonDownAt(const wxPoint& point);
    // The picture menu at the point: prepared, tracked and its command run.
    void OnRButtonDownAt(const wxPoint& point);
    // Dropped files become pictures of the shown record, up to its 16 slots.
    void AddDroppedFiles(const wxArrayString& paths);

    // ---- The picture menu ----
    void UpdatePictureMenu(wxMenu& popup);
    void RunCommand(int commandId, const wxPoint& point);
    void EditPictureAt(const wxPoint& point);
    void CopyPictureAt(const wxPoint& point);
    void SavePictureAt(const wxPoint& point);
    void DeletePictureAt(const wxPoint& point);
    void AddImageFromDialog();
    void PasteImage();
    void DropHoverFrame();

    // ---- State, for the main window and the tests ----
    CDisplayRecord* GetShownRecord() const { return m_pRecord; }
    int GetCellCount() const { return m_nCellCount; }
    const CRect& GetCell(int index) const { return m_rcCell[index]; }
    CRecordPicture* GetCellImage(int index) const { return m_pCellImage[index]; }
    int GetCellPicture(int index) const { return m_nCellPicture[index]; }
    const CRect& GetHoverRect() const { return m_rcHover; }
    bool IsTracking() const { return m_bTracking; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnUpdateEditCopy(wxUpdateUIEvent& event);

    // The shown record's pictures read again from their files, and counted.
    void ReloadShownPictures();
    void ForgetCellPictures();
    void DrawEmptyState(wxDC& dc, const wxRect& client);
    void DrawPicture(wxDC& dc, const CRect& target, CRecordPicture* picture, const CRect& cell,
                     const wxString& caption);
    void DrawHoverFrame(wxDC& dc);
    // The picture as a bitmap of the target's size, kept while the same picture is drawn at
    // the same size.
    const wxBitmap& ScaledBitmap(const imaging::RecordImage& picture, const wxSize& size);
    // The full-size picture of the cell at a point, for saving and copying (the cell's own
    // picture when the full-size one holds nothing).
    const imaging::RecordImage* FullPictureAt(const wxPoint& point) const;
    // The item list, when it shows this record's row.
    IListView* ItemList() const;
    bool CanChangePictures() const;
    void NotifyHover(const wxPoint& point);

    CCollectDoc& m_document;
    CRect m_rcHover;
    bool m_bTracking = false;
    CDisplayRecord* m_pRecord = nullptr;
    std::array<CRecordPicture*, imaging::kPaneCells> m_pCellImage{};
    std::array<int, imaging::kPaneCells> m_nCellPicture{};
    imaging::PaneCells m_rcCell{};
    int m_nCellCount = 0;
    HoverListener m_hoverListener;
    struct Scaled {
        wxSize size;
        wxBitmap bitmap;
    };
    std::map<const imaging::RecordImage*, Scaled> m_scaled;
};
