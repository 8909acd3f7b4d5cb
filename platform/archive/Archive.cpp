/*
 * Writes and reads a compact byte stream of numbers, counts, texts and linked objects, low byte
 * first. An archive either stores, appending to the caller's vector, or loads from the caller's
 * bytes, and a call in the wrong direction fails. Classes and objects share one running numbering,
 * so something met again is written as its number only; loading must hand out numbers in exactly
 * the order storing did. The stream has no field marks, so a Serialize must read its fields in the
 * order it wrote them. Loaded objects belong to the archive until TakeLoadedObjects hands them
 * over.
 */
#include "platform/archive/Archive.h"

#include <cstring>
#include <string>

namespace archive {

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the undefined five keep their own code, the other
// bytes are Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendCodePoint(wxString& text, char32_t c) {
    text.append(1, static_cast<wxUniChar>(static_cast<wxUint32>(c)));
}

// UTF-16 units of a text; characters outside the basic plane become surrogate pairs.
std::u16string ToUtf16(const wxString& text) {
    std::u16string units;
    units.reserve(text.length());
    for (wxUniChar ch : text) {
        const char32_t c = ch.GetValue();
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // U+1F600 leaves 0xF600 here. Its upper ten bits give 0xD83D and its lower ten 0xDE00.
            const char32_t v = c - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

} // namespace

// Keeps a pointer to the vector, which must outlive the archive. Bytes already in it stay in
// front.
Archive::Archive(std::vector<std::uint8_t>& out) : m_out(&out) {}

// The bytes are not copied and must stay in place for as long as the archive reads.
Archive::Archive(const std::uint8_t* data, std::size_t size, const wxString& fileName)
    : m_data(data), m_size(size), m_fileName(fileName) {
    m_loadEntries.emplace_back(); // number 0 is the null reference
}

Archive::~Archive() = default;

void Archive::Fail(Cause cause) const {
    // Always throws; the callers rely on it not returning.
    throw ArchiveException(cause, m_fileName);
}

void Archive::Need(std::size_t bytes) const {
    if (IsStoring())
        Fail(Cause::WriteOnly);
    // m_pos never passes m_size, so the subtraction cannot wrap, while adding `bytes` to m_pos
    // could. With 10 bytes and position 8, a need of 3 fails.
    if (bytes > m_size - m_pos)
        Fail(Cause::EndOfFile);
}

// ---- Numbers ----

void Archive::WriteByte(std::uint8_t value) {
    // The wider writes all end here, so this one test guards them as well.
    if (!IsStoring())
        Fail(Cause::ReadOnly);
    m_out->push_back(value);
}

void Archive::WriteWord(std::uint16_t value) {
    // 0x1234 is written as 34 12.
    WriteByte(static_cast<std::uint8_t>(value & 0xFF));
    WriteByte(static_cast<std::uint8_t>(value >> 8));
}

void Archive::WriteDWord(std::uint32_t value) {
    WriteWord(static_cast<std::uint16_t>(value & 0xFFFF));
    WriteWord(static_cast<std::uint16_t>(value >> 16));
}

std::uint8_t Archive::ReadByte() {
    Need(1);
    return m_data[m_pos++];
}

std::uint16_t Archive::ReadWord() {
    // Both bytes are checked before either is taken, so a word cut off by the end does not move
    // the position.
    Need(2);
    const std::uint16_t value = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return value;
}

std::uint32_t Archive::ReadDWord() {
    // Two separate statements fix the order; within one expression the compiler could read the
    // high word first.
    const std::uint32_t low = ReadWord();
    const std::uint32_t high = ReadWord();
    return low | (high << 16);
}

// ---- Counts ----

void Archive::WriteCount(std::size_t count) {
    // 0xFFFF announces the long form, so that count itself must use it: 65535 is written as FF FF
    // FF FF 00 00.
    if (count < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(count));
    } else {
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(count));
    }
}

std::size_t Archive::ReadCount() {
    const std::uint16_t count = ReadWord();
    if (count != 0xFFFF)
        return count;
    return ReadDWord();
}

// ---- Texts ----

void Archive::WriteString(const wxString& text) {
    // The length written is in UTF-16 units, so a character outside the basic plane counts as two.
    const std::u16string units = ToUtf16(text);
    const std::size_t length = units.size();
    // FF FE FF marks a text of two-byte units. "Hi" becomes FF FE FF 02 48 00 69 00.
    WriteByte(0xFF);
    WriteWord(0xFFFE);
    // 254 units still fit the single byte, and 300 are written as FF 2C 01. From 0xFFFE on the
    // 32-bit form is needed, because that word is the mark for two-byte units.
    if (length < 0xFF) {
        WriteByte(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(length));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(length));
    }
    for (char16_t unit : units)
        WriteWord(static_cast<std::uint16_t>(unit));
}

std::size_t Archive::ReadStringLength(bool& unicode) {
    unicode = false;
    std::uint8_t shortLength = ReadByte();
    if (shortLength < 0xFF)
        return shortLength;
    std::uint16_t length = ReadWord();
    // After the mark the length starts over with a single byte. Without the mark the text has one
    // byte per character, a form WriteString does not produce but ReadString accepts.
    if (length == 0xFFFE) {
        unicode = true;
        shortLength = ReadByte();
        if (shortLength < 0xFF)
            return shortLength;
        length = ReadWord();
    }
    if (length < 0xFFFF)
        return length;
    return ReadDWord();
}

wxString Archive::ReadString() {
    bool unicode = false;
    const std::size_t length = ReadStringLength(unicode);
    // The length is checked against the bytes left before anything is made of it.
    Need(unicode ? length * 2 : length);
    wxString text;
    text.reserve(length);
    if (!unicode) {
        for (std::size_t i = 0; i < length; ++i) {
            // Read without a further check, since the whole text was checked at once above. Byte
            // 0x80, for example, gives U+20AC.
            const std::uint8_t b = m_data[m_pos++];
            AppendCodePoint(text, b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : char32_t(b));
        }
        return text;
    }
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = static_cast<char16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        // The test on i keeps the look at the next unit inside the checked bytes.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length) {
            const char16_t next = static_cast<char16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // The next unit is consumed only once it proves to be the second half; otherwise
                // the following round reads it on its own. D83D and DE00 join to U+1F600.
                m_pos += 2;
                ++i;
                AppendCodePoint(text,
                                0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(next) - 0xDC00));
                continue;
            }
        }
        // A surrogate without its partner cannot stand in a text; it reads as the replacement.
        const bool lone = unit >= 0xD800 && unit <= 0xDFFF;
        AppendCodePoint(text, lone ? char32_t(0xFFFD) : char32_t(unit));
    }
    return text;
}

// ---- Objects ----

void Archive::WriteClass(const RuntimeClass& runtimeClass) {
    // Classes are known by address, so each class needs one single RuntimeClass object.
    const auto known = m_storedNumbers.find(&runtimeClass);
    if (known != m_storedNumbers.end()) {
        if (known->second < kBigObjectTag) {
            // The class bit tells a reference to a class from a reference to an object, as both
            // use the same numbers.
            WriteWord(static_cast<std::uint16_t>(kClassTag | known->second));
        } else {
            WriteWord(kBigObjectTag);
            WriteDWord(kBigClassTag | known->second);
        }
        return;
    }
    const std::size_t nameLength = std::strlen(runtimeClass.className);
    WriteWord(kNewClassTag);
    WriteWord(runtimeClass.schema);
    WriteWord(static_cast<std::uint16_t>(nameLength));
    for (std::size_t i = 0; i < nameLength; ++i)
        WriteByte(static_cast<std::uint8_t>(runtimeClass.className[i]));
    // The class takes its number before its object does: if a new class gets n, its first object
    // gets n + 1 and the next object of that class n + 2.
    m_storedNumbers.emplace(&runtimeClass, m_nextNumber++);
}

void Archive::WriteObject(const Serializable* object) {
    if (!IsStoring())
        Fail(Cause::ReadOnly);
    if (!object) {
        WriteWord(kNullTag);
        return;
    }
    // Objects are known by address too, so they must stay alive and in place until storing ends; a
    // new object at a freed address would pass for the old one.
    const auto known = m_storedNumbers.find(object);
    if (known != m_storedNumbers.end()) {
        if (known->second < kBigObjectTag) {
            WriteWord(static_cast<std::uint16_t>(known->second));
        } else {
            WriteWord(kBigObjectTag);
            WriteDWord(known->second);
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Numbered before Serialize runs, so a reference back to this object from inside it finds the
    // number and a cycle ends.
    m_storedNumbers.emplace(object, m_nextNumber++);
    // Serialize writes through a non-const archive only; the object itself is not changed.
    const_cast<Serializable*>(object)->Serialize(*this);
}

const RuntimeClass* Archive::ReadClass(std::uint16_t tag, std::uint32_t objectTag,
                                       const RuntimeClass& expected) {
    if (tag == kNewClassTag) {
        const std::uint16_t schema = ReadWord();
        const std::uint16_t nameLength = ReadWord();
        // A name that is too long or cut short by the end of the file names no known class.
        if (nameLength >= kMaxClassNameLength || nameLength > m_size - m_pos)
            Fail(Cause::BadClass);
        const std::string name(reinterpret_cast<const char*>(m_data + m_pos), nameLength);
        m_pos += nameLength;
        // The name in the stream must be that of the class the caller expects; a derived class is
        // refused too.
        if (name != expected.className)
            Fail(Cause::BadClass);
        if (schema != expected.schema)
            Fail(Cause::BadSchema);
        LoadEntry entry;
        entry.runtimeClass = &expected;
        // Takes the next number, as WriteClass did. Skipping it would shift every later reference.
        m_loadEntries.push_back(entry);
        return &expected;
    }
    const std::uint32_t number = objectTag & ~kBigClassTag;
    // A number that belongs to an object has no runtimeClass and is refused here.
    if (number == 0 || number >= m_loadEntries.size() || !m_loadEntries[number].runtimeClass)
        Fail(Cause::BadIndex);
    return m_loadEntries[number].runtimeClass;
}

Serializable* Archive::ReadObject(const RuntimeClass& expected) {
    if (IsStoring())
        Fail(Cause::WriteOnly);
    const std::uint16_t tag = ReadWord();
    // A short tag has its class bit moved up to the place it has in the long form, so one test
    // below serves both.
    std::uint32_t objectTag = 0;
    if (tag == kBigObjectTag)
        objectTag = ReadDWord();
    else
        objectTag = (std::uint32_t(tag & kClassTag) << 16) | (tag & ~kClassTag);

    if (!(objectTag & kBigClassTag)) {
        // A reference to an object read before (or the null reference).
        if (objectTag == 0)
            return nullptr;
        if (objectTag >= m_loadEntries.size() || !m_loadEntries[objectTag].object)
            Fail(Cause::BadIndex);
        return m_loadEntries[objectTag].object;
    }

    const RuntimeClass* runtimeClass = ReadClass(tag, objectTag, expected);
    // A reference to a class read earlier can name a different one than this caller expects.
    if (runtimeClass != &expected)
        Fail(Cause::BadClass);
    std::unique_ptr<Serializable> object = runtimeClass->createObject();
    if (!object)
        Fail(Cause::Generic);
    Serializable* raw = object.get();
    LoadEntry entry;
    entry.object = raw;
    // Entered before Serialize, in step with WriteObject, so references back to this object
    // resolve. Such a reference may see it only partly read.
    m_loadEntries.push_back(entry);
    // From here the archive owns the object, so it is freed with the archive if Serialize throws.
    // `raw` stays valid, because a growing vector moves the pointers and not the objects.
    m_loadedObjects.push_back(std::move(object));
    raw->Serialize(*this);
    return raw;
}

std::vector<std::unique_ptr<Serializable>> Archive::TakeLoadedObjects() {
    // Pointers returned by ReadObject now live only as long as the returned vector. An outer
    // object stands before those created while it was read.
    return std::move(m_loadedObjects);
}

} // namespace archive
