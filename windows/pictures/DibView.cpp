/*
 * Shows the current record's pictures in cells, frames the cell under the mouse and runs the
 * picture menu. View events choose the record and load its pictures; OnDraw then notes in
 * m_pCellImage and m_nCellPicture what each cell shows, and the hit tests read those notes. The
 * pane holds the pictures by bare pointer, so the notes and the scaled bitmaps must go when the
 * record's pictures are reloaded. Adding, pasting and deleting change the record first, then the
 * cells, and then ask for a repaint.
 */
#include "windows/pictures/DibView.h"

#include "core/app/AppCore.h"
#include "document/doc/CollectDoc.h"
#include "widgets/controls/GlyphMenu.h"
#include "data/datafile/DisplayRecord.h"
#include "records/pictures/RecordImage.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/CommandIds.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/NotebookItemSet.h"

#include <algorithm>
#include <wx/clipbrd.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

namespace {

// One printer serves all panes. The reference to the static pointer lets SetPrinter assign through
// it, and null means that there is no printing.
IPicturePanePrinter*& Printer() {
    static IPicturePanePrinter* printer = nullptr;
    return printer;
}

wxRect ToWx(const CRect& r) {
    return wxRect(r.left, r.top, r.Width(), r.Height());
}

bool IsEmpty(const CRect& r) {
    return r.Width() <= 0 || r.Height() <= 0;
}

const imaging::RecordImage* AsImage(const CRecordPicture* picture) {
    return imaging::AsRecordImage(picture);
}

// The lines of a text broken at blanks to fit a width; a word wider than the width stands on
// a line of its own.
wxArrayString WrapLines(wxDC& dc, const wxString& text, int width) {
    wxArrayString lines;
    // The zero escape character switches escaping off in wxSplit, so a backslash in the text is
    // kept as it is.
    for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            const wxString candidate = line.empty() ? word : line + " " + word;
            // A line is closed only when it holds something, so an overlong word leaves no empty
            // line before it. Words 30, 30 and 80 wide in a width of 50 give three lines.
            if (!line.empty() && dc.GetTextExtent(candidate).GetWidth() > width) {
                lines.Add(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Added even when empty, which keeps the blank lines of the text.
        lines.Add(line);
    }
    return lines;
}

} // namespace

CDibView::CDibView(wxWindow* parent, CCollectDoc& document)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxFULL_REPAINT_ON_RESIZE),
      m_document(document) {
    // wxAutoBufferedPaintDC requires this style; the background is then drawn in OnPaint and not
    // erased beforehand.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The pane is the desktop theme's own window colour, dark under a dark theme.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    DragAcceptFiles(true);
    Bind(wxEVT_PAINT, &CDibView::OnPaint, this);
    Bind(wxEVT_SIZE, &CDibView::OnSize, this);
    Bind(wxEVT_MOTION, &CDibView::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &CDibView::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &CDibView::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &CDibView::OnMouse, this);
    // The menu opens on the button press; the context-menu event goes no further.
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
    Bind(wxEVT_DROP_FILES, &CDibView::OnDropFiles, this);
    // Copy from the main menu, toolbar or keyboard does nothing while the pane has the focus.
    Bind(wxEVT_UPDATE_UI, &CDibView::OnUpdateEditCopy, this, wxID_COPY);
    Bind(wxEVT_UPDATE_UI, &CDibView::OnUpdateEditCopy, this, command_ids::ToToolkit(ID_EDIT_COPY));
}

CDibView::~CDibView() = default;

// Only the pointer is kept, so the printer must stay alive until another one or null is set.
void CDibView::SetPrinter(IPicturePanePrinter* printer) {
    Printer() = printer;
}

IPicturePanePrinter* CDibView::GetPrinter() {
    return Printer();
}

// ---- The view broadcast ----

void CDibView::OnViewEvent(const ViewEvent& event) {
    if (const auto* shown = std::get_if<view_event::RecordShown>(&event)) {
        // An event without a record leaves the pane as it is; emptying it is the work of
        // DetailsCleared.
        if (!shown->record)
            return;
        ui::WaitCursor wait;
        // The cells are emptied before the record changes, so none of them still points to a
        // picture of the previous one.
        ClearPane();
        // A notebook entry stands for its item, which the detail page opened for it.
        if (auto* entry = dynamic_cast<CNotebookItemSet*>(shown->record))
            m_pRecord = entry->GetParentItemRecord();
        else
            m_pRecord = shown->record;
        ReloadShownPictures();
        Refresh();
        // Paints at once, while the wait cursor is still shown.
        Update();
    } else if (std::holds_alternative<view_event::DetailsCleared>(event)) {
        ui::WaitCursor wait;
        m_nCellCount = 0;
        ClearPane();
        m_pRecord = nullptr;
        Refresh();
    } else if (std::holds_alternative<view_event::CurrentRecordChanged>(event)) {
        ui::WaitCursor wait;
        // The record stays the same here and only its pictures are loaded again.
        ClearPane();
        ReloadShownPictures();
        Refresh();
        Update();
    } else if (std::holds_alternative<view_event::RedrawStopped>(event)) {
        // wxWidgets counts freezes. The test keeps repeated stop events to a single freeze, so
        // that one resume event can undo it.
        if (!IsFrozen())
            Freeze();
    } else if (std::holds_alternative<view_event::RedrawResumed>(event)) {
        if (IsFrozen())
            Thaw();
        Refresh();
        Update();
    }
}

// The cell pointers are dropped before ReloadImages, which can replace the pictures they point to.
// Without a record the count falls to 0, and the hit tests then have no cells to search.
void CDibView::ReloadShownPictures() {
    ForgetCellPictures();
    if (!m_pRecord) {
        m_nCellCount = 0;
        return;
    }
    m_pRecord->ReloadImages();
    m_nCellCount = m_pRecord->CountLoadedImages();
}

// The scaled bitmaps are keyed by the picture's address. A later picture could be given the
// address of a freed one and would then appear with the old bitmap, so they are dropped together
// with the cell pointers.
void CDibView::ForgetCellPictures() {
    m_pCellImage.fill(nullptr);
    m_nCellPicture.fill(0);
    m_scaled.clear();
}

// ---- Layout and drawing ----

void CDibView::LayoutCells(int count) {
    // Count and rectangles are set together, because the hit tests use the count to tell how many
    // rectangles are in use.
    m_nCellCount = count;
    const wxSize client = GetClientSize();
    m_rcCell = imaging::LayoutPictureCells(count, client.GetWidth(), client.GetHeight());
}

void CDibView::ClearPane() {
    // m_bTracking keeps its value. If it is set, the next move over a cell finds it different from
    // the empty frame and marks it anew.
    m_rcHover = CRect();
    ForgetCellPictures();
}

void CDibView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    OnDraw(dc);
}

void CDibView::OnDraw(wxDC& dc) {
    // The notes are rebuilt at each drawing, so a click is matched with what was last painted.
    m_pCellImage.fill(nullptr);
    m_nCellPicture.fill(0);
    if (!m_pRecord)
        return;
    const wxSize size = GetClientSize();
    const wxRect client(0, 0, size.GetWidth(), size.GetHeight());
    // Counted from the record and not taken from m_nCellCount, so pictures added since the last
    // layout, such as dropped files, get their cells here.
    const int loaded = m_pRecord->CountLoadedImages();
    if (loaded == 0) {
        DrawEmptyState(dc, client);
        return;
    }
    LayoutCells(loaded);

    std::array<imaging::PictureSlotState, imaging::kPaneCells> slots{};
    // Picture numbers start at 1 and the slots at 0. Each slot tells whether there is a picture,
    // whether it holds image data and whether it has a thumbnail.
    for (int n = 1; n <= imaging::kPaneCells; ++n) {
        const CRecordPicture* picture = m_pRecord->GetCachedImage(n);
        const imaging::RecordImage* image = AsImage(picture);
        slots[n - 1] = {picture != nullptr, image && !image->IsNull(),
                        m_pRecord->GetCachedThumbnail(n) != nullptr};
    }
    const imaging::CellPictures placed = imaging::PlaceCellPictures(slots);
    for (int i = 0; i < loaded; ++i) {
        const imaging::CellPicture& cell = placed[i];
        if (cell.number == 0)
            continue;
        // The number is kept beside the pointer because caption, file path and deletion go by
        // number, and the pointer may be that of a thumbnail.
        m_nCellPicture[i] = cell.number;
        m_pCellImage[i] = cell.thumbnail ? m_pRecord->GetCachedThumbnail(cell.number)
                                         : m_pRecord->GetCachedImage(cell.number);
    }
    for (int i = 0; i < loaded; ++i) {
        const imaging::RecordImage* image = AsImage(m_pCellImage[i]);
        if (!image)
            continue;
        const CRect target =
            CAppCore::FitRectToAspectRatio(image->GetWidth(), image->GetHeight(), m_rcCell[i]);
        // The whole cell goes along with the target, since the caption is laid out in the cell and
        // not in the fitted picture.
        DrawPicture(dc, target, m_pCellImage[i], m_rcCell[i], m_pRecord->GetImageCaption(m_nCellPicture[i]));
    }
    // Drawn last so that the pictures do not cover the frame.
    DrawHoverFrame(dc);
}

void CDibView::DrawEmptyState(wxDC& dc, const wxRect& client) {
    // A pane too small for the margin of 20 pixels on each side stays blank.
    const wxRect edge = wxRect(client).Deflate(20);
    if (edge.GetWidth() <= 0 || edge.GetHeight() <= 0)
        return;
    // A bump edge: a raised line outside a sunken one.
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    auto frame = [&dc](const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight) {
        dc.SetPen(wxPen(topLeft));
        dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
        dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
        dc.SetPen(wxPen(bottomRight));
        dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
        // DrawLine leaves out its end point, so the line runs one pixel further to fill the bottom
        // left corner.
        dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
    };
    frame(edge, light, dark);
    frame(wxRect(edge).Deflate(1), dark, light);

    const wxRect inside = wxRect(edge).Deflate(4);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    dc.SetTextBackground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    // The text is measured with the font of the dc, which is why the font is set first.
    const wxString text = wxControl::Ellipsize(kNoImagesText, dc, wxELLIPSIZE_END, inside.GetWidth());
    wxDCClipper clip(dc, inside);
    dc.DrawLabel(text, inside, wxALIGN_CENTER);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void CDibView::DrawPicture(wxDC& dc, const CRect& target, CRecordPicture* picture, const CRect& cell,
                           const wxString& caption) {
    const imaging::RecordImage* image = AsImage(picture);
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0)
        return;
    // An image cannot be scaled to an empty size, so such a target is passed over; the caption can
    // still be drawn.
    if (!IsEmpty(target))
        dc.DrawBitmap(ScaledBitmap(*image, wxSize(target.Width(), target.Height())), target.left, target.top);
    if (caption.empty())
        return;
    // The caption wraps inside the cell, over the picture, and is cut at the cell's bottom.
    const wxRect area(cell.left + 4, cell.top + 4, cell.Width() - 4, cell.Height() - 4);
    if (area.GetWidth() <= 0 || area.GetHeight() <= 0)
        return;
    wxDCClipper clip(dc, area);
    dc.SetFont(GetFont());
    // The theme's text colour: where the picture leaves the cell's corner free, the caption
    // stands on the pane's own colour.
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int y = area.GetTop();
    const int lineHeight = dc.GetCharHeight();
    for (const wxString& line : WrapLines(dc, caption, area.GetWidth())) {
        // Stops at the first line that would begin at the bottom or below. A line that begins
        // above it is drawn and cut by the clipping.
        if (y >= area.GetBottom())
            break;
        dc.DrawText(line, area.GetLeft(), y);
        y += lineHeight;
    }
}

void CDibView::DrawHoverFrame(wxDC& dc) {
    if (IsEmpty(m_rcHover))
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    const wxRect r = ToWx(m_rcHover);
    // In a very small cell the bars are no thicker than its shorter side.
    const int w = std::min({kHoverFrameWidth, r.GetWidth(), r.GetHeight()});
    dc.DrawRectangle(r.GetLeft(), r.GetTop(), r.GetWidth(), w);
    // GetBottom is the last row inside the rectangle, hence the 1: with a height of 100 from 0 and
    // w of 3, the bar covers rows 97 to 99.
    dc.DrawRectangle(r.GetLeft(), r.GetBottom() - w + 1, r.GetWidth(), w);
    dc.DrawRectangle(r.GetLeft(), r.GetTop(), w, r.GetHeight());
    dc.DrawRectangle(r.GetRight() - w + 1, r.GetTop(), w, r.GetHeight());
}

// Keeps one bitmap per picture, for the size last asked for, so repainting for the hover frame
// does not scale again. A new entry has no valid bitmap and is filled on first use. The reference
// holds only until m_scaled is cleared.
const wxBitmap& CDibView::ScaledBitmap(const imaging::RecordImage& picture, const wxSize& size) {
    Scaled& scaled = m_scaled[&picture];
    if (scaled.size != size || !scaled.bitmap.IsOk()) {
        scaled.size = size;
        scaled.bitmap = wxBitmap(imaging::FlattenOntoWhite(picture.GetImage())
                                     .Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_HIGH));
    }
    return scaled.bitmap;
}

void CDibView::OnSize(wxSizeEvent& event) {
    event.Skip();
    // The cells are fitted to the new size at once, so that hit tests before the next paint
    // already use the new rectangles.
    LayoutCells(m_nCellCount);
    m_scaled.clear();
    Refresh();
}

// ---- Hit tests ----

CRecordPicture* CDibView::HitTestPicture(const wxPoint& point, int& pictureNumber) const {
    // Number and pointer come from the last drawing. Until a cell has been painted with a picture,
    // they are 0 and null.
    const int cell = imaging::PictureCellAt(m_rcCell, m_nCellCount, point.x, point.y);
    if (cell < 0) {
        pictureNumber = 0;
        return nullptr;
    }
    pictureNumber = m_nCellPicture[cell];
    return m_pCellImage[cell];
}

// Gives an empty rectangle when no cell is under the point, which the hover code takes as no
// frame.
CRect CDibView::HitTestCell(const wxPoint& point) const {
    const int cell = imaging::CellUnder(m_rcCell, m_nCellCount, point.x, point.y);
    return cell < 0 ? CRect() : m_rcCell[cell];
}

// ---- The mouse ----

void CDibView::OnMouse(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    if (event.Moving() || event.Dragging())
        OnMouseMoveTo(point);
    else if (event.Leaving())
        OnMouseLeavePane();
    else if (event.LeftDown())
        OnLButtonDownAt(point);
    else if (event.RightDown())
        OnRButtonDownAt(ScreenToClient(wxGetMousePosition()));
    // Passed on so that the default handling, such as taking the focus on a click, still takes
    // place.
    event.Skip();
}

void CDibView::OnMouseMoveTo(const wxPoint& point) {
    const CRect cell = HitTestCell(point);
    // The first move after entering reports the picture in any case; later moves do so only when
    // the cell changes, so the listener is not called for each pixel.
    if (!m_bTracking) {
        m_bTracking = true;
        m_rcHover = cell;
        if (!IsEmpty(cell))
            RefreshRect(ToWx(cell), false);
        NotifyHover(point);
        return;
    }
    if (cell != m_rcHover) {
        // Both cells are repainted: the old one loses the frame and the new one gets it.
        if (!IsEmpty(m_rcHover))
            RefreshRect(ToWx(m_rcHover), false);
        if (!IsEmpty(cell))
            RefreshRect(ToWx(cell), false);
        m_rcHover = cell;
        NotifyHover(point);
    }
}

// A point without a picture is not reported; the null call comes from OnMouseLeavePane. The
// caption is a local string, so the listener must copy it to keep it after the call.
void CDibView::NotifyHover(const wxPoint& point) {
    int number = 0;
    CRecordPicture* picture = HitTestPicture(point, number);
    if (!picture || !m_hoverListener)
        return;
    const wxString caption = m_pRecord ? m_pRecord->GetImageCaption(number) : wxString();
    m_hoverListener(picture, &caption);
}

void CDibView::OnMouseLeavePane() {
    DropHoverFrame();
    if (m_hoverListener)
        m_hoverListener(nullptr, nullptr);
}

void CDibView::DropHoverFrame() {
    // The repaint is asked for before the rectangle is emptied, or the old frame would stay on the
    // screen. With tracking off, the next move counts as the first and reports its picture again.
    if (!IsEmpty(m_rcHover))
        RefreshRect(ToWx(m_rcHover), false);
    m_rcHover = CRect();
    m_bTracking = false;
}

// The menu's open and edit commands come here too. A point without a picture, or a picture without
// a file path, does nothing.
void CDibView::OnLButtonDownAt(const wxPoint& point) {
    int number = 0;
    HitTestPicture(point, number);
    if (number <= 0 || !m_pRecord)
        return;
    const wxString path = m_pRecord->GetImagePath(number);
    if (!path.empty())
        ui::UserInterface().LaunchDefaultApplication(path);
}

// ---- The picture menu ----

void CDibView::OnRButtonDownAt(const wxPoint& point) {
    GlyphMenu menu;
    menu.LoadCheckmarkBitmap(359, 141);
    if (!menu.LoadMenu(kPictureMenuId))
        return;
    menu.SetCommandIcon(nullptr, ID_FILE_PRINT, 438);
    menu.SetCommandIcon(nullptr, ID_ADD_IMAGE, 441);
    wxMenu* popup = menu.GetSubMenu(0);
    // The entries are enabled or greyed just before the menu opens, from the state at this moment.
    UpdatePictureMenu(*popup);
    const int chosen = GlyphMenu::Track(*this, *popup);
    // The command acts on the point of the right click, not on the place where the menu entry was
    // chosen. 0 means the menu was dismissed.
    if (chosen != 0)
        RunCommand(chosen, point);
}

// True only with a record, so code behind this test can use m_pRecord without asking again.
bool CDibView::CanChangePictures() const {
    return m_pRecord && m_document.Core().CanEditRecords();
}

void CDibView::UpdatePictureMenu(wxMenu& popup) {
    const auto enable = [&popup](int id, bool on) {
        // An id that is not in the menu is passed over, because wxMenu::Enable expects an existing
        // entry.
        if (popup.FindItem(command_ids::ToToolkit(id)))
            popup.Enable(command_ids::ToToolkit(id), on);
    };
    bool clipboardBitmap = false;
    // Opened just to ask for the format and closed at once, so other programs are not kept from
    // it. If it cannot be opened, Paste stays greyed.
    if (wxTheClipboard->Open()) {
        clipboardBitmap = wxTheClipboard->IsSupported(wxDF_BITMAP);
        wxTheClipboard->Close();
    }
    const bool cells = m_nCellCount != 0;
    enable(ID_EDIT_PASTE, clipboardBitmap && (!m_pRecord || CanChangePictures()));
    enable(ID_ADD_IMAGE, CanChangePictures());
    for (int id : {ID_EDIT_COPY, ID_SAVE_IMAGE_AS, ID_EDIT_IMAGE, ID_OPEN_IMAGE})
        enable(id, cells);
    enable(ID_DELETE_IMAGE, cells && CanChangePictures());
    // Printing is the printing subsystem's; without it the entries stay greyed.
    for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        enable(id, cells && Printer() != nullptr);
}

void CDibView::RunCommand(int commandId, const wxPoint& point) {
    switch (commandId) {
    case ID_OPEN_IMAGE: {
        ui::WaitCursor wait;
        OnLButtonDownAt(point);
        return;
    }
    case ID_EDIT_IMAGE: {
        ui::WaitCursor wait;
        EditPictureAt(point);
        return;
    }
    case ID_SAVE_IMAGE_AS:
        SavePictureAt(point);
        return;
    case ID_ADD_IMAGE:
        AddImageFromDialog();
        return;
    case ID_EDIT_PASTE:
        PasteImage();
        return;
    case ID_DELETE_IMAGE:
        DeletePictureAt(point);
        return;
    case ID_EDIT_COPY:
        CopyPictureAt(point);
        return;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
        // The conditions are tested again here, as the direct print command is not among the
        // entries that UpdatePictureMenu greys.
        if (Printer() && m_pRecord && m_nCellCount != 0)
            Printer()->PrintPictures(*this, *m_pRecord, commandId == ID_FILE_PRINT_PREVIEW);
        return;
    default:
        return;
    }
}

void CDibView::EditPictureAt(const wxPoint& point) {
    // The desktop has no separate edit action for a file: its program opens it for editing.
    OnLButtonDownAt(point);
}

const imaging::RecordImage* CDibView::FullPictureAt(const wxPoint& point) const {
    int number = 0;
    const imaging::RecordImage* shown = AsImage(HitTestPicture(point, number));
    if (!shown)
        return nullptr;
    // A cell of a grid shows the thumbnail; the user's copy is the picture itself.
    const imaging::RecordImage* full = m_pRecord ? AsImage(m_pRecord->GetCachedImage(number)) : nullptr;
    // Falls back to the picture in the cell, perhaps a thumbnail, when the full one is not loaded
    // or has no image data.
    return full && !full->IsNull() ? full : shown;
}

void CDibView::SavePictureAt(const wxPoint& point) {
    ui::WaitCursor wait;
    const imaging::RecordImage* picture = FullPictureAt(point);
    if (!picture || picture->IsNull())
        return;
    ui::FileChoice choice;
    choice.open = false;
    choice.filter = imaging::BuildPictureFilter(true);
    choice.overwritePrompt = true;
    choice.mustExist = false;
    wxString path;
    // A cancelled dialog or an empty name ends the command before a file is written.
    if (!ui::UserInterface().ChooseFile(choice, path) || path.empty())
        return;
    // A name whose extension no encoder knows writes nothing.
    picture->SaveToFile(path);
}

void CDibView::CopyPictureAt(const wxPoint& point) {
    const imaging::RecordImage* picture = FullPictureAt(point);
    if (!picture || picture->IsNull())
        return;
    imaging::EnsureImageHandlers(); // the clipboard carries bitmaps as PNG
    // The locker holds the clipboard open until the function returns, so Clear, SetData and Flush
    // all run within one opening.
    wxClipboardLocker lock;
    if (!lock)
        return;
    wxTheClipboard->Clear();
    // Flattened so that transparent parts paste as white. The clipboard takes ownership of the
    // data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(imaging::FlattenOntoWhite(picture->GetImage()))));
    // Kept for other programs after this one ends, where the desktop offers that.
    wxLogNull quiet;
    wxTheClipboard->Flush();
}

IListView* CDibView::ItemList() const {
    return m_document.GetItemListView();
}

void CDibView::AddImageFromDialog() {
    // The order matters: without a record or the right to edit, the dialog does not appear.
    if (!CanChangePictures() || !m_pRecord->AddImageFromDialog())
        return;
    ui::WaitCursor wait;
    LayoutCells(m_nCellCount + 1);
    if (IListView* list = ItemList(); list && dynamic_cast<CItemsSet*>(m_pRecord)) {
        list->RefreshSelectedRecordRow();
        // The list lets go of its row record's pictures; when that is the shown record, its
        // pictures are read back from their files.
        if (m_pRecord->CountLoadedImages() == 0)
            ReloadShownPictures();
    }
    // Done after the list's refresh, which may have let go of pictures that the cells still point
    // to.
    ForgetCellPictures();
    DropHoverFrame();
    Refresh();
}

void CDibView::PasteImage() {
    ui::WaitCursor wait;
    if (!CanChangePictures() || !m_pRecord->PasteImage())
        return;
    LayoutCells(m_nCellCount + 1);
    ForgetCellPictures();
    DropHoverFrame();
    Refresh();
    // The list row is found by the record's id, so this does not depend on which row is selected.
    if (IListView* list = ItemList())
        list->RefreshRecordRow(m_pRecord->GetID());
}

void CDibView::DeletePictureAt(const wxPoint& point) {
    ui::WaitCursor wait;
    // Deleting asks for the cell really under the point: a click between cells deletes nothing.
    const int cell = imaging::CellUnder(m_rcCell, m_nCellCount, point.x, point.y);
    CRecordPicture* picture = cell < 0 ? nullptr : m_pCellImage[cell];
    const int number = cell < 0 ? 0 : m_nCellPicture[cell];
    if (picture && number != 0 && CanChangePictures()) {
        // From here on `picture` serves only as an address to compare, since the record may have
        // freed what it points to.
        m_pRecord->DeleteImageNumber(number);
        for (CRecordPicture*& shown : m_pCellImage)
            if (shown == picture) {
                shown = nullptr;
                break;
            }
        // Keyed by address, so the deleted picture's bitmap must not remain for a later picture to
        // pick up.
        m_scaled.clear();
        DropHoverFrame();
        LayoutCells(m_nCellCount - 1);
    }
    Refresh();
    Update();
}

void CDibView::AddDroppedFiles(const wxArrayString& paths) {
    ui::WaitCursor wait;
    if (!CanChangePictures())
        return;
    for (const wxString& path : paths) {
        if (path.empty())
            continue;
        m_pRecord->AddImageFile(path);
        // Refreshed after each file, so the list keeps pace while several are added.
        if (IListView* list = ItemList())
            list->RefreshRecordRow(m_pRecord->GetID());
    }
    if (!paths.empty()) {
        // No layout is made here; the repaint counts the record's pictures and arranges the cells
        // for them.
        m_scaled.clear();
        Refresh();
    }
}

void CDibView::OnDropFiles(wxDropFilesEvent& event) {
    wxArrayString paths;
    // The event owns the array of names, so they are copied into a list that AddDroppedFiles can
    // take from any caller.
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        paths.Add(event.GetFiles()[i]);
    AddDroppedFiles(paths);
}

void CDibView::OnUpdateEditCopy(wxUpdateUIEvent& event) {
    // The event is not skipped, so its search for a handler ends here and no parent window can
    // enable Copy again.
    event.Enable(false);
}
