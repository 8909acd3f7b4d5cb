#pragma once
// Mnemonics of their own: no two entries of a window (labels, buttons, check boxes, group boxes)
// underline the same letter, so that Alt and a letter reaches one entry. A window keeps the
// letters it was built with where they are free; an entry whose letter an earlier one took
// underlines the first free letter of its text instead, or none when every one is taken. The
// window's buttons come first, then the other entries in the order they were made. The pages of
// a tabbed window are shown one at a time: each page keeps clear of the window around it (its
// buttons), not of the other pages.
class wxWindow;

namespace ui {

// The window's entries outside its tab pages, and each page's with the window's.
void SeparateMnemonics(wxWindow& window);
// One page of a tabbed window, against the entries of the window around it.
void SeparatePageMnemonics(wxWindow& page, wxWindow& around);

} // namespace ui
