#pragma once
// The View By nodes that select notebook entries (rows of NotebookItems) instead of items: by
// type, by assignee, uncompleted entries by due month, completed entries by completion month.
// A folder node (NODE_ID_ALL) selects every entry with the value set, a value node (ID 0) one
// type, assignee or month. No query shows the entries whose parent item lies in the
// deleted-items or the disposed-assets location.
#include "domain/navigation/CoinCollObject.h"
#include "platform/ole/OleDateTime.h"

class CNotebookViewNode : public CCoinCollObject {
public:
    static constexpr int kKind = 46;

    wxString GetTableName() const override { return "NotebookItems"; }
    wxString GetFieldList() const override;
    wxString GetFromClause() const override;
    bool MatchesRecord(const CItemsSet& row) const override { return true; }
    wxString GetWhereClause(int forItems) const override;
    wxString GetTitle() const override;

protected:
    CNotebookViewNode(unsigned int folderNameId);
    CNotebookViewNode(const wxString& value, bool isMonth);

    bool IsFolder() const { return m_id == NODE_ID_ALL || (m_isMonth && !m_date.IsValid()); }
    virtual wxString FolderCondition() const = 0;
    virtual wxString ValueCondition() const = 0;
    virtual wxString ValueTitlePrefix() const = 0;
    virtual wxString FolderTitle() const = 0;

    bool m_isMonth = false;
    COleDateTime m_date;
    COleDateTime m_secondDate; // kept as the node's second date; read by no operation
};

#define STOWLY_NOTEBOOK_NODE(Class)                                                                          \
    class Class : public CNotebookViewNode {                                                                 \
    public:                                                                                                  \
        Class();                                                                                             \
        explicit Class(const wxString& value);                                                               \
                                                                                                             \
    protected:                                                                                               \
        wxString FolderCondition() const override;                                                           \
        wxString ValueCondition() const override;                                                            \
        wxString ValueTitlePrefix() const override;                                                          \
        wxString FolderTitle() const override;                                                               \
    }

STOWLY_NOTEBOOK_NODE(CViewNotebookType);
STOWLY_NOTEBOOK_NODE(CViewNotebookAssignee);
STOWLY_NOTEBOOK_NODE(CViewNotebookDueDate);
STOWLY_NOTEBOOK_NODE(CViewNotebookCompletedDate);
#undef STOWLY_NOTEBOOK_NODE
