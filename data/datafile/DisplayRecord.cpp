/*
 * Gives every record set its common behaviour: page fonts and colours, neutral answers for
 * operations a record class may override, and a cache of pictures. Work on pages, pictures and
 * printouts is passed to the service that the table of record kinds holds for m_nListKind, with
 * the record itself as first argument. The kind is looked up anew on each call, so a record class
 * has to set m_nListKind before such an operation is used. The slot functions touch only the cache
 * arrays, while the image file queries go through GetImagePath to the disk and ignore the cache.
 */
#include "data/datafile/DisplayRecord.h"

#include "data/datafile/RecordKinds.h"
#include "platform/ui/UserInterface.h"

#include <wx/filefn.h>

namespace {
// Picture numbers start at 1 and slots at 0, so number 16 is slot 15. The slot functions check
// this before they index the arrays.
bool IsPictureNumber(int pictureNumber) {
    return pictureNumber >= 1 && pictureNumber <= CDisplayRecord::kPictureSlots;
}
} // namespace

CDisplayRecord::CDisplayRecord(CDaoDatabase* database) : CDaoRecordset(database) {
    InitLabelFont("Arial", 12, true, 0, 0, 0);
    InitValueFont("Arial, Verdana, Helvetica, sans-serif", 10, false, 0, 0, 0);
    ui::PackedColour shadow = kDefaultButtonShadow;
    // The value in shadow counts only when the call returns true; otherwise the constant is used,
    // whatever shadow holds by then.
    m_crLabelBack = ui::UserInterface().GetButtonShadowColour(shadow) ? shadow : kDefaultButtonShadow;
}

CDisplayRecord::~CDisplayRecord() = default;

PageFont CDisplayRecord::MakePageFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                                      std::uint8_t underline, std::uint8_t strikeOut) {
    PageFont font;
    // Tenths of a point, with the rest cut off: 12 points give 120, and 10.25 points give 102.
    font.lfHeight = static_cast<int>(points * 10);
    font.lfWeight = bold ? 700 : 400;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfClipPrecision = 1;
    // The default value face list has 37 characters, so it is stored as "Arial, Verdana,
    // Helvetica, sans".
    font.lfFaceName = face.Left(PageFont::kFaceNameChars);
    return font;
}

void CDisplayRecord::InitLabelFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                                   std::uint8_t underline, std::uint8_t strikeOut) {
    m_lfLabel = MakePageFont(face, points, bold, italic, underline, strikeOut);
    // The constructor goes through here and through InitValueFont, so both flags are already true
    // on a new record.
    m_bLabelFontSet = true;
}

void CDisplayRecord::InitValueFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                                   std::uint8_t underline, std::uint8_t strikeOut) {
    m_lfValue = MakePageFont(face, points, bold, italic, underline, strikeOut);
    m_bValueFontSet = true;
}

// ---- Virtual operations: the neutral defaults, or the services of the record's kind ----

wxString CDisplayRecord::AppendNotebookRowHtml(CNotebookItemSet& entry) {
    return RecordKinds().Page(m_nListKind).AppendNotebookRowHtml(*this, entry);
}

// From here on, several defaults do nothing or return an empty value. A record class gets real
// behaviour only by overriding them with exactly the same signature.
void CDisplayRecord::CopyColumnValues(const CDisplayRecord&) {}
void CDisplayRecord::SetImageCaption(int, const wxString&) {}
wxString CDisplayRecord::GetImageCaption(int) {
    return wxString();
}
int CDisplayRecord::GetPrintPageCount() {
    return 1;
}
FieldCode CDisplayRecord::GetFieldCode(const wxString&) {
    return 0;
}
wxString CDisplayRecord::WriteHtmlFile(wxString& page) {
    return RecordKinds().Page(m_nListKind).WriteHtmlFile(*this, page);
}

wxString CDisplayRecord::BuildAttachmentsHtml(bool& found, long ownerType, long ownerId) {
    return RecordKinds().Page(m_nListKind).BuildAttachmentsHtml(*this, found, ownerType, ownerId);
}

wxString CDisplayRecord::GetSelectSQL(bool) {
    return wxString();
}
wxString CDisplayRecord::BuildOrderBy(const wxString&) {
    return wxString();
}
wxString CDisplayRecord::GetParentFilter(long, const wxString&, const wxString&) {
    return wxString();
}

// Only width and count reach the page service. The two unnamed flags are dropped here, so a class
// that needs them must override this method.
wxString CDisplayRecord::BuildImagesHtml(int width, int, int count, int) {
    return RecordKinds().Page(m_nListKind).BuildImagesHtml(*this, width, count);
}

bool CDisplayRecord::PasteImage() {
    return RecordKinds().Pictures(m_nListKind).PasteImage(*this);
}
bool CDisplayRecord::AddImageFromDialog() {
    return RecordKinds().Pictures(m_nListKind).AddImageFromDialog(*this);
}

void CDisplayRecord::DeleteImage(CRecordPicture* picture) {
    RecordKinds().Pictures(m_nListKind).DeleteImage(*this, picture);
}

void CDisplayRecord::DeleteThumbnailFile(int pictureNumber) {
    RecordKinds().Pictures(m_nListKind).DeleteThumbnailFile(*this, pictureNumber);
}

// Returns -1 until something sets m_nStoredKey.
long CDisplayRecord::GetID() {
    return m_nStoredKey;
}
wxString CDisplayRecord::GetQualifiedColumnName(FieldCode) {
    return wxString();
}
wxString CDisplayRecord::GetColumnName(FieldCode) {
    return wxString();
}
// Unlike the other operations, this one calls the table of kinds directly, with the start page and
// entry packed into one request.
void CDisplayRecord::EditRecord(int startPage, long entryId) {
    RecordEditorRequest request;
    request.startPage = startPage;
    request.entryId = entryId;
    RecordKinds().RunEditor(*this, request);
}
// Reports success without touching the record set, as DeleteUnused and DeleteCurrent below do.
// True from these defaults therefore does not mean that a row was read or deleted.
bool CDisplayRecord::ReloadCurrent() {
    return true;
}
bool CDisplayRecord::DeleteUnused(const wxString&) {
    return true;
}
bool CDisplayRecord::DeleteCurrent() {
    return true;
}
// 0 means equal, so a sort finds no order between records whose class has no comparison of its
// own.
int CDisplayRecord::CompareField(CDisplayRecord&, FieldCode, int) {
    return 0;
}
void CDisplayRecord::BuildDetailPage(CDetailsView* view) {
    RecordKinds().Page(m_nListKind).ShowDetailPage(*this, view);
}
// An empty path stands for "no picture": GetImageFileCountText and HasImageFile skip it before
// they ask the disk.
wxString CDisplayRecord::GetImagePath(int) {
    return wxString();
}
wxString CDisplayRecord::GetThumbnailPath(int) {
    return wxString();
}
void CDisplayRecord::PrintNotebookPage(int pageNumber, CPage* page, CPrintInfo* info) {
    RecordKinds().Printouts(m_nListKind).PrintNotebookPage(*this, pageNumber, page, info);
}
void CDisplayRecord::PrintCard(CPage* page, CPrintInfo* info) {
    RecordKinds().Printouts(m_nListKind).PrintCard(*this, page, info);
}

void CDisplayRecord::PrintImage(int pictureNumber, CPage* page, double top, double left, double bottom,
                                double right) {
    RecordKinds().Pictures(m_nListKind).PrintImage(*this, pictureNumber, page, top, left, bottom, right);
}

void CDisplayRecord::PrintPicturesPage(CPage* page) {
    RecordKinds().Printouts(m_nListKind).PrintPicturesPage(*this, page);
}
void CDisplayRecord::PrintDetails(CPage* page, double row) {
    RecordKinds().Printouts(m_nListKind).PrintDetails(*this, page, row);
}
void CDisplayRecord::PrintSummaryLine(CPage* page, CPrintRegion* region) {
    RecordKinds().Printouts(m_nListKind).PrintSummaryLine(*this, page, region);
}

void CDisplayRecord::PrintDefaultImage(CPage* page, double top, double left, double bottom, double right) {
    RecordKinds().Pictures(m_nListKind).PrintDefaultImage(*this, page, top, left, bottom, right);
}

wxString CDisplayRecord::BuildAttachmentsTable(const wxString& title, bool& found, long ownerType, long ownerId,
                                               bool fileLinks) {
    return RecordKinds().Page(m_nListKind).BuildAttachmentsTable(*this, title, found, ownerType, ownerId,
                                                                 fileLinks);
}

// ---- Picture cache slots ----

CRecordPicture* CDisplayRecord::GetCachedImage(int pictureNumber) const {
    // The cache keeps ownership. The pointer is good only until the slot is set again or released,
    // or the record is destroyed.
    return IsPictureNumber(pictureNumber) ? m_pImages[pictureNumber - 1].get() : nullptr;
}

CRecordPicture* CDisplayRecord::GetCachedThumbnail(int pictureNumber) const {
    return IsPictureNumber(pictureNumber) ? m_pThumbnails[pictureNumber - 1].get() : nullptr;
}

// Takes ownership and deletes the picture held before. With a number outside 1 to 16 the slots
// stay as they are and the passed picture is deleted on return. m_bImageChanged is not set here.
void CDisplayRecord::SetCachedImage(int pictureNumber, std::unique_ptr<CRecordPicture> picture) {
    if (IsPictureNumber(pictureNumber))
        m_pImages[pictureNumber - 1] = std::move(picture);
}

void CDisplayRecord::SetCachedThumbnail(int pictureNumber, std::unique_ptr<CRecordPicture> thumbnail) {
    if (IsPictureNumber(pictureNumber))
        m_pThumbnails[pictureNumber - 1] = std::move(thumbnail);
}

// Pointers handed out earlier by the cache dangle after this. The marks in m_bImageChanged stay as
// they were.
void CDisplayRecord::ReleaseImages() {
    for (int slot = 0; slot < kPictureSlots; ++slot) {
        m_pImages[slot].reset();
        m_pThumbnails[slot].reset();
    }
}

// ---- Picture cache operations ----

CRecordPicture* CDisplayRecord::GetImage(int pictureNumber) {
    return RecordKinds().Pictures(m_nListKind).GetImage(*this, pictureNumber);
}

CRecordPicture* CDisplayRecord::GetThumbnail(int pictureNumber) {
    return RecordKinds().Pictures(m_nListKind).GetThumbnail(*this, pictureNumber);
}

// Counts pictures only; a slot that holds just a thumbnail adds nothing.
int CDisplayRecord::CountLoadedImages() const {
    int count = 0;
    for (const auto& picture : m_pImages)
        count += picture ? 1 : 0;
    return count;
}

wxString CDisplayRecord::GetLoadedImageCountText() const {
    return wxString::Format("%d", CountLoadedImages());
}

namespace {

// The file queries below look at pictures 1 to 4 of the 16, so a record with files only for
// pictures 5 and up counts as having none.
constexpr int kCountedPictureFiles = 4;

} // namespace

// Asks the disk at each call. If only the files of pictures 1 and 3 exist, the text is "2".
wxString CDisplayRecord::GetImageFileCountText() {
    int count = 0;
    for (int n = 1; n <= kCountedPictureFiles; ++n) {
        const wxString path = GetImagePath(n);
        count += !path.empty() && wxFileExists(path) ? 1 : 0;
    }
    return wxString::Format("%d", count);
}

bool CDisplayRecord::HasImageFile() {
    // Stops at the first file found, so it is cheaper than the count when only a yes or no is
    // needed.
    for (int n = 1; n <= kCountedPictureFiles; ++n) {
        const wxString path = GetImagePath(n);
        if (!path.empty() && wxFileExists(path))
            return true;
    }
    return false;
}

void CDisplayRecord::ReloadImages() {
    // The slots must be emptied first, because GetImage loads a picture only into an empty slot
    // and would otherwise keep the old one.
    ReleaseImages();
    for (int n = 1; n <= kPictureSlots; ++n)
        GetImage(n);
}

bool CDisplayRecord::WriteImageFiles() {
    return RecordKinds().Pictures(m_nListKind).WriteImageFiles(*this);
}

bool CDisplayRecord::AddImageFile(const wxString& file) {
    return RecordKinds().Pictures(m_nListKind).AddImageFile(*this, file);
}

void CDisplayRecord::DeleteImageNumber(int pictureNumber) {
    RecordKinds().Pictures(m_nListKind).DeleteImageNumber(*this, pictureNumber);
}

void CDisplayRecord::DeleteImageFiles() {
    RecordKinds().Pictures(m_nListKind).DeleteImageFiles(*this);
}
