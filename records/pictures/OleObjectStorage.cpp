/*
 * Unpacks the bytes of an OLE Object column into a storage of named in-memory streams.
 * OpenOleObjectStorage checks the header, wraps the rest in a read-only CMemoryOleStream and lets
 * ConvertOle1StreamToStorage take its fields strictly in order, since each read moves the shared
 * position. The native data are copied into the storage, so it does not depend on the column's
 * bytes afterwards.
 */
#include "records/pictures/OleObjectStorage.h"

#include "records/pictures/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace imaging {

const std::string kOle10NativeStreamName = std::string(1, '\1') + "Ole10Native";

namespace {

// The header size may not be smaller than the signature and the size field themselves.
constexpr std::size_t kOleObjectHeaderMinimum = 4;

// Built from single bytes, so the host's byte order does not matter. A short read leaves `value`
// as it was.
bool GetDWord(CMemoryOleStream& stream, std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (stream.Get(bytes, sizeof bytes) != sizeof bytes)
        return false;
    value = GetLittle32(bytes);
    return true;
}

// A length-prefixed ANSI string (its length counts the terminating zero); only its bytes are
// passed over, since the picture needs none of the names.
bool SkipLengthPrefixedString(CMemoryOleStream& stream) {
    std::uint32_t length = 0;
    if (!GetDWord(stream, length) || length > stream.Left())
        return false;
    // The length was checked against the bytes left before this allocation, so a huge stated
    // length costs nothing.
    std::vector<std::uint8_t> text(length);
    return length == 0 || stream.Get(text.data(), length) == length;
}

} // namespace

bool HasOleObjectHeader(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 2 && GetLittle16(bytes.data()) == kOleObjectSignature;
}

// All or nothing, and 0 is also the answer to a count of 0; callers therefore treat empty pieces
// apart.
std::size_t CMemoryOleStream::Get(void* buffer, std::size_t count) {
    if (!m_pos || !buffer || count > m_left)
        return 0;
    std::memcpy(buffer, m_pos, count);
    m_pos += count;
    m_left -= count;
    return count;
}

std::size_t CMemoryOleStream::Put(const void* buffer, std::size_t count) {
    // A null m_data marks the read-only stream, whose m_pos had its const cast away and must not
    // be written through.
    if (!m_data || !m_pos || !buffer || count > m_left)
        return 0;
    std::memcpy(m_pos, buffer, count);
    m_pos += count;
    m_left -= count;
    return count;
}

// Unlike CMemoryOleStream::Get, this hands over what is left when `count` is larger.
std::size_t CStorageStream::Read(void* buffer, std::size_t count) {
    const std::size_t n = std::min(count, Left());
    if (n > 0)
        std::memcpy(buffer, m_bytes->data() + m_pos, n);
    m_pos += n;
    return n;
}

// An offset equal to the size is allowed and leaves nothing to read. m_pos never passes the size,
// so Left cannot wrap.
bool CStorageStream::Seek(std::uint64_t offset) {
    if (offset > m_bytes->size())
        return false;
    m_pos = static_cast<std::size_t>(offset);
    return true;
}

void COleObjectStorage::CreateStream(const std::string& name, std::vector<std::uint8_t> bytes) {
    // A second stream of the same name replaces the first, while streams already opened keep the
    // old bytes through their shared pointer.
    m_streams[name] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

std::unique_ptr<CStorageStream> COleObjectStorage::OpenStream(const std::string& name) const {
    const auto found = m_streams.find(name);
    if (found == m_streams.end())
        return nullptr;
    return std::make_unique<CStorageStream>(found->second);
}

bool ConvertOle1StreamToStorage(CMemoryOleStream& stream, COleObjectStorage& storage) {
    std::uint32_t version = 0, formatId = 0;
    if (!GetDWord(stream, version) || !GetDWord(stream, formatId))
        return false;
    // Success without a stream: the rest is not read, and OpenStream later answers null.
    if (formatId == kOle1Linked || formatId == kOle1Static)
        return true;
    if (formatId != kOle1Embedded)
        return false;
    // Class, topic and item names, then the native data with their length.
    for (int name = 0; name < 3; ++name)
        if (!SkipLengthPrefixedString(stream))
            return false;
    std::uint32_t nativeSize = 0;
    if (!GetDWord(stream, nativeSize) || nativeSize > stream.Left())
        return false;
    // The length is put back in front of the data: 10 native bytes make a stream of 14 that begins
    // 0A 00 00 00.
    std::vector<std::uint8_t> native(4 + std::size_t(nativeSize));
    PutLittle32(native.data(), nativeSize);
    if (nativeSize > 0 && stream.Get(native.data() + 4, nativeSize) != nativeSize)
        return false;
    storage.CreateStream(kOle10NativeStreamName, std::move(native));
    return true;
}

std::unique_ptr<COleObjectStorage> OpenOleObjectStorage(const std::vector<std::uint8_t>& bytes) {
    // The signature test needs only 2 bytes; the size field read next needs 4.
    if (!HasOleObjectHeader(bytes) || bytes.size() < kOleObjectHeaderMinimum)
        return nullptr;
    const std::size_t headerSize = GetLittle16(bytes.data() + 2);
    // A header as long as the bytes passes here, but the empty stream then fails at its first
    // field.
    if (headerSize < kOleObjectHeaderMinimum || headerSize > bytes.size())
        return nullptr;
    CMemoryOleStream stream(bytes.data() + headerSize, bytes.size() - headerSize);
    auto storage = std::make_unique<COleObjectStorage>();
    if (!ConvertOle1StreamToStorage(stream, *storage))
        return nullptr;
    return storage;
}

} // namespace imaging
