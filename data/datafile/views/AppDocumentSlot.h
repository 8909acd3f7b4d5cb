#pragma once
// Where an application object keeps its document (data/datafile/views/AppDocument.h): the data-file part
// holds the slot, so the code handed that part, or the whole object, finds the document through
// it; the assembled object also attaches the slot to its table of parts for AppDocument().
class IAppDocument;

class CAppDocumentSlot {
public:
    // The document installed, else the null document (before the document is made and after
    // it went).
    IAppDocument& GetAppDocument() const;
    // Installs the document (not owned; null: none).
    void SetAppDocument(IAppDocument* document) { m_pAppDocument = document; }
    // Refills the View By tree when the View By list is the one shown, under the wait cursor.
    void RefreshViewByListIfActive();

private:
    IAppDocument* m_pAppDocument = nullptr;
};
