#pragma once
// The command-UI object of an update request: which command is asked about, and the answer
// (enabled, ticked) that the document or a list view gives. The main window copies the answer
// onto its menu entry or toolbar button.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true) {
        m_bEnabled = on;
        m_bAnswered = true;
    }
    // 0 not ticked, 1 ticked.
    virtual void SetCheck(int check) { m_nCheck = check; }

    int m_nID;
    bool m_bEnabled = false;
    bool m_bAnswered = false;
    int m_nCheck = 0;
};
