#pragma once
// RecordPictureService: the record picture cache: CDisplayRecord's operations that load its 16 pictures and
// thumbnails from the files its record kind names, write them back, add pictures from files,
// the clipboard or the picture file dialog, delete them with their files and draw them on a
// print page. One object serves every record kind; it is in the table of record kinds for the
// run (PictureServices). The clipboard, the file dialog and the print page belong to the window
// and printing layers, which give them through the two interfaces below.
#include "data/datafile/DisplayRecord.h"
#include "data/datafile/RecordKinds.h"
#include "records/pictures/RecordImage.h"
#include "platform/ui/Rect.h"

#include <memory>

namespace imaging {

// The pictures that the window layer gives: the clipboard's bitmap and the picture file
// dialog with preview.
class IPictureInputs {
public:
    virtual ~IPictureInputs() = default;
    // The clipboard's bitmap as a picture; null when the clipboard holds none or cannot be opened.
    virtual std::unique_ptr<RecordImage> TakeClipboardPicture() = 0;
    // The picture the user chose; null when the dialog was cancelled.
    virtual std::unique_ptr<RecordImage> PickImageFile() = 0;
};

// What drawing a picture needs of a print page of the printing subsystem.
class IPicturePage {
public:
    virtual ~IPicturePage() = default;
    // Converts a rectangle in the page's units to device units (CPage::ConvertRectToUnits).
    virtual CRect ConvertRectToUnits(CPage* page, double top, double left, double bottom, double right) = 0;
    // Draws a page image, already scaled to the target's size, at the target's top left corner.
    virtual void DrawPageImage(CPage* page, const wxImage& image, const CRect& target) = 0;
};

// The picture fitted into a device rectangle with its aspect ratio (centred, touching two
// opposite sides) and scaled to that size with high quality: what a print page draws.
// `fitted` receives the rectangle; an empty image for an empty picture or rectangle.
wxImage MakePageImage(const wxImage& picture, const CRect& target, CRect& fitted);

// The hook for the AutoShrinkImages setting: it leaves the picture as it is.
bool ShrinkImage(RecordImage* picture);

class RecordPictureService : public RecordPictureCache {
public:
    void SetInputs(IPictureInputs* inputs) { m_inputs = inputs; }
    void SetPage(IPicturePage* page) { m_page = page; }

    CRecordPicture* GetImage(CDisplayRecord& record, int pictureNumber) override;
    CRecordPicture* GetThumbnail(CDisplayRecord& record, int pictureNumber) override;
    bool WriteImageFiles(CDisplayRecord& record) override;
    bool AddImageFile(CDisplayRecord& record, const wxString& file) override;
    bool PasteImage(CDisplayRecord& record) override;
    bool AddImageFromDialog(CDisplayRecord& record) override;
    void DeleteImage(CDisplayRecord& record, CRecordPicture* picture) override;
    void DeleteThumbnailFile(CDisplayRecord& record, int pictureNumber) override;
    void DeleteImageNumber(CDisplayRecord& record, int pictureNumber) override;
    void DeleteImageFiles(CDisplayRecord& record) override;
    void PrintImage(CDisplayRecord& record, int pictureNumber, CPage* page, double top, double left, double bottom,
                    double right) override;
    void PrintDefaultImage(CDisplayRecord& record, CPage* page, double top, double left, double bottom,
                           double right) override;
    bool CreateThumbnail(const wxString& picturePath) override;

private:
    // Puts a new picture into the first free slot, shrinks it when asked, and writes it with its
    // thumbnail. False when no slot is free (the picture is dropped) or the write failed.
    bool StorePicture(CDisplayRecord& record, std::unique_ptr<RecordImage> picture, bool shrink);
    void DrawOnPage(const RecordImage& picture, CPage* page, double top, double left, double bottom, double right);

    IPictureInputs* m_inputs = nullptr;
    IPicturePage* m_page = nullptr;
};

// The picture services of the run: the picture store of every record kind in a table of record
// kinds (the program hands it the run's) while it lives.
class PictureServices {
public:
    explicit PictureServices(RecordKindTable& kinds);
    ~PictureServices();
    PictureServices(const PictureServices&) = delete;
    PictureServices& operator=(const PictureServices&) = delete;

    RecordPictureService& Service() { return m_service; }

private:
    RecordKindTable& m_kinds;
    RecordPictureService m_service;
    RecordPictureCache* m_previous = nullptr;
};

// The first slot whose picture slot is empty, or 0 when all 16 are taken.
int FirstFreePictureSlot(const CDisplayRecord& record);

} // namespace imaging
