#pragma once
// A timer without a window: Start sets a system timer whose expiry calls the virtual OnTimer of
// the object that started it. One process-wide map from timer id to object serves every timer;
// the system timers come from a replaceable service (wxTimer by default), so the rules of
// starting, stopping and one-shot timers are tested without an event loop.
#include <map>

class CTimer {
public:
    // The system timers. SetTimer restarts the timer of an id it gave out before, or makes a
    // new one; it answers the id (never above 0xFFFF), 0 on failure. Expiry reaches
    // CTimer::TimerProc with the id.
    class IService {
    public:
        virtual ~IService() = default;
        virtual unsigned int SetTimer(unsigned int id, int intervalMs) = 0;
        virtual void KillTimer(unsigned int id) = 0;
    };
    // Installs a service for the process (null: the wxTimer one).
    static void SetService(IService* service);

    CTimer() = default;
    virtual ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    // A negative interval restarts with the last one; false when there is none or the system
    // refuses the timer.
    virtual bool Start(int intervalMs, bool oneShot = false);
    virtual void Stop();
    // What expiry does; derived timers override it.
    virtual void OnTimer() {}
    // 0 while stopped.
    virtual int GetInterval() const { return m_interval; }

    // The expiry of a system timer: the object of the id, unless stopped, is told; a one-shot
    // object is stopped first.
    static void TimerProc(unsigned int id);

private:
    static std::map<unsigned int, CTimer*>& Timers();
    static IService& Service();

    bool m_oneShot = false;
    int m_interval = 0;
    int m_lastInterval = -1;
    unsigned int m_id = 0;
};
