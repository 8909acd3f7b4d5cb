#pragma once
// The parts every run of the program has, whatever else is installed around it, put in place
// before its start-up: the record kinds' detail pages, the editors its windows open (the record
// editors and the item editor in the table of record kinds, the item sheet's further pages, and
// the word the main window hears while the sheet it opened is open), the Preferences sheet's
// marketplaces, and the user store's file beside the user's settings. CProgramServices installs
// them first; the tests that start the whole program without those services install them
// themselves. Installing them again changes nothing.
void InstallProgramParts();
