/*
 * Maps each list kind to the services put in place for it and hands record operations to them. The
 * Put functions fill the slots, and the queries read them through Find without adding entries. A
 * kind without an editor answers IDCANCEL or false, while pages, printouts and pictures fall back
 * to the kEveryKind service and then to a shared neutral object. Those three are held as bare
 * pointers, so each object must outlive its time in the table.
 */
#include "data/datafile/RecordKinds.h"

#include "data/datafile/DisplayRecord.h"
#include "platform/ui/Prompt.h"

#include <utility>

namespace {

// The services of a kind that was given none.
RecordPageBuilder g_noPage;
RecordPrintouts g_noPrintouts;
RecordPictureCache g_noPictures;

// Moves the old value out before storing the new one, so a caller can later put the returned
// service back.
template <class Value> Value Exchange(Value& slot, Value value) {
    Value previous = std::move(slot);
    slot = std::move(value);
    return previous;
}

} // namespace

// The index operator creates the kind's entry when it is new, and putting an empty editor leaves
// that entry behind. An entry therefore proves nothing about its slots, which is why the queries
// test both.
RecordEditor RecordKindTable::PutEditor(int listKind, RecordEditor editor) {
    return Exchange(m_kinds[listKind].editor, std::move(editor));
}

RecordEditor RecordKindTable::PutNewRecordEditor(int listKind, RecordEditor editor) {
    return Exchange(m_kinds[listKind].newRecordEditor, std::move(editor));
}

RecordAttachmentEditor RecordKindTable::PutAttachmentEditor(int listKind, RecordAttachmentEditor editor) {
    return Exchange(m_kinds[listKind].attachmentEditor, std::move(editor));
}

NodePropertiesEditor RecordKindTable::PutNodeEditor(int listKind, NodePropertiesEditor editor) {
    return Exchange(m_kinds[listKind].nodeEditor, std::move(editor));
}

RecordPageBuilder* RecordKindTable::PutPage(int listKind, RecordPageBuilder* page) {
    return Exchange(m_kinds[listKind].page, page);
}

RecordPrintouts* RecordKindTable::PutPrintouts(int listKind, RecordPrintouts* printouts) {
    return Exchange(m_kinds[listKind].printouts, printouts);
}

RecordPictureCache* RecordKindTable::PutPictures(int listKind, RecordPictureCache* pictures) {
    return Exchange(m_kinds[listKind].pictures, pictures);
}

const RecordKindTable::Kind* RecordKindTable::Find(int listKind) const {
    const auto found = m_kinds.find(listKind);
    return found == m_kinds.end() ? nullptr : &found->second;
}

// The slot is a pointer to member, so one body serves all three pointer services; null means no
// entry or an empty slot.
template <class Service> Service* RecordKindTable::Own(int listKind, Service* Kind::*slot) const {
    const Kind* kind = Find(listKind);
    return kind ? kind->*slot : nullptr;
}

bool RecordKindTable::HasEditor(int listKind) const {
    const Kind* kind = Find(listKind);
    return kind && kind->editor;
}

int RecordKindTable::RunEditor(CDisplayRecord& record, const RecordEditorRequest& request) const {
    const Kind* kind = Find(record.GetListKind());
    return kind && kind->editor ? kind->editor(record, request) : IDCANCEL;
}

bool RecordKindTable::HasNewRecordEditor(int listKind) const {
    const Kind* kind = Find(listKind);
    return kind && kind->newRecordEditor;
}

int RecordKindTable::RunNewRecordEditor(CDisplayRecord& values, const RecordEditorRequest& request) const {
    const Kind* kind = Find(values.GetListKind());
    return kind && kind->newRecordEditor ? kind->newRecordEditor(values, request) : IDCANCEL;
}

const RecordAttachmentEditor* RecordKindTable::AttachmentEditorOf(int listKind) const {
    // For kind 3 this tries key 3, then -1000; an entry without an attachment editor is passed
    // over just like a missing one.
    for (const int key : {listKind, kEveryKind})
        if (const Kind* kind = Find(key); kind && kind->attachmentEditor)
            return &kind->attachmentEditor;
    return nullptr;
}

bool RecordKindTable::HasAttachmentEditor(int listKind) const {
    return AttachmentEditorOf(listKind) != nullptr;
}

bool RecordKindTable::RunAttachmentEditor(CDisplayRecord& record) const {
    const RecordAttachmentEditor* editor = AttachmentEditorOf(record.GetListKind());
    return editor && (*editor)(record);
}

bool RecordKindTable::HasNodeEditor(int listKind) const {
    const Kind* kind = Find(listKind);
    return kind && kind->nodeEditor;
}

bool RecordKindTable::RunNodeEditor(RecordKindNode& node) const {
    const Kind* kind = Find(node.GetListKind());
    return kind && kind->nodeEditor && kind->nodeEditor(node);
}

// Asks for the kind's own slot only, so it can be false while Page still returns the shared
// builder.
bool RecordKindTable::HasOwnPage(int listKind) const {
    return Own(listKind, &Kind::page) != nullptr;
}

bool RecordKindTable::HasOwnPrintouts(int listKind) const {
    return Own(listKind, &Kind::printouts) != nullptr;
}

// With nothing put for kind 18, the lookup tries 18, then -1000, and ends at g_noPage, whose
// HasPageFile is false.
RecordPageBuilder& RecordKindTable::Page(int listKind) const {
    RecordPageBuilder* page = Own(listKind, &Kind::page);
    page = page ? page : Own(kEveryKind, &Kind::page);
    return page ? *page : g_noPage;
}

RecordPrintouts& RecordKindTable::Printouts(int listKind) const {
    RecordPrintouts* printouts = Own(listKind, &Kind::printouts);
    printouts = printouts ? printouts : Own(kEveryKind, &Kind::printouts);
    return printouts ? *printouts : g_noPrintouts;
}

RecordPictureCache& RecordKindTable::Pictures(int listKind) const {
    RecordPictureCache* pictures = Own(listKind, &Kind::pictures);
    pictures = pictures ? pictures : Own(kEveryKind, &Kind::pictures);
    return pictures ? *pictures : g_noPictures;
}

// Built on the first call, so start-up code can fill it without depending on the initialization
// order of other globals.
RecordKindTable& RecordKinds() {
    static RecordKindTable kinds;
    return kinds;
}
