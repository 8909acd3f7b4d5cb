// The record display base: construction, page style, the neutral defaults of its operations,
// the services it hands work to, and the ownership of its picture cache.
#include "data/datafile/DisplayRecord.h"
#include "data/datafile/RecordKinds.h"

#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The smallest record class: one that overrides nothing but the two operations every class
// must answer.
class PlainRecord : public CDisplayRecord {
public:
    // The base gets a null pointer, so these tests need no open data file.
    PlainRecord() : CDisplayRecord(nullptr) {}
    wxString GetFieldText(FieldCode) override { return "text"; }
    wxString GetDisplayTitle() override { return "title"; }
};

class CountedPicture : public CRecordPicture {
public:
    // The counter belongs to the test and is held by reference, so it must be declared before
    // whatever owns the picture and outlive it.
    explicit CountedPicture(int& destroyed) : destroyed_(destroyed) {}
    ~CountedPicture() override { ++destroyed_; }
    bool SaveToFile(const wxString&) const override { return true; }

private:
    int& destroyed_;
};

TEST(DisplayRecordTest, NewRecordHasTheStoredKeyAndNoKind) {
    PlainRecord record;
    // -1 is the key of a record that has not been loaded from a table.
    EXPECT_EQ(record.GetID(), -1);
    EXPECT_EQ(record.GetListKind(), CDisplayRecord::kNoListKind);
    EXPECT_FALSE(record.IsOpen());
}

TEST(DisplayRecordTest, PageStyleOfANewRecord) {
    PlainRecord record;
    EXPECT_TRUE(record.m_bLabelFontSet);
    EXPECT_EQ(record.m_lfLabel.lfFaceName, "Arial");
    // Heights are tenths of a point: 120 is 12 point, and the value font's 100 is 10 point.
    EXPECT_EQ(record.m_lfLabel.lfHeight, 120);
    EXPECT_EQ(record.m_lfLabel.lfWeight, 700);
    EXPECT_EQ(record.m_lfLabel.lfItalic, 0);
    EXPECT_EQ(record.m_lfLabel.lfCharSet, 0);
    EXPECT_EQ(record.m_lfLabel.lfClipPrecision, 1);

    EXPECT_TRUE(record.m_bValueFontSet);
    // The face is cut after its 31st character.
    EXPECT_EQ(record.m_lfValue.lfFaceName, "Arial, Verdana, Helvetica, sans");
    EXPECT_EQ(record.m_lfValue.lfHeight, 100);
    EXPECT_EQ(record.m_lfValue.lfWeight, 400);
    EXPECT_EQ(record.m_lfValue.lfCharSet, 0);
    EXPECT_EQ(record.m_lfValue.lfClipPrecision, 1);

    EXPECT_EQ(record.m_crLabelText, MakePageColour(255, 255, 255));
    // No desktop object exists in this test, so the label background falls back to the built-in
    // default colour.
    EXPECT_EQ(record.m_crLabelBack, CDisplayRecord::kDefaultButtonShadow);
    EXPECT_EQ(record.m_crValueText, MakePageColour(0, 0, 0));
    EXPECT_EQ(record.m_crValueBack, MakePageColour(255, 255, 255));

    // The page tables scale 10, 0 and 5 into padding 2, spacing 0 and border 1.
    EXPECT_EQ(record.GetScaledCellPadding(), 2);
    EXPECT_EQ(record.GetScaledCellSpacing(), 0);
    EXPECT_EQ(record.GetScaledBorder(), 1);
}

TEST(DisplayRecordTest, FontSetterTruncatesThePointSizeAndClearsTheRest) {
    PlainRecord record;
    // A stray width is planted first to show that the setter resets members it has no argument
    // for.
    record.m_lfLabel.lfWidth = 99;
    record.InitLabelFont("Verdana", 8.75, false, 1, 1, 1);
    // 8.75 points times ten is 87.5, which is cut to 87 and not rounded up to 88.
    EXPECT_EQ(record.m_lfLabel.lfHeight, 87);
    // The false argument asks for the normal weight, 400, where a new record's label font has 700.
    EXPECT_EQ(record.m_lfLabel.lfWeight, 400);
    EXPECT_EQ(record.m_lfLabel.lfWidth, 0);
    EXPECT_EQ(record.m_lfLabel.lfItalic, 1);
    EXPECT_EQ(record.m_lfLabel.lfUnderline, 1);
    EXPECT_EQ(record.m_lfLabel.lfStrikeOut, 1);
}

// A desktop whose button-shadow colour is red 1, green 2, blue 3.
class ColouredDesktop : public testing_support::RecordingPrompts {
public:
    bool GetButtonShadowColour(ui::PackedColour& colour) override {
        colour = MakePageColour(1, 2, 3);
        return true;
    }
};

TEST(DisplayRecordTest, LabelBackgroundComesFromTheDesktopsSystemColour) {
    // The optional lets the desktop be taken away in the middle of the test. The colour is read
    // when a record is constructed and then kept, so the first record still shows it after the
    // reset, while a record made later gets the default.
    std::optional<ColouredDesktop> desktop;
    desktop.emplace();
    PlainRecord record;
    desktop.reset();
    EXPECT_EQ(record.m_crLabelBack, MakePageColour(1, 2, 3));
    EXPECT_EQ(PlainRecord().m_crLabelBack, CDisplayRecord::kDefaultButtonShadow);
    // Red and blue differ, so a mix-up of the channel order in the packed colour would show here.
    EXPECT_EQ(PageColourRed(record.m_crLabelBack), 1u);
    EXPECT_EQ(PageColourBlue(record.m_crLabelBack), 3u);
}

TEST(DisplayRecordTest, OperationsAnswerTheirNeutralValues) {
    PlainRecord record;
    PlainRecord other;
    // Picture numbers run from 1 to 16, so 0 and 17 try the numbers just outside. The base class
    // keeps no captions, which is why the one just set reads back empty.
    for (int n = 0; n <= 17; ++n) {
        record.SetImageCaption(n, "caption");
        EXPECT_EQ(record.GetImageCaption(n), "") << n;
        EXPECT_EQ(record.GetImagePath(n), "") << n;
        EXPECT_EQ(record.GetThumbnailPath(n), "") << n;
    }
    EXPECT_EQ(record.GetPrintPageCount(), 1);
    EXPECT_EQ(record.GetFieldCode("Name"), 0);
    // The starting text shows that the base version leaves the caller's string alone as well as
    // returning an empty one.
    wxString page = "unchanged";
    EXPECT_EQ(record.WriteHtmlFile(page), "");
    EXPECT_EQ(page, "unchanged");
    EXPECT_EQ(record.GetSelectSQL(false), "");
    EXPECT_EQ(record.BuildOrderBy("Asset.Quantity"), "");
    EXPECT_EQ(record.GetParentFilter(12, "Vehicle", "Asset"), "");
    EXPECT_EQ(record.GetQualifiedColumnName(21), "");
    EXPECT_EQ(record.GetColumnName(-1), "");
    // The base versions answer success without touching any data, so a record class that has rows
    // to delete or reload must override them.
    EXPECT_TRUE(record.ReloadCurrent());
    EXPECT_TRUE(record.DeleteUnused("1, 2, 3"));
    EXPECT_TRUE(record.DeleteCurrent());
    EXPECT_EQ(record.CompareField(other, 21, 1), 0);
    // These calls return nothing to compare. They show that the base versions accept null pages
    // and zero arguments, and the check at the end shows that the key is unchanged.
    record.CopyColumnValues(other);
    record.EditRecord(0, 0);
    record.BuildDetailPage(nullptr);
    record.PrintCard(nullptr, nullptr);
    record.PrintNotebookPage(2, nullptr, nullptr);
    record.PrintDetails(nullptr, 1.5);
    record.PrintSummaryLine(nullptr, nullptr);
    record.PrintPicturesPage(nullptr);
    EXPECT_EQ(record.GetID(), -1);
}

// This relies on the shared table holding no services, so a test that registers some has to take
// them out again.
TEST(DisplayRecordTest, WithoutRegisteredServicesPictureAndSectionOperationsDoNothing) {
    PlainRecord record;
    bool found = false;
    EXPECT_FALSE(record.PasteImage());
    EXPECT_FALSE(record.AddImageFromDialog());
    record.DeleteImage(nullptr);
    record.DeleteThumbnailFile(1);
    record.PrintImage(1, nullptr, 0, 0, 1, 1);
    record.PrintDefaultImage(nullptr, 0, 0, 1, 1);
    EXPECT_EQ(record.BuildImagesHtml(100, 0, 4, 0), "");
    EXPECT_EQ(record.BuildAttachmentsHtml(found, 0, 1), "");
    EXPECT_EQ(record.BuildAttachmentsTable("Attachments", found, 0, 1, true), "");
    EXPECT_FALSE(found);
}

class FakePictureCache : public RecordPictureCache {
public:
    // The comma operator stores the record first and then returns the value after it. Pasting
    // answers true and the dialog answers false.
    bool PasteImage(CDisplayRecord& record) override { return last = &record, true; }
    bool AddImageFromDialog(CDisplayRecord& record) override { return last = &record, false; }
    void DeleteImage(CDisplayRecord& record, CRecordPicture* picture) override {
        last = &record, deleted = picture;
    }
    void DeleteThumbnailFile(CDisplayRecord& record, int n) override { last = &record, thumbnail = n; }
    void PrintImage(CDisplayRecord& record, int n, CPage*, double top, double, double,
                    double right) override {
        // Only the first and last edges of the rectangle are kept, enough to notice arguments
        // arriving in reverse order.
        last = &record, printed = n, rectTop = top, rectRight = right;
    }
    void PrintDefaultImage(CDisplayRecord& record, CPage*, double, double, double, double) override {
        last = &record, printedDefault = true;
    }

    CDisplayRecord* last = nullptr;
    CRecordPicture* deleted = nullptr;
    int thumbnail = 0;
    int printed = 0;
    double rectTop = 0;
    double rectRight = 0;
    bool printedDefault = false;
};

// The answers spell out the arguments received, so one that is lost or swapped on the way changes
// the text. Setting found shows that the caller's own flag is passed through.
class FakePageSections : public RecordPageBuilder {
public:
    wxString AppendNotebookRowHtml(CDisplayRecord&, CNotebookItemSet&) override { return "<tr></tr>"; }
    wxString BuildAttachmentsHtml(CDisplayRecord&, bool& found, long ownerType, long ownerId) override {
        found = true;
        return wxString::Format("page %ld %ld", ownerType, ownerId);
    }
    wxString BuildImagesHtml(CDisplayRecord&, int width, int count) override {
        return wxString::Format("images %d %d", width, count);
    }
    wxString BuildAttachmentsTable(CDisplayRecord&, const wxString& title, bool& found, long ownerType,
                                   long ownerId, bool fileLinks) override {
        found = true;
        return wxString::Format("%s %ld %ld %d", title, ownerType, ownerId, fileLinks ? 1 : 0);
    }
};

TEST(DisplayRecordTest, RegisteredServicesReceiveTheRecordAndItsArguments) {
    FakePictureCache pictures;
    FakePageSections sections;
    // The shared table keeps pointers to these two local objects. A PlainRecord has no list kind
    // of its own, so the services are registered for every kind.
    RecordKinds().PutPictures(RecordKindTable::kEveryKind, &pictures);
    RecordKinds().PutPage(RecordKindTable::kEveryKind, &sections);
    PlainRecord record;

    EXPECT_TRUE(record.PasteImage());
    EXPECT_EQ(pictures.last, &record);
    record.DeleteThumbnailFile(9);
    EXPECT_EQ(pictures.thumbnail, 9);
    record.PrintImage(3, nullptr, 0.5, 1, 2, 4.25);
    EXPECT_EQ(pictures.printed, 3);
    EXPECT_DOUBLE_EQ(pictures.rectTop, 0.5);
    EXPECT_DOUBLE_EQ(pictures.rectRight, 4.25);
    record.PrintDefaultImage(nullptr, 0, 0, 1, 1);
    EXPECT_TRUE(pictures.printedDefault);

    bool found = false;
    EXPECT_EQ(record.BuildAttachmentsTable("Files", found, 19, 7, true), "Files 19 7 1");
    EXPECT_TRUE(found);
    // The flag is cleared so that the second builder has to set it itself.
    found = false;
    EXPECT_EQ(record.BuildAttachmentsHtml(found, 1, 2), "page 1 2");
    EXPECT_TRUE(found);
    // Of the four numbers only the first and third, width and count, reach the builder.
    EXPECT_EQ(record.BuildImagesHtml(150, 0, 4, 0), "images 150 4");

    // The fakes die at the end of this test, so their pointers must leave the table first. The
    // checks above are all EXPECT, which do not return early, so this cleanup is reached even when
    // one fails.
    RecordKinds().PutPictures(RecordKindTable::kEveryKind, nullptr);
    RecordKinds().PutPage(RecordKindTable::kEveryKind, nullptr);
}

TEST(DisplayRecordTest, PictureSlotsOwnTheirPictures) {
    // The count goes to 1 for the picture refused at slot 17, to 3 when ReleaseImages deletes
    // image 1 and thumbnail 16, and to 4 when the record takes image 5 with it.
    int destroyed = 0;
    {
        PlainRecord record;
        record.SetCachedImage(1, std::make_unique<CountedPicture>(destroyed));
        record.SetCachedThumbnail(16, std::make_unique<CountedPicture>(destroyed));
        // Numbers outside 1..16 are ignored; the picture given is dropped.
        record.SetCachedImage(17, std::make_unique<CountedPicture>(destroyed));
        EXPECT_EQ(destroyed, 1);
        EXPECT_NE(record.GetCachedImage(1), nullptr);
        EXPECT_NE(record.GetCachedThumbnail(16), nullptr);
        // Reading outside the slots gives null, as an empty slot does.
        EXPECT_EQ(record.GetCachedImage(0), nullptr);
        EXPECT_EQ(record.GetCachedThumbnail(17), nullptr);

        record.ReleaseImages();
        EXPECT_EQ(destroyed, 3);
        EXPECT_EQ(record.GetCachedImage(1), nullptr);

        record.SetCachedImage(5, std::make_unique<CountedPicture>(destroyed));
        // A set change flag does not keep the cached picture alive beyond its record.
        record.m_bImageChanged[4] = true;
    }
    // The record's destruction deletes what its cache still holds.
    EXPECT_EQ(destroyed, 4);
}

} // namespace
