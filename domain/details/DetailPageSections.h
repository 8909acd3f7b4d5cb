#pragma once
// The detail page's side of the table of record kinds: the sections every record kind shares
// (notebook rows, attachment tables, picture links) and the page of each kind that has one,
// put into the table so that every record builds its page with them.
#include "data/datafile/RecordKinds.h"

namespace details {

// The shared sections; the page builder of every kind without a page of its own.
class DetailPageSections : public RecordPageBuilder {
public:
    wxString AppendNotebookRowHtml(CDisplayRecord& record, CNotebookItemSet& entry) override;
    wxString BuildAttachmentsHtml(CDisplayRecord& record, bool& found, long ownerType, long ownerId) override;
    wxString BuildImagesHtml(CDisplayRecord& record, int width, int count) override;
    wxString BuildAttachmentsTable(CDisplayRecord& record, const wxString& title, bool& found, long ownerType,
                                   long ownerId, bool fileLinks) override;
    wxString BuildNotebookTableHtml(CDisplayRecord& record, long ownerId, long recordKind, bool isItem,
                                    bool& found) override;
};

// Puts the sections and the pages of the record kinds into a table of record kinds (the program
// hands it the run's); putting them again changes nothing.
void PutDetailPageSections(RecordKindTable& kinds);
// Takes them out of the table again.
void RemoveDetailPageSections(RecordKindTable& kinds);

} // namespace details
