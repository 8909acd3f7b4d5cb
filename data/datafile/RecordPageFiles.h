#pragma once
// A record's page as a file of its own, opened in the desktop's browser (View in Browser of the
// lists).
class CDisplayRecord;

// Writes the record's page file and hands it to the browser. The page links the record's
// pictures, which are read from their files for it and let go again, so a row record stays
// light. False when the record's kind writes no page file or no browser took the file.
bool OpenRecordPageInBrowser(CDisplayRecord& record);
