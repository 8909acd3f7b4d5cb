#pragma once
// The filling of a navigation tab's list for a node: the statement that selects the node's
// records, the record set opened on it and handed to the list of the tab. The item lists install
// their own filler; until then the main frame uses CItemListFiller, which opens the node's item
// records and attaches them to the document.
#include "app/document/DocumentViews.h"

#include <wx/string.h>

class CCoinCollObject;
class CCollectApp;
class CCollectDoc;

class IListFiller {
public:
    virtual ~IListFiller() = default;
    // False when nothing was filled (no node, or a reported failure).
    virtual bool FillList(NavigationTab tab, CCoinCollObject* node) = 0;
};

class CItemListFiller : public IListFiller {
public:
    CItemListFiller(CCollectApp& app, CCollectDoc& document) : m_app(app), m_document(document) {}
    bool FillList(NavigationTab tab, CCoinCollObject* node) override;

    // The statement of the items a node selects: the item SELECT with its joins, then the
    // node's filter, and outside the location nodes the deleted-items and disposed-assets
    // exclusions. A saved query is its own statement. Everything from a ";" on is dropped.
    wxString BuildItemStatement(const CCoinCollObject& node) const;

private:
    CCollectApp& m_app;
    CCollectDoc& m_document;
};
