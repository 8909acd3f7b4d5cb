// The scanner connection over SANE's own test scanners: selection, acquisition of flatbed and
// feeder pages, a jam, a cancel and no scanner at all, each ending in the state it began in.
#include "core/app/AppCore.h"
#include "records/pictures/ProgramScanner.h"
#include "records/pictures/RecordImage.h"
#include "records/items/ItemsSet.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/SaneTestScanners.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

using imaging::ScanStep;
using imaging::SourceEvent;
using testing_support::RecordingPrompts;
using testing_support::SaneTestScanners;

// The windows' part, scripted: the choices of the source selection and what the scanner's
// dialog does each time it is shown (it may set options first).
class ScriptedDialogs : public imaging::IScanSourceDialogs {
public:
    // Answers one selection with the next scripted choice, a zero-based place in the device list,
    // and with -1 once the script is used up, the same answer a test scripts for a cancelled
    // selection. The names are cleared first, so listed shows the devices of the latest call and
    // not a growing history.
    int ChooseSource(const std::vector<scan::ScanDeviceInfo>& devices, int current) override {
        listed.clear();
        for (const auto& device : devices)
            listed.push_back(device.name);
        shownCurrent = current;
        // The choice is copied before the entry is removed, and both steps test for an empty
        // queue, since front and pop_front are undefined on one.
        const int choice = choices.empty() ? -1 : choices.front();
        if (!choices.empty())
            choices.pop_front();
        return choice;
    }
    // Notes which device was shown, then plays one scripted step. Without a step left it answers
    // CloseRequest, so a script that is too short ends the acquisition instead of asking for
    // another scan.
    SourceEvent RunSourceDialog(scan::ScanDevice& device) override {
        opened.push_back(device.GetName());
        if (dialog.empty())
            return SourceEvent::CloseRequest;
        // The step is copied out and removed before it runs, so the queue has already moved on
        // while the step works on the device.
        auto step = dialog.front();
        dialog.pop_front();
        return step(device);
    }

    std::deque<int> choices;
    std::deque<std::function<SourceEvent(scan::ScanDevice&)>> dialog;
    std::vector<wxString> listed;
    // Grows by one name for each showing of the dialog, so its size also counts the showings; a
    // test that reuses the object has to clear it.
    std::vector<wxString> opened;
    // Starts at -2 because -1 is a real answer, passed when no scanner was chosen before; a
    // selection that never asked would leave -2.
    int shownCurrent = -2;
};

// The plain scan step: it asks for the transfer and leaves the device's options as they are.
SourceEvent Scan(scan::ScanDevice&) {
    return SourceEvent::TransferReady;
}
SourceEvent Close(scan::ScanDevice&) {
    return SourceEvent::CloseRequest;
}

// The base connection with its receiving side recorded.
class RecordingScanner : public imaging::CTwain {
public:
    using CTwain::OpenSourceManager;
    std::vector<wxImage> images;
    std::vector<ScanStep> errors;
    // The reported states in order, with repeats kept, so a test can check the climb as well as
    // the end.
    std::vector<int> states;

protected:
    // None of the three overrides calls the base version; they store what the connection reports,
    // in the order it arrives.
    void OnImage(wxImage picture) override { images.push_back(std::move(picture)); }
    void OnError(ScanStep step) override { errors.push_back(step); }
    void OnStateChange(int state) override { states.push_back(state); }
};

class TwainTest : public ::testing::Test {
protected:
    // The dialogs must be set before a test selects or acquires. Progress is switched on because
    // the page tests read prompts.progress.
    TwainTest() {
        scanner.SetDialogs(&dialogs);
        prompts.showProgress = true;
    }
    // The order of these members matters: the test scanners, prompts and dialogs are built before
    // the connection and destroyed after it, so the pointer given to SetDialogs stays valid for
    // the connection's whole life.
    SaneTestScanners scanners{2};
    RecordingPrompts prompts;
    ScriptedDialogs dialogs;
    RecordingScanner scanner;
};

} // namespace

TEST_F(TwainTest, SelectionListsTheScannersAndKeepsTheChoice) {
    // Two selections are scripted: the first takes entry 1, which is test:1, and the second is
    // cancelled with -1.
    dialogs.choices = {1, -1};
    EXPECT_TRUE(scanner.SelectSource());
    EXPECT_EQ(dialogs.listed, (std::vector<wxString>{"test:0", "test:1"}));
    EXPECT_EQ(dialogs.shownCurrent, -1); // nothing chosen before
    EXPECT_EQ(scanner.GetState(), 1);
    // A cancelled selection keeps the earlier choice, which it shows as the current one.
    EXPECT_FALSE(scanner.SelectSource());
    EXPECT_EQ(dialogs.shownCurrent, 1);
    EXPECT_EQ(scanner.GetState(), 1);
    // The acquisition opens the chosen scanner.
    dialogs.dialog = {Close};
    // The single Close step opens the dialog without scanning, so the name recorded in opened
    // shows that the cancelled selection did not replace the choice.
    scanner.Acquire();
    EXPECT_EQ(dialogs.opened, (std::vector<wxString>{"test:1"}));
    EXPECT_EQ(scanner.GetState(), 1);
    EXPECT_TRUE(scanner.errors.empty());
}

TEST_F(TwainTest, AFlatbedScanGivesOnePagePerScanUntilTheDialogCloses) {
    // The dialog is shown three times: each Scan delivers one flatbed page and brings the dialog
    // back, and Close ends the acquisition with two pictures.
    dialogs.dialog = {Scan, Scan, Close};
    scanner.Acquire();
    ASSERT_EQ(scanner.images.size(), 2u);
    EXPECT_TRUE(scanner.images[0].IsOk());
    EXPECT_GT(scanner.images[0].GetWidth(), 0);
    EXPECT_TRUE(scanner.errors.empty());
    EXPECT_EQ(scanner.GetState(), 1);
    // The states run up through the transfer and back down.
    ASSERT_GE(scanner.states.size(), 5u);
    // Only the first five states are compared exactly; the size check before this keeps begin() +
    // 5 inside the list.
    EXPECT_EQ(std::vector<int>(scanner.states.begin(), scanner.states.begin() + 5),
              (std::vector<int>{2, 3, 4, 5, 6}));
    // State 7 is looked for anywhere in the list, so the test does not fix how often or at which
    // place the transfer reaches it.
    EXPECT_NE(std::find(scanner.states.begin(), scanner.states.end(), 7), scanner.states.end());
    // Each page showed its progress.
    ASSERT_EQ(prompts.progress.size(), 2u);
    EXPECT_EQ(prompts.progress[0].statuses.front(), "Page 1");
    EXPECT_EQ(prompts.progress[0].position, 100);
}

TEST_F(TwainTest, TheFeederGivesEveryPageInOneScan) {
    // The source is switched inside the dialog step because the device is open there and the
    // transfer has not begun, just as a user would change it in the dialog.
    dialogs.dialog = {[](scan::ScanDevice& device) {
                          EXPECT_TRUE(device.SetStringOption("source", "Automatic Document Feeder"));
                          return SourceEvent::TransferReady;
                      },
                      Close};
    scanner.Acquire();
    EXPECT_EQ(scanner.images.size(), 10u); // the test feeder's ten sheets, each its own picture
    EXPECT_TRUE(scanner.errors.empty());
    EXPECT_EQ(scanner.GetState(), 1);
    // One progress covers the whole feed and its status moves from page to page, while the two
    // flatbed scans above made one progress each.
    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].statuses.back(), "Page 10");
}

TEST_F(TwainTest, AnEmptyFeederIsToldAsSuch) {
    dialogs.dialog = {[](scan::ScanDevice& device) {
                          EXPECT_TRUE(device.SetStringOption("source", "Automatic Document Feeder"));
                          // This option of SANE's test scanner makes reading return the named
                          // status, so the feeder reports no documents although it would otherwise
                          // deliver ten sheets.
                          EXPECT_TRUE(device.SetStringOption("read-return-value", "SANE_STATUS_NO_DOCS"));
                          return SourceEvent::TransferReady;
                      },
                      Close};
    scanner.Acquire();
    EXPECT_TRUE(scanner.images.empty());
    // An empty feeder has its own step and not the general Transfer. In the feeder test above,
    // running out after the tenth sheet is no error at all; here no page came first.
    EXPECT_EQ(scanner.errors, (std::vector<ScanStep>{ScanStep::FeederEmpty}));
    EXPECT_EQ(scanner.GetState(), 1);
}

TEST_F(TwainTest, AJammedPageEndsTheScanWithoutAPicture) {
    dialogs.dialog = {[](scan::ScanDevice& device) {
                          EXPECT_TRUE(device.SetStringOption("read-return-value", "SANE_STATUS_JAMMED"));
                          return SourceEvent::TransferReady;
                      },
                      Close};
    scanner.Acquire();
    EXPECT_TRUE(scanner.images.empty());
    // An assertion rather than an expectation, because the next line reads the first entry.
    ASSERT_EQ(scanner.errors.size(), 1u);
    EXPECT_EQ(scanner.errors[0], ScanStep::Transfer);
    EXPECT_FALSE(scanner.GetLastErrorText().empty());
    EXPECT_EQ(scanner.GetState(), 1);
    EXPECT_EQ(dialogs.opened.size(), 2u); // the dialog came back after the failed page
}

TEST_F(TwainTest, ACancelledPageGivesNoPictureAndEndsTheScan) {
    // The cancel comes from the progress and not from the scanner. It still arrives through
    // OnError, but as its own step, so a receiver can tell it from a failed transfer.
    prompts.cancelProgress = true;
    dialogs.dialog = {Scan, Close};
    scanner.Acquire();
    EXPECT_TRUE(scanner.images.empty());
    EXPECT_EQ(scanner.errors, (std::vector<ScanStep>{ScanStep::Cancelled}));
    EXPECT_EQ(scanner.GetState(), 1);
}

TEST_F(TwainTest, AnAcquisitionReturnsToTheStateItStartedFrom) {
    // With the source manager opened beforehand the connection rests at state 3. Both the
    // acquisition and the selection must go back to 3 and not down to 1, or they would close a
    // manager that their caller opened.
    ASSERT_TRUE(scanner.OpenSourceManager());
    ASSERT_EQ(scanner.GetState(), 3);
    dialogs.dialog = {Scan, Close};
    scanner.Acquire();
    EXPECT_EQ(scanner.images.size(), 1u);
    EXPECT_EQ(scanner.GetState(), 3);
    dialogs.choices = {0};
    EXPECT_TRUE(scanner.SelectSource());
    EXPECT_EQ(scanner.GetState(), 3);
}

TEST_F(TwainTest, WithoutItsDialogTheScannerScansOnceAndCloses) {
    // The dialog script is left empty, so a dialog shown by mistake would answer CloseRequest and
    // give no page; the one picture and the empty opened list both show that it was passed over.
    // No scanner was selected first either, so the acquisition finds one by itself.
    scanner.SetShowUI(false);
    scanner.Acquire();
    EXPECT_EQ(scanner.images.size(), 1u);
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(scanner.GetState(), 1);
}

// A machine without scanners: a separate program run, as SANE keeps its configuration.
TEST(TwainNoScannerTest, SelectionAndScanSayThatNoScannerWasFound) {
    SaneTestScanners none(0);
    RecordingPrompts prompts;
    ScriptedDialogs dialogs;
    // The program's own connection is used here because it turns failures into messages, which the
    // prompts record.
    imaging::CProgramScanner scanner;
    scanner.SetDialogs(&dialogs);
    EXPECT_FALSE(scanner.SelectSource());
    EXPECT_TRUE(dialogs.listed.empty());
    scanner.Acquire();
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(scanner.GetState(), 1);
    // One message comes from the selection and one from the acquisition, so each attempt tells the
    // user once.
    ASSERT_EQ(prompts.messages.size(), 2u);
    for (const auto& message : prompts.messages)
        EXPECT_TRUE(message.text.StartsWith("No scanner was found.")) << message.text;
}

// The program's connection: where its pages go and how its failures read.
class ProgramScannerTest : public testing_support::ProgramDataFileTest {};

TEST_F(ProgramScannerTest, PagesGoIntoTheCurrentSlotThenTheFreeOnes) {
    CItemsSet item(app.GetDatabase());
    item.m_ID = 5;
    item.SetCachedImage(1, std::make_unique<imaging::RecordImage>(wxImage(4, 4)));
    // Slots 1 and 4 upwards are filled, which leaves 2 and 3 free. Putting a picture in the cache
    // this way does not mark it as changed, and the check of slot 1's flag below relies on that.
    for (int n = 4; n <= CDisplayRecord::kPictureSlots; ++n)
        item.SetCachedImage(n, std::make_unique<imaging::RecordImage>(wxImage(4, 4)));
    imaging::ScannedPictureSlots slots(item, 3);
    // The widths 10, 11 and 12 tell the pages apart. Page 10 goes to the current slot 3, page 11
    // to the free slot 2, and page 12 finds no slot and is counted as dropped.
    for (int page = 0; page < 3; ++page)
        slots.ReceiveScannedPicture(wxImage(10 + page, 10));
    EXPECT_EQ(slots.GetFilledSlots(), (std::vector<int>{3, 2}));
    EXPECT_EQ(slots.GetDroppedCount(), 1);
    // The flags count from zero while the slots count from one, so slot 3 has index 2.
    EXPECT_TRUE(item.m_bImageChanged[2]);
    EXPECT_TRUE(item.m_bImageChanged[1]);
    EXPECT_FALSE(item.m_bImageChanged[0]);
    EXPECT_EQ(imaging::AsRecordImage(item.GetCachedImage(3))->GetWidth(), 10);
    EXPECT_EQ(imaging::AsRecordImage(item.GetCachedImage(2))->GetWidth(), 11);
}

TEST_F(ProgramScannerTest, TheReceiverGetsThePagesAndTheChoiceIsKeptInTheSettings) {
    SaneTestScanners scanners(2);
    ScriptedDialogs dialogs;
    CItemsSet item(app.GetDatabase());
    imaging::ScannedPictureSlots slots(item, 1);
    {
        // This connection ends with the block, so the next one can learn the chosen scanner only
        // from the settings.
        imaging::CProgramScanner scanner;
        scanner.SetDialogs(&dialogs);
        dialogs.choices = {1};
        ASSERT_TRUE(scanner.SelectSource());
        // SetReceiver hands back the receiver it replaces: none at first, and the slots when they
        // are taken off again below.
        EXPECT_EQ(scanner.SetReceiver(&slots), nullptr);
        dialogs.dialog = {Scan, Close};
        scanner.Acquire();
        EXPECT_EQ(scanner.SetReceiver(nullptr), &slots);
    }
    EXPECT_EQ(slots.GetFilledSlots(), (std::vector<int>{1}));
    // The setting holds the device's name and not its place in the list, so it does not depend on
    // the order in which scanners are listed.
    EXPECT_EQ(core.GetProfileString("Scanner", "Source", ""), "test:1");
    // A new connection opens the kept scanner.
    imaging::CProgramScanner next;
    next.SetDialogs(&dialogs);
    // The dialogs served the first connection too, so its recorded showing is removed before the
    // second one is checked.
    dialogs.opened.clear();
    dialogs.dialog = {Close};
    next.Acquire();
    EXPECT_EQ(dialogs.opened, (std::vector<wxString>{"test:1"}));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(ProgramScannerTextTest, EveryFailureIsToldInPlainWords) {
    imaging::CProgramScanner scanner;
    const std::vector<std::pair<ScanStep, const char*>> cases = {
        {ScanStep::OpenManager, "The scanner support could not be started."},
        {ScanStep::FeederEmpty, "The document feeder is empty."},
        {ScanStep::Cancelled, "The scan was cancelled."},
        {ScanStep::Transfer, "The scan stopped: "},
    };
    // Only the start of each text is compared, which lets the transfer message go on after its
    // colon.
    for (const auto& [step, start] : cases)
        EXPECT_TRUE(scanner.DescribeError(step).StartsWith(start)) << scanner.DescribeError(step);
}
