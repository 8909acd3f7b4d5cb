/*
 * Carries a drag of item rows from a list to a tree node. MakeDataObject supplies the data that
 * marks the drag, while each drop takes its rows from the list active at that moment, not from the
 * drag data. A drop first fetches that list, then checks the user's right and hands the work to
 * the node; disposal takes its own path.
 */
#include "windows/lists/CoinRecDragItem.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "windows/lists/TesselListView.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"

#include <vector>

CCoinRecDragItem::CCoinRecDragItem(CCollectDoc& document) : m_document(document) {}

// The factory yields null, since a payload cannot be constructed without a document.
const archive::RuntimeClass& CCoinRecDragItem::Class() {
    static const archive::RuntimeClass runtimeClass{"CCoinRecDragItem", kSchema, [] {
                                                        return std::unique_ptr<archive::Serializable>();
                                                    }};
    return runtimeClass;
}

std::unique_ptr<wxDataObject> CCoinRecDragItem::MakeDataObject() {
    std::vector<std::uint8_t> bytes;
    {
        // The inner block destroys the archive before the vector's size and bytes are taken.
        archive::Archive ar(bytes);
        ar.WriteObject(this);
    }
    auto data = std::make_unique<wxCustomDataObject>(GetFormat());
    data->SetData(bytes.size(), bytes.data());
    return data;
}

bool CCoinRecDragItem::SetSource(CTesselListView* list, const wxString& text) {
    m_pSource = list;
    m_strText = text;
    return true;
}

bool CCoinRecDragItem::SetText(int, const wxString& text) {
    m_strText = text;
    return true;
}

bool CCoinRecDragItem::MayDrop(bool copy) const {
    const CCollectApp& app = m_document.GetApp();
    return copy ? app.CanAddRecords() : app.CanEditRecords();
}

// Replaces any source set earlier, even when the drop is then refused. The two casts are
// independent, so m_pSource can be null although a list is returned.
INavigationItemList* CCoinRecDragItem::TakeActiveList() {
    IListView* active = m_document.GetActiveListView();
    m_pSource = dynamic_cast<CTesselListView*>(active);
    return dynamic_cast<INavigationItemList*>(active);
}

bool CCoinRecDragItem::DropOnLocation(CLocation& location, bool copy) {
    INavigationItemList* list = TakeActiveList();
    if (!list)
        return false;
    // Rows dropped on "Disposed Assets" are disposed of through the disposal dialog, which
    // opens once the drag has ended.
    if (location.IsDisposedLocation()) {
        // This branch comes before MayDrop and ignores `copy`: CanDisposeSelected alone decides.
        // True means that the dialog is queued, not that rows were disposed of.
        if (!m_pSource || !m_pSource->CanDisposeSelected())
            return false;
        // The lambda captures a local pointer instead of this payload, which may be gone when the
        // deferred call runs.
        CTesselListView* source = m_pSource;
        source->CallAfter([source] { source->DisposeSelected(); });
        return true;
    }
    if (!MayDrop(copy))
        return false;
    location.MoveSelectedItemsHere(m_document.GetApp(), *list, copy, 0);
    return true;
}

bool CCoinRecDragItem::DropOnRoom(CRoom& room, bool copy) {
    INavigationItemList* list = TakeActiveList();
    // A room without a location refuses the drop, because the move needs both.
    CLocation* location = room.GetLocation();
    if (!list || !location || !MayDrop(copy))
        return false;
    room.MoveSelectedItemsHere(m_document.GetApp(), *location, *list, copy, 0);
    return true;
}

bool CCoinRecDragItem::DropOnCategory(CCategory& category, bool copy) {
    INavigationItemList* list = TakeActiveList();
    if (!list || !MayDrop(copy))
        return false;
    category.AssignSelectedItems(m_document.GetApp(), *list, copy);
    return true;
}
