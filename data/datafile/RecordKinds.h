#pragma once
// The table of record kinds: for each list kind of the records (items 0, customers 1, dealers 2,
// manufacturers 3, insurers 4, sets 6, employees 14, vehicles 18, locations 19, categories 20,
// rooms 21) the services of that kind that live above the data layer: its editor, the editor of
// a new record, the Properties editor of the tree nodes that stand for its rows, its detail
// page, its printouts and its picture store. The window libraries fill the table once at
// start-up; the record base's operations hand their work to the services of the record's kind.
// An attachment editor, page, printout or picture service that a kind was not given is the one
// given to every kind,
// else a neutral one that does nothing, so the records and their tests work without a display.
#include <functional>
#include <map>
#include <vector>
#include <wx/string.h>

class CDetailsView;
class CDisplayRecord;
class CNotebookItemSet;
class CPage;
class CPrintInfo;
class CPrintRegion;
class CRecordPicture;

// What stands for a row of a record kind without being a record set (a tree node).
class RecordKindNode {
public:
    virtual ~RecordKindNode() = default;
    // The list kind of the rows it stands for; -1 (CDisplayRecord::kNoListKind) for none.
    virtual int GetListKind() const { return -1; }
};

struct RecordEditorRequest {
    // The editor window's caption, as a text or as the string-table id the sheet loads it by
    // (0: none; the text is used).
    wxString caption;
    unsigned int captionId = 0;
    int startPage = 0; // the page shown first
    long entryId = 0;  // the notebook entry to select; 0 for none
    // A new record's picture files, in slot order; the files stay the caller's.
    std::vector<wxString> pictureFiles{};
};

// Runs the editor on the record set, which stands on the row to edit, and answers the dialog's
// result: IDOK when the user saved (a modeless editor: when it opened). The editor of a new
// record takes the record set's values as the new record's first values instead (the set
// stands on no row) and answers IDOK when it opened.
using RecordEditor = std::function<int(CDisplayRecord& record, const RecordEditorRequest& request)>;
// Lets the user enter an attachment of the record ("Add an Attachment...") and stores it; true
// when a row was added.
using RecordAttachmentEditor = std::function<bool(CDisplayRecord& record)>;
// Runs the Properties editor of a tree node; true when the user saved.
using NodePropertiesEditor = std::function<bool(RecordKindNode& node)>;

// A kind's detail page and the page sections every kind shares (notebook rows, attachment
// tables, picture links).
class RecordPageBuilder {
public:
    virtual ~RecordPageBuilder() = default;
    // Builds the record's page and shows it in the detail view.
    virtual void ShowDetailPage(CDisplayRecord& record, CDetailsView* view) {}
    // Whether WriteHtmlFile writes a page file for the kind's records; the browser commands of
    // the lists offer only those.
    virtual bool HasPageFile() const { return false; }
    // Writes the record's full page to its page file: the file's path (the page text goes to
    // `page`), or an empty text when nothing was written.
    virtual wxString WriteHtmlFile(CDisplayRecord& record, wxString& page) { return wxString(); }
    // The record's thumbnail links over its 16 slots, in 16 table cells when `cells` is set;
    // with `bareNames` the thumbnails are named without their folder.
    virtual wxString BuildThumbnailLinksHtml(CDisplayRecord& record, int width, bool cells, bool bareNames) {
        return wxString();
    }
    virtual wxString AppendNotebookRowHtml(CDisplayRecord& record, CNotebookItemSet& entry) { return wxString(); }
    virtual wxString BuildAttachmentsHtml(CDisplayRecord& record, bool& found, long ownerType, long ownerId) {
        return wxString();
    }
    virtual wxString BuildImagesHtml(CDisplayRecord& record, int width, int count) { return wxString(); }
    virtual wxString BuildAttachmentsTable(CDisplayRecord& record, const wxString& title, bool& found,
                                           long ownerType, long ownerId, bool fileLinks) {
        return wxString();
    }
    // The notebook table of an owner's entries of `recordKind` (an item also owns the entries
    // stored without a kind), newest first; `found` is set when there are entries.
    virtual wxString BuildNotebookTableHtml(CDisplayRecord& record, long ownerId, long recordKind,
                                            bool isItem, bool& found) {
        return wxString();
    }
};

// A kind's printouts on the program's page-layout engine (cards, detail blocks, picture pages
// and catalog texts).
class RecordPrintouts {
public:
    virtual ~RecordPrintouts() = default;
    virtual void PrintCard(CDisplayRecord& record, CPage* page, CPrintInfo* info) {}
    virtual void PrintNotebookPage(CDisplayRecord& record, int pageNumber, CPage* page, CPrintInfo* info) {}
    virtual void PrintPicturesPage(CDisplayRecord& record, CPage* page) {}
    virtual void PrintDetails(CDisplayRecord& record, CPage* page, double row) {}
    virtual void PrintSummaryLine(CDisplayRecord& record, CPage* page, CPrintRegion* region) {}
    virtual void PrintDepreciationData(CDisplayRecord& record, double row, CPage* page, CPrintInfo* info) {}
};

// The operations of the picture cache that need pictures, files, the clipboard or a printer.
class RecordPictureCache {
public:
    virtual ~RecordPictureCache() = default;
    virtual bool PasteImage(CDisplayRecord& record) { return false; }
    virtual bool AddImageFromDialog(CDisplayRecord& record) { return false; }
    virtual void DeleteImage(CDisplayRecord& record, CRecordPicture* picture) {}
    virtual void DeleteThumbnailFile(CDisplayRecord& record, int pictureNumber) {}
    virtual void PrintImage(CDisplayRecord& record, int pictureNumber, CPage* page, double top, double left,
                            double bottom, double right) {}
    virtual void PrintDefaultImage(CDisplayRecord& record, CPage* page, double top, double left, double bottom,
                                   double right) {}
    // Loading and writing the cache (see the members of CDisplayRecord of the same names).
    virtual CRecordPicture* GetImage(CDisplayRecord& record, int pictureNumber) { return nullptr; }
    virtual CRecordPicture* GetThumbnail(CDisplayRecord& record, int pictureNumber) { return nullptr; }
    virtual bool WriteImageFiles(CDisplayRecord& record) { return true; }
    virtual bool AddImageFile(CDisplayRecord& record, const wxString& file) { return false; }
    virtual void DeleteImageNumber(CDisplayRecord& record, int pictureNumber) {}
    virtual void DeleteImageFiles(CDisplayRecord& record) {}
    // Writes the thumbnail beside a picture file; false when none was written.
    virtual bool CreateThumbnail(const wxString& picturePath) { return false; }
};

class RecordKindTable {
public:
    // The key of the attachment editor and the page, printout and picture services that every
    // kind falls back on.
    static constexpr int kEveryKind = -1000;

    // ---- Filling (the window libraries at start-up; tests by scope) ----
    // Each puts one service of a kind in place (empty or null: removes it) and answers the one
    // it replaces; the caller keeps the ownership of the objects.
    RecordEditor PutEditor(int listKind, RecordEditor editor);
    RecordEditor PutNewRecordEditor(int listKind, RecordEditor editor);
    RecordAttachmentEditor PutAttachmentEditor(int listKind, RecordAttachmentEditor editor);
    NodePropertiesEditor PutNodeEditor(int listKind, NodePropertiesEditor editor);
    RecordPageBuilder* PutPage(int listKind, RecordPageBuilder* page);
    RecordPrintouts* PutPrintouts(int listKind, RecordPrintouts* printouts);
    RecordPictureCache* PutPictures(int listKind, RecordPictureCache* pictures);

    // ---- What the records and the windows ask ----
    bool HasEditor(int listKind) const;
    // The answer of the record kind's editor; IDCANCEL when the kind has none.
    int RunEditor(CDisplayRecord& record, const RecordEditorRequest& request) const;
    bool HasNewRecordEditor(int listKind) const;
    // The answer of the editor of a new record of the kind of `values`; IDCANCEL when the kind
    // has none.
    int RunNewRecordEditor(CDisplayRecord& values, const RecordEditorRequest& request) const;
    // The attachment editor of a kind, or else the one given to every kind.
    bool HasAttachmentEditor(int listKind) const;
    // The answer of the attachment editor for the record; false when there is none.
    bool RunAttachmentEditor(CDisplayRecord& record) const;
    bool HasNodeEditor(int listKind) const;
    // The answer of the node kind's Properties editor; false when the kind has none.
    bool RunNodeEditor(RecordKindNode& node) const;
    // Whether the kind was given a service of its own (the shared ones do not count).
    bool HasOwnPage(int listKind) const;
    bool HasOwnPrintouts(int listKind) const;
    // The services in force for a kind.
    RecordPageBuilder& Page(int listKind) const;
    RecordPrintouts& Printouts(int listKind) const;
    RecordPictureCache& Pictures(int listKind) const;

private:
    struct Kind {
        RecordEditor editor;
        RecordEditor newRecordEditor;
        RecordAttachmentEditor attachmentEditor;
        NodePropertiesEditor nodeEditor;
        RecordPageBuilder* page = nullptr;
        RecordPrintouts* printouts = nullptr;
        RecordPictureCache* pictures = nullptr;
    };
    const Kind* Find(int listKind) const;
    const RecordAttachmentEditor* AttachmentEditorOf(int listKind) const;
    template <class Service> Service* Own(int listKind, Service* Kind::*slot) const;

    std::map<int, Kind> m_kinds;
};

// The program's table.
RecordKindTable& RecordKinds();
