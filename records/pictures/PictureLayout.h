#pragma once
// The display-free geometry of the picture pane and of the picture file dialog's preview: the
// grid of 1 to 16 cells that fills the pane, which picture of the record each cell shows, the
// hit tests that map a point to a cell, and the fitted rectangle of a preview. None of it
// touches a window, so it is tested as tables of cells.
#include "platform/ui/Rect.h"

#include <array>
#include <wx/string.h>

namespace imaging {

inline constexpr int kPaneCells = 16;

using PaneCells = std::array<CRect, kPaneCells>;

// The cells of `count` pictures in a client area of width x height (left and top 0). One to
// sixteen cells fill the area row by row, 1, 2, 3 or 4 to a full row by the count, the last row
// holding the rest; neighbouring cells are kept one pixel apart, and the last cell of a row
// ends at the width, except that the eighth and the sixteenth cell of rows of four keep the
// width of the cells above them. Any other count leaves every cell empty.
PaneCells LayoutPictureCells(int count, int width, int height);

// A cell contains a point when left <= x < right and top <= y < bottom.
bool CellContains(const CRect& cell, int x, int y);

// The cell a picture command acts on: with one cell that cell whatever the point; with more,
// the first of the cells but the last that contains the point, else the last one (a point on
// the one-pixel line between cells counts for the last cell). -1 without cells.
int PictureCellAt(const PaneCells& cells, int count, int x, int y);
// The cell under a point: with one cell that cell; with more, the first that contains the
// point, or -1 when the point lies between or outside the cells.
int CellUnder(const PaneCells& cells, int count, int x, int y);

// What the record holds for one picture number.
struct PictureSlotState {
    bool present = false;   // the picture slot holds an object
    bool hasBitmap = false; // ... which holds a decoded picture
    bool hasThumbnail = false;
};

// Which picture a cell shows: its picture number (0 for a cell left empty) and whether the
// thumbnail is drawn instead of the full-size picture.
struct CellPicture {
    int number = 0;
    bool thumbnail = false;
    bool operator==(const CellPicture& o) const { return number == o.number && thumbnail == o.thumbnail; }
};
using CellPictures = std::array<CellPicture, kPaneCells>;

// The number of cells the pane lays out: the record's occupied picture slots.
int CountPresentPictures(const std::array<PictureSlotState, kPaneCells>& slots);

// The pictures of the cells. The cells show the record's pictures in number order, the
// thumbnail wherever one exists, except that a single picture fills the pane at full size when
// it is picture 1, and only when it holds a decoded picture.
CellPictures PlaceCellPictures(const std::array<PictureSlotState, kPaneCells>& slots);

// A picture of a x b fitted into an area of c x d, centred, never enlarged: a portrait picture
// takes the smaller of its height and the area's, any other the smaller of the widths, the
// other side in proportion (integer arithmetic).
CRect CalcFitRect(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// Where the DIB static control draws a DIB of width x height in its drawing area: at its own
// size, centred, when both sides are strictly smaller than the area's; else scaled to the
// area's width or height, whichever leaves the other side inside, and centred along that side.
CRect PlaceDibInArea(const CRect& area, int dibWidth, int dibHeight);

// The file-type filter of the picture file dialogs: "All Image Files" with every extension the
// image decoders know, then one entry per decoder, "|" between the parts. For saving, icons and
// cursors are left out, as no one saves a photo as one.
wxString BuildPictureFilter(bool forSaving);

} // namespace imaging
