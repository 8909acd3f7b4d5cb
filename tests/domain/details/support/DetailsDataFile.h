#pragma once
// A data file for the detail page's tests: the program's data file with the detail sections
// installed and the documents folder in the test's folder, and helpers that add rows.
#include "domain/details/DetailPageSections.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <wx/filefn.h>

namespace testing_support {

class DetailsDataFileTest : public ProgramDataFileTest {
protected:
    DetailsDataFileTest() {
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
        details::PutDetailPageSections(RecordKinds());
    }

    // Runs an INSERT and answers the new row's key.
    long Insert(const wxString& sql, const wxString& table, const wxString& key) {
        Run(sql);
        return Scalar("SELECT MAX(" + key + ") FROM " + table);
    }
    long AddItem(const wxString& columns, const wxString& values) {
        return Insert("INSERT INTO Assets (" + columns + ") VALUES (" + values + ")", "Assets", "ID");
    }
    void AddNotebookEntry(long parentId, long kind, const wxString& description, const wxString& date) {
        Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description, ItemDate) "
                             "VALUES (%ld, %ld, '%s', %s)",
                             parentId, kind, description, date));
    }
    void AddAttachment(long parentId, long type, const wxString& description, const wxString& path,
                       const wxString& notes = wxString()) {
        Run(wxString::Format("INSERT INTO Attachments (ParentItemID, AttachmentType, Description, Path, Notes) "
                             "VALUES (%ld, %ld, '%s', '%s', '%s')",
                             parentId, type, description, path, notes));
    }
    static long Count(const wxString& text, const wxString& part) {
        long count = 0;
        for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
            ++count;
        return count;
    }
};

} // namespace testing_support
