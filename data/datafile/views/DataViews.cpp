/*
 * Finds the listener in a table of parts, or replaces it there.
 */
#include "data/datafile/views/DataViews.h"

#include "core/AppParts.h"

IDataViews& DataViews() {
    static IDataViews nobody;
    IDataViews* views = CurrentAppPart<IDataViews>();
    return views ? *views : nobody;
}

IDataViews* AttachDataViews(AppParts& parts, IDataViews* views) {
    // Read first, because attaching or detaching changes what Find answers.
    IDataViews* previous = parts.Find<IDataViews>();
    if (views)
        parts.Attach<IDataViews>(*views);
    else
        parts.Detach<IDataViews>();
    return previous;
}
