#pragma once
// CCoinRecDragItem: what travels with a drag of item rows onto a node of the Locations or the
// Categories tree. The drag data holds the payload's archive under the program's own clipboard
// format ("CF_TrovellaDrag"), which tells a drop target only that item rows come; the rows
// themselves are the ones selected in the document's active list, which is the list the drag
// started from. A drop runs the move or copy of the node kind that was hit.
#include "platform/archive/Archive.h"

#include <memory>
#include <wx/dataobj.h>
#include <wx/string.h>

class CCategory;
class CCollectDoc;
class CLocation;
class CRoom;
class CTesselListView;
class INavigationItemList;

class CCoinRecDragItem : public archive::Serializable {
public:
    // The name the clipboard format is registered under (kept as stored drag data knows it).
    static constexpr const char* kFormatName = "CF_TrovellaDrag";
    // Schema 0x80000006 of the versionable class record, as the archive writes it.
    static constexpr std::uint16_t kSchema = 6;

    explicit CCoinRecDragItem(CCollectDoc& document);

    static const archive::RuntimeClass& Class();
    const archive::RuntimeClass& GetRuntimeClass() const override { return Class(); }
    // Only the object itself is written: the payload has no fields.
    void Serialize(archive::Archive& ar) override {}

    static wxDataFormat GetFormat() { return wxDataFormat(kFormatName); }
    // The drag data of the payload, and whether drag data carries one.
    std::unique_ptr<wxDataObject> MakeDataObject();
    static bool IsPayload(const wxDataFormat& format) { return format == GetFormat(); }

    bool SetSource(CTesselListView* list, const wxString& text);
    bool SetText(int unused, const wxString& text);
    CTesselListView* GetSource() const { return m_pSource; }
    const wxString& GetText() const { return m_strText; }

    // The drops: `copy` when the drop's effect is a copy. A drop on the disposed-assets location
    // moves nothing (the disposal of the selected rows belongs to its own dialog) and answers
    // false. A move needs the edit right and a copy, which makes new items, the add right; a
    // drop the user may not make changes nothing and answers false.
    bool DropOnLocation(CLocation& location, bool copy);
    bool DropOnRoom(CRoom& room, bool copy);
    bool DropOnCategory(CCategory& category, bool copy);

    // Whether the current user may drop the rows with that effect.
    bool MayDrop(bool copy) const;

private:
    // The document's active list, which becomes the source of every drop.
    INavigationItemList* TakeActiveList();

    CCollectDoc& m_document;
    CTesselListView* m_pSource = nullptr;
    wxString m_strText;
    wxString m_strSecondText;
};
