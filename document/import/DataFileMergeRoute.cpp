/*
 * Holds one merge callback in a function-local static, empty until it is set, and sends a merge
 * call either to it or to a message box.
 */
#include "document/import/DataFileMergeRoute.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

namespace import_merge_route {
namespace {

MergeOperation& Installed() {
    static MergeOperation operation;
    return operation;
}

} // namespace

void SetMergeOperation(MergeOperation operation) {
    Installed() = std::move(operation);
}

bool HasMergeOperation() {
    return bool(Installed());
}

bool IsProgramDataFile(const wxString& path) {
    // Only the ending counts, so "MyAssets.mdb" passes as well as "assets.mdb".
    return path.length() >= 10 && path.Right(10).Lower() == "assets.mdb";
}

bool MergeDataFile(const wxString& path, bool fromImportCommand) {
    if (!Installed()) {
        ui::UserInterface().MessageBox("Data files of the program cannot be merged by this version.",
                                       wxString(), MB_OK);
        return false;
    }
    return Installed()(path, fromImportCommand);
}

} // namespace import_merge_route
