/*
 * Holds the one installed dialog, null at first; the setter returns the previous pointer so a
 * caller can restore it.
 */
#include "platform/ui/DepreciationExportPrompt.h"

namespace {

IDepreciationExportDialog* g_dialog = nullptr;

} // namespace

IDepreciationExportDialog* SetDepreciationExportDialog(IDepreciationExportDialog* dialog) {
    IDepreciationExportDialog* previous = g_dialog;
    g_dialog = dialog;
    return previous;
}

IDepreciationExportDialog* GetDepreciationExportDialog() {
    return g_dialog;
}
