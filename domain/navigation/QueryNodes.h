#pragma once
// The View By tree's nodes that stand for no lookup row: the saved-queries folder and one node
// per saved query (CQuery), All Locations, All Categories, and the disposals folder that no
// tree creates.
#include "domain/navigation/CoinCollObject.h"

class CQuery : public CCoinCollObject {
public:
    static constexpr int kFolderKind = 27;
    static constexpr int kQueryKind = 12;

    // The folder of the saved queries.
    CQuery();
    // One saved query: its name, its SQL and its position (from 1) among the query definitions.
    CQuery(const wxString& name, const wxString& queryText, long id);

    wxString GetTableName() const override { return GetTitle(); }
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    // The items that the saved query selects, with the item joins, outside the deleted-items
    // and disposed-assets locations: "(join chain) WHERE [Assets].[ID] IN (SELECT [ID] FROM
    // (query)) AND ...". The query text is never run by itself here.
    wxString GetFromClause() const override;
    bool MatchesRecord(const CItemsSet& row) const override { return false; }
    // The query text, whatever the flag.
    wxString GetWhereClause(int forItems) const override { return m_queryText; }
    wxString GetTitle() const override;
    // Deletes the query definition of the node's name; false after a reported error. The
    // folder deletes nothing.
    bool DeleteEntry() override;

    // The statement that the item list opens for the node: the query text when it is one SELECT
    // (a trailing ";" left off), else an empty text. A saved text that changes data is never
    // handed on as a list statement.
    wxString GetListStatement() const;
    const wxString& GetQueryText() const { return m_queryText; }

private:
    wxString m_queryText;
};

class CAllLocations : public CCoinCollObject {
public:
    static constexpr int kKind = 51;
    CAllLocations();
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    wxString GetFromClause() const override { return wxString(); }
    bool MatchesRecord(const CItemsSet& row) const override { return true; }
    // The locations other than the three special ones.
    wxString GetWhereClause(int forItems) const override;
    wxString GetTitle() const override;
    int Compare(const CCoinCollObject* other) const override { return 1; }
};

class CAllCategories : public CCoinCollObject {
public:
    static constexpr int kKind = 52;
    CAllCategories();
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    wxString GetFromClause() const override { return wxString(); }
    bool MatchesRecord(const CItemsSet& row) const override { return true; }
    wxString GetWhereClause(int forItems) const override {
        return " WHERE [Categories].[CategoryID] Is Not Null";
    }
    wxString GetTitle() const override;
    int Compare(const CCoinCollObject* other) const override { return 1; }
};

// A node class that no tree or list creates; it keeps the base behaviour.
class CDisposalsFolder : public CCoinCollObject {};
