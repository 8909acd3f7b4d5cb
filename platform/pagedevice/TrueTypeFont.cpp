/*
 * Parses one face out of a font file held in memory and writes new font files from it. Read keeps
 * the bytes, lists the face's tables as views into them and takes the metrics from the tables; the
 * later lookups go through Find and those views, so a Read that returned true has to come first.
 * Cutting a face down takes one of two paths: glyf outlines are copied here glyph by glyph, other
 * faces are rebuilt whole and handed to HarfBuzz. Both paths build their file in WriteFontFile,
 * which lays out the directory, padding and checksums.
 */
#include "platform/pagedevice/TrueTypeFont.h"

#include <algorithm>
#include <fstream>
#include <hb-subset.h>
#include <iterator>
#include <map>

namespace pagedevice {

namespace {

// Packs four characters in file order, so that "head" becomes 0x68656164 and compares directly
// with a tag read by U32. The text needs four characters, which is why short tags carry a trailing
// space, as in "CFF ".
uint32_t Tag(const char* text) {
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

// Big-endian reads that answer 0 past the end, so that a damaged file gives odd metrics at worst.
uint16_t U16(std::string_view data, size_t at) {
    if (at + 2 > data.size())
        return 0;
    return uint16_t((uint8_t(data[at]) << 8) | uint8_t(data[at + 1]));
}

int16_t S16(std::string_view data, size_t at) {
    return static_cast<int16_t>(U16(data, at));
}

// Each half is checked on its own, so a value cut off after two bytes keeps its high half and gets
// 0 for the low one.
uint32_t U32(std::string_view data, size_t at) {
    return (uint32_t(U16(data, at)) << 16) | U16(data, at + 2);
}

void PutU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}

void PutU32(std::string& out, uint32_t value) {
    PutU16(out, uint16_t(value >> 16));
    PutU16(out, uint16_t(value & 0xFFFF));
}

// Overwrites four bytes that are already in the string; the caller makes sure that at + 4 does not
// pass its end.
void SetU32(std::string& out, size_t at, uint32_t value) {
    out[at] = static_cast<char>(value >> 24);
    out[at + 1] = static_cast<char>((value >> 16) & 0xFF);
    out[at + 2] = static_cast<char>((value >> 8) & 0xFF);
    out[at + 3] = static_cast<char>(value & 0xFF);
}

// Adds the data up as big-endian words, wrapping at 32 bits. A short last word is filled with
// zeros, so the sum is the same before and after padding: the bytes 00 00 00 01 02 give 1 +
// 0x02000000 = 0x02000001.
uint32_t CheckSum(std::string_view data) {
    uint32_t sum = 0;
    for (size_t at = 0; at < data.size(); at += 4) {
        uint32_t word = 0;
        for (size_t i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < data.size() ? uint8_t(data[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// The parts of a composite glyph: the flags that say how long each part's record is.
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHasScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHasXYScale = 0x0040;
constexpr uint16_t kHasTwoByTwo = 0x0080;

// The glyph numbers a composite glyph is built from.
std::vector<unsigned> ComponentsOf(std::string_view glyph) {
    std::vector<unsigned> parts;
    // A glyph starts with a ten-byte header whose first number counts its contours; a negative
    // count marks a composite, so simple and empty glyphs leave here without parts.
    if (glyph.size() < 10 || S16(glyph, 0) >= 0)
        return parts;
    size_t at = 10;
    for (;;) {
        if (at + 4 > glyph.size())
            break;
        const uint16_t flags = U16(glyph, at);
        parts.push_back(U16(glyph, at + 2));
        // Flags and glyph number take four bytes, then come two arguments as words or as bytes,
        // then at most one kind of scale. With flags 0x0021 (words, more parts) a record at 10 is
        // eight bytes long and the next one starts at 18.
        at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHasScale)
            at += 2;
        else if (flags & kHasXYScale)
            at += 4;
        else if (flags & kHasTwoByTwo)
            at += 8;
        if (!(flags & kMoreComponents))
            break;
    }
    return parts;
}

// Where each item of an INDEX of a CFF table starts, with one more start where the last ends;
// empty when the INDEX runs past the table.
std::vector<size_t> CffIndexItems(std::string_view cff, size_t at) {
    const uint16_t count = U16(cff, at);
    if (count == 0 || at + 3 > cff.size())
        return {};
    // The INDEX is a two-byte count, this one-byte offset size, count + 1 offsets and then the
    // data. With the INDEX at 4, one item and one-byte offsets, the offsets start at 7 and data is
    // 8, so the first offset, 1, points to byte 9, just past the offsets.
    const unsigned offsetSize = uint8_t(cff[at + 2]);
    if (offsetSize < 1 || offsetSize > 4)
        return {};
    // Offsets count from the byte before the items' data.
    const size_t offsets = at + 3, data = offsets + (size_t(count) + 1) * offsetSize - 1;
    std::vector<size_t> starts;
    for (size_t i = 0; i <= count; ++i) {
        size_t offset = 0;
        for (unsigned b = 0; b < offsetSize; ++b) {
            const size_t byte = offsets + i * offsetSize + b;
            if (byte >= cff.size())
                return {};
            offset = (offset << 8) | uint8_t(cff[byte]);
        }
        // A start equal to the table's size is accepted, because the last one is an end. The check
        // also keeps a later substr from a start within the table.
        if (data + offset > cff.size())
            return {};
        starts.push_back(data + offset);
    }
    return starts;
}

// The operands of each operator of a CFF DICT (two-byte operators as 1200 plus the second byte);
// real numbers, which the parts read here never are, count as 0.
std::map<int, std::vector<long>> CffDict(std::string_view dict) {
    std::map<int, std::vector<long>> entries;
    std::vector<long> operands;
    for (size_t at = 0; at < dict.size();) {
        const uint8_t b0 = uint8_t(dict[at]);
        if (b0 <= 21) {
            // The byte 12 announces a second operator byte, so 12 30 becomes 1230; a 12 that ends
            // the data stays 12.
            const int op = b0 == 12 && at + 1 < dict.size() ? 1200 + uint8_t(dict[at + 1]) : b0;
            at += b0 == 12 ? 2 : 1;
            // Operands come before their operator, so what has piled up belongs to this one. A
            // repeated operator replaces the earlier entry, and the clear gives the moved-from
            // vector a known state for the next operator.
            entries[op] = std::move(operands);
            operands.clear();
        } else if (b0 == 28) {
            operands.push_back(S16(dict, at + 1));
            at += 3;
        } else if (b0 == 29) {
            operands.push_back(static_cast<int32_t>(U32(dict, at + 1)));
            at += 5;
        } else if (b0 == 30) {
            // Nibbles up to the one that ends the number.
            for (++at; at < dict.size(); ++at)
                if ((uint8_t(dict[at]) & 0x0F) == 0x0F || (uint8_t(dict[at]) >> 4) == 0x0F)
                    break;
            ++at;
            operands.push_back(0);
        } else if (b0 >= 32 && b0 <= 246) {
            // One byte covers -107 (32) to 107 (246), with 139 as zero.
            operands.push_back(long(b0) - 139);
            at += 1;
        } else if (b0 >= 247 && b0 <= 250) {
            // Two bytes continue upwards from there: 247 0 is 108 and 250 255 is 3 * 256 + 255 +
            // 108 = 1131.
            operands.push_back((long(b0) - 247) * 256 + (at + 1 < dict.size() ? uint8_t(dict[at + 1]) : 0) +
                               108);
            at += 2;
        } else if (b0 >= 251 && b0 <= 254) {
            // The mirror image below zero: 251 0 is -108 and 254 255 is -1131.
            operands.push_back(-(long(b0) - 251) * 256 - (at + 1 < dict.size() ? uint8_t(dict[at + 1]) : 0) -
                               108);
            at += 2;
        } else {
            at += 1; // reserved
        }
    }
    return entries;
}

constexpr int kCffRegistryOrderingSupplement = 1230; // the operator that makes a face keyed by CID
constexpr int kCffCharset = 15;

} // namespace

bool TrueTypeFont::Load(const std::string& path, int faceIndex) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    return Read(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), faceIndex);
}

bool TrueTypeFont::Read(std::string bytes, int faceIndex) {
    // The bytes move into the member before any view is made, since the tables keep pointing into
    // file_ after this returns.
    file_ = std::move(bytes);
    const std::string_view file(file_);
    size_t directory = 0;
    // A collection holds its face count at 8 and one directory offset per face from 12 on, so face
    // 2 is found at 20. For a file with a single face the index is ignored.
    if (U32(file, 0) == Tag("ttcf")) {
        if (faceIndex < 0 || uint32_t(faceIndex) >= U32(file, 8))
            return false;
        directory = U32(file, 12 + 4 * size_t(faceIndex));
    }
    const uint32_t version = U32(file, directory);
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true"))
        return false;
    const uint16_t count = U16(file, directory + 4);
    tables_.clear();
    for (uint16_t i = 0; i < count; ++i) {
        const size_t record = directory + 12 + 16 * size_t(i);
        const uint32_t offset = U32(file, record + 8), length = U32(file, record + 12);
        // Table offsets count from the start of the file, also inside a collection. One record
        // that runs past the end rejects the face, so the views made here lie wholly within the
        // file.
        if (record + 16 > file.size() || size_t(offset) + length > file.size())
            return false;
        tables_.push_back({U32(file, record), file.substr(offset, length)});
    }
    const Table* head = Find("head");
    const Table* hhea = Find("hhea");
    const Table* maxp = Find("maxp");
    if (!head || !hhea || !maxp || !Find("hmtx"))
        return false;
    // The floor of 16 keeps callers that scale by the em from dividing by zero when the field is
    // missing or 0.
    unitsPerEm_ = std::max<int>(16, U16(head->data, 18));
    for (int i = 0; i < 4; ++i)
        bbox_[i] = S16(head->data, 36 + 2 * size_t(i));
    longOffsets_ = S16(head->data, 50) == 1;
    ascent_ = S16(hhea->data, 4);
    descent_ = S16(hhea->data, 6);
    horizontalMetrics_ = U16(hhea->data, 34);
    glyphCount_ = U16(maxp->data, 4);
    capHeight_ = ascent_;
    // The capital height exists only from version 2 of this table on, in bytes 88 and 89; without
    // it the ascent set above stands in.
    if (const Table* os2 = Find("OS/2"); os2 && U16(os2->data, 0) >= 2 && os2->data.size() >= 90)
        capHeight_ = S16(os2->data, 88);
    if (const Table* post = Find("post"))
        italicAngle_ = static_cast<int32_t>(U32(post->data, 4)) / 65536.0;
    const Table* cff = Find("CFF ");
    cids_ = cff ? CidsOf(cff->data, glyphCount_) : std::vector<uint16_t>();
    return glyphCount_ > 0;
}

std::vector<uint16_t> TrueTypeFont::CidsOf(std::string_view cff, int glyphCount) {
    // The header, then the INDEXes of the names and of the top DICTs.
    if (cff.size() < 4)
        return {};
    // Byte 2 is the header's own length. The INDEXes follow each other without gaps, so the end of
    // the names' last item is where the top DICTs' INDEX begins.
    const std::vector<size_t> names = CffIndexItems(cff, uint8_t(cff[2]));
    if (names.empty())
        return {};
    const std::vector<size_t> tops = CffIndexItems(cff, names.back());
    if (tops.size() < 2)
        return {};
    const auto top = CffDict(cff.substr(tops[0], tops[1] - tops[0]));
    const auto charset = top.find(kCffCharset);
    // Charset values 0 to 2 name predefined charsets and are no offsets. Each empty answer makes
    // Cid fall back to the glyph number.
    if (!top.count(kCffRegistryOrderingSupplement) || charset == top.end() || charset->second.empty() ||
        charset->second[0] <= 2 || size_t(charset->second[0]) >= cff.size())
        return {};
    // Glyph 0 is CID 0; the charset gives the others in glyph order, one by one (format 0) or in
    // runs of consecutive CIDs with a one-byte (1) or two-byte (2) count of the CIDs after the first.
    std::vector<uint16_t> cids(size_t(std::max(glyphCount, 1)), 0);
    size_t at = size_t(charset->second[0]);
    const uint8_t format = uint8_t(cff[at++]);
    size_t glyph = 1;
    if (format == 0) {
        // When the charset ends early, the glyphs it does not reach keep CID 0.
        for (; glyph < cids.size() && at + 2 <= cff.size(); ++glyph, at += 2)
            cids[glyph] = U16(cff, at);
    } else if (format == 1 || format == 2) {
        const size_t entry = format == 1 ? 3 : 4;
        for (; glyph < cids.size() && at + entry <= cff.size(); at += entry) {
            const unsigned first = U16(cff, at), left = format == 1 ? uint8_t(cff[at + 2]) : U16(cff, at + 2);
            // A run with first 100 and left 2 gives three glyphs the CIDs 100, 101 and 102. The
            // bound on glyph cuts off a run that is longer than the face.
            for (unsigned i = 0; i <= left && glyph < cids.size(); ++i)
                cids[glyph++] = uint16_t(first + i);
        }
    } else {
        return {};
    }
    return cids;
}

// Searches the list in directory order and returns the first match. The pointer goes into tables_,
// so it is good only until the next Read.
const TrueTypeFont::Table* TrueTypeFont::Find(const char* tag) const {
    const uint32_t wanted = Tag(tag);
    for (const Table& table : tables_)
        if (table.tag == wanted)
            return &table;
    return nullptr;
}

int TrueTypeFont::Advance(unsigned glyph) const {
    const Table* hmtx = Find("hmtx");
    if (!hmtx || horizontalMetrics_ == 0 || glyph >= unsigned(glyphCount_))
        return 0;
    // Glyphs past the last full metric share its advance.
    const size_t entry = std::min<size_t>(glyph, size_t(horizontalMetrics_) - 1);
    // A full metric is four bytes, the advance and then the side bearing. With three full metrics,
    // glyph 7 uses entry 2 and reads at byte 8.
    return U16(hmtx->data, 4 * entry);
}

std::string_view TrueTypeFont::GlyphData(unsigned glyph) const {
    const Table* loca = Find("loca");
    const Table* glyf = Find("glyf");
    if (!loca || !glyf || glyph >= unsigned(glyphCount_))
        return {};
    size_t start = 0, end = 0;
    if (longOffsets_) {
        start = U32(loca->data, 4 * size_t(glyph));
        end = U32(loca->data, 4 * size_t(glyph) + 4);
    } else {
        // Short offsets are stored halved, so a stored 50 means byte 100.
        start = size_t(U16(loca->data, 2 * size_t(glyph))) * 2;
        end = size_t(U16(loca->data, 2 * size_t(glyph) + 2)) * 2;
    }
    // Equal offsets are the normal form of a glyph without an outline, such as a space; offsets
    // that run backwards or past the table also give an empty view.
    if (end <= start || end > glyf->data.size())
        return {};
    return glyf->data.substr(start, end - start);
}

std::string TrueTypeFont::Subset(const std::set<unsigned>& shown) const {
    if (!HasTrueTypeOutlines())
        return {};
    // The glyphs kept: the missing-glyph box, the ones shown, and every part of a composite one.
    std::set<unsigned> kept;
    std::vector<unsigned> pending(shown.begin(), shown.end());
    pending.push_back(0);
    while (!pending.empty()) {
        const unsigned glyph = pending.back();
        pending.pop_back();
        // A glyph already kept is not expanded again, so composites that share parts, or even
        // refer to each other in a circle, still bring the loop to an end.
        if (glyph >= unsigned(glyphCount_) || !kept.insert(glyph).second)
            continue;
        for (unsigned part : ComponentsOf(GlyphData(glyph)))
            if (!kept.count(part))
                pending.push_back(part);
    }
    std::string glyf, loca;
    // Every glyph gets a loca entry, kept or not, which leaves the glyph numbers and the copied
    // hmtx valid. If glyph 0 has 10 bytes and glyph 1 is dropped, the offsets are 0, 12, 12: glyph
    // 0 is padded to 12 and glyph 1 is empty.
    for (unsigned glyph = 0; glyph < unsigned(glyphCount_); ++glyph) {
        PutU32(loca, uint32_t(glyf.size()));
        if (kept.count(glyph)) {
            glyf += GlyphData(glyph);
            while (glyf.size() % 4)
                glyf += '\0';
        }
    }
    // One more offset than there are glyphs, since the last glyph's end is read from it.
    PutU32(loca, uint32_t(glyf.size()));
    std::vector<std::pair<uint32_t, std::string>> tables;
    // Tables the face lacks are skipped. head has to stay first in this list: Read guarantees that
    // it exists, and the patch below takes it from the front.
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "cvt ", "fpgm", "prep"})
        if (const Table* table = Find(tag))
            tables.emplace_back(table->tag, std::string(table->data));
    // Long offsets in the new loca table.
    std::string& head = tables.front().second;
    // Bytes 50 and 51 are the field Read takes longOffsets_ from. The patch comes before the next
    // emplace_back, which may move the vector's elements and leave the reference dangling.
    if (head.size() >= 52) {
        head[50] = 0;
        head[51] = 1;
    }
    tables.emplace_back(Tag("loca"), std::move(loca));
    tables.emplace_back(Tag("glyf"), std::move(glyf));
    return WriteFontFile(std::move(tables));
}

std::string TrueTypeFont::CutDown(const std::set<unsigned>& glyphs) const {
    if (HasTrueTypeOutlines())
        return Subset(glyphs);
    const std::string whole = WholeFace();
    // The blob only borrows the bytes of whole, so whole has to live until the face is destroyed
    // at the end.
    hb_blob_t* blob = hb_blob_create(whole.data(), static_cast<unsigned>(whole.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    // The face holds its own reference to the blob, so this one can be given up at once.
    hb_blob_destroy(blob);
    std::string cut;
    if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
        hb_set_t* keep = hb_subset_input_glyph_set(input);
        hb_set_add(keep, 0); // the missing glyph
        for (unsigned glyph : glyphs)
            hb_set_add(keep, glyph);
        // The pages name glyphs by their numbers in the whole face.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        if (hb_face_t* subset = hb_subset_or_fail(face, input)) {
            hb_blob_t* bytes = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char* data = hb_blob_get_data(bytes, &length);
            // Copies the bytes out before the blob that owns them is released. When a step fails,
            // cut simply stays empty.
            if (data && length > 0)
                cut.assign(data, length);
            hb_blob_destroy(bytes);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    return cut;
}

std::string TrueTypeFont::TableData(const char* tag) const {
    const Table* table = Find(tag);
    return table ? std::string(table->data) : std::string();
}

std::string TrueTypeFont::WholeFace() const {
    std::vector<std::pair<uint32_t, std::string>> tables;
    for (const Table& table : tables_)
        tables.emplace_back(table.tag, std::string(table.data));
    return WriteFontFile(std::move(tables));
}

// Takes the tables by value because it sorts them and clears a field of head. The directory is
// written first from computed offsets, then the data in the same order.
std::string TrueTypeFont::WriteFontFile(std::vector<std::pair<uint32_t, std::string>> tables) {
    // Readers may look tables up by binary search, so the directory has to be in ascending order
    // of tag.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool cff = std::any_of(tables.begin(), tables.end(), [](const auto& t) { return t.first == Tag("CFF "); });
    // Finds the largest power of two that is not above the table count, for the search fields of
    // the header: nine tables give power 8 and log2 3, so the fields are 128, 3 and 144 - 128 =
    // 16.
    uint16_t power = 1, log2 = 0;
    while (power * 2 <= tables.size()) {
        power *= 2;
        ++log2;
    }
    std::string out;
    PutU32(out, cff ? Tag("OTTO") : 0x00010000);
    PutU16(out, uint16_t(tables.size()));
    PutU16(out, uint16_t(power * 16));
    PutU16(out, log2);
    PutU16(out, uint16_t(tables.size() * 16 - power * 16));
    size_t offset = 12 + 16 * tables.size();
    size_t headAt = 0;
    for (auto& [tag, data] : tables) {
        if (tag == Tag("head") && data.size() >= 12) {
            SetU32(data, 8, 0); // the whole file's sum goes here once it is known
            headAt = offset;
        }
        PutU32(out, tag);
        PutU32(out, CheckSum(data));
        PutU32(out, uint32_t(offset));
        PutU32(out, uint32_t(data.size()));
        // The directory holds the unpadded length, but the next table starts on a multiple of
        // four: 5 bytes take up 8. The loop that writes the data must pad in the same way, or the
        // offsets no longer fit.
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& table : tables) {
        out += table.second;
        while (out.size() % 4)
            out += '\0';
    }
    // The field is still 0 and lies on a word boundary, so storing the difference makes the words
    // of the finished file add up to 0xB1B0AFBA, with unsigned wrap-around. This has to be the
    // last change to the bytes.
    if (headAt)
        SetU32(out, headAt + 8, 0xB1B0AFBAu - CheckSum(out));
    return out;
}

} // namespace pagedevice
