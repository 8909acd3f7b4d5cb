/*
 * A picture control with three possible sources: a DIB read from an OLE field, a packed DIB, and a
 * picture object that is either borrowed or the control's own. Files, drops and the clipboard fill
 * the picture object, and the editing methods change it in place. Painting draws the field's DIB
 * first; a valid packed DIB then ends the painting, otherwise the picture object and its caption
 * follow. Loading a field or setting a packed DIB first discards the picture object, while the
 * setters leave the repaint to their caller.
 */
#include "widgets/pictures/ScanStatic.h"

#include "core/Folders.h"
#include "core/Formatters.h"
#include "widgets/pictures/PreviewFileDialog.h"
#include "records/pictures/PictureLayout.h"
#include "records/pictures/PictureTransforms.h"
#include "records/pictures/Thumbnails.h"
#include "platform/ole/OleException.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <algorithm>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

wxImage ClipboardImage() {
    imaging::EnsureImageHandlers(); // the clipboard carries bitmaps as PNG
    // The locker holds the clipboard open until the function returns, on every path.
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_BITMAP))
        return wxImage();
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
        return wxImage();
    return data.GetBitmap().ConvertToImage();
}

// A save dialog over the formats that can be written; an empty path when cancelled.
wxString ChooseSavePath(const wxString& defaultName) {
    ui::FileChoice choice;
    choice.open = false;
    choice.filter = imaging::BuildPictureFilter(true);
    choice.defaultName = defaultName;
    choice.overwritePrompt = true;
    choice.mustExist = false;
    wxString path;
    if (!ui::UserInterface().ChooseFile(choice, path))
        return wxString();
    return path;
}

} // namespace

CScanStatic::CScanStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC requires this style, and without the next call the window receives no
    // drop events.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    DragAcceptFiles(true);
    Bind(wxEVT_PAINT, &CScanStatic::OnPaint, this);
    Bind(wxEVT_DROP_FILES, &CScanStatic::OnDropFiles, this);
}

CScanStatic::~CScanStatic() = default;

IPictureControlHost* CScanStatic::Host() const {
    // A host set explicitly wins over the parent window. The result is null when the parent
    // doesn't implement the interface, so callers test it.
    return m_pHost ? m_pHost : dynamic_cast<IPictureControlHost*>(GetParent());
}

std::unique_ptr<imaging::RecordImage> CScanStatic::TakeImage() {
    if (!m_ownImage || m_ownImage.get() != m_pImage)
        return nullptr;
    // Only the ownership moves: m_pImage still points at the object, so the new owner must keep it
    // alive while the control shows it. A borrowed picture gives null.
    return std::move(m_ownImage);
}

void CScanStatic::SetImage(imaging::RecordImage* picture, const wxString* caption) {
    // The pointer is borrowed. An object the control made earlier stays in m_ownImage, which is
    // why ownership is decided elsewhere by comparing the two pointers.
    m_pImage = picture;
    m_strCaption = caption ? *caption : wxString();
}

// An object already shown is filled in place, even a borrowed one, so its owner sees the new
// picture. A new object is made only when nothing is shown.
imaging::RecordImage& CScanStatic::PictureToFill() {
    if (!m_pImage) {
        m_ownImage = std::make_unique<imaging::RecordImage>();
        m_pImage = m_ownImage.get();
    }
    return *m_pImage;
}

void CScanStatic::DeletePictureObject() {
    // A borrowed object belongs to the record's cache; only the control's own is deleted.
    if (m_ownImage && m_ownImage.get() == m_pImage)
        m_ownImage.reset();
    m_pImage = nullptr;
}

void CScanStatic::Repaint() {
    // Refresh only marks the window; Update paints it before returning.
    Refresh();
    Update();
}

// ---- Files ----

bool CScanStatic::LoadImageFile(const wxString& path) {
    if (wxFileExists(path))
        PictureToFill().Load(path);
    m_strPath = path;
    return true;
}

bool CScanStatic::LoadImageWithPreview(wxString& chosenPath) {
    // Declared before the dialog so that it is destroyed after it, since the dialog keeps a
    // pointer to it.
    CPreviewGraphic preview;
    CPreviewFileDialog dialog(&preview, this, imaging::BuildPictureFilter(false));
    const bool chosen = dialog.ShowModal() == wxID_OK;
    // The file list moves the process's folder; the program's own is put back.
    wxSetWorkingDirectory(folders::GetProgramFolder());
    if (!chosen)
        return false;
    chosenPath = dialog.GetPath();
    // Starts from an empty record so that no tag of the picture loaded before carries over.
    m_exifInfo = ExifInfo();
    CExifReader(&m_exifInfo).DecodeExifFile(chosenPath);
    if (wxFileExists(chosenPath)) {
        PictureToFill().Load(chosenPath);
        wxLogTrace("stowly-pictures", "\r\n%s\r\n", chosenPath);
        ShrinkToFit();
        // An orientation that swaps width and height can make the shrunk picture too tall again;
        // DrawPicture calls ShrinkToFit once more.
        if (m_exifInfo.IsExif && m_exifInfo.Orientation > 1)
            ApplyExifOrientation(m_exifInfo.Orientation);
        Repaint();
    }
    return true;
}

bool CScanStatic::SaveImageAs() {
    if (!m_pImage)
        return true;
    const wxString path = ChooseSavePath(wxString());
    // A name whose extension no encoder claims writes nothing.
    if (!path.empty())
        m_pImage->SaveToFile(path);
    return true;
}

bool CScanStatic::SaveAsJpegWithThumbnail() {
    if (!m_pImage)
        return true;
    wxString path = ChooseSavePath("*.jpg");
    if (path.empty())
        return true;
    // A bare name such as "house" becomes "house.jpg", while "house.png" keeps its extension.
    if (wxFileName(path).GetExt().empty())
        path += ".jpg";
    // The thumbnail is made from the file on disk, so it has to wait for a successful save.
    if (m_pImage->SaveToFile(path))
        imaging::CreateThumbnail(path);
    return true;
}

void CScanStatic::DeleteImageFile() {
    // A path containing this text stays on disk, but the control forgets it and goes blank all the
    // same.
    if (!m_strPath.empty() && wxFileExists(m_strPath) && !m_strPath.Contains("ImageNotAvailable"))
        wxRemoveFile(m_strPath);
    m_strPath.clear();
    SetDib(imaging::PackedDib());
    ErasePicture();
}

void CScanStatic::AddDroppedFiles(const wxArrayString& paths) {
    if (paths.empty() || paths[0].empty())
        return;
    const wxString& path = paths[0];
    // A new object: the one shown before is the record's. A file that holds no picture leaves
    // the control showing what it showed.
    auto dropped = std::make_unique<imaging::RecordImage>();
    if (!dropped->Load(path))
        return;
    // Frees the control's own earlier picture, if any; a borrowed one is untouched because
    // m_ownImage never held it.
    m_ownImage = std::move(dropped);
    m_pImage = m_ownImage.get();
    ExifInfo exif;
    CExifReader(&exif).DecodeExifFile(path);
    // No range test is needed here, as ApplyExifOrientation leaves the picture alone for values
    // outside 2 to 8.
    if (exif.IsExif)
        ApplyExifOrientation(exif.Orientation);
    // The host is called once the new object is in place and turned, so it can claim it with
    // TakeImage. It must then keep the object alive, because the repaint below still reads it.
    if (IPictureControlHost* host = Host())
        host->OnPictureDropped(path);
    Repaint();
}

void CScanStatic::OnDropFiles(wxDropFilesEvent& event) {
    wxArrayString paths;
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        paths.Add(event.GetFiles()[i]);
    AddDroppedFiles(paths);
}

// ---- The clipboard ----

bool CScanStatic::CopyToClipboard() {
    if (!m_pImage || m_pImage->IsNull())
        return false;
    imaging::EnsureImageHandlers(); // the clipboard carries bitmaps as PNG
    wxClipboardLocker lock;
    if (!lock)
        return false;
    wxTheClipboard->Clear();
    // The clipboard takes ownership of the data object, so it isn't deleted here. Flush leaves the
    // data available after the program ends.
    const bool placed = wxTheClipboard->SetData(
        new wxBitmapDataObject(wxBitmap(imaging::FlattenOntoWhite(m_pImage->GetImage()))));
    wxTheClipboard->Flush();
    return placed;
}

bool CScanStatic::PasteFromClipboard() {
    // Read before the picture is touched, so a clipboard without a bitmap changes nothing.
    const wxImage image = ClipboardImage();
    if (!image.IsOk())
        return false;
    PictureToFill().SetImage(image);
    ShrinkToFit();
    Repaint();
    return true;
}

// ---- Changing the picture ----

bool CScanStatic::ShrinkToFit() {
    // True means that shrinking is off or was done; false means there was nothing to shrink or no
    // room. The picture's own pixels are replaced, so the larger size can't be recovered from the
    // object.
    if (!m_bShrinkToFit)
        return true;
    const wxSize client = GetClientSize();
    // Both sides must fit: in a client area of 300 x 200, a picture of 250 x 400 goes on to be
    // shrunk because of its height.
    if (!m_pImage || m_pImage->IsNull() ||
        (client.GetWidth() >= m_pImage->GetWidth() && client.GetHeight() >= m_pImage->GetHeight()))
        return false;
    const CRect target = formatters::CenterRectWithAspectRatio(
        CRect(0, 0, client.GetWidth(), client.GetHeight()), m_pImage->GetWidth(), m_pImage->GetHeight());
    if (target.Width() <= 0 || target.Height() <= 0)
        return false;
    m_pImage->SetImage(m_pImage->GetImage().Scale(target.Width(), target.Height(), wxIMAGE_QUALITY_HIGH));
    // DrawPicture also comes through here, so the host can be called in the middle of a paint.
    if (IPictureControlHost* host = Host())
        host->GetCurrentImage();
    return true;
}

// Turns the shown object itself, so the owner of a borrowed picture gets the turned one too. A
// refusal skips the repaint.
bool CScanStatic::RotateRight() {
    if (!imaging::RotateImageRight(m_pImage))
        return false;
    Repaint();
    return true;
}

bool CScanStatic::MirrorLeftRight() {
    if (!imaging::MirrorImage(m_pImage))
        return false;
    Repaint();
    return true;
}

bool CScanStatic::ApplyExifOrientation(int orientation) {
    // EXIF orientation 1 is already upright; it and values outside the standard's range leave the
    // pixels alone, though the repaint still happens.
    if (m_pImage && orientation >= 2 && orientation <= 8)
        imaging::ApplyExifOrientation(*m_pImage, orientation);
    Repaint();
    return true;
}

// Drops the picture object alone and lets the paint come later, whereas ClearPicture empties all
// three sources and paints at once.
void CScanStatic::ErasePicture() {
    DeletePictureObject();
    Refresh();
}

void CScanStatic::ClearPicture() {
    m_bStreamDib = false;
    m_streamDib.Free();
    m_dib.clear();
    m_dibImage = wxImage();
    m_nDibWidth = m_nDibHeight = 0;
    DeletePictureObject();
    Repaint();
}

void CScanStatic::SetDib(imaging::PackedDib dib) {
    DeletePictureObject();
    m_bStreamDib = false;
    m_dib = std::move(dib);
    // An empty or undecodable DIB gives an invalid image and a size of 0 x 0, and DrawPicture then
    // passes over it.
    m_dibImage = m_dib.empty() ? wxImage() : imaging::CreateBitmapFromDib(m_dib);
    m_nDibWidth = m_dibImage.IsOk() ? m_dibImage.GetWidth() : 0;
    m_nDibHeight = m_dibImage.IsOk() ? m_dibImage.GetHeight() : 0;
}

bool CScanStatic::SaveDibAsBmp(const wxString& path, const imaging::PackedDib& dib) {
    if (dib.empty())
        return false;
    const wxString folder = wxFileName(path).GetPath();
    // The full flag creates missing parent folders too; a bare file name has no folder part and
    // skips this step.
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return imaging::WriteDibToFile(path, dib);
}

bool CScanStatic::LoadFromOleField(const COleVariant* field) {
    try {
        // Clearing first means that no failure below leaves the previous record's picture on show.
        // A null field counts as an empty picture and succeeds.
        ClearPicture();
        if (!field)
            return true;
        // Any type but a byte array throws, and the exception reaches the caller: the handler
        // below catches only a failed allocation.
        if (field->vt != (VT_ARRAY | VT_UI1))
            throw COleException(E_INVALIDARG);
        const std::vector<std::uint8_t> bytes = field->binary;
        if (!LoadFromSafeArray(bytes))
            throw COleException(E_INVALIDARG);
        Repaint();
        return true;
    } catch (const std::bad_alloc&) {
        ClearPicture();
        return false;
    }
}

bool CScanStatic::LoadFromSafeArray(const std::vector<std::uint8_t>& bytes) {
    bool loaded = false;
    if (imaging::HasOleObjectHeader(bytes)) {
        loaded = m_streamDib.LoadFromOleObject(bytes);
    } else {
        // Without the object header the bytes are a packed DIB.
        loaded = m_streamDib.LoadFromPackedDib(bytes);
        if (!loaded)
            AfxMessageBox("No Pal");
    }
    if (!loaded) {
        ClearPicture();
        return false;
    }
    // Raised only after a successful decode, since DrawPicture goes by this flag alone.
    m_bStreamDib = true;
    m_sizeStreamDib = m_streamDib.GetSize();
    return true;
}

bool SetPictureControlImage(imaging::RecordImage* picture, CScanStatic& control) {
    // The control keeps just the pointer, so the picture must outlive its display.
    control.SetImage(picture);
    control.Refresh();
    control.Update();
    return true;
}

// ---- Painting ----

void CScanStatic::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    DrawPicture(dc);
}

const wxBitmap& CScanStatic::Scaled(const wxImage& image, const wxSize& size) {
    // Holding m_scaledFrom keeps a reference to the source pixels, so IsSameAs, which compares the
    // shared data and not the pixels, can't mistake a new image for a freed one.
    if (!m_scaled.IsOk() || m_scaledSize != size || !m_scaledFrom.IsSameAs(image)) {
        m_scaledFrom = image;
        m_scaledSize = size;
        m_scaled = wxBitmap(
            imaging::FlattenOntoWhite(image).Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_HIGH));
    }
    return m_scaled;
}

void CScanStatic::DrawStreamDib(wxDC& dc, const wxSize& client) {
    const wxImage& bitmap = m_streamDib.GetBitmap();
    if (!bitmap.IsOk())
        return;
    // At its own size: centred (a larger one cut on every side), or from the top left corner
    // when stretching is on.
    wxPoint origin(0, 0);
    if (!m_bStretch)
        origin = wxPoint(-((m_sizeStreamDib.x - client.x) / 2), -((m_sizeStreamDib.y - client.y) / 2));
    wxDCClipper clip(dc, 0, 0, client.GetWidth(), client.GetHeight());
    dc.DrawBitmap(wxBitmap(bitmap), origin);
}

void CScanStatic::DrawPicture(wxDC& dc) {
    const wxSize client = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_bStreamDib)
        DrawStreamDib(dc, client);
    if (m_dibImage.IsOk()) {
        // The DIB at its own size, cut to the control and centred in it; the rows shown are
        // the bottom ones, where a DIB's rows begin.
        const int width = std::min(m_nDibWidth, client.GetWidth());
        const int height = std::min(m_nDibHeight, client.GetHeight());
        if (width <= 0 || height <= 0)
            return;
        // With 400 rows and a height of 300, rows 100 to 399 are shown.
        const wxImage part = m_dibImage.GetSubImage(wxRect(0, m_nDibHeight - height, width, height));
        dc.DrawBitmap(wxBitmap(part), (client.GetWidth() - width) / 2, (client.GetHeight() - height) / 2);
        return;
    }
    if (!m_pImage || m_pImage->IsNull())
        return;
    // This may replace the image, so the width and height are read only afterwards.
    if (m_bShrinkToFit)
        ShrinkToFit();
    const int width = m_pImage->GetWidth();
    const int height = m_pImage->GetHeight();
    // Stretching governs only the width test; a picture at least as tall as the client area is
    // fitted either way. In 300 x 200 without stretching or shrinking, a 400 x 100 picture keeps
    // its size and starts at x = 0, since (300 - 400) / 2 is raised to 0.
    const bool fitted = (m_bStretch && width >= client.GetWidth()) || height >= client.GetHeight();
    if (fitted) {
        const CRect target = formatters::FitRectToAspectRatio(
            width, height, CRect(0, 0, client.GetWidth(), client.GetHeight()));
        if (target.Width() > 0 && target.Height() > 0)
            dc.DrawBitmap(Scaled(m_pImage->GetImage(), wxSize(target.Width(), target.Height())), target.left,
                          target.top);
    } else {
        // At its own size: a smaller picture centred, a wider one showing its left part.
        const int xo = std::max(0, (client.GetWidth() - width) / 2);
        const int yo = std::max(0, (client.GetHeight() - height) / 2);
        wxDCClipper clip(dc, 0, 0, client.GetWidth(), client.GetHeight());
        dc.DrawBitmap(wxBitmap(imaging::FlattenOntoWhite(m_pImage->GetImage())), xo, yo);
    }
    // Drawn last so that it lies over the picture. The returns above mean that a valid packed DIB
    // or a missing picture shows no caption.
    if (!m_strCaption.empty()) {
        dc.SetFont(GetFont());
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(m_strCaption, 4, 4);
    }
}
