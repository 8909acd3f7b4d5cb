#include "platform/reportlib/ReportLib.h"

#include "platform/pagedevice/CairoPageDevice.h"
#include "platform/pagedevice/PdfPageDevice.h"
#include "platform/pagedevice/RecordingPageDevice.h"
#include "platform/reportlib/Formula.h"
#include "platform/reportlib/LayoutRun.h"
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportExports.h"
#include "platform/reportlib/ReportLinks.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <wx/filename.h>
#include <wx/log.h>

namespace reportlib {

namespace {

struct Defined {
    wxString text;
    uint32_t type = 0;
    Value value;
    std::function<wxString()> form; // set: the text is formed when read, and `text` and `value` are unused
    // The entry's place in the job's slots plus one, 0 when it was given none.
    size_t slot = 0;

    wxString Text() const { return form ? form() : text; }
    Value Read() const { return form ? ValueFromTyped(form(), type) : value; }
};

// Defined values are looked up by name for every value a row defines and every name its formulas
// read: hashed, not ordered (nothing walks them in name order).
struct NameHash {
    size_t operator()(const wxString& name) const {
        return std::hash<std::wstring_view>()(std::wstring_view(name.wc_str(), name.length()));
    }
};
using DefinedValues = std::unordered_map<wxString, Defined, NameHash>;

struct Relation {
    wxString child, parent, id;
};

struct SortOrder {
    wxString table, id, text;
};

// One print job: its options, data model, values, object-model project and print run.
class Job : public NameSource {
public:
    explicit Job(int id) : id_(id) {}

    std::mutex mutex; // held by every call on this job, except AbortPrint
    std::atomic<bool> aborted{false};

    bool IsKnown(const wxString& name) const override { return variables.count(name) || fields.count(name); }
    Value Lookup(const wxString& name) const override {
        if (auto it = variables.find(name); it != variables.end())
            return it->second.Read();
        if (auto it = fields.find(name); it != fields.end())
            return it->second.Read();
        return Value::Null();
    }
    const void* EntryOf(const wxString& name) const override {
        if (auto it = variables.find(name); it != variables.end())
            return &it->second;
        if (auto it = fields.find(name); it != fields.end())
            return &it->second;
        return nullptr;
    }
    Value Read(const void* entry) const override { return static_cast<const Defined*>(entry)->Read(); }
    long long EntriesMade() const override { return entriesMade; }

    int id_;
    std::map<int, intptr_t> options;
    std::map<int, wxString> stringOptions;
    NotificationCallback callback;
    intptr_t linkValue = 0; // the asker the print's pages go to (ReportLinks.h), 0 when none
    int linkMode = 0;

    std::vector<std::pair<wxString, int>> tables;
    std::vector<Relation> relations;
    std::vector<SortOrder> sortOrders;
    DefinedValues variables, fields;
    std::vector<wxString> variableOrder, fieldOrder; // first definitions since the last reset
    // The entries given slots since the last reset (an entry's place in its map does not move),
    // each with the map it lives in; slot numbers go on from `slotBase`, so a slot from before a
    // reset is never another name's.
    std::vector<std::pair<Defined*, DefinedValues*>> slots;
    int slotBase = 0;
    // Definitions and resets taken, of variables and of fields apart: a caller that keeps what it
    // defined of one kind is not told of the other kind's definitions.
    long long variableDefinitions = 0, fieldDefinitions = 0;
    long long entriesMade = 0; // names defined for the first time, and resets

    // The object model's open project.
    std::optional<Project> dom;
    wxString domPath;
    bool domWritable = false;
    std::map<int, ProjectObject*> handles;
    std::map<const ProjectObject*, int> handleOf;

    // The print.
    std::unique_ptr<LayoutRun> run;
    std::unique_ptr<pagedevice::PageDevice> device;
    pagedevice::RecordingPageDevice* preview = nullptr;
    wxString printPath;
    wxString printTitle; // the title start-print was given: the job's name in a printer's queue
    bool silent = false;
    std::map<int, int> printOptions;
    std::map<int, wxString> printOptionStrings;
    std::map<std::pair<wxString, wxString>, wxString> exportParameters;
    PrintChoices choices;
    std::vector<wxString> identifiers; // of the last identifier walk
    wxString walkProject;              // the project of the identifier walk outside a print
    wxString lastError;                // why the last print call failed, when the code does not say
    int outputError = 0;               // the output of this print could not be written
};

constexpr const char* kUnwrittenFormatText =
    "Reports cannot be exported as %s on this system. They are written as PDF, HTML, XLS (an Excel "
    "workbook, .xlsx), PNG, JPEG, BMP, TIFF and multi-page TIFF, or printed and previewed.";

std::mutex registryMutex;
std::map<int, std::shared_ptr<Job>> registry;
int lastJobId = 0; // ids are never given twice, so a stale id stays unknown
// Object handles are unique across jobs (the object calls take no job) and never given twice.
std::map<int, int> handleJobs;
int lastHandle = 0;
IReportUi* reportUi = nullptr;
PrinterDeviceFactory printerFactory;
std::mutex previewMutex;
std::map<wxString, std::shared_ptr<const PreviewPages>> previews;

// Keeps why a print call failed for GetLastErrorText and logs it, once for the same reason: a
// device that cannot write fails on every later page too.
void ReportPrintError(Job& job, const wxString& reason) {
    if (reason == job.lastError)
        return;
    job.lastError = reason;
    wxLogError("%s", reason);
}

// The device could not write its output: the rest of this print is lost, and end-print says so.
void NoteOutputFailure(Job& job, const wxString& reason) {
    job.outputError = kErrPrintWrite;
    ReportPrintError(job, !reason.empty() ? reason : wxString("The report output cannot be written"));
}

std::shared_ptr<Job> Find(int id) {
    std::lock_guard lock(registryMutex);
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

// Runs a call on the job under its lock; kErrBadJob when there is no such job.
template <typename F> int WithJob(int id, F&& body) {
    std::shared_ptr<Job> job = Find(id);
    if (!job)
        return kErrBadJob;
    std::lock_guard lock(job->mutex);
    return body(*job);
}

// Runs an object call on the job that owns the handle; kErrBadObject for a null, unknown or
// released handle.
template <typename F> int WithObject(int handle, F&& body) {
    int jobId = 0;
    {
        std::lock_guard lock(registryMutex);
        auto it = handleJobs.find(handle);
        if (it == handleJobs.end())
            return kErrBadObject;
        jobId = it->second;
    }
    const int rc = WithJob(jobId, [&](Job& job) {
        auto it = job.handles.find(handle);
        if (!job.dom || it == job.handles.end())
            return kErrBadObject;
        return body(job, *it->second);
    });
    return rc == kErrBadJob ? kErrBadObject : rc;
}

int HandleFor(Job& job, ProjectObject* object) {
    if (auto it = job.handleOf.find(object); it != job.handleOf.end())
        return it->second;
    int handle = 0;
    {
        std::lock_guard lock(registryMutex);
        handle = ++lastHandle;
        handleJobs[handle] = job.id_;
    }
    job.handles[handle] = object;
    job.handleOf[object] = handle;
    return handle;
}

void ReleaseHandle(int handle) {
    std::lock_guard lock(registryMutex);
    handleJobs.erase(handle);
}

void ForgetAllHandles(Job& job) {
    for (const auto& [handle, object] : job.handles)
        ReleaseHandle(handle);
    job.handles.clear();
    job.handleOf.clear();
}

void ForgetHandles(Job& job, const ProjectObject& object) {
    if (auto it = job.handleOf.find(&object); it != job.handleOf.end()) {
        ReleaseHandle(it->second);
        job.handles.erase(it->second);
        job.handleOf.erase(it);
    }
    for (const auto& [name, member] : object.members)
        ForgetHandles(job, *member);
    for (const auto& item : object.items)
        ForgetHandles(job, *item);
}

long long& DefinitionsOf(Job& job, const DefinedValues& values) {
    return &values == &job.variables ? job.variableDefinitions : job.fieldDefinitions;
}

// The name's entry, made (and its first definition noted) when the name is new; `made` says
// which. A name defined again (every row defines the same names) keeps its entry and its room.
Defined& EntryOf(Job& job, DefinedValues& into, const wxString& name, bool* made = nullptr) {
    const auto [it, fresh] = into.try_emplace(name);
    if (fresh) {
        (&into == &job.variables ? job.variableOrder : job.fieldOrder).push_back(name);
        ++job.entriesMade;
    }
    if (made)
        *made = fresh;
    return it->second;
}

// A name defined again as it was (a room or a date row after row) keeps the value read from it.
void SetEntry(Defined& entry, const wxString& text, uint32_t type) {
    if (!entry.form && entry.type == type && entry.text.length() == text.length() && entry.text == text)
        return;
    entry.text = text;
    entry.type = type;
    entry.value = ValueFromTyped(text, type);
    entry.form = nullptr;
}

int Define(Job& job, DefinedValues& into, const wxString& name, const wxString& text,
           uint32_t type) {
    if (name.empty())
        return kErrBadParameter;
    ++DefinitionsOf(job, into);
    bool made = false;
    Defined& entry = EntryOf(job, into, name, &made);
    if (made) {
        // A new entry is always read: its empty text and type 0 would otherwise match.
        entry.type = type;
        entry.text = text;
        entry.value = ValueFromTyped(text, type);
        return kOk;
    }
    SetEntry(entry, text, type);
    return kOk;
}

// The entry's slot: the one it was given before, else a new one.
int SlotOf(Job& job, DefinedValues& in, const wxString& name) {
    auto it = in.find(name);
    if (it == in.end())
        return 0;
    Defined& entry = it->second;
    if (entry.slot == 0) {
        job.slots.emplace_back(&entry, &in);
        entry.slot = job.slots.size();
    }
    return job.slotBase + int(entry.slot);
}

// Every slot given so far is let go, before the entries of one kind are cleared: the other
// kind's entries stay, without a slot. Both kinds count the reset as a definition.
void ForgetSlots(Job& job) {
    for (const auto& given : job.slots)
        given.first->slot = 0;
    job.slotBase += int(job.slots.size());
    job.slots.clear();
    ++job.variableDefinitions;
    ++job.fieldDefinitions;
    ++job.entriesMade;
}

int DefineFormed(Job& job, DefinedValues& into, const wxString& name, uint32_t type,
                 std::function<wxString()> form) {
    if (name.empty() || !form)
        return kErrBadParameter;
    ++DefinitionsOf(job, into);
    Defined& entry = EntryOf(job, into, name);
    entry = Defined{{}, type, Value::Null(), std::move(form), entry.slot};
    return kOk;
}

int IsUsed(Job& job, const wxString& name) {
    if (!job.run)
        return 1; // nothing loaded: every name may be used
    return job.run->ReadsName(name) ? 1 : 0;
}

wxString ExportFile(Job& job, const wxString& format, const wxString& extension) {
    const auto param = [&](const char* key) {
        auto it = job.exportParameters.find({format, key});
        return it == job.exportParameters.end() ? wxString() : it->second;
    };
    if (!job.choices.file.empty())
        return job.choices.file;
    wxString file = param("Export.File");
    const wxString folder = param("Export.Path");
    if (file.empty()) {
        wxFileName name(job.printPath);
        name.SetExt(extension);
        file = name.GetFullName();
        if (folder.empty())
            return name.GetFullPath();
    }
    if (!folder.empty() && !wxFileName(file).IsAbsolute())
        return wxFileName(folder, file).GetFullPath();
    return file;
}

// The device of the chosen target, made when the first page is printed.
int EnsureDevice(Job& job) {
    if (job.device)
        return kOk;
    wxString target = job.printOptionStrings[print_option_string::kTarget];
    if (target.empty())
        target = "PRN";
    using pagedevice::CairoPageDevice;
    using Picture = CairoPageDevice::Format;
    static const std::map<wxString, std::pair<Picture, const char*>> pictures = {
        {"PICTURE_PNG", {Picture::Png, "png"}},   {"PNG", {Picture::Png, "png"}},
        {"PICTURE_JPEG", {Picture::Jpeg, "jpg"}}, {"PICTURE_BMP", {Picture::Bmp, "bmp"}},
        {"PICTURE_TIFF", {Picture::Tiff, "tif"}}, {"PICTURE_MULTITIFF", {Picture::MultiTiff, "tif"}},
    };
    if (target == "PRV") {
        auto recording = std::make_unique<pagedevice::RecordingPageDevice>();
        job.preview = recording.get();
        job.device = std::move(recording);
    } else if (target == "PDF") {
        job.device = pagedevice::PdfPageDevice::Create(ExportFile(job, "PDF", "pdf"));
    } else if (auto picture = pictures.find(target); picture != pictures.end()) {
        const wxString format = target == "PNG" ? wxString("PICTURE_PNG") : target;
        job.device = CairoPageDevice::CreatePicture(ExportFile(job, format, picture->second.second),
                                                    picture->second.first);
    } else if (target == "HTML") {
        job.device = std::make_unique<HtmlExportDevice>(ExportFile(job, "HTML", "htm"),
                                                        wxFileName(job.printPath).GetName());
    } else if (target == "XLS") {
        job.device = std::make_unique<XlsxExportDevice>(WorkbookFileName(ExportFile(job, "XLS", "xlsx")));
    } else if (target == "PRN") {
        wxString error;
        if (printerFactory) {
            PrinterRequest request;
            request.printer = job.choices.printer;
            request.copies = std::max(1, job.choices.copies);
            request.outputFile = job.choices.file;
            request.documentName =
                job.printTitle.empty() ? wxFileName(job.printPath).GetName() : job.printTitle;
            job.device = printerFactory(request, error);
        }
        if (!job.device) {
            ReportPrintError(job,
                             !error.empty() ? error : wxString("No printer is available for the report"));
            return kErrNoPrinter;
        }
    } else {
        // EMF pictures (and any other format) have no form here.
        ReportPrintError(job, wxString::Format(kUnwrittenFormatText, target));
        return kErrPrintWrite;
    }
    // A sheet chosen for the print (the printer's paper) replaces the project's.
    if (const std::optional<PaperSize> paper = FindPaper(job.choices.paper);
        paper && !job.choices.paper.empty())
        job.run->UsePaper(*paper);
    job.run->SetDevice(job.device.get());
    return kOk;
}

template <typename F> int WithRun(int id, F&& body) {
    return WithJob(id, [&](Job& job) {
        if (!job.run)
            return kErrBadState;
        if (job.aborted)
            return kErrUserAbort;
        if (const int rc = EnsureDevice(job); rc != kOk)
            return rc;
        job.run->SetLastPage(
            job.printOptions.count(print_option::kLastPage) ? job.printOptions[print_option::kLastPage] : 0);
        const int rc = body(job);
        if (rc == kErrPrintWrite)
            NoteOutputFailure(job, job.device->LastError());
        return rc;
    });
}

bool PrintsOnPrinter(Job& job) {
    const wxString& target = job.printOptionStrings[print_option_string::kTarget];
    return target.empty() || target == "PRN";
}

// Ends the run's output: the last page, the table of contents and the device's document. An
// aborted print on a printer sends nothing to it: the recorded pages are dropped, so that a
// print the user stopped does not come out of the printer after all. Answers the run's result.
int FinishOutput(Job& job) {
    // Without a page nothing was printed: no device is made, so no blank job reaches a printer
    // and no earlier export file is replaced by an empty one. An aborted print sends nothing to
    // the printer.
    if (!job.device || (job.aborted && PrintsOnPrinter(job)))
        return kOk;
    wxString error;
    const int rc = job.run->Finish(error);
    if (rc == kOk)
        return job.outputError;
    // A printer that fails the job is a printer error, not a file that cannot be written.
    if (PrintsOnPrinter(job)) {
        ReportPrintError(job, error);
        return kErrNoPrinter;
    }
    if (rc == kErrPrintWrite) {
        NoteOutputFailure(job, error);
        return job.outputError;
    }
    ReportPrintError(job, error);
    return rc;
}

int BeginPrint(Job& job, int projectType, const wxString& path, const wxString& title, bool silent) {
    if (job.run)
        return kErrBadState;
    // An abort that came before the print started (from another thread) ends this print; the
    // next one on the job starts afresh.
    if (job.aborted) {
        job.aborted = false;
        return kErrUserAbort;
    }
    if (projectType < 1 || projectType > 3)
        return kErrBadParameter;
    Project project;
    wxString error;
    if (!ReadProjectFile(path, project, error))
        return kErrProjectFormat;
    if (int(project.type) != projectType)
        return kErrProjectFormat;
    auto run = std::make_unique<LayoutRun>(std::move(project), path, job);
    if (const int rc = run->Prepare(error); rc != kOk) {
        wxLogDebug("report %s: %s", path, error);
        return rc;
    }
    job.run = std::move(run);
    job.printPath = path;
    job.printTitle = title;
    job.silent = silent;
    job.device.reset();
    job.preview = nullptr;
    job.choices.target = job.printOptionStrings[print_option_string::kTarget];
    return kOk;
}

} // namespace

int CopyToBuffer(const wxString& text, wchar_t* buffer, int capacity) {
    const int length = int(text.length());
    if (!buffer || capacity <= 0)
        return length;
    const int n = std::min(length, capacity - 1);
    const std::wstring wide = text.ToStdWstring();
    std::copy(wide.begin(), wide.begin() + n, buffer);
    buffer[n] = L'\0';
    return n;
}

void SetReportUi(IReportUi* ui) {
    reportUi = ui;
}
IReportUi* GetReportUi() {
    return reportUi;
}
PrinterDeviceFactory SetPrinterDeviceFactory(PrinterDeviceFactory factory) {
    return std::exchange(printerFactory, std::move(factory));
}

std::unique_ptr<pagedevice::PageDevice> OpenPrinterDevice(const PrinterRequest& request, wxString& error) {
    if (!printerFactory) {
        error = ErrorText(kErrNoPrinter);
        return nullptr;
    }
    return printerFactory(request, error);
}

bool ReplayPages(const PreviewPages& pages, pagedevice::PageDevice& device) {
    for (const pagedevice::RecordedPage& page : pages) {
        if (!device.BeginPage(page.widthMm, page.heightMm))
            return false;
        pagedevice::Replay(page.ops, device);
        if (!device.EndPage())
            return false;
    }
    return true;
}

// --- Jobs ---

int OpenJob(int language) {
    std::lock_guard lock(registryMutex);
    const int id = ++lastJobId;
    registry[id] = std::make_shared<Job>(id);
    return id;
}

int CloseJob(int id) {
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(registryMutex);
        auto it = registry.find(id);
        if (it == registry.end())
            return kErrBadJob;
        job = it->second;
        registry.erase(it);
    }
    // A print still running on another thread stops at its next call; one left unended is
    // ended as an aborted print.
    job->aborted = true;
    std::lock_guard lock(job->mutex);
    if (job->run) {
        FinishOutput(*job);
        job->run.reset();
    }
    job->device.reset();
    ForgetAllHandles(*job);
    if (reportUi)
        reportUi->EndProgress(id);
    return kOk;
}

int SetOption(int id, int option, intptr_t value) {
    return WithJob(id, [&](Job& job) {
        job.options[option] = value;
        return kOk;
    });
}

int GetOption(int id, int option, intptr_t& value) {
    return WithJob(id, [&](Job& job) {
        auto it = job.options.find(option);
        if (it == job.options.end())
            return kErrNotFound;
        value = it->second;
        return kOk;
    });
}

int SetStringOption(int id, int option, const wxString& value) {
    return WithJob(id, [&](Job& job) {
        job.stringOptions[option] = value;
        if (option == string_option::kProjectPath)
            job.walkProject = value;
        return kOk;
    });
}

int GetStringOption(int id, int option, wchar_t* buffer, int capacity) {
    return WithJob(id, [&](Job& job) { return CopyToBuffer(job.stringOptions[option], buffer, capacity); });
}

int SetNotificationCallback(int id, NotificationCallback callback) {
    return WithJob(id, [&](Job& job) {
        job.callback = std::move(callback);
        return kOk;
    });
}

intptr_t SendNotification(int id, unsigned message, void* data) {
    NotificationCallback callback;
    intptr_t user = 0;
    const int rc = WithJob(id, [&](Job& job) {
        callback = job.callback;
        user = job.options.count(option::kCallbackUserValue) ? job.options[option::kCallbackUserValue] : 0;
        return kOk;
    });
    if (rc != kOk)
        return rc;
    // Called outside the job's lock: the callback may call the library on this job.
    return callback ? callback(message, data, user) : 0;
}

int LinkJob(int id, intptr_t value, int mode) {
    return WithJob(id, [&](Job& job) {
        if (mode != link_mode::kDesignerPreview && mode != link_mode::kDrillDown)
            return kErrBadParameter;
        if (value == 0) {
            // Unlinking: later prints go to the preview store again.
            if (job.linkMode == mode) {
                job.linkValue = 0;
                job.linkMode = 0;
            }
            return kOk;
        }
        if (!IsLinkRegistered(value, mode))
            return kErrBadParameter;
        if (job.device)
            return kErrBadState; // the output has begun
        job.linkValue = value;
        job.linkMode = mode;
        return kOk;
    });
}

int AbortPrint(int id) {
    std::shared_ptr<Job> job = Find(id);
    if (!job)
        return kErrBadJob;
    job->aborted = true; // no lock: the print may be running on another thread
    return kOk;
}

int GetLastErrorText(int id, wchar_t* buffer, int capacity) {
    return WithJob(id, [&](Job& job) { return CopyToBuffer(job.lastError, buffer, capacity); });
}

int ErrorText(int code, wchar_t* buffer, int capacity) {
    return CopyToBuffer(reportlib::ErrorText(code), buffer, capacity);
}

// --- Designer and files ---

int RunDesigner(int id, void* window, const wxString& title, int type, const wxString& path) {
    if (!Find(id))
        return kErrBadJob;
    return reportUi ? reportUi->RunDesigner(id, window, title, type, path) : kErrNoUi;
}

int SelectProjectFile(int id, void* window, const wxString& title, int type, wchar_t* buffer, int capacity,
                      int flags) {
    if (!Find(id))
        return kErrBadJob;
    if (!reportUi)
        return kErrNoUi;
    // The caller's buffer holds where to start: a folder and a pattern ("/reports/*.lst").
    wxString path = buffer && capacity > 0 ? wxString(buffer, wcsnlen(buffer, size_t(capacity))) : wxString();
    const int rc = reportUi->SelectProjectFile(id, window, title, type, path);
    if (rc == kOk) {
        CopyToBuffer(path, buffer, capacity);
        // The print commands walk the identifiers of the chosen project before its print starts.
        WithJob(id, [&](Job& job) {
            job.walkProject = path;
            return kOk;
        });
    }
    return rc;
}

int GetProjectInfo(int id, const wxString& path, int entry, wchar_t* buffer, int capacity) {
    return WithJob(id, [&](Job&) {
        if (entry != kProjectInfoKind)
            return kErrBadParameter;
        Project project;
        wxString error;
        if (!ReadProjectFile(path, project, error))
            return kErrProjectFormat;
        return CopyToBuffer(project.kind, buffer, capacity);
    });
}

// --- Data model ---

int ResetFields(int id) {
    return WithJob(id, [](Job& job) {
        ForgetSlots(job);
        job.fields.clear();
        job.fieldOrder.clear();
        return kOk;
    });
}

int ResetVariables(int id) {
    return WithJob(id, [](Job& job) {
        ForgetSlots(job);
        job.variables.clear();
        job.variableOrder.clear();
        return kOk;
    });
}

int ResetSortOrders(int id) {
    return WithJob(id, [](Job& job) {
        std::erase_if(job.sortOrders, [](const SortOrder& s) { return s.table.empty(); });
        return kOk;
    });
}

int DeclareTableEx(int id, const wxString& table, const wxString& displayText, int options) {
    return WithJob(id, [&](Job& job) {
        if (table.empty())
            return kErrBadParameter;
        job.tables.emplace_back(table, options);
        return kOk;
    });
}

int DeclareTable(int id, const wxString& table, const wxString& displayText) {
    return DeclareTableEx(id, table, displayText, 0);
}

int DeclareRelation(int id, const wxString& childTable, const wxString& parentTable,
                    const wxString& relationId, const wxString& displayText) {
    return WithJob(id, [&](Job& job) {
        if (childTable.empty() || parentTable.empty() || relationId.empty())
            return kErrBadParameter;
        job.relations.push_back({childTable, parentTable, relationId});
        return kOk;
    });
}

int DeclareSortOrder(int id, const wxString& sortId, const wxString& displayText) {
    return WithJob(id, [&](Job& job) {
        job.sortOrders.push_back({{}, sortId, displayText});
        return kOk;
    });
}

int DeclareSortOrderEx(int id, const wxString& table, const wxString& sortId, const wxString& displayText) {
    return WithJob(id, [&](Job& job) {
        if (table.empty())
            return kErrBadParameter;
        job.sortOrders.push_back({table, sortId, displayText});
        return kOk;
    });
}

int FirstIdentifier(int id, uint32_t flagMask) {
    return WithJob(id, [&](Job& job) {
        job.identifiers.clear();
        std::set<wxString> used;
        if (job.run) {
            used = job.run->UsedNames();
        } else if (const wxString path = job.walkProject; !path.empty()) {
            Project project;
            wxString error;
            if (ReadProjectFile(path, project, error)) {
                // Before the data model is declared, names are read word by word.
                const bool declared = !job.variables.empty() || !job.fields.empty();
                for (const FormulaRef& ref : ProjectFormulas(*project.root)) {
                    Formula formula;
                    Formula::NameCheck check;
                    if (declared)
                        check = [&job](const wxString& name) { return job.IsKnown(name); };
                    if (formula.Parse(ref.text, check, error))
                        for (const wxString& name : formula.Names())
                            if (!name.StartsWith("@"))
                                used.insert(name);
                }
            }
        }
        job.identifiers.assign(used.begin(), used.end());
        return job.identifiers.empty() ? 0 : 1;
    });
}

int NextIdentifier(int id, int handle, uint32_t flagMask) {
    return WithJob(id, [&](Job& job) {
        if (handle <= 0)
            return kErrBadParameter;
        return handle < int(job.identifiers.size()) ? handle + 1 : 0;
    });
}

int IdentifierText(int id, int handle, wchar_t* name, int nameCapacity, wchar_t* second, int secondCapacity) {
    return WithJob(id, [&](Job& job) {
        if (handle <= 0 || handle > int(job.identifiers.size()))
            return kErrBadParameter;
        const wxString& text = job.identifiers[handle - 1];
        CopyToBuffer(job.variables.count(text) ? "variable" : "field", second, secondCapacity);
        return CopyToBuffer(text, name, nameCapacity);
    });
}

int GetJobContents(int id, JobContents& contents) {
    return WithJob(id, [&](Job& job) {
        contents = JobContents{};
        contents.tables = job.tables;
        for (const Relation& r : job.relations)
            contents.relations.push_back({r.child, r.parent, r.id});
        for (const SortOrder& s : job.sortOrders)
            contents.sortOrders.push_back({s.table, s.id, s.text});
        const auto values = [](const DefinedValues& from, const std::vector<wxString>& order) {
            std::vector<JobValue> list;
            for (const wxString& name : order)
                if (auto it = from.find(name); it != from.end())
                    list.push_back({name, it->second.Text(), it->second.type});
            return list;
        };
        contents.variables = values(job.variables, job.variableOrder);
        contents.fields = values(job.fields, job.fieldOrder);
        return kOk;
    });
}

// --- Values ---

int DefineVariable(int id, const wxString& name, const wxString& text) {
    return WithJob(id, [&](Job& job) { return Define(job, job.variables, name, text, typecode::kText); });
}

int DefineTypedVariable(int id, const wxString& name, const wxString& text, uint32_t type, int) {
    return WithJob(id, [&](Job& job) { return Define(job, job.variables, name, text, type); });
}

int DefineField(int id, const wxString& name, const wxString& text) {
    return WithJob(id, [&](Job& job) { return Define(job, job.fields, name, text, typecode::kText); });
}

int DefineTypedField(int id, const wxString& name, const wxString& text, uint32_t type, int) {
    return WithJob(id, [&](Job& job) { return Define(job, job.fields, name, text, type); });
}

int DefineFormedField(int id, const wxString& name, uint32_t type, std::function<wxString()> form) {
    return WithJob(id, [&](Job& job) { return DefineFormed(job, job.fields, name, type, std::move(form)); });
}

int VariableSlot(int id, const wxString& name) {
    return WithJob(id, [&](Job& job) { return SlotOf(job, job.variables, name); });
}

int FieldSlot(int id, const wxString& name) {
    return WithJob(id, [&](Job& job) { return SlotOf(job, job.fields, name); });
}

int DefineTypedAt(int id, int slot, const wxString& text, uint32_t type) {
    return WithJob(id, [&](Job& job) {
        const long long index = static_cast<long long>(slot) - job.slotBase - 1;
        if (index < 0 || index >= static_cast<long long>(job.slots.size()))
            return kErrBadParameter;
        const auto& [entry, in] = job.slots[size_t(index)];
        ++DefinitionsOf(job, *in);
        SetEntry(*entry, text, type);
        return kOk;
    });
}

namespace {
long long CountOf(int id, long long Job::*count) {
    long long result = -1;
    WithJob(id, [&](Job& job) {
        result = job.*count;
        return kOk;
    });
    return result;
}
} // namespace

long long VariableDefinitionCount(int id) {
    return CountOf(id, &Job::variableDefinitions);
}

long long FieldDefinitionCount(int id) {
    return CountOf(id, &Job::fieldDefinitions);
}

int IsVariableUsed(int id, const wxString& name) {
    return WithJob(id, [&](Job& job) { return IsUsed(job, name); });
}

int IsFieldUsed(int id, const wxString& name) {
    return WithJob(id, [&](Job& job) { return IsUsed(job, name); });
}

// --- Print ---

int StartPrint(int id, int projectType, const wxString& path, uint32_t flags, int boxStyle, void* window,
               const wxString& title) {
    const int rc = WithJob(id, [&](Job& job) { return BeginPrint(job, projectType, path, title, false); });
    // The box is opened outside the job's lock: it reads the job's page as the print advances.
    if (rc == kOk && reportUi)
        reportUi->BeginProgress(id, title, window);
    return rc;
}

int StartPrintSilent(int id, int projectType, const wxString& path, uint32_t flags, void* window) {
    return WithJob(id, [&](Job& job) { return BeginPrint(job, projectType, path, {}, true); });
}

int GetProjectSortOrder(int id, wchar_t* buffer, int capacity) {
    return WithJob(id, [&](Job& job) {
        if (!job.run)
            return kErrBadState;
        wxString order = job.run->GetProject().root->Property("SortOrder");
        order.Trim(true).Trim(false);
        if (order.length() >= 2 && order.StartsWith("\"") && order.EndsWith("\""))
            order = order.Mid(1, order.length() - 2);
        return CopyToBuffer(order, buffer, capacity);
    });
}

int SetPrintOption(int id, int option, int value) {
    return WithJob(id, [&](Job& job) {
        job.printOptions[option] = value;
        return kOk;
    });
}

int GetPrintOption(int id, int option) {
    return WithJob(id, [&](Job& job) {
        if (option == print_option::kLastPage && !job.printOptions.count(option))
            return 99999; // no limit was chosen
        return job.printOptions.count(option) ? job.printOptions[option] : 0;
    });
}

int SetPrintOptionString(int id, int option, const wxString& value) {
    return WithJob(id, [&](Job& job) {
        if (option == print_option_string::kTarget && job.device)
            return kErrBadState; // the output has begun
        job.printOptionStrings[option] = value;
        return kOk;
    });
}

int GetPrintOptionString(int id, int option, wchar_t* buffer, int capacity) {
    // An unset target reads back empty, so that a caller can tell "nothing chosen" from the
    // printer; the printer is only the default of the device made when printing starts.
    return WithJob(id, [&](Job& job) {
        auto it = job.printOptionStrings.find(option);
        return CopyToBuffer(it == job.printOptionStrings.end() ? wxString() : it->second, buffer, capacity);
    });
}

int PrintOptionsDialog(int id, void* window, const wxString& title) {
    std::shared_ptr<Job> job = Find(id);
    if (!job)
        return kErrBadJob;
    PrintChoices choices;
    {
        std::lock_guard lock(job->mutex);
        if (!job->run)
            return kErrBadState;
        choices = job->choices;
        choices.target = job->printOptionStrings[print_option_string::kTarget];
        if (choices.target.empty())
            choices.target = "PRN";
        choices.lastPage =
            job->printOptions.count(print_option::kLastPage) ? job->printOptions[print_option::kLastPage] : 0;
    }
    // Without windows (or on a silent print) the preset choices stand.
    const bool asked = reportUi && !job->silent;
    if (asked) {
        const int rc = reportUi->PrintOptionsDialog(id, window, title, choices);
        if (rc < 0)
            return rc;
    }
    std::lock_guard lock(job->mutex);
    job->choices = choices;
    job->printOptionStrings[print_option_string::kTarget] = choices.target;
    if (choices.lastPage > 0)
        job->printOptions[print_option::kLastPage] = choices.lastPage;
    else if (asked)
        job->printOptions.erase(print_option::kLastPage); // the user chose all pages
    return kOk;
}

int GetPrinter(int id, wchar_t* name, int nameCapacity, wchar_t* port, int portCapacity) {
    return WithJob(id, [&](Job& job) {
        CopyToBuffer(job.choices.port, port, portCapacity);
        CopyToBuffer(job.choices.printer, name, nameCapacity);
        return kOk;
    });
}

int SetExportParameter(int id, const wxString& format, const wxString& key, const wxString& value, int) {
    return WithJob(id, [&](Job& job) {
        if (key.empty())
            return kErrBadParameter;
        job.exportParameters[{format, key}] = value;
        return kOk;
    });
}

int Print(int id) {
    return WithRun(id, [](Job& job) {
        const auto option = [&](int number) {
            auto it = job.printOptions.find(number);
            return it == job.printOptions.end() ? 0 : it->second;
        };
        job.run->SetFirstLabel(option(print_option::kFirstLabelRow), option(print_option::kFirstLabelColumn));
        return job.run->Print();
    });
}

int PrintFields(int id) {
    return WithRun(id, [](Job& job) { return job.run->PrintFields(); });
}

int RecordDone(int id) {
    return WithJob(id, [](Job& job) {
        if (!job.run)
            return kErrBadState;
        return job.aborted ? kErrUserAbort : kOk;
    });
}

int EndFields(int id) {
    return WithRun(id, [](Job& job) { return job.run->EndFields(); });
}

static int EndPrintOfJob(int id);

int EndPrint(int id, int flags) {
    const int rc = EndPrintOfJob(id);
    if (reportUi)
        reportUi->EndProgress(id);
    return rc;
}

static int EndPrintOfJob(int id) {
    return WithJob(id, [&](Job& job) {
        if (!job.run)
            return kOk; // a second end after an abort is harmless
        const int rc = FinishOutput(job);
        // A preview of nothing is an empty preview, never the pages of an earlier print.
        const bool preview =
            job.preview || (!job.device && job.printOptionStrings[print_option_string::kTarget] == "PRV");
        if (preview) {
            auto pages =
                std::make_shared<const PreviewPages>(job.preview ? job.preview->Pages() : PreviewPages{});
            if (job.linkValue) {
                // A linked print shows in the window that asked for it; when that has gone, nowhere.
                DeliverToLink(job.linkValue, job.linkMode, std::move(pages));
            } else {
                std::lock_guard lock(previewMutex);
                previews[job.printPath] = std::move(pages);
            }
        }
        job.run.reset();
        job.device.reset();
        job.preview = nullptr;
        // The abort (if any) ended this print; the next print starts afresh.
        job.aborted = false;
        job.outputError = 0;
        return rc;
    });
}

int GetCurrentPage(int id) {
    return WithJob(id, [](Job& job) { return job.run ? job.run->CurrentPage() : 0; });
}

int GetTableCount(int id) {
    return WithJob(id, [](Job& job) { return job.run ? job.run->TableCount() : kErrBadState; });
}

int GetCurrentTable(int id, wchar_t* buffer, int capacity, int lengthQuery) {
    return WithJob(id, [&](Job& job) {
        if (!job.run)
            return kErrBadState;
        return lengthQuery ? int(job.run->CurrentTable().length())
                           : CopyToBuffer(job.run->CurrentTable(), buffer, capacity);
    });
}

int GetCurrentTableDetail(int id, wchar_t* buffer, int capacity, int lengthQuery) {
    return WithJob(id, [&](Job& job) {
        if (!job.run)
            return kErrBadState;
        const wxString table = job.run->CurrentTable();
        wxString detail;
        for (const Relation& r : job.relations)
            if (r.child == table)
                detail = r.id;
        return lengthQuery ? int(detail.length()) : CopyToBuffer(detail, buffer, capacity);
    });
}

int GetCurrentSortOrder(int id, wchar_t* buffer, int capacity, int lengthQuery) {
    return WithJob(id, [&](Job& job) {
        if (!job.run)
            return kErrBadState;
        const wxString order = job.run->CurrentSortOrder();
        return lengthQuery ? int(order.length()) : CopyToBuffer(order, buffer, capacity);
    });
}

int SetProgress(int id, const wxString& text, int percent) {
    std::shared_ptr<Job> job = Find(id);
    if (!job)
        return kErrBadJob;
    if (reportUi && !job->silent && !reportUi->Progress(id, text, std::clamp(percent, 0, 100)))
        job->aborted = true;
    return job->aborted ? kErrUserAbort : kOk;
}

std::shared_ptr<const PreviewPages> GetPreview(const wxString& projectPath) {
    std::lock_guard lock(previewMutex);
    auto it = previews.find(projectPath);
    return it == previews.end() ? nullptr : it->second;
}

int ShowPreview(int id, const wxString& projectPath, const wxString&, void* window) {
    if (!Find(id))
        return kErrBadJob;
    std::shared_ptr<const PreviewPages> pages = GetPreview(projectPath);
    if (!pages)
        return kErrNotFound;
    return reportUi ? reportUi->ShowPreview(id, projectPath, *pages, window) : kErrNoUi;
}

int DeletePreview(int id, const wxString& projectPath, const wxString&) {
    if (!Find(id))
        return kErrBadJob;
    std::lock_guard lock(previewMutex);
    return previews.erase(projectPath) ? kOk : kErrNotFound;
}

// --- Object model ---

int ProjectOpen(int id, int projectType, const wxString& path, uint32_t mode) {
    return WithJob(id, [&](Job& job) {
        if (job.dom)
            return kErrBadState;
        if (projectType < 1 || projectType > 3 || path.empty())
            return kErrBadParameter;
        Project project;
        if (mode & kProjectOpenCreate) {
            project = NewProject(ProjectType(projectType));
        } else {
            wxString error;
            if (!ReadProjectFile(path, project, error) || int(project.type) != projectType)
                return kErrProjectFormat;
        }
        job.dom = std::move(project);
        job.domPath = path;
        job.domWritable = (mode & (kProjectOpenWrite | kProjectOpenCreate)) != 0;
        ForgetAllHandles(job);
        return kOk;
    });
}

int ProjectGetRoot(int id, int& handle) {
    return WithJob(id, [&](Job& job) {
        if (!job.dom)
            return kErrNoProject;
        handle = HandleFor(job, job.dom->root.get());
        return kOk;
    });
}

int ProjectSave(int id, const wxString* path) {
    return WithJob(id, [&](Job& job) {
        if (!job.dom)
            return kErrNoProject;
        if (!job.domWritable && !path)
            return kErrBadState;
        wxString error;
        return WriteProjectFile(path ? *path : job.domPath, *job.dom, error) ? kOk : kErrPrintWrite;
    });
}

int ProjectClose(int id) {
    return WithJob(id, [](Job& job) {
        if (!job.dom)
            return kErrNoProject;
        job.dom.reset();
        ForgetAllHandles(job);
        return kOk;
    });
}

int ObjectGetProperty(int handle, const wxString& name, wchar_t* buffer, int capacity) {
    return WithObject(handle, [&](Job&, ProjectObject& object) {
        const wxString* value = object.FindProperty(name);
        return value ? CopyToBuffer(*value, buffer, capacity) : kErrNotFound;
    });
}

int ObjectSetProperty(int handle, const wxString& name, const wxString& value) {
    return WithObject(handle, [&](Job& job, ProjectObject& object) {
        if (object.isList)
            return kErrBadObject;
        if (object.type == "Table" && name == "SourceTablePath" && !job.tables.empty()) {
            const bool declared = std::any_of(job.tables.begin(), job.tables.end(),
                                              [&](const auto& t) { return t.first == value; });
            if (!declared)
                return kErrUnknownTable;
        }
        if (object.type == "Region" && name == "Paper.Orientation" && value != object.Property(name) &&
            (value == "1" || value == "2")) {
            // Turning the paper swaps its extents and those of its printable area.
            for (const char* part :
                 {"Paper.Extent.", "Paper.PrintableArea.Offset.", "Paper.PrintableArea.Extent."}) {
                const wxString h = object.Property(wxString(part) + "Horizontal");
                const wxString v = object.Property(wxString(part) + "Vertical");
                object.SetProperty(wxString(part) + "Horizontal", v);
                object.SetProperty(wxString(part) + "Vertical", h);
            }
        }
        if (object.type == "Region" && name == "Paper.Format") {
            // Naming a sheet sets the extents that go with it.
            const std::optional<PaperSize> paper = FindPaper(value);
            if (!paper)
                return kErrBadParameter;
            ApplyPaper(object, *paper);
            return kOk;
        }
        object.SetProperty(name, value);
        return kOk;
    });
}

int ObjectGetMember(int handle, const wxString& name, int& member) {
    return WithObject(handle, [&](Job& job, ProjectObject& object) {
        ProjectObject* found = object.Member(name);
        if (!found)
            return kErrNotFound;
        member = HandleFor(job, found);
        return kOk;
    });
}

int ListCount(int handle, int& count) {
    return WithObject(handle, [&](Job&, ProjectObject& list) {
        if (!list.isList)
            return kErrBadObject;
        count = int(list.items.size());
        return kOk;
    });
}

int ListGetItem(int handle, int index, int& item) {
    return WithObject(handle, [&](Job& job, ProjectObject& list) {
        if (!list.isList)
            return kErrBadObject;
        if (index < 0 || index >= int(list.items.size()))
            return kErrNotFound;
        item = HandleFor(job, list.items[size_t(index)].get());
        return kOk;
    });
}

int ListInsertItem(int handle, int position, const wxString& typeName, int& item) {
    return WithObject(handle, [&](Job& job, ProjectObject& list) {
        if (!list.isList)
            return kErrBadObject;
        if (position < 0 || typeName.empty())
            return kErrBadParameter;
        const size_t at = std::min(size_t(position), list.items.size());
        auto inserted = list.items.insert(list.items.begin() + long(at), MakeObject(typeName));
        item = HandleFor(job, inserted->get());
        return kOk;
    });
}

int ListRemoveItem(int handle, int position) {
    return WithObject(handle, [&](Job& job, ProjectObject& list) {
        if (!list.isList)
            return kErrBadObject;
        if (position < 0 || position >= int(list.items.size()))
            return kErrNotFound;
        ForgetHandles(job, *list.items[size_t(position)]);
        list.items.erase(list.items.begin() + position);
        return kOk;
    });
}

} // namespace reportlib
