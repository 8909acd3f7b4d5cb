#pragma once
// Pictures kept in OLE Object columns of older data files: the column's bytes begin with the
// OLE object header (a WORD 0x1C15 and a WORD header size), and every byte after the header is
// an OLE 1.0 object stream. Converting that stream gives a storage of named streams; an
// embedded object's native data (for a picture, a .bmp file) sit in its "\1Ole10Native" stream
// behind a 4-byte length. This is the small reader of that form: it knows the streams the
// picture control opens and nothing more, and every read is checked against the bytes that are
// really there, so no stated length makes it read or allocate past them.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace imaging {

inline constexpr std::uint16_t kOleObjectSignature = 0x1C15;
// The OLE 1.0 native-data stream of a converted object: the character of code 1, then
// "Ole10Native".
extern const std::string kOle10NativeStreamName;
// The format ids of an OLE 1.0 object stream.
inline constexpr std::uint32_t kOle1Linked = 1;
inline constexpr std::uint32_t kOle1Embedded = 2;
inline constexpr std::uint32_t kOle1Static = 5;

// True when the bytes begin with the OLE object header's signature.
bool HasOleObjectHeader(const std::vector<std::uint8_t>& bytes);

// The memory OLE stream: whole pieces read (Get) from or written (Put) into a block, from a
// current position that advances. A piece longer than what is left moves nothing and answers 0.
class CMemoryOleStream {
public:
    // A stream that reads and writes the block.
    CMemoryOleStream(std::uint8_t* data, std::size_t size) : m_data(data), m_pos(data), m_left(size) {}
    // A stream that only reads: Put answers 0.
    CMemoryOleStream(const std::uint8_t* data, std::size_t size)
        : m_data(nullptr), m_pos(const_cast<std::uint8_t*>(data)), m_left(size) {}

    // Copies `count` bytes out and advances; the count, or 0 when fewer are left.
    std::size_t Get(void* buffer, std::size_t count);
    // Copies `count` bytes in and advances; the count, or 0 when fewer are left, for a null
    // buffer, or for a stream that only reads.
    std::size_t Put(const void* buffer, std::size_t count);
    std::size_t Left() const { return m_pos ? m_left : 0; }

private:
    std::uint8_t* m_data;
    std::uint8_t* m_pos;
    std::size_t m_left;
};

// One stream of a storage opened for reading: reads from a position that Seek sets.
class CStorageStream {
public:
    explicit CStorageStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
        : m_bytes(std::move(bytes)) {}
    // Reads up to `count` bytes; the number read (fewer at the end of the stream).
    std::size_t Read(void* buffer, std::size_t count);
    // Moves to `offset` from the start; false (the position kept) past the end.
    bool Seek(std::uint64_t offset);
    std::size_t Left() const { return m_bytes->size() - m_pos; }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
    std::size_t m_pos = 0;
};

// A storage of named streams: what an OLE 1.0 object stream converts into.
class COleObjectStorage {
public:
    void CreateStream(const std::string& name, std::vector<std::uint8_t> bytes);
    // The stream of that name opened at its start; null when the storage has none.
    std::unique_ptr<CStorageStream> OpenStream(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> m_streams;
};

// Converts an OLE 1.0 object stream (version, format id, then for an embedded object its class,
// topic and item names and its native data) into a storage. An embedded object's native data go
// into the "\1Ole10Native" stream behind their length; linked and static objects have none, so
// their storage holds no such stream. False for a stream cut off before its native data end or
// of an unknown format id.
bool ConvertOle1StreamToStorage(CMemoryOleStream& stream, COleObjectStorage& storage);

// The storage of an OLE Object column's bytes; null for bytes without the header's signature,
// with a header size outside the bytes, or with an OLE 1.0 stream that does not convert.
std::unique_ptr<COleObjectStorage> OpenOleObjectStorage(const std::vector<std::uint8_t>& bytes);

} // namespace imaging
