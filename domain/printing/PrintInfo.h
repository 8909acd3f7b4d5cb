#pragma once
// What a print job tells the page it prints: the number of the page being printed and the last
// page of the job, and whether the pages go to the preview.
class CPrintInfo {
public:
    unsigned m_nCurPage = 1;
    bool m_bPreview = false;

    unsigned GetMaxPage() const { return m_nMaxPage; }
    void SetMaxPage(unsigned page) { m_nMaxPage = page; }

private:
    unsigned m_nMaxPage = 1;
};
