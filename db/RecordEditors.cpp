/*
 * Keeps at most one editor for each list kind and runs the one that matches a record's kind.
 */
#include "db/RecordEditors.h"

#include "db/DisplayRecord.h"
#include "platform/ui/Prompt.h"

RecordEditors::Editor RecordEditors::Register(int listKind, Editor editor) {
    Editor previous;
    if (const auto found = m_editors.find(listKind); found != m_editors.end()) {
        previous = std::move(found->second);
        // The old entry is erased before the new editor goes in, so an empty editor leaves no
        // entry and Run never calls an empty function.
        m_editors.erase(found);
    }
    if (editor)
        m_editors[listKind] = std::move(editor);
    return previous;
}

int RecordEditors::Run(CDisplayRecord& record, const RecordEditorRequest& request) const {
    const auto found = m_editors.find(record.GetListKind());
    return found == m_editors.end() ? IDCANCEL : found->second(record, request);
}

RecordEditors& GetRecordEditors() {
    static RecordEditors editors;
    return editors;
}
