#pragma once
// The object archive: the byte format in which the program keeps serialised objects (the
// column-settings file among them). One Archive either stores into a byte buffer or loads from
// one; Serialize operations of the objects read or write through it in the same order.
//
// The format, all numbers little-endian:
// - a count: 16 bits below 0xFFFF, else 0xFFFF and 32 bits;
// - a text: 0xFF and 0xFFFE (the UTF-16 mark), then the length in UTF-16 units as 8 bits below
//   0xFF, else 0xFF and 16 bits below 0xFFFE, else 0xFF, 0xFFFF and 32 bits, then the units; a
//   text without the mark holds 8-bit characters of the Windows-1252 code page;
// - an object reference: a 16-bit tag. 0xFFFF starts a class record (16-bit schema, 16-bit name
//   length, the name in single bytes) followed by a new object of that class; 0x8000 + c a new
//   object of the recorded class numbered c; 1 to 0x7FFE an object written before under that
//   number; 0 no object; 0x7FFF is followed by 32 bits holding 0x80000000 + c or a number, for
//   numbers from 0x7FFF on. Classes and objects share one numbering from 1, in file order; an
//   object is numbered before its fields.
#include "platform/archive/ArchiveException.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <wx/string.h>

namespace archive {

class Archive;
class Serializable;

// What the archive knows of a class: its name and schema in class records and how to make a
// new object of it when loading.
struct RuntimeClass {
    const char* className;
    std::uint16_t schema;
    std::unique_ptr<Serializable> (*createObject)();
};

// An object that an archive can write and read by reference.
class Serializable {
public:
    virtual ~Serializable() = default;
    virtual const RuntimeClass& GetRuntimeClass() const = 0;
    virtual void Serialize(Archive& ar) = 0;
};

class Archive {
public:
    // Storing: the bytes are appended to `out`.
    explicit Archive(std::vector<std::uint8_t>& out);
    // Loading from `size` bytes at `data`, which must outlive the archive. `fileName` names the
    // source in the errors raised.
    Archive(const std::uint8_t* data, std::size_t size, const wxString& fileName = wxString());
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_out == nullptr; }
    // Bytes read so far (loading).
    std::size_t GetPosition() const { return m_pos; }

    // Numbers. A read past the end raises the end-of-file error.
    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteDWord(std::uint32_t value);
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();

    // Element counts of collections.
    void WriteCount(std::size_t count);
    std::size_t ReadCount();

    // Texts, always written in the UTF-16 form.
    void WriteString(const wxString& text);
    wxString ReadString();

    // Object references. Writing an object a second time writes its number only. Reading
    // accepts objects of `expected` alone: another class name raises the bad-class error and
    // another schema the bad-schema error; a tag that names no class or object given so far,
    // or one of the wrong kind, raises the bad-index error. A null reference reads as null.
    void WriteObject(const Serializable* object);
    Serializable* ReadObject(const RuntimeClass& expected);

    // The objects that loading created, in file order; the archive frees those not taken.
    std::vector<std::unique_ptr<Serializable>> TakeLoadedObjects();

    [[noreturn]] void Fail(Cause cause) const;

private:
    static constexpr std::uint16_t kNullTag = 0x0000;
    static constexpr std::uint16_t kNewClassTag = 0xFFFF;
    static constexpr std::uint16_t kClassTag = 0x8000;
    static constexpr std::uint16_t kBigObjectTag = 0x7FFF;
    static constexpr std::uint32_t kBigClassTag = 0x80000000u;
    static constexpr std::size_t kMaxClassNameLength = 64;

    void WriteClass(const RuntimeClass& runtimeClass);
    const RuntimeClass* ReadClass(std::uint16_t tag, std::uint32_t objectTag, const RuntimeClass& expected);
    void Need(std::size_t bytes) const;
    std::size_t ReadStringLength(bool& unicode);

    // Storing.
    std::vector<std::uint8_t>* m_out = nullptr;
    std::map<const void*, std::uint32_t> m_storedNumbers;
    // Loading: entry n of the numbering is a class or an object.
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    wxString m_fileName;
    struct LoadEntry {
        const RuntimeClass* runtimeClass = nullptr;
        Serializable* object = nullptr;
    };
    std::vector<LoadEntry> m_loadEntries;
    std::vector<std::unique_ptr<Serializable>> m_loadedObjects;
    std::uint32_t m_nextNumber = 1;
};

} // namespace archive
