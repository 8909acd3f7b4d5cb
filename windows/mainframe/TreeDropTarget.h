#pragma once
// CTreeDropTarget: the drop target of the Locations and Categories trees for dragged item rows
// (the "CF_TrovellaDrag" drag data). While rows are dragged over the tree, the location, room
// or category node under the mouse is marked as the target; a drop there moves the rows
// selected in the document's active list to that node (the rows' own drag tells nothing more),
// or copies them when the Ctrl key is held. Other nodes take no drop.
#include <wx/dnd.h>

class CCoinCollObject;
class CCollectDoc;
class COrvaneFolderTree;

class CTreeDropTarget : public wxDropTarget {
public:
    CTreeDropTarget(COrvaneFolderTree& tree, CCollectDoc& document);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override { return OnDragOver(x, y, def); }
    // Over a node that takes rows: a copy while Ctrl is held, else a move, whatever the toolkit
    // suggests.
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;

    // The node that takes a drop at a point of the tree's window: a location, room or
    // category node, else null.
    CCoinCollObject* NodeAt(const wxPoint& point) const;
    // The drop itself once the data has come: the move or copy onto the node at the point;
    // wxDragNone when no node takes it or the move did not run.
    wxDragResult DropAt(const wxPoint& point, wxDragResult effect);

private:
    COrvaneFolderTree& m_tree;
    CCollectDoc& m_document;
};
