#include "domain/navigation/SelectionWalk.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"

#include <memory>

namespace nav_walk {
namespace {

constexpr unsigned int IDS_ITEM_OF = 190;

// Turns the list's redrawing off for the lifetime of the object.
class RedrawOff {
public:
    explicit RedrawOff(INavigationItemList& list) : list_(list) { list_.SetRedraw(false); }
    ~RedrawOff() { list_.SetRedraw(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    INavigationItemList& list_;
};

} // namespace

bool WalkSelectedItems(CDataFileApp& dataFile, INavigationItemList& list, const WalkSettings& settings,
                       const std::function<bool(long itemId, AfterCommit& afterCommit)>& change) {
    ui::WaitCursor wait;
    // The IDs are taken before anything changes: the rows an item leaves or a refresh of the
    // list cannot shift the rest onto other items.
    const std::vector<long> ids = list.GetSelectedItemIds();
    std::unique_ptr<ui::IProgress> progress;
    if (ids.size() > kProgressThreshold) {
        progress = ui::UserInterface().CreateProgress(LoadStringResource(settings.captionId));
        if (progress)
            progress->SetRange(0, static_cast<int>(ids.size()));
    }
    bool ended = false;
    {
        RedrawOff redrawOff(list);
        for (std::size_t index = 0; index < ids.size(); ++index) {
            // The user's cancel, or a closed dialog, ends the walk between two items.
            if (progress && !progress->ShouldContinue())
                break;
            const long id = ids[index];
            AfterCommit afterCommit;
            const bool done =
                db::ChangeInTransaction(dataFile.GetDatabase(), [&] { return change(id, afterCommit); });
            if (done && afterCommit)
                afterCommit();
            if (!done && settings.stopAtFailure) {
                ended = true;
                break;
            }
            if (progress) {
                progress->SetStatus(FormatStringResource(IDS_ITEM_OF, wxString::Format("%zu", index + 1),
                                                         wxString::Format("%zu", ids.size())));
                progress->StepIt();
            }
        }
    }
    progress.reset();
    if (ended)
        return false;
    if (settings.requeryAfter)
        list.Requery();
    return true;
}

} // namespace nav_walk
