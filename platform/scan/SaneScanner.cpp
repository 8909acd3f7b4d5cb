/*
 * Drives scanners through the SANE library. ScanSession counts its live objects, so that the
 * library starts with the first and ends with the last, and a ScanDevice holds one open handle
 * until it is destroyed. Options are looked up by name at each access and checked against their
 * descriptor before a value is passed. A page takes Start and then ReadPage, which collects the
 * data of each frame, starts further frames itself and hands the bytes to a ScanImageBuilder until
 * the image is complete.
 */
#include "platform/scan/SaneScanner.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sane/sane.h>
#include <sane/saneopts.h>

namespace scan {

namespace {

// Guards the session count and the started flag, so that two sessions made at once cannot both
// start the library.
std::mutex g_sessionLock;
int g_sessions = 0;
bool g_initialised = false;

SANE_Handle Handle(void* handle) {
    return static_cast<SANE_Handle>(handle);
}

// The descriptor of option n; null for -1 (no such active option).
const SANE_Option_Descriptor* Describe(void* handle, int n) {
    return n >= 0 ? sane_get_option_descriptor(Handle(handle), n) : nullptr;
}

FrameKind KindOf(SANE_Frame frame) {
    switch (frame) {
    case SANE_FRAME_RGB:
        return FrameKind::Rgb;
    case SANE_FRAME_RED:
        return FrameKind::Red;
    case SANE_FRAME_GREEN:
        return FrameKind::Green;
    case SANE_FRAME_BLUE:
        return FrameKind::Blue;
    // Any format without a case of its own, SANE_FRAME_GRAY included, is read as gray.
    default:
        return FrameKind::Gray;
    }
}

// How much to read at once: small enough that the progress answers often.
constexpr SANE_Int kReadChunk = 64 * 1024;

} // namespace

// Vendor "V", model "M1" and name "usb:1" give "V M1 (usb:1)"; without vendor and model the name
// stands alone.
wxString ScanDeviceInfo::DisplayName() const {
    wxString text = vendor;
    if (!model.empty())
        text += (text.empty() ? "" : " ") + model;
    return text.empty() ? name : text + " (" + name + ")";
}

// EOF counts as good because SANE ends the data of a frame with it. INVAL becomes NotFound, since
// sane_open answers it for a device name that is not valid; the same code from another call is
// mapped the same way. Codes without a case, such as an I/O error, become Failed.
ScanStatus StatusFromSane(int saneStatus) {
    switch (saneStatus) {
    case SANE_STATUS_GOOD:
    case SANE_STATUS_EOF:
        return ScanStatus::Good;
    case SANE_STATUS_CANCELLED:
        return ScanStatus::Cancelled;
    case SANE_STATUS_NO_DOCS:
        return ScanStatus::NoDocuments;
    case SANE_STATUS_DEVICE_BUSY:
        return ScanStatus::Busy;
    case SANE_STATUS_JAMMED:
        return ScanStatus::Jammed;
    case SANE_STATUS_COVER_OPEN:
        return ScanStatus::CoverOpen;
    case SANE_STATUS_INVAL:
        return ScanStatus::NotFound;
    default:
        return ScanStatus::Failed;
    }
}

wxString SaneStatusText(int saneStatus) {
    return wxString::FromUTF8(sane_strstatus(static_cast<SANE_Status>(saneStatus)));
}

// ---- The session ----

ScanSession::ScanSession() {
    std::lock_guard lock(g_sessionLock);
    // Only the first live session starts the library, and later ones take over its result. After a
    // failed start every further session is not OK either, until the count has returned to 0 and a
    // new session tries again.
    if (g_sessions == 0) {
        SANE_Int version = 0;
        g_initialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ++g_sessions;
    m_ok = g_initialised;
}

ScanSession::~ScanSession() {
    std::lock_guard lock(g_sessionLock);
    // The count drops even when the library never started. Devices must be destroyed before the
    // last session, because sane_exit ends their handles too.
    if (--g_sessions == 0 && g_initialised) {
        sane_exit();
        g_initialised = false;
    }
}

std::vector<ScanDeviceInfo> ScanSession::ListDevices() const {
    std::vector<ScanDeviceInfo> devices;
    const SANE_Device** list = nullptr;
    // SANE_TRUE asks for local devices only, so scanners reached over the network are not listed.
    if (!m_ok || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
        return devices;
    // The list ends with a null pointer. It belongs to SANE and is valid only until the next
    // query, so the texts are copied.
    for (const SANE_Device** device = list; *device; ++device) {
        auto text = [](SANE_String_Const s) { return s ? wxString::FromUTF8(s) : wxString(); };
        devices.push_back(
            {text((*device)->name), text((*device)->vendor), text((*device)->model), text((*device)->type)});
    }
    return devices;
}

// ---- The device ----

std::unique_ptr<ScanDevice> ScanDevice::Open(const ScanSession& session, const wxString& name,
                                             ScanStatus& status, wxString& error) {
    if (!session.IsOk()) {
        status = ScanStatus::Failed;
        error = "The scanner library could not be started.";
        return nullptr;
    }
    SANE_Handle handle = nullptr;
    const SANE_Status result = sane_open(name.utf8_str(), &handle);
    if (result != SANE_STATUS_GOOD) {
        status = StatusFromSane(result);
        error = SaneStatusText(result);
        return nullptr;
    }
    status = ScanStatus::Good;
    return std::unique_ptr<ScanDevice>(new ScanDevice(handle, name));
}

ScanDevice::~ScanDevice() {
    // Ends a scan that may still be under way before the handle is closed.
    sane_cancel(Handle(m_handle));
    sane_close(Handle(m_handle));
}

int ScanDevice::FindOption(const wxString& name) const {
    // Option 0 holds the number of options, itself included: a count of 5 means that options 1 to
    // 4 are searched. An inactive option is passed over as if it were missing. Setting one option
    // can switch others on or off, so a number found earlier should not be kept in place of a new
    // search.
    const SANE_Option_Descriptor* first = sane_get_option_descriptor(Handle(m_handle), 0);
    SANE_Int count = 0;
    if (!first ||
        sane_control_option(Handle(m_handle), 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return -1;
    const wxScopedCharBuffer wanted = name.utf8_str();
    for (SANE_Int n = 1; n < count; ++n) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(Handle(m_handle), n);
        if (option && option->name && std::strcmp(option->name, wanted.data()) == 0 &&
            SANE_OPTION_IS_ACTIVE(option->cap))
            return n;
    }
    return -1;
}

bool ScanDevice::HasOption(const wxString& name) const {
    return FindOption(name) >= 0;
}

bool ScanDevice::GetStringOption(const wxString& name, wxString& value) const {
    const int n = FindOption(name);
    const SANE_Option_Descriptor* option = Describe(m_handle, n);
    if (!option || option->type != SANE_TYPE_STRING || option->size <= 0)
        return false;
    // The extra zero byte ends the text even when the device fills the option's whole size.
    std::vector<char> buffer(static_cast<std::size_t>(option->size) + 1, '\0');
    if (sane_control_option(Handle(m_handle), n, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return false;
    value = wxString::FromUTF8(buffer.data());
    return true;
}

bool ScanDevice::SetStringOption(const wxString& name, const wxString& value) {
    const int n = FindOption(name);
    const SANE_Option_Descriptor* option = Describe(m_handle, n);
    if (!option || option->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    const wxScopedCharBuffer text = value.utf8_str();
    // The option's size includes the terminating null: a size of 8 takes at most 7 bytes of UTF-8.
    // A longer text is refused, not cut.
    if (text.length() + 1 > static_cast<std::size_t>(option->size))
        return false;
    // The buffer has the option's full size, not the text's, because SANE may write the value it
    // really set back into it.
    std::vector<char> buffer(static_cast<std::size_t>(option->size), '\0');
    std::copy_n(text.data(), text.length(), buffer.data());
    return sane_control_option(Handle(m_handle), n, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) ==
           SANE_STATUS_GOOD;
}

bool ScanDevice::SetBoolOption(const wxString& name, bool value) {
    const int n = FindOption(name);
    const SANE_Option_Descriptor* option = Describe(m_handle, n);
    if (!option || option->type != SANE_TYPE_BOOL || !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    SANE_Bool word = value ? SANE_TRUE : SANE_FALSE;
    return sane_control_option(Handle(m_handle), n, SANE_ACTION_SET_VALUE, &word, nullptr) ==
           SANE_STATUS_GOOD;
}

bool ScanDevice::GetNumberOption(const wxString& name, double& value) const {
    const int n = FindOption(name);
    const SANE_Option_Descriptor* option = Describe(m_handle, n);
    // An option holding an array of words has a larger size and is refused, since there is room
    // for one word only.
    if (!option || (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED) ||
        option->size != sizeof(SANE_Word))
        return false;
    SANE_Word word = 0;
    if (sane_control_option(Handle(m_handle), n, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
        return false;
    value = option->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
    return true;
}

bool ScanDevice::SetNumberOption(const wxString& name, double value) {
    const int n = FindOption(name);
    const SANE_Option_Descriptor* option = Describe(m_handle, n);
    if (!option || (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED) ||
        option->size != sizeof(SANE_Word) || !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    // Fixed-point options count in 1/65536: 210.5 is sent as 13795328. For a whole-number option
    // the fraction is cut off, so 299.9 becomes 299.
    SANE_Word word = option->type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(value);
    // The null in last place drops SANE's report on the change, so a value the device rounded
    // still counts as success.
    return sane_control_option(Handle(m_handle), n, SANE_ACTION_SET_VALUE, &word, nullptr) ==
           SANE_STATUS_GOOD;
}

ScanOptionChoices ScanDevice::GetChoices(const wxString& name) const {
    ScanOptionChoices choices;
    const int n = FindOption(name);
    const SANE_Option_Descriptor* option = Describe(m_handle, n);
    // A missing option and one without a constraint both give empty choices; HasOption tells them
    // apart.
    if (!option)
        return choices;
    const bool fixed = option->type == SANE_TYPE_FIXED;
    auto number = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    switch (option->constraint_type) {
    case SANE_CONSTRAINT_STRING_LIST:
        for (const SANE_String_Const* s = option->constraint.string_list; s && *s; ++s)
            choices.texts.push_back(wxString::FromUTF8(*s));
        break;
    case SANE_CONSTRAINT_WORD_LIST:
        // The first word is the count of the ones after it.
        for (SANE_Int i = 1; i <= option->constraint.word_list[0]; ++i)
            choices.numbers.push_back(number(option->constraint.word_list[i]));
        break;
    case SANE_CONSTRAINT_RANGE:
        choices.isRange = true;
        choices.min = number(option->constraint.range->min);
        choices.max = number(option->constraint.range->max);
        // The step between legal values, counted from min: min 75 and quant 25 allow 75, 100, 125
        // and so on. A quant of 0 sets no step.
        choices.quant = number(option->constraint.range->quant);
        break;
    default:
        break;
    }
    return choices;
}

ScanStatus ScanDevice::Start(wxString& error) {
    const SANE_Status result = sane_start(Handle(m_handle));
    if (result != SANE_STATUS_GOOD) {
        error = SaneStatusText(result);
        // A failed start is cancelled as well, so that the device is idle again before the next
        // try.
        sane_cancel(Handle(m_handle));
    }
    return StatusFromSane(result);
}

ScanStatus ScanDevice::ReadPage(wxImage& image, const ScanProgress& progress, wxString& error) {
    ScanImageBuilder builder;
    std::vector<std::uint8_t> bytes;
    std::vector<SANE_Byte> chunk(kReadChunk);
    // Common way out for a failed SANE call: it takes the text of the status, cancels the scan and
    // answers the matching ScanStatus.
    auto fail = [&](SANE_Status status) {
        error = SaneStatusText(status);
        sane_cancel(Handle(m_handle));
        return StatusFromSane(status);
    };
    // Goes round once for each frame. Start must have begun the first one, so sane_start is called
    // here only from the second round on.
    for (bool firstFrame = true; !builder.IsComplete(); firstFrame = false) {
        if (!firstFrame) {
            // The next pass of a three-pass scan starts its own frame.
            const SANE_Status started = sane_start(Handle(m_handle));
            if (started != SANE_STATUS_GOOD)
                return fail(started);
        }
        // Asked anew for each frame and only after its start, because before that SANE gives no
        // more than an estimate.
        SANE_Parameters parameters{};
        const SANE_Status described = sane_get_parameters(Handle(m_handle), &parameters);
        if (described != SANE_STATUS_GOOD)
            return fail(described);
        const FrameFormat format{KindOf(parameters.format),  parameters.bytes_per_line,
                                 parameters.pixels_per_line, parameters.lines,
                                 parameters.depth,           parameters.last_frame != SANE_FALSE};
        // SANE reports -1 lines when the height is not known beforehand; expected is then 0 and no
        // share can be worked out. With 7650 bytes a line and 3300 lines it is 25245000.
        const std::size_t expected =
            format.lines > 0 ? std::size_t(format.lines) * std::size_t(std::max(format.bytesPerLine, 0)) : 0;
        bytes.clear();
        // A size beyond the limit is not reserved on the device's word alone; the buffer then
        // grows as data arrives, up to the check in the loop.
        if (expected > 0 && expected < std::size_t(kMaxScanPixels) * 6)
            bytes.reserve(expected);
        for (;;) {
            SANE_Int length = 0;
            const SANE_Status read = sane_read(Handle(m_handle), chunk.data(), kReadChunk, &length);
            if (read == SANE_STATUS_EOF)
                break;
            if (read != SANE_STATUS_GOOD)
                return fail(read);
            // sane_read may deliver less than a full chunk, so only the first length bytes are
            // new.
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + length);
            // Checked after every chunk, so the data passes the limit by less than one chunk
            // before the scan is stopped. This also bounds a page of unknown height.
            if (bytes.size() > std::size_t(kMaxScanPixels) * 6) {
                error = "The scanned picture is too large.";
                sane_cancel(Handle(m_handle));
                return ScanStatus::Failed;
            }
            // 5000000 of 25245000 bytes give 19. The share is capped at 100 in case more arrives
            // than announced, and -1 tells the callback that it is unknown.
            const int percent =
                expected > 0 ? int(std::min<std::size_t>(100, bytes.size() * 100 / expected)) : -1;
            if (progress && !progress(percent)) {
                sane_cancel(Handle(m_handle));
                error = SaneStatusText(SANE_STATUS_CANCELLED);
                return ScanStatus::Cancelled;
            }
        }
        // The builder gets a frame only after its end was reached, together with the format that
        // says whether it is the last one.
        if (!builder.AddFrame(format, bytes, error)) {
            sane_cancel(Handle(m_handle));
            return ScanStatus::Failed;
        }
    }
    // A good page is not followed by a cancel, so a document feeder can go on with the next Start;
    // Cancel or the destructor ends the batch.
    image = builder.TakeImage();
    if (!image.IsOk()) {
        error = "The scanner sent an empty page.";
        return ScanStatus::Failed;
    }
    return ScanStatus::Good;
}

void ScanDevice::Cancel() {
    // SANE allows this while a read is running; the read then ends with SANE_STATUS_CANCELLED,
    // which ReadPage answers as Cancelled.
    sane_cancel(Handle(m_handle));
}

} // namespace scan
