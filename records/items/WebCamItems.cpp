/*
 * Turns snapshots and a few given values into new items by two routes. AddItemFromWebCam stores
 * the item at once in a single transaction and returns its IDs, or nothing after a failure.
 * AddItemFromWebCamAndEdit stores nothing itself: it fills an unopened CItemsSet and passes it
 * with the picture files to the item editor. NewItemPresetOf repacks such values as a preset. In
 * both routes an ID of -1 means that none was chosen.
 */
#include "data/datafile/DataFileApp.h"
#include "data/datafile/LocationList.h"
#include "data/datafile/RecordKinds.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"

namespace {

// The caption of the item sheet that adds items: "Add Item(s)".
constexpr unsigned int kAddItemsCaption = 122;

} // namespace

// An ID of -1 passes through unchanged, so whoever reads the preset must take it as "keep the
// default".
NewItemPreset NewItemPresetOf(const CItemsSet& values, const std::vector<wxString>& pictureFiles) {
    NewItemPreset preset;
    preset.description = values.m_DescriptiveName;
    preset.assetNumber = values.m_AssetNum;
    preset.serialNumber = values.m_SerialNumber;
    preset.status = values.m_Status;
    preset.condition = values.m_Condition;
    preset.categoryId = values.m_CategoryID;
    preset.locationId = values.m_LocationID;
    preset.roomId = values.m_RoomID;
    preset.pictureFiles = pictureFiles;
    return preset;
}

std::optional<PlacedItem> CItemApp::AddItemFromWebCam(const wxString& description,
                                                      const std::vector<wxString>& pictureFiles, long categoryId,
                                                      long locationId, long roomId, const wxString& status,
                                                      const wxString& condition, const wxString& assetNumber,
                                                      const wxString& serialNumber) {
    ui::WaitCursor wait;
    PlacedItem placed;
    bool picturesStored = true;
    CItemsSet set(m_dataFile.GetDatabase());
    // The row, its pictures and its number land together: a picture that cannot be stored
    // undoes the row, so the snapshots can be added again without a half-made item.
    const bool added = db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        BeginNewItem(set);
        set.m_DescriptiveName = description;
        set.m_Status = status;
        set.m_Condition = condition;
        set.m_AssetNum = assetNumber;
        set.m_SerialNumber = serialNumber;
        // -1 leaves the category and room as BeginNewItem set them up; for the location it picks
        // the default of the location list instead.
        if (categoryId != -1)
            set.m_CategoryID = categoryId;
        if (roomId != -1)
            set.m_RoomID = roomId;
        if (locationId != -1)
            set.m_LocationID = locationId;
        else
            set.m_LocationID = m_locations.GetDefaultLocationID();
        set.Update();
        // After Update DAO stands on the row that was current before AddNew, so this move loads
        // the new row. The pictures, the number and the returned IDs below all need it to be
        // current.
        set.SetBookmark(set.GetLastModifiedBookmark());
        int stored = 0;
        for (const wxString& file : pictureFiles) {
            if (file.empty())
                continue;
            if (!set.AddImageFile(file)) {
                picturesStored = false;
                return false;
            }
            ++stored;
        }
        // Empty names were not counted, so three stored files mark indexes 0, 1 and 2 as changed.
        // The second test keeps the index inside the slot array.
        for (int slot = 0; slot < stored && slot < CDisplayRecord::kPictureSlots; ++slot)
            set.m_bImageChanged[static_cast<std::size_t>(slot)] = true;
        // A failure here undoes the row too, but picturesStored stays true, so the picture message
        // below is not shown.
        if (!AssignFreeAssetNumber(set))
            return false;
        placed = {set.m_ID, set.m_LocationID, set.m_RoomID, set.m_CategoryID};
        return true;
    });
    // Undoing the transaction does not touch files on disk. Their names contain the item's ID,
    // which m_ID still holds, so they can be found after the row is gone.
    if (!added) {
        // Picture files already copied for the undone row go with it.
        if (set.m_ID > 0)
            set.DeleteImageFiles();
        if (!picturesStored)
            AfxMessageBox("The item was not added: a picture could not be stored in the picture folder.",
                          MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return placed;
}

bool CItemApp::AddItemFromWebCamAndEdit(const wxString& description,
                                        const std::vector<wxString>& pictureFiles, long categoryId,
                                        long locationId, long roomId, const wxString& status,
                                        const wxString& condition, const wxString& assetNumber,
                                        const wxString& serialNumber) {
    // The values travel as an item on no row, its IDs -1 where the new item keeps its default.
    CItemsSet values(m_dataFile.GetDatabase());
    values.m_DescriptiveName = description;
    values.m_AssetNum = assetNumber;
    values.m_SerialNumber = serialNumber;
    values.m_Status = status;
    values.m_Condition = condition;
    values.m_CategoryID = categoryId;
    values.m_LocationID = locationId;
    values.m_RoomID = roomId;
    RecordEditorRequest request;
    request.captionId = kAddItemsCaption;
    for (const wxString& file : pictureFiles)
        if (!file.empty())
            request.pictureFiles.push_back(file);
    const RecordKindTable& kinds = RecordKinds();
    // Without an editor for this kind the user gets a message; the false returned is the same as
    // for a cancelled editor.
    if (!kinds.HasNewRecordEditor(CItemsSet::kListKind)) {
        AfxMessageBox("The item editor is not available.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return kinds.RunNewRecordEditor(values, request) == IDOK;
}
