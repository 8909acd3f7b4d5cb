/*
 * Gives displayable record sets their neutral behaviour, which derived records override where they
 * have more to offer. Work on page sections and pictures is passed, together with the record, to
 * helper objects held in file-wide pointers. While such a pointer is null, the call falls back to
 * a plain answer or does nothing, so records work without a window layer. Each record owns its
 * loaded pictures and thumbnails in numbered slots, while loading, saving and deleting them is the
 * picture cache's work.
 */
#include "db/DisplayRecord.h"

#include "platform/ui/UserInterface.h"

#include <wx/filefn.h>

namespace {
// These pointers are shared by all records and not owned: the setters only store the address. An
// object must outlive its registration, or be taken out first by setting null.
RecordPageSections* g_pageSections = nullptr;
RecordPictureCache* g_pictureCache = nullptr;
RecordPrintouts* g_printouts = nullptr;

// Picture numbers start at 1 and slots at 0, so the slot is the number less one. 0 and
// kPictureSlots + 1 are both turned away before an array is touched.
bool IsPictureNumber(int pictureNumber) {
    return pictureNumber >= 1 && pictureNumber <= CDisplayRecord::kPictureSlots;
}
} // namespace

void CDisplayRecord::SetPageSections(RecordPageSections* sections) {
    g_pageSections = sections;
}
RecordPageSections* CDisplayRecord::GetPageSections() {
    return g_pageSections;
}
void CDisplayRecord::SetPictureCache(RecordPictureCache* cache) {
    g_pictureCache = cache;
}
RecordPictureCache* CDisplayRecord::GetPictureCache() {
    return g_pictureCache;
}
void CDisplayRecord::SetRecordPrintouts(RecordPrintouts* printouts) {
    g_printouts = printouts;
}
RecordPrintouts* CDisplayRecord::GetRecordPrintouts() {
    return g_printouts;
}

CDisplayRecord::CDisplayRecord(CDaoDatabase* database) : CDaoRecordset(database) {
    // The fonts are set in the base constructor, so a derived constructor, whose body runs later,
    // can replace them.
    InitLabelFont("Arial", 12, true, 0, 0, 0);
    InitValueFont("Arial, Verdana, Helvetica, sans-serif", 10, false, 0, 0, 0);
    ui::PackedColour shadow = kDefaultButtonShadow;
    // The result decides, not the variable: when the user interface reports no colour, the default
    // is taken whatever the call left in shadow.
    m_crLabelBack = ui::UserInterface().GetButtonShadowColour(shadow) ? shadow : kDefaultButtonShadow;
}

CDisplayRecord::~CDisplayRecord() = default;

PageFont CDisplayRecord::MakePageFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                                      std::uint8_t underline, std::uint8_t strikeOut) {
    PageFont font;
    // Heights are kept in tenths of a point: 12 points give 120 and 10.5 give 105. The cast drops
    // anything finer.
    font.lfHeight = static_cast<int>(points * 10);
    font.lfWeight = bold ? 700 : 400;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfClipPrecision = 1;
    // A face name or list longer than kFaceNameChars loses its tail without notice.
    font.lfFaceName = face.Left(PageFont::kFaceNameChars);
    return font;
}

void CDisplayRecord::InitLabelFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                                   std::uint8_t underline, std::uint8_t strikeOut) {
    m_lfLabel = MakePageFont(face, points, bold, italic, underline, strikeOut);
    m_bLabelFontSet = true;
}

void CDisplayRecord::InitValueFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                                   std::uint8_t underline, std::uint8_t strikeOut) {
    m_lfValue = MakePageFont(face, points, bold, italic, underline, strikeOut);
    m_bValueFontSet = true;
}

// ---- Virtual operations: the neutral defaults ----

wxString CDisplayRecord::AppendNotebookRowHtml(CNotebookItemSet& entry) {
    return g_pageSections ? g_pageSections->AppendNotebookRowHtml(*this, entry) : wxString();
}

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
wxString CDisplayRecord::WriteHtmlFile(wxString&) {
    return wxString();
}

// Without page sections, found stays as the caller set it, so the caller has to initialise it. The
// two unnamed numbers are ignored here.
wxString CDisplayRecord::BuildAttachmentsHtml(int, bool& found, long ownerType, long ownerId, int) {
    return g_pageSections ? g_pageSections->BuildAttachmentsHtml(*this, found, ownerType, ownerId)
                          : wxString();
}

wxString CDisplayRecord::GetSelectSQL(bool, long) {
    return wxString();
}
wxString CDisplayRecord::BuildOrderBy(const wxString&) {
    return wxString();
}
wxString CDisplayRecord::GetParentFilter(long, const wxString&, const wxString&) {
    return wxString();
}

// Only the width and the count reach the page sections; the other two numbers are ignored here.
wxString CDisplayRecord::BuildImagesHtml(int width, int, int count, int) {
    return g_pageSections ? g_pageSections->BuildImagesHtml(*this, width, count) : wxString();
}

bool CDisplayRecord::ReservedCheck(int) {
    return true;
}
wxString CDisplayRecord::ReservedText1() {
    return wxString();
}
wxString CDisplayRecord::ReservedText2(int) {
    return wxString();
}
wxString CDisplayRecord::ReservedText3(int) {
    return wxString();
}
wxString CDisplayRecord::ReservedText4() {
    return wxString();
}
wxString CDisplayRecord::ReservedText5(int) {
    return wxString();
}

bool CDisplayRecord::PasteImage() {
    return g_pictureCache ? g_pictureCache->PasteImage(*this) : false;
}
bool CDisplayRecord::AddImageFromDialog() {
    return g_pictureCache ? g_pictureCache->AddImageFromDialog(*this) : false;
}

void CDisplayRecord::DeleteImage(CRecordPicture* picture) {
    if (g_pictureCache)
        g_pictureCache->DeleteImage(*this, picture);
}

void CDisplayRecord::DeleteThumbnailFile(int pictureNumber) {
    if (g_pictureCache)
        g_pictureCache->DeleteThumbnailFile(*this, pictureNumber);
}

// Answers the key kept in the object rather than reading the current row, so it is only as current
// as the code that sets m_nStoredKey.
long CDisplayRecord::GetID() {
    return m_nStoredKey;
}
wxString CDisplayRecord::GetQualifiedColumnName(FieldCode) {
    return wxString();
}
wxString CDisplayRecord::GetColumnName(FieldCode) {
    return wxString();
}
long CDisplayRecord::ReservedCount() {
    return 0;
}
void CDisplayRecord::EditRecord(int, long) {}
// True without any work: a caller that stops on false carries on with a record that does not
// override this. DeleteUnused and DeleteCurrent answer the same way, so true is no proof that a
// row was deleted.
bool CDisplayRecord::ReloadCurrent() {
    return true;
}
bool CDisplayRecord::DeleteUnused(const wxString&) {
    return true;
}
bool CDisplayRecord::DeleteCurrent() {
    return true;
}
// Without an override, any two records compare as 0, whatever the field.
int CDisplayRecord::CompareField(CDisplayRecord&, FieldCode, int) {
    return 0;
}
void CDisplayRecord::BuildDetailPage(CDetailsView*) {}
wxString CDisplayRecord::GetImagePath(int) {
    return wxString();
}
wxString CDisplayRecord::GetThumbnailPath(int) {
    return wxString();
}
void CDisplayRecord::PrintNotebookPage(int, CPage*, CPrintInfo*, int) {}
void CDisplayRecord::PrintCard(CPage*, CPrintInfo*) {}

void CDisplayRecord::PrintImage(int pictureNumber, CPage* page, double top, double left, double bottom,
                                double right) {
    if (g_pictureCache)
        g_pictureCache->PrintImage(*this, pictureNumber, page, top, left, bottom, right);
}

void CDisplayRecord::ReservedPrint() {}
void CDisplayRecord::PrintPicturesPage(CPage*, int) {}
void CDisplayRecord::PrintDetails(CPage*, double) {}
void CDisplayRecord::PrintSummaryLine(CPage*, CPrintRegion*) {}

void CDisplayRecord::PrintDefaultImage(CPage* page, double top, double left, double bottom, double right) {
    if (g_pictureCache)
        g_pictureCache->PrintDefaultImage(*this, page, top, left, bottom, right);
}

// The second text is not passed on; the page sections get the title, the owner and the choice of
// file links. As in BuildAttachmentsHtml, found is untouched when there are none.
wxString CDisplayRecord::BuildAttachmentsTable(const wxString& title, const wxString&, bool& found,
                                               long ownerType, long ownerId, bool fileLinks) {
    return g_pageSections
               ? g_pageSections->BuildAttachmentsTable(*this, title, found, ownerType, ownerId, fileLinks)
               : wxString();
}

// ---- Picture cache slots ----

CRecordPicture* CDisplayRecord::GetCachedImage(int pictureNumber) const {
    // The slot keeps ownership, so the pointer is good only until the slot is set again or
    // released. A number out of range answers null, just as an empty slot does.
    return IsPictureNumber(pictureNumber) ? m_pImages[pictureNumber - 1].get() : nullptr;
}

CRecordPicture* CDisplayRecord::GetCachedThumbnail(int pictureNumber) const {
    return IsPictureNumber(pictureNumber) ? m_pThumbnails[pictureNumber - 1].get() : nullptr;
}

// Takes ownership. The picture held before is destroyed by the assignment; with a number out of
// range the new picture is destroyed instead and no slot changes.
void CDisplayRecord::SetCachedImage(int pictureNumber, std::unique_ptr<CRecordPicture> picture) {
    if (IsPictureNumber(pictureNumber))
        m_pImages[pictureNumber - 1] = std::move(picture);
}

void CDisplayRecord::SetCachedThumbnail(int pictureNumber, std::unique_ptr<CRecordPicture> thumbnail) {
    if (IsPictureNumber(pictureNumber))
        m_pThumbnails[pictureNumber - 1] = std::move(thumbnail);
}

void CDisplayRecord::ReleaseImages() {
    for (int slot = 0; slot < kPictureSlots; ++slot) {
        m_pImages[slot].reset();
        m_pThumbnails[slot].reset();
    }
}

// ---- Picture cache operations ----

CRecordPicture* CDisplayRecord::GetImage(int pictureNumber) {
    // Asks the cache on each call, whether or not the slot is filled. GetCachedImage only looks at
    // the slot and never leads to loading.
    return g_pictureCache ? g_pictureCache->GetImage(*this, pictureNumber) : nullptr;
}

CRecordPicture* CDisplayRecord::GetThumbnail(int pictureNumber) {
    return g_pictureCache ? g_pictureCache->GetThumbnail(*this, pictureNumber) : nullptr;
}

// Counts the full pictures only; a slot that holds just a thumbnail adds nothing.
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

// The file checks cover pictures 1 to 4 and do not follow kPictureSlots.
constexpr int kCountedPictureFiles = 4;

} // namespace

// Counts files on disk, not loaded pictures, so it can differ from GetLoadedImageCountText. With
// paths for pictures 1 and 2 but only the first file present, the text is "1".
wxString CDisplayRecord::GetImageFileCountText() {
    int count = 0;
    for (int n = 1; n <= kCountedPictureFiles; ++n) {
        const wxString path = GetImagePath(n);
        count += !path.empty() && wxFileExists(path) ? 1 : 0;
    }
    return wxString::Format("%d", count);
}

bool CDisplayRecord::HasImageFile() {
    for (int n = 1; n <= kCountedPictureFiles; ++n) {
        const wxString path = GetImagePath(n);
        // The base GetImagePath answers an empty path, so a record that does not override it has
        // no picture files.
        if (!path.empty() && wxFileExists(path))
            return true;
    }
    return false;
}

void CDisplayRecord::ReloadImages() {
    // The slots are emptied first so that old pictures cannot pass for current ones. Pointers
    // taken from the slots earlier are dead after this, and without a picture cache the slots stay
    // empty.
    ReleaseImages();
    for (int n = 1; n <= kPictureSlots; ++n)
        GetImage(n);
}

bool CDisplayRecord::WriteImageFiles() {
    // No cache counts as success here, unlike in AddImageFile: there is nothing to write, so a
    // caller has no failure to handle.
    return g_pictureCache ? g_pictureCache->WriteImageFiles(*this) : true;
}

bool CDisplayRecord::AddImageFile(const wxString& file) {
    return g_pictureCache ? g_pictureCache->AddImageFile(*this, file) : false;
}

void CDisplayRecord::DeleteImageNumber(int pictureNumber) {
    // The number is passed on unchecked; its range is left to the cache.
    if (g_pictureCache)
        g_pictureCache->DeleteImageNumber(*this, pictureNumber);
}

void CDisplayRecord::DeleteImageFiles() {
    if (g_pictureCache)
        g_pictureCache->DeleteImageFiles(*this);
}
