#include "data/datafile/views/DataViews.h"

namespace {

IDataViews*& InstalledViews() {
    static IDataViews* views = nullptr;
    return views;
}

} // namespace

IDataViews& DataViews() {
    static IDataViews nobody;
    IDataViews* views = InstalledViews();
    return views ? *views : nobody;
}

IDataViews* SetDataViews(IDataViews* views) {
    IDataViews* previous = InstalledViews();
    InstalledViews() = views;
    return previous;
}
