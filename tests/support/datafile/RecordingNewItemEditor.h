#pragma once
// The item kind's editor of a new record for tests: records the preset and the caption of each
// new item it is handed, answering that the editor opened. In the table of record kinds for its
// lifetime.
#include "data/datafile/RecordKinds.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"

#include <vector>

namespace testing_support {

class RecordingNewItemEditor {
public:
    RecordingNewItemEditor() {
        previous_ = RecordKinds().PutNewRecordEditor(
            CItemsSet::kListKind, [this](CDisplayRecord& record, const RecordEditorRequest& request) {
                opened.push_back(NewItemPresetOf(static_cast<CItemsSet&>(record), request.pictureFiles));
                captions.push_back(request.captionId);
                return IDOK;
            });
    }
    ~RecordingNewItemEditor() { RecordKinds().PutNewRecordEditor(CItemsSet::kListKind, std::move(previous_)); }
    RecordingNewItemEditor(const RecordingNewItemEditor&) = delete;
    RecordingNewItemEditor& operator=(const RecordingNewItemEditor&) = delete;

    std::vector<NewItemPreset> opened;
    std::vector<unsigned int> captions;

private:
    RecordEditor previous_;
};

} // namespace testing_support
