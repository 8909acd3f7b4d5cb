#include "document/reports/runs/WalkedItemRows.h"

#include "domain/reports/feed/FeedValues.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <iterator>

namespace reportruns {

void DefineWalkedItemRow(CItemsSet& item, feed::ReportFeedContext context,
                         std::vector<const void*>& walkedReads,
                         const std::function<void(const feed::ReportFeedContext&)>& define,
                         const std::function<void(const std::function<void()>&)>& guard) {
    feed::RowReads reads;
    // Room for what the row reads at once, rather than growing it value by value.
    reads.members.reserve(walkedReads.size() + 16);
    context.reads = &reads;
    define(context);
    const std::less<const void*> before;
    std::sort(reads.members.begin(), reads.members.end(), before);
    reads.members.erase(std::unique(reads.members.begin(), reads.members.end()), reads.members.end());
    const bool limited = item.ReadsOnlySomeFields();
    if (limited && !reads.wholeRow &&
        std::includes(walkedReads.begin(), walkedReads.end(), reads.members.begin(), reads.members.end(),
                      before))
        return;
    guard([&] {
        if (limited) {
            // The row read a member that its fetch left out (never so while the project stays the
            // same): it is read again in full and defined anew.
            item.ReadAllFields();
            context.reads = nullptr;
            define(context);
        }
        if (!reads.wholeRow) {
            std::vector<const void*> wider;
            std::set_union(walkedReads.begin(), walkedReads.end(), reads.members.begin(), reads.members.end(),
                           std::back_inserter(wider), before);
            item.ReadOnlyFields(limited ? wider : reads.members);
            walkedReads = limited ? std::move(wider) : std::move(reads.members);
        }
    });
}

} // namespace reportruns
