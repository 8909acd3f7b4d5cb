#pragma once
// File > Open Stowly Data File: the user picks the data file of another data folder; the
// program closes its data file, takes the chosen folder as its data folder and opens the file
// there. When that file does not open, the previous data folder comes back and its data file
// is opened again.
#include <wx/string.h>

class CCollectApp;

// The choice offered by the picker: the title, the filter of data files (any letter case, as
// the file system tells "ASSETS.MDB" from "Assets.mdb") and the note on what can be opened.
struct DataFileChoiceTexts {
    static wxString Title();
    static wxString Filter();
    static wxString Note();
};

// Runs the command. True when a data file is open afterwards (the chosen one or, after a
// failure, the previous one); false also when the user cancelled.
bool OpenAnotherDataFile(CCollectApp& app);
