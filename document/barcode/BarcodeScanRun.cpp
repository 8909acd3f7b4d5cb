/*
 * Splits a code list into lines and looks them up one by one, collecting every code and those
 * without a product. RunBarcodeScan drives BarcodeScanSteps to the end and pauses after each step
 * itself.
 */
#include "document/barcode/BarcodeScanRun.h"

#include <utility>

namespace barcode {

wxArrayString SplitCodeListLines(const wxString& text) {
    wxArrayString lines;
    wxString line;
    for (const wxUniChar c : text) {
        if (c == '\n') {
            if (line.EndsWith("\r"))
                line.RemoveLast();
            lines.Add(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line needs no line break: "A\r\n\r\nB" gives "A", "" and "B", while "A\r\n" gives
    // just "A".
    if (line.EndsWith("\r"))
        line.RemoveLast();
    if (!line.empty())
        lines.Add(line);
    return lines;
}

BarcodeScanSteps::BarcodeScanSteps(wxArrayString lines, BarcodeScanHooks hooks)
    : m_lines(std::move(lines)), m_hooks(std::move(hooks)) {
    if (m_hooks.progress)
        m_hooks.progress(0);
}

void BarcodeScanSteps::LookUpNextLine(long& lastItemId) {
    if (Done())
        return;
    const wxString code = m_lines[m_next];
    if (!code.empty()) {
        m_result.allCodes.Add(code);
        // Without a lookup hook the code counts as failed and so lands in notFound.
        const ProductLookupResult found =
            m_hooks.lookup ? m_hooks.lookup(code, lastItemId) : ProductLookupResult::Failed;
        if (found != ProductLookupResult::Created)
            m_result.notFound.Add(code);
        if (found == ProductLookupResult::UnknownProduct && m_hooks.unknownProduct)
            m_hooks.unknownProduct();
    }
    ++m_next;
    // Done() has ruled out an empty list, so the division is safe; three lines report 33, 66 and
    // 100.
    if (m_hooks.progress)
        m_hooks.progress(static_cast<int>(m_next * 100 / m_lines.size()));
}

BarcodeScanResult RunBarcodeScan(const wxArrayString& lines, const BarcodeScanHooks& hooks,
                                 long& lastItemId) {
    BarcodeScanSteps steps(lines, hooks);
    while (!steps.Done()) {
        steps.LookUpNextLine(lastItemId);
        if (hooks.pause)
            hooks.pause();
    }
    return steps.Result();
}

} // namespace barcode
