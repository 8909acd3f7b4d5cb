#pragma once
// The column manager as start-up and shut-down call it: the report variable names once the
// field captions are loaded, the column-settings file read and the manager set up, and the
// file written at exit. CColumnManagerCalls makes them on the manager of the columns part;
// start-up uses another only when it was given one (a test's).
class CColumnsApp;

class IColumnManager {
public:
    virtual ~IColumnManager() = default;
    // Derives the report variable names from the field captions, once they are loaded.
    virtual void BuildReportVariableNames() = 0;
    // Reads the column-settings file; false ends start-up after the manager's own message.
    virtual bool LoadColumnSettings() = 0;
    virtual void Initialize() {}
    // Writes the column-settings file; the manager reports its own errors.
    virtual bool SaveColumnSettings() = 0;
};

class CColumnManagerCalls : public IColumnManager {
public:
    explicit CColumnManagerCalls(CColumnsApp& columns) : m_columns(columns) {}
    void BuildReportVariableNames() override;
    bool LoadColumnSettings() override;
    void Initialize() override;
    bool SaveColumnSettings() override;

private:
    CColumnsApp& m_columns;
};
