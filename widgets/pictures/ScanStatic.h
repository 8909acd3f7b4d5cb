#pragma once
// CScanStatic: the picture box of the editors. It shows one picture and does the work behind
// the picture buttons of the pictures page, the company pages and the webcam dialog: loading a
// file through the picture file dialog with preview (turned upright by its EXIF orientation),
// saving a copy, copying to and pasting from the clipboard, shrinking a picture to the box,
// turning and mirroring it, taking a dropped file, and showing a packed DIB or the picture of an
// OLE Object column. The windows around it own the buttons and the record data.
//
// The picture object is either borrowed (SetImage: the record's picture cache owns it) or made
// by the control when it loads, pastes or takes a dropped file while it holds none; a made
// object stays the control's until its owner takes it (TakeImage). The control deletes only
// objects it owns.
#include "records/pictures/ExifReader.h"
#include "records/pictures/PackedDib.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/StreamDib.h"
#include "platform/ole/OleVariant.h"

#include <memory>
#include <wx/bitmap.h>
#include <wx/window.h>

class wxDC;
class wxDropFilesEvent;

// The window that holds the control and keeps its picture in a record (the pictures page).
class IPictureControlHost {
public:
    virtual ~IPictureControlHost() = default;
    // The shown picture was changed by the control (shrunk): the page marks its slot changed.
    virtual void GetCurrentImage() = 0;
    // A dropped file was loaded into the control; the page takes the picture.
    virtual void OnPictureDropped(const wxString& path) {}
};

class CScanStatic : public wxWindow {
public:
    CScanStatic(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    ~CScanStatic() override;

    // The window that hears of shrinks and drops (not owned); null: the parent when it is one.
    void SetHost(IPictureControlHost* host) { m_pHost = host; }

    imaging::RecordImage* GetImage() const { return m_pImage; }
    // The object the control made, for the caller to keep; null when the shown object is
    // borrowed or none is shown. The control goes on showing it.
    std::unique_ptr<imaging::RecordImage> TakeImage();
    // Shows a borrowed picture (null: none) with a caption (null: none).
    void SetImage(imaging::RecordImage* picture, const wxString* caption = nullptr);
    // Shrinking on or off; the window size its callers pass plays no part.
    void SetShrinkToFit(bool shrink, int width = 0, int height = 0) { m_bShrinkToFit = shrink; }
    void SetStretch(bool stretch) { m_bStretch = stretch; }
    bool IsShrinkToFit() const { return m_bShrinkToFit; }
    const wxString& GetPath() const { return m_strPath; }
    const ExifInfo& GetExifInfo() const { return m_exifInfo; }

    // Loads a file into the picture object; a missing file keeps the old picture. The path is
    // recorded either way. Always true.
    bool LoadImageFile(const wxString& path);
    // "&Load Image...": the picture file dialog with preview; the chosen file is loaded,
    // shrunk when asked and turned upright. False when the user cancels.
    bool LoadImageWithPreview(wxString& chosenPath);
    // "Sa&ve Image...": a copy under a chosen name, in the format of its extension.
    bool SaveImageAs();
    // "Save As...": a JPEG under a chosen name, with its thumbnail beside it.
    bool SaveAsJpegWithThumbnail();
    bool CopyToClipboard();
    // Takes the clipboard's bitmap; false when it holds none.
    bool PasteFromClipboard();
    // Shrinks a picture larger than the control to fit it. True when shrinking is off or the
    // picture was shrunk; false when there is nothing to shrink.
    bool ShrinkToFit();
    bool RotateRight();
    bool MirrorLeftRight();
    bool ApplyExifOrientation(int orientation);
    // Deletes the file the picture was loaded from (never the "ImageNotAvailable" picture) and
    // empties the control.
    void DeleteImageFile();
    // Paints the control white and lets go of the picture.
    void ErasePicture();
    // Lets go of the picture and the DIB and repaints.
    void ClearPicture();
    // Shows a packed DIB instead of the picture object (an empty block: none).
    void SetDib(imaging::PackedDib dib);
    bool HasDib() const { return !m_dib.empty(); }
    // Writes a packed DIB as a .bmp file, creating its folder; false without a DIB or when the
    // file cannot be written.
    static bool SaveDibAsBmp(const wxString& path, const imaging::PackedDib& dib);
    // Shows the picture held in the bytes of an OLE Object column (null: none, true). Raises
    // COleException with E_INVALIDARG, after clearing the picture, for a value that is no byte
    // array or bytes that hold no picture it reads; bytes without the OLE object header that
    // are no packed DIB also show "No Pal". False when memory runs out.
    bool LoadFromOleField(const COleVariant* field);
    bool HasStreamDib() const { return m_bStreamDib; }

    // The first of the dropped files becomes the shown picture, upright by its EXIF
    // orientation, and the host hears of it.
    void AddDroppedFiles(const wxArrayString& paths);

    // Paints the control into a device context of its client size.
    void DrawPicture(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    IPictureControlHost* Host() const;
    // The picture object to load into: the shown one, or a new one of the control's.
    imaging::RecordImage& PictureToFill();
    void DeletePictureObject();
    void Repaint();
    const wxBitmap& Scaled(const wxImage& image, const wxSize& size);
    bool LoadFromSafeArray(const std::vector<std::uint8_t>& bytes);
    void DrawStreamDib(wxDC& dc, const wxSize& client);

    imaging::PackedDib m_dib;
    wxImage m_dibImage;
    imaging::CStreamDib m_streamDib;
    wxSize m_sizeStreamDib;
    bool m_bStreamDib = false;
    imaging::RecordImage* m_pImage = nullptr;
    std::unique_ptr<imaging::RecordImage> m_ownImage;
    wxString m_strPath;
    wxString m_strCaption;
    bool m_bShrinkToFit = false;
    bool m_bStretch = false;
    int m_nDibWidth = 0;
    int m_nDibHeight = 0;
    ExifInfo m_exifInfo;
    IPictureControlHost* m_pHost = nullptr;
    // The last scaled drawing, kept while the picture and size stay the same.
    wxImage m_scaledFrom;
    wxSize m_scaledSize;
    wxBitmap m_scaled;
};

// Hands a picture to a control (no caption) and repaints it at once (the application's
// SetPictureControlImage). Always true.
bool SetPictureControlImage(imaging::RecordImage* picture, CScanStatic& control);
