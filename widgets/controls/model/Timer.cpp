#include "widgets/controls/model/Timer.h"

#include <memory>
#include <wx/timer.h>

namespace {

// System timers as wxTimer objects, one per id, on the event loop of the program.
class WxTimerService : public CTimer::IService {
public:
    unsigned int SetTimer(unsigned int id, int intervalMs) override {
        auto found = m_timers.find(id);
        if (found == m_timers.end()) {
            id = FreeId();
            if (id == 0)
                return 0;
            found = m_timers.emplace(id, std::make_unique<IdTimer>(id)).first;
        }
        return found->second->Start(intervalMs, wxTIMER_CONTINUOUS) ? id : 0;
    }
    void KillTimer(unsigned int id) override { m_timers.erase(id); }

private:
    class IdTimer : public wxTimer {
    public:
        explicit IdTimer(unsigned int id) : m_id(id) {}
        void Notify() override { CTimer::TimerProc(m_id); }

    private:
        unsigned int m_id;
    };

    // The ids stay below 0x10000, so the map of timers never confuses two of them.
    unsigned int FreeId() const {
        for (unsigned int id = 1; id <= 0xFFFF; ++id)
            if (!m_timers.count(id))
                return id;
        return 0;
    }

    std::map<unsigned int, std::unique_ptr<IdTimer>> m_timers;
};

CTimer::IService* g_service = nullptr;

} // namespace

void CTimer::SetService(IService* service) {
    g_service = service;
}

CTimer::IService& CTimer::Service() {
    static WxTimerService wxService;
    return g_service ? *g_service : wxService;
}

std::map<unsigned int, CTimer*>& CTimer::Timers() {
    static std::map<unsigned int, CTimer*> timers;
    return timers;
}

CTimer::~CTimer() {
    Stop();
}

bool CTimer::Start(int intervalMs, bool oneShot) {
    m_oneShot = oneShot;
    if (intervalMs < 0)
        intervalMs = m_lastInterval;
    if (intervalMs <= 0)
        return false;
    m_interval = m_lastInterval = intervalMs;
    Timers().erase(m_id & 0xFFFF);
    // A timer that has none asks for a new id: a fixed first id would restart the timer of
    // another object that holds it.
    const unsigned int id = Service().SetTimer(m_id, intervalMs);
    if (id == 0) {
        m_id = 0;
        m_interval = 0;
        return false;
    }
    m_id = id;
    Timers()[id & 0xFFFF] = this;
    return true;
}

void CTimer::Stop() {
    if (m_id) {
        Service().KillTimer(m_id);
        Timers().erase(m_id & 0xFFFF);
    }
    m_id = 0;
    m_interval = 0;
}

void CTimer::TimerProc(unsigned int id) {
    const auto found = Timers().find(id & 0xFFFF);
    if (found == Timers().end())
        return;
    CTimer* timer = found->second;
    if (timer->m_id == 0)
        return;
    if (timer->m_oneShot)
        timer->Stop();
    timer->OnTimer();
}
