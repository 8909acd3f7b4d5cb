// The object archive against byte sequences built by hand from the format: each case is written
// and compared byte for byte, and read back from the same bytes.
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>

namespace {

using archive::Archive;
using archive::ArchiveException;
using archive::Cause;
using Bytes = std::vector<std::uint8_t>;

// A small serialisable class: a word and a text.
class CTestPair : public archive::Serializable {
public:
    // Loading needs an empty object to start from, which Serialize then fills from the bytes.
    static std::unique_ptr<archive::Serializable> Create() { return std::make_unique<CTestPair>(); }
    // The name and schema given here are what the archive writes into the class record and
    // compares on loading, so they must agree with the defaults of ClassRecord below.
    static const archive::RuntimeClass& Class() {
        static const archive::RuntimeClass runtimeClass{"CTestPair", 3, &CTestPair::Create};
        return runtimeClass;
    }
    const archive::RuntimeClass& GetRuntimeClass() const override { return Class(); }
    // The fields carry no tags in the bytes; only their order tells them apart. Reading must
    // therefore follow the order of writing exactly.
    void Serialize(Archive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteWord(number);
            ar.WriteString(text);
        } else {
            number = ar.ReadWord();
            text = ar.ReadString();
        }
    }
    std::uint16_t number = 0;
    wxString text;
};

// The class record of CTestPair: tag, schema 3, name length 9, the name.
Bytes ClassRecord(std::uint16_t schema = 3, const std::string& name = "CTestPair") {
    // Both 16-bit values are stored low byte first. The high byte of the name length is fixed at
    // 0, so the helper serves names of up to 255 characters.
    Bytes b = {0xFF, 0xFF, std::uint8_t(schema & 0xFF), std::uint8_t(schema >> 8), std::uint8_t(name.size()),
               0x00};
    for (char c : name)
        b.push_back(static_cast<std::uint8_t>(c));
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The UTF-16 bytes of an ASCII text.
Bytes Utf16(const std::string& ascii) {
    Bytes b;
    // Putting 0 in the high byte is right for ASCII only; the tests spell out the bytes of other
    // characters by hand.
    for (char c : ascii) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(0);
    }
    return b;
}

Bytes Repeat(std::uint8_t value, std::size_t count) {
    return Bytes(count, value);
}

// An archive built on a vector stores into it; one built on a pointer and a size, as in the next
// helper, loads from those bytes.
Bytes WrittenString(const wxString& text) {
    Bytes out;
    Archive ar(out);
    ar.WriteString(text);
    return out;
}

// Through consumed the caller can check that the reader stopped exactly at the end of the text,
// which a comparison of the text alone would not show.
wxString ReadStringFrom(const Bytes& bytes, std::size_t* consumed = nullptr) {
    Archive ar(bytes.data(), bytes.size());
    wxString text = ar.ReadString();
    if (consumed)
        *consumed = ar.GetPosition();
    return text;
}

// Loads objects until the bytes are used up and returns the cause of the first failure, or None
// when there is none. Empty input never enters the loop and so counts as None. Each exception must
// also carry the file name given to the archive.
Cause LoadFailure(const Bytes& bytes) {
    Archive ar(bytes.data(), bytes.size(), "f.bin");
    try {
        while (ar.GetPosition() < bytes.size())
            ar.ReadObject(CTestPair::Class());
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.GetFileName(), "f.bin");
        return e.GetCause();
    }
    return Cause::None;
}

TEST(Archive, StringsAreWrittenInTheUtf16FormWithTheirLengthPrefix) {
    // The lengths sit on both sides of each change of form. Up to 254 the length is one byte; from
    // 255 it is 0xFF and 16 bits; from 0xFFFE it is 0xFF, 0xFFFF and 32 bits. 0xFFFE cannot use
    // the 16-bit form, because 0xFF followed by that word is the Unicode mark itself.
    const wxString longText(wxUniChar('x'), 255);
    const wxString longestShortForm(wxUniChar('y'), 0xFFFD);
    const wxString veryLongText(wxUniChar('z'), 0xFFFE);
    struct Case {
        wxString text;
        Bytes bytes;
    } cases[] = {
        {"", {0xFF, 0xFE, 0xFF, 0x00}},
        {"AB", Cat({{0xFF, 0xFE, 0xFF, 0x02}, Utf16("AB")})},
        {"LocationName", Cat({{0xFF, 0xFE, 0xFF, 0x0C}, Utf16("LocationName")})},
        {wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC"), {0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0xAC, 0x20}},
        // A character outside the basic plane takes two units.
        {wxString::FromUTF8("\xF0\x9F\x98\x80"), {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}},
        {wxString(wxUniChar('w'), 254), Cat({{0xFF, 0xFE, 0xFF, 0xFE}, Utf16(std::string(254, 'w'))})},
        {longText, Cat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}, Utf16(std::string(255, 'x'))})},
        {longestShortForm, Cat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}, Utf16(std::string(0xFFFD, 'y'))})},
        {veryLongText, Cat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00},
                            Utf16(std::string(0xFFFE, 'z'))})},
    };
    for (const Case& c : cases) {
        // The label shows at most 20 characters and the length, since the longest case has 65534.
        const std::string label =
            c.text.Left(20).utf8_string() + " (" + std::to_string(c.text.length()) + ")";
        EXPECT_EQ(WrittenString(c.text), c.bytes) << label;
        std::size_t consumed = 0;
        EXPECT_EQ(ReadStringFrom(c.bytes, &consumed), c.text) << label;
        EXPECT_EQ(consumed, c.bytes.size()) << label;
    }
}

TEST(Archive, TextsWithoutTheUnicodeMarkAreWindows1252) {
    struct Case {
        Bytes bytes;
        // A null pointer marks the cases with 256 characters, where only the length is compared.
        // The "bb" case gives a length of 2 in the 32-bit form, so the reader must accept a longer
        // form than the writer would choose.
        const char* utf8;
    } cases[] = {
        {{0x00}, ""},
        {{0x03, 'a', 'b', 'c'}, "abc"},
        {{0x03, 0x80, 0xE9, 0x9F}, "\xE2\x82\xAC\xC3\xA9\xC5\xB8"},
        {{0x01, 0x81}, "\xC2\x81"}, // undefined in the code page: kept as its own code
        {Cat({{0xFF, 0x00, 0x01}, Repeat('a', 256)}), nullptr},
        {Cat({{0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}, Repeat('b', 2)}), "bb"},
        // The mark, then a long length.
        {Cat({{0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01}, Utf16(std::string(256, 'c'))}), nullptr},
    };
    for (const Case& c : cases) {
        const wxString text = ReadStringFrom(c.bytes);
        if (c.utf8)
            EXPECT_EQ(text, wxString::FromUTF8(c.utf8)) << c.utf8;
        else
            EXPECT_EQ(text.length(), 256u);
    }
}

TEST(Archive, BrokenTextsFailAtTheEndOfTheBytesAndLoneSurrogatesAreReplaced) {
    // The inputs stop at successive points of the prefix and then inside the text: the fifth
    // announces two units, which is four bytes, and supplies three.
    const Bytes shortReads[] = {
        {},
        {0xFF},
        {0xFF, 0xFE},
        {0xFF, 0xFE, 0xFF},
        {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42},
        {0x05, 'a', 'b'},
        // A length of four thousand million units with nothing behind it.
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    // Only ArchiveException is caught, so the huge length has to be noticed as the end of the
    // bytes and must not surface as a failed allocation.
    for (const Bytes& bytes : shortReads) {
        try {
            ReadStringFrom(bytes);
            ADD_FAILURE() << "read " << bytes.size() << " bytes";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.GetCause(), Cause::EndOfFile) << bytes.size();
        }
    }
    // 0xD800 opens a surrogate pair, but 'A' follows. The lone half becomes U+FFFD and the 'A'
    // after it is kept.
    EXPECT_EQ(ReadStringFrom({0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xD8, 0x41, 0x00}),
              wxString::FromUTF8("\xEF\xBF\xBD"
                                 "A"));
}

// Here 0xFFFF alone is the escape to 32 bits, so 0xFFFE still fits the short form, unlike a string
// length. 70000 is 0x00011170, stored low byte first as 70 11 01 00.
TEST(Archive, CountsUseTheLongFormFrom0xFFFF) {
    struct Case {
        std::size_t count;
        Bytes bytes;
    } cases[] = {
        {0, {0x00, 0x00}},
        {39, {0x27, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        Bytes out;
        Archive writer(out);
        writer.WriteCount(c.count);
        EXPECT_EQ(out, c.bytes) << c.count;
        Archive reader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(reader.ReadCount(), c.count);
    }
}

TEST(Archive, ObjectsAreWrittenOnceAndSharedByNumber) {
    CTestPair a, b;
    a.number = 7;
    a.text = "A";
    b.number = 0x0102;
    Bytes out;
    {
        // Classes and objects draw their numbers from one sequence. The tag 0x8001 of b is the
        // high bit plus class number 1, meaning a new object of a known class; 0x0002 without that
        // bit refers back to a, and 0 is the null pointer.
        Archive ar(out);
        ar.WriteObject(&a);
        ar.WriteObject(&b);
        ar.WriteObject(&a);
        ar.WriteObject(&b);
        ar.WriteObject(nullptr);
    }
    // The class is number 1, a is 2 and b is 3.
    const Bytes expected = Cat({ClassRecord(),
                                {0x07, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'A', 0x00},
                                {0x01, 0x80, 0x02, 0x01, 0xFF, 0xFE, 0xFF, 0x00},
                                {0x02, 0x00},
                                {0x03, 0x00},
                                {0x00, 0x00}});
    EXPECT_EQ(out, expected);

    Archive in(out.data(), out.size());
    archive::Serializable* objects[5];
    for (auto& object : objects)
        object = in.ReadObject(CTestPair::Class());
    EXPECT_EQ(in.GetPosition(), out.size());
    ASSERT_NE(objects[0], nullptr);
    ASSERT_NE(objects[1], nullptr);
    EXPECT_NE(objects[0], objects[1]);
    // The same pointer, not an equal copy: the sharing between references survives the round trip.
    EXPECT_EQ(objects[2], objects[0]);
    EXPECT_EQ(objects[3], objects[1]);
    EXPECT_EQ(objects[4], nullptr);
    const auto* first = static_cast<CTestPair*>(objects[0]);
    EXPECT_EQ(first->number, 7);
    EXPECT_EQ(first->text, "A");
    EXPECT_EQ(static_cast<CTestPair*>(objects[1])->number, 0x0102);
    // Five references were read, but only two objects were created.
    EXPECT_EQ(in.TakeLoadedObjects().size(), 2u);
}

TEST(Archive, NumbersFrom0x7FFFTakeTheLongTag) {
    // Objects 2 to 0x8000: the last one's number no longer fits the short tag.
    std::vector<CTestPair> pairs(0x7FFF);
    Bytes out;
    {
        Archive ar(out);
        // The class takes number 1, so the pair at index i gets i + 2: index 0x7FFC has 0x7FFE and
        // the last, index 0x7FFE, has 0x8000.
        for (const CTestPair& p : pairs)
            ar.WriteObject(&p);
        ar.WriteObject(&pairs.back());
        ar.WriteObject(&pairs[0x7FFC]); // number 0x7FFE, the last short one
    }
    // The tag 0x7FFF announces a 32-bit number, here 0x00008000, which is why 0x7FFF itself cannot
    // be a short number. The final two bytes are the short reference 0x7FFE.
    const Bytes tail = {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00, 0xFE, 0x7F};
    ASSERT_GT(out.size(), tail.size());
    EXPECT_EQ(Bytes(out.end() - tail.size(), out.end()), tail);

    Archive in(out.data(), out.size());
    archive::Serializable* last = nullptr;
    // The reader hands out numbers in the same order as the writer. If it miscounted by one, the
    // long reference below would not lead back to the last pair.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        last = in.ReadObject(CTestPair::Class());
    EXPECT_EQ(in.ReadObject(CTestPair::Class()), last);
    EXPECT_NE(in.ReadObject(CTestPair::Class()), nullptr);

    // The long form of a class tag reads as a new object too.
    const Bytes longClassTag =
        Cat({ClassRecord(),
             {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x00},
             {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80, 0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x00}});
    // In the long form the class mark is the top bit of the 32 bits: 0x80000001 means class 1,
    // just as 0x8001 does in the short form.
    Archive again(longClassTag.data(), longClassTag.size());
    again.ReadObject(CTestPair::Class());
    const auto* second = static_cast<CTestPair*>(again.ReadObject(CTestPair::Class()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->number, 2);
}

TEST(Archive, DamagedObjectReferencesRaiseTheirCause) {
    // After these bytes number 1 is the class and number 2 the object. The index cases build on
    // that: 0x8002 asks for a class under the object's number, 0x0001 for an object under the
    // class's number, and 3 has not been given out.
    const Bytes first = Cat({ClassRecord(), {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x00}});
    struct Case {
        const char* what;
        Bytes bytes;
        Cause cause;
    } cases[] = {
        {"complete", Cat({first, {0x01, 0x80, 0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x00}, {0x02, 0x00}}),
         Cause::None},
        {"empty", {}, Cause::None},
        {"another class", ClassRecord(3, "CTestPaiz"), Cause::BadClass},
        {"name cut short", Bytes{0xFF, 0xFF, 0x03, 0x00, 0x09, 0x00, 'C', 'T'}, Cause::BadClass},
        {"name too long", Cat({{0xFF, 0xFF, 0x03, 0x00, 0x40, 0x00}, Repeat('C', 64)}), Cause::BadClass},
        {"another schema", ClassRecord(4), Cause::BadSchema},
        {"ends in the schema", Bytes{0xFF, 0xFF, 0x03}, Cause::EndOfFile},
        {"ends in the fields", Cat({ClassRecord(), {0x01, 0x00, 0xFF}}), Cause::EndOfFile},
        {"tag cut short", Bytes{0xFF}, Cause::EndOfFile},
        {"class number 0", Bytes{0x00, 0x80}, Cause::BadIndex},
        {"class not yet given", Bytes{0x01, 0x80}, Cause::BadIndex},
        {"class number of an object", Cat({first, {0x02, 0x80}}), Cause::BadIndex},
        {"object not yet given", Cat({first, {0x03, 0x00}}), Cause::BadIndex},
        {"object number of a class", Cat({first, {0x01, 0x00}}), Cause::BadIndex},
        {"long object number not given", Cat({first, {0xFF, 0x7F, 0x00, 0x90, 0x00, 0x00}}), Cause::BadIndex},
    };
    // A class name cut short or overlong counts as BadClass, while bytes that end in the tag, the
    // schema or the fields give EndOfFile.
    for (const Case& c : cases)
        EXPECT_EQ(LoadFailure(c.bytes), c.cause) << c.what;
}

TEST(Archive, ErrorTextsNameTheFile) {
    EXPECT_EQ(ArchiveException(Cause::BadIndex, "/x/H.QJV").GetErrorMessage(), "/x/H.QJV has a bad format.");
    EXPECT_EQ(ArchiveException(Cause::BadClass, "/x/H.QJV").GetErrorMessage(),
              "/x/H.QJV contained an unexpected object.");
    EXPECT_EQ(ArchiveException(Cause::Generic, "/x/H.QJV").GetErrorMessage(),
              "An unknown error occurred while accessing /x/H.QJV.");
    EXPECT_EQ(archive::DescribeFileError(archive::FileError::DiskFull, "/x/H.QJV"),
              "Disk full while accessing /x/H.QJV.");
    EXPECT_EQ(archive::DescribeFileError(archive::FileError::HardIO, "/x/H.QJV"),
              "Encountered a hardware I/O error while accessing /x/H.QJV.");
}

TEST(ArchiveFile, ReplacingWritesLeaveNoTemporaryFileBehind) {
    testing_support::TempDir dir;
    const wxString path = dir.File("data.bin");
    archive::FileError error{};
    const Bytes first = {1, 2, 3};
    EXPECT_EQ(archive::WriteFileReplacing(path, first, error), archive::WriteResult::Written);
    // Shorter than the first content, so bytes left over from the old file would show in the
    // comparison.
    const Bytes second = {9};
    EXPECT_EQ(archive::WriteFileReplacing(path, second, error), archive::WriteResult::Written);
    Bytes read;
    ASSERT_TRUE(archive::ReadWholeFile(path, read, error));
    EXPECT_EQ(read, second);
    // Counts files in all subfolders but not the folders themselves, so the folders made below
    // leave the count at 1 and a forgotten temporary file would raise it wherever it lay.
    auto fileCount = [&] {
        wxArrayString entries;
        return wxDir::GetAllFiles(dir.Path(), &entries);
    };
    EXPECT_EQ(fileCount(), 1u);

    // A folder that does not exist: nothing is created.
    EXPECT_EQ(archive::WriteFileReplacing(dir.File("missing/data.bin"), first, error),
              archive::WriteResult::NotCreated);
    // The target is a folder: the rename fails and the temporary file goes.
    ASSERT_TRUE(wxMkdir(dir.File("folder")));
    // With something inside, the target is not even an empty folder that a rename might replace.
    wxMkdir(dir.File("folder/inner"));
    EXPECT_EQ(archive::WriteFileReplacing(dir.File("folder"), first, error), archive::WriteResult::Failed);
    EXPECT_EQ(fileCount(), 1u);

    EXPECT_FALSE(archive::ReadWholeFile(dir.File("none.bin"), read, error));
    EXPECT_EQ(error, archive::FileError::FileNotFound);
    // The path exists but is a folder, so the error must differ from that of a missing file.
    EXPECT_FALSE(archive::ReadWholeFile(dir.File("folder"), read, error));
    EXPECT_EQ(error, archive::FileError::AccessDenied);
}

} // namespace
