#pragma once
// UserAccountsIcon: the picture of the login feature's dialogs (the login, the user list, the user
// editor and the password dialog), a figure with a key, drawn at the sizes a window's icons take.
#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace users {

// The picture at one size (square, in pixels), with a transparent background.
wxBitmap UserAccountsBitmap(int size);
// The same at 16, 24, 32 and 48 pixels, as the big and small icon of a window.
wxIconBundle UserAccountsIcon();

} // namespace users
