#pragma once
// CDisplayRecord: the base of every record set of the program. It adds to the DAO record set
// what the lists, the detail page, printing, the editors and the reports need from any record,
// so that they can treat items, locations, customers and the rest alike: a record kind, the
// style of the record's HTML page, a cache of 16 pictures with their thumbnails, and a fixed set
// of virtual operations with neutral defaults that the record classes override where they apply.
//
// The operations that belong to subsystems above the database layer (the detail page, the
// printouts, the picture cache operations, the editor) hand their work to the services of the
// record's kind in the table of record kinds (data/datafile/RecordKinds.h); while a kind has none they
// answer their neutral value (empty text, FALSE, nothing).
#include "data/datafile/FieldCode.h"
#include "platform/dao/DaoRecordset.h"

#include <array>
#include <cstdint>
#include <memory>
#include <wx/string.h>

class CDaoDatabase;
class CDetailsView;
class CNotebookItemSet;
class CPage;
class CPrintInfo;
class CPrintRegion;

// A colour of the page style, packed as red in the low byte, then green, then blue.
using PageColour = std::uint32_t;
constexpr PageColour MakePageColour(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr unsigned PageColourRed(PageColour colour) {
    return colour & 0xFFu;
}
constexpr unsigned PageColourGreen(PageColour colour) {
    return (colour >> 8) & 0xFFu;
}
constexpr unsigned PageColourBlue(PageColour colour) {
    return (colour >> 16) & 0xFFu;
}

// A font of the page style. The height holds the size in tenths of a point (12 points: 120).
struct PageFont {
    static constexpr int kFaceNameChars = 31; // longer faces are cut after this many characters

    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    wxString lfFaceName;
};

// A picture held in a record's cache. The imaging subsystem gives the concrete kind; the record
// owns the objects of its cache.
class CRecordPicture {
public:
    virtual ~CRecordPicture() = default;
    // Writes the picture to a file, the format following the name's extension.
    virtual bool SaveToFile(const wxString& path) const = 0;
};

class CDisplayRecord : public CDaoRecordset {
public:
    static constexpr int kPictureSlots = 16;
    // The page tables use the three table numbers multiplied by this factor and truncated.
    static constexpr double kTableScale = 0.209973;
    // The kind of a record class that sets none (attachments, notebook entries, depreciation rows).
    static constexpr int kNoListKind = -1;

    explicit CDisplayRecord(CDaoDatabase* database);
    ~CDisplayRecord() override;

    // The label background is the system's button-shadow colour, which each constructor asks
    // of the user-interface services; without a desktop colour the classic grey is used.
    static constexpr PageColour kDefaultButtonShadow = MakePageColour(160, 160, 160);

    // ---- The record's virtual operations, in their fixed order ----
    // One table row of a notebook entry of this record's page.
    virtual wxString AppendNotebookRowHtml(CNotebookItemSet& entry);
    // Copies the column values of another record of the same class.
    virtual void CopyColumnValues(const CDisplayRecord& other);
    // The caption of picture n (1 to 16).
    virtual void SetImageCaption(int pictureNumber, const wxString& caption);
    virtual wxString GetImageCaption(int pictureNumber);
    // The number of printed pages of the record.
    virtual int GetPrintPageCount();
    // The field code of a column name.
    virtual FieldCode GetFieldCode(const wxString& columnName);
    // Writes the record's full page to its HTML file (page receives the text); the file path.
    virtual wxString WriteHtmlFile(wxString& page);
    // A complete HTML document of the record's attachments.
    virtual wxString BuildAttachmentsHtml(bool& found, long ownerType, long ownerId);
    // The class's SELECT statement. No record class reads the flag; the document's statement
    // builders hand their columns-only flag through it.
    virtual wxString GetSelectSQL(bool flag);
    // The ORDER BY column list for tab-separated report sort keys.
    virtual wxString BuildOrderBy(const wxString& sortKeys);
    // The condition (without WHERE) that selects the rows belonging to a parent record.
    virtual wxString GetParentFilter(long parentId, const wxString& relation, const wxString& childTable);
    // The links of the loaded pictures: `count` of them at `width`. The item record reads the
    // second and fourth numbers instead (cells, bare names) and links all 16 slots.
    virtual wxString BuildImagesHtml(int width, int cellsFlag, int count, int bareNamesFlag);
    // Picture cache operations.
    virtual bool PasteImage();
    virtual bool AddImageFromDialog();
    virtual void DeleteImage(CRecordPicture* picture);
    virtual void DeleteThumbnailFile(int pictureNumber);
    // The record's key.
    virtual long GetID();
    // Every record class answers its field texts and its title.
    virtual wxString GetFieldText(FieldCode code) = 0;
    virtual wxString GetDisplayTitle() = 0;
    // The column of a field code as written in SQL.
    virtual wxString GetQualifiedColumnName(FieldCode code);
    // The column name of a field code (-1: the key column).
    virtual wxString GetColumnName(FieldCode code);
    // The sort key of a field code in a list's ORDER BY: the column name, or whatever name the
    // record set's own statement sorts by; empty when the record set has no such column.
    virtual wxString GetSortColumnName(FieldCode code) { return GetColumnName(code); }
    // Whether a list of the record set sorts the company column by the joined manufacturer's
    // name when the record set has no column of its own for it.
    virtual bool SortsCompanyByManufacturer() const { return true; }
    // Opens the record's editor.
    virtual void EditRecord(int startPage, long entryId);
    // Opens the record set again on its own row.
    virtual bool ReloadCurrent();
    // Deletes the rows of a comma-separated ID list that nothing refers to.
    virtual bool DeleteUnused(const wxString& idList);
    // Deletes the current row.
    virtual bool DeleteCurrent();
    // Compares a field with the same field of another record of the same class in the sorting list's order
    // (1 and 0, a list without a sort order, ascending; other descending); negative, zero or positive.
    virtual int CompareField(CDisplayRecord& other, FieldCode code, int direction);
    // Builds the record's page and shows it in the detail view.
    virtual void BuildDetailPage(CDetailsView* view);
    // The file paths of picture n and of its thumbnail.
    virtual wxString GetImagePath(int pictureNumber);
    virtual wxString GetThumbnailPath(int pictureNumber);
    // Printing.
    virtual void PrintNotebookPage(int pageNumber, CPage* page, CPrintInfo* info);
    virtual void PrintCard(CPage* page, CPrintInfo* info);
    virtual void PrintImage(int pictureNumber, CPage* page, double top, double left, double bottom,
                            double right);
    virtual void PrintPicturesPage(CPage* page);
    virtual void PrintDetails(CPage* page, double row);
    virtual void PrintSummaryLine(CPage* page, CPrintRegion* region);
    virtual void PrintDefaultImage(CPage* page, double top, double left, double bottom, double right);
    // The attachments table of a page.
    virtual wxString BuildAttachmentsTable(const wxString& title, bool& found, long ownerType, long ownerId,
                                           bool fileLinks);

    // ---- Page style ----
    int GetListKind() const { return m_nListKind; }
    void InitLabelFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                       std::uint8_t underline, std::uint8_t strikeOut);
    void InitValueFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                       std::uint8_t underline, std::uint8_t strikeOut);
    // The table numbers as the page tables write them.
    int GetScaledCellPadding() const { return static_cast<int>(m_nTableCellPadding * kTableScale); }
    int GetScaledCellSpacing() const { return static_cast<int>(m_nTableCellSpacing * kTableScale); }
    int GetScaledBorder() const { return static_cast<int>(m_nTableBorder * kTableScale); }

    // ---- Picture cache slots (n from 1 to 16; other numbers give null / change nothing) ----
    CRecordPicture* GetCachedImage(int pictureNumber) const;
    CRecordPicture* GetCachedThumbnail(int pictureNumber) const;
    void SetCachedImage(int pictureNumber, std::unique_ptr<CRecordPicture> picture);
    void SetCachedThumbnail(int pictureNumber, std::unique_ptr<CRecordPicture> thumbnail);
    // Empties every picture and thumbnail slot, deleting the held objects.
    void ReleaseImages();
    void FreeImageBitmaps() { ReleaseImages(); }

    // ---- Picture cache operations (through the kind's picture store; none: nothing) ----
    // Picture n, loaded into its slot with its thumbnail when the slot is empty; null when its
    // file does not exist (an object already in the slot stays there) or n is not 1 to 16.
    CRecordPicture* GetImage(int pictureNumber);
    // Thumbnail n, loaded the same way.
    CRecordPicture* GetThumbnail(int pictureNumber);
    // The number of occupied picture slots (an undecodable file still occupies its slot).
    int CountLoadedImages() const;
    wxString GetLoadedImageCountText() const;
    // How many of the files of pictures 1 to 4 exist, and whether one does.
    wxString GetImageFileCountText();
    bool HasImageFile();
    // Empties the cache and loads pictures 1 to 16 again.
    void ReloadImages();
    // Writes the pictures marked changed to their files and deletes the files of slots marked
    // changed that are now empty; a slot that was merely never loaded keeps its file. False
    // when a picture could not be written.
    bool WriteImageFiles();
    // A picture file as a new picture in the first free slot, turned upright by its EXIF
    // orientation, written as the slot's JPEG with its thumbnail. False when every slot is
    // taken, the file cannot be read or the picture could not be written.
    bool AddImageFile(const wxString& file);
    // Deletes picture n with its files.
    void DeleteImageNumber(int pictureNumber);
    // Deletes the 16 picture files and the 16 thumbnail files; the cache stays as it is.
    void DeleteImageFiles();

    long m_nStoredKey = -1;
    int m_nListKind = kNoListKind;
    int m_nTableCellSpacing = 0;
    int m_nTableCellPadding = 10;
    int m_nTableBorder = 5;
    PageFont m_lfLabel;
    PageFont m_lfValue;
    bool m_bLabelFontSet = false;
    bool m_bValueFontSet = false;
    PageColour m_crLabelText = MakePageColour(255, 255, 255);
    PageColour m_crLabelBack = kDefaultButtonShadow;
    PageColour m_crValueText = 0;
    PageColour m_crValueBack = MakePageColour(255, 255, 255);
    std::array<std::unique_ptr<CRecordPicture>, kPictureSlots> m_pImages;
    std::array<std::unique_ptr<CRecordPicture>, kPictureSlots> m_pThumbnails;
    std::array<bool, kPictureSlots> m_bImageChanged{};

private:
    static PageFont MakePageFont(const wxString& face, double points, bool bold, std::uint8_t italic,
                                 std::uint8_t underline, std::uint8_t strikeOut);
};
