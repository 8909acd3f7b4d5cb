// The item list paints its rows and headings with its own code: what it paints must be, pixel for
// pixel, what the toolkit's own paint shows, in every state a user brings the list into by real
// input (rows selected by clicks, the focus elsewhere, the list scrolled sideways, a heading
// clicked to sort, the pointer over a heading, a column made wider by its divider), both when a
// whole window is painted and when only a part of it is (a strip the scroll bar leaves, an area
// across column boundaries).
#include "tests/support/gui/UiInput.h"
#include "tests/windows/lists/ListTestSupport.h"
#include "windows/lists/ListHeaderPainter.h"
#include "windows/lists/ListParts.h"
#include "windows/lists/ListRowPainter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace lists_test {
namespace {

class ListPaintersTest : public ListDataFileTest {
protected:
    void SetUp() override {
        ListDataFileTest::SetUp();
        wxString comment = "A long comment:";
        while (comment.length() < 300)
            comment += " the lamp was bought at the fair and repaired twice";
        lamp = AddItem("lamp", ordinaryLocation, "Comments, Color", "'" + comment + "', 'brass'");
        // More rows than the window shows, so that it scrolls down too.
        for (int i = 0; i < 16; ++i)
            AddItem(wxString::Format("stool %d", i), ordinaryLocation, "Color", "'oak'");
        ShowListFrame(wxSize(640, 300));
        ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
        ASSERT_TRUE(ShowAndActivate(*frame));
        rows = list_parts::RowsWindow(*list);
        header = list_parts::HeaderWindow(*list);
        ASSERT_TRUE(rows && header);
        ASSERT_GE(list->GetItemCount(), 3);
        // Two columns aligned otherwise than to the left, their headings and cells with them.
        AlignColumn("Description", wxLIST_FORMAT_CENTRE);
        AlignColumn("Category", wxLIST_FORMAT_RIGHT);
    }
    void AlignColumn(const wxString& heading, wxListColumnFormat align) {
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, item);
            if (item.GetText() != heading)
                continue;
            item.SetMask(wxLIST_MASK_FORMAT);
            item.SetAlign(align);
            list->SetColumn(column, item);
            return;
        }
        ADD_FAILURE() << "no column " << heading;
    }

    // What a part of the list shows now; the rows less a band at their right and bottom edges,
    // where the list's scroll bars lie over them (they fade in and out on their own).
    wxImage Shown(wxWindow& part) {
        WaitForIdle();
        const int band = &part == header ? 0 : 16;
        return ScreenImageAsPainted(
            wxRect(part.ClientToScreen(wxPoint(0, 0)), part.GetClientSize() - wxSize(band, band)));
    }
    // `part` painted again, all of it or one area, by the toolkit or by the list's own code.
    wxImage PaintedBy(bool ours, wxWindow& part, const wxRect& area = wxRect()) {
        list->GetRowPainter().SetEnabled(ours);
        list->GetHeaderPainter().SetEnabled(ours);
        if (area.IsEmpty())
            part.Refresh();
        else
            part.RefreshRect(area);
        part.Update();
        return Shown(part);
    }
    static int DifferingPixels(const wxImage& a, const wxImage& b) {
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
            return -1;
        const unsigned char* p = a.GetData();
        const unsigned char* q = b.GetData();
        int differing = 0;
        for (long i = 0; i < long(a.GetWidth()) * a.GetHeight(); ++i)
            if (p[3 * i] != q[3 * i] || p[3 * i + 1] != q[3 * i + 1] || p[3 * i + 2] != q[3 * i + 2])
                ++differing;
        return differing;
    }
    // The list's own paint of `part`, whole and in each of `areas`, shows what the toolkit's does.
    void ExpectPaintedAsTheToolkitDoes(wxWindow& part, const std::vector<wxRect>& areas,
                                       const wxString& shot) {
        // Compared only while the list stands still: a scroll that is still settling would move
        // the toolkit's paint and ours apart, so both are taken again until the toolkit's paint
        // before and after ours agree.
        wxImage toolkit = PaintedBy(false, part);
        wxImage own = PaintedBy(true, part);
        for (int round = 0; round < 20; ++round) {
            const wxImage again = PaintedBy(false, part);
            if (DifferingPixels(toolkit, again) == 0)
                break;
            toolkit = again;
            own = PaintedBy(true, part);
        }
        SavePng(own, shot);
        EXPECT_EQ(DifferingPixels(toolkit, own), 0) << shot << ": the whole window";
        if (DifferingPixels(toolkit, own) != 0)
            SavePng(toolkit, "toolkit_" + shot);
        // The native focus rectangle's dots start where the painted area does, so an area is
        // compared with the toolkit's paint of the same area.
        for (const wxRect& area : areas) {
            PaintedBy(false, part);
            const wxImage toolkitArea = PaintedBy(false, part, area);
            PaintedBy(false, part);
            const wxImage ownArea = PaintedBy(true, part, area);
            EXPECT_EQ(DifferingPixels(toolkitArea, ownArea), 0)
                << shot << ": the area at " << area.x << "," << area.y << " " << area.width << "x"
                << area.height;
            if (DifferingPixels(toolkitArea, ownArea) != 0) {
                SavePng(toolkitArea, "toolkit_area_" + shot);
                SavePng(ownArea, "own_area_" + shot);
            }
        }
    }
    // Areas of the rows: across the boundary of the second and third columns through half a row,
    // a strip at the window's right edge, one row's middle.
    std::vector<wxRect> RowAreas() {
        wxRect cell;
        list->GetSubItemRect(1, 1, cell);
        const int rowHeight = cell.height;
        const int boundary = cell.GetRight() - rows->GetPosition().x;
        const int y = cell.y - rows->GetPosition().y;
        return {wxRect(boundary - 13, y + rowHeight / 2, 27, rowHeight),
                wxRect(rows->GetClientSize().x - 6, 0, 6, rows->GetClientSize().y),
                wxRect(rows->GetClientSize().x / 3, y, rows->GetClientSize().x / 3, rowHeight)};
    }
    // Areas of the header: the strip a vertical scroll leaves, the boundary of two headings, the
    // middle of the first heading.
    std::vector<wxRect> HeaderAreas() {
        const wxSize size = header->GetClientSize();
        const int boundary = list->GetColumnWidth(0) + list->GetColumnWidth(1);
        return {wxRect(size.x - 6, 0, 6, size.y), wxRect(boundary - 9, 0, 18, size.y),
                wxRect(list->GetColumnWidth(0) / 3, 2, list->GetColumnWidth(0) / 3, size.y - 4)};
    }
    // Scrolls sideways until the cell of `column` in the top row is in sight.
    bool ScrollToSee(int column) { return ScrollSidewaysToSee(*list, list->GetTopItem(), column); }
    int CommentColumn() {
        for (int column = 0; column < list->GetColumnCount(); ++column)
            if (list->GetItemText(list->FindRowOfId(lamp), column).StartsWith("A long comment:"))
                return column;
        return -1;
    }

    long lamp = 0;
    wxWindow* rows = nullptr;
    wxWindow* header = nullptr;
};

TEST_F(ListPaintersTest, TheRowsShowWhatTheToolkitPaintsWhereverTheListIsAndWhateverIsSelected) {
    ASSERT_TRUE(list->GetRowPainter().Paints());
    // A click selects one row, a click with Ctrl held another: two selected rows, the focus on
    // the second.
    const wxRect first = ScreenRectOfListRow(*list, 0);
    ClickAt(*list, list->ScreenToClient(first.GetPosition() + wxSize(20, first.height / 2)));
    ASSERT_TRUE(WaitUntil([&] { return list->IsSelected(0); }));
    const wxRect third = ScreenRectOfListRow(*list, 2);
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_CONTROL);
    ClickAt(*list, list->ScreenToClient(third.GetPosition() + wxSize(20, third.height / 2)));
    keys.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return list->IsSelected(0) && list->IsSelected(2); }));
    ExpectPaintedAsTheToolkitDoes(*rows, RowAreas(), "lists_own_rows_left.png");

    // Scrolled sideways to the long comment: cells cut at both window edges, the comment cut
    // before its ellipsis.
    const int comment = CommentColumn();
    ASSERT_GE(comment, 0);
    ASSERT_TRUE(ScrollToSee(comment)) << "the list did not scroll sideways";
    ExpectPaintedAsTheToolkitDoes(*rows, RowAreas(), "lists_own_rows_comment.png");

    // The focus in another window: the selection in the colours of a list without the focus.
    auto* other = new wxFrame(nullptr, wxID_ANY, "elsewhere",
                              frame->GetScreenRect().GetBottomRight() + wxSize(20, 20), wxSize(200, 80));
    new wxButton(other, wxID_ANY, "elsewhere");
    ASSERT_TRUE(ShowAndActivate(*other));
    ASSERT_TRUE(WaitUntil([&] { return !list->HasFocus(); }));
    ExpectPaintedAsTheToolkitDoes(*rows, RowAreas(), "lists_own_rows_unfocused.png");
    other->Destroy();

    // A larger list font (the user's font height): the texts measured anew in it.
    list->SetListFontHeight(19);
    WaitForIdle();
    ExpectPaintedAsTheToolkitDoes(*rows, RowAreas(), "lists_own_rows_larger_font.png");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ListPaintersTest, TheHeadingsShowWhatTheToolkitPaintsSortedHoveredResizedAndScrolled) {
    ASSERT_TRUE(list->GetHeaderPainter().IsAttached());
    ExpectPaintedAsTheToolkitDoes(*header, HeaderAreas(), "lists_own_header.png");

    // A click on the second heading sorts by it: its sort mark shows.
    const int height = header->GetClientSize().y;
    const int secondMiddle = list->GetColumnWidth(0) + list->GetColumnWidth(1) / 2;
    ClickAt(*header, wxPoint(secondMiddle, height / 2));
    ASSERT_TRUE(WaitUntil([&] { return list->GetSortIndicator() == 1; })) << Messages();
    // The pointer stays over the first heading.
    wxUIActionSimulator mouse;
    mouse.MouseMove(header->ClientToScreen(wxPoint(list->GetColumnWidth(0) / 2, height / 2)));
    WaitForIdle();
    ExpectPaintedAsTheToolkitDoes(*header, HeaderAreas(), "lists_own_header_sorted.png");

    // The first column's divider dragged 40 pixels to the right makes it wider.
    const int widthBefore = list->GetColumnWidth(0);
    const wxPoint divider = header->ClientToScreen(wxPoint(widthBefore - 1, height / 2));
    mouse.MouseMove(divider);
    WaitForIdle();
    mouse.MouseDown();
    for (int step = 1; step <= 8; ++step) {
        mouse.MouseMove(divider + wxSize(5 * step, 0));
        WaitForIdle();
    }
    mouse.MouseUp();
    ASSERT_TRUE(WaitUntil([&] { return list->GetColumnWidth(0) > widthBefore + 20; }))
        << "the column is " << list->GetColumnWidth(0) << " pixels wide";
    ExpectPaintedAsTheToolkitDoes(*header, HeaderAreas(), "lists_own_header_resized.png");

    // Scrolled sideways, and then down by a key: the headings move with the rows, and the strip
    // the vertical scroll leaves shows the heading under it.
    ASSERT_TRUE(ScrollToSee(CommentColumn()));
    ExpectPaintedAsTheToolkitDoes(*header, HeaderAreas(), "lists_own_header_scrolled.png");
    const wxImage before = PaintedBy(true, *header);
    const wxRect row = ScreenRectOfListRow(*list, 0);
    ClickAt(*list, list->ScreenToClient(row.GetPosition() + wxSize(4, row.height / 2)));
    PressKey(WXK_END);
    ASSERT_TRUE(WaitUntil([&] { return list->GetTopItem() > 0; }));
    EXPECT_EQ(DifferingPixels(before, Shown(*header)), 0) << "the header changed with a vertical scroll";
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
} // namespace lists_test
