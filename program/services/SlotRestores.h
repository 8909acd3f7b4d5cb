#pragma once
// What installs into the program's slots replaced, put back in the reverse order of the installs:
// when the owner asks, else when the restores go. An owner that declares its restores before
// the parts it installs gets its slots back even when its constructor fails after some installs
// (its destructor never runs then, but its members' do).
#include <functional>
#include <utility>
#include <vector>

class CSlotRestores {
public:
    CSlotRestores() = default;
    ~CSlotRestores() { RunAll(); }
    CSlotRestores(const CSlotRestores&) = delete;
    CSlotRestores& operator=(const CSlotRestores&) = delete;

    void Add(std::function<void()> restore) { m_restores.push_back(std::move(restore)); }
    // Runs every restore not yet run, the last added first; each runs once.
    void RunAll() {
        while (!m_restores.empty()) {
            const std::function<void()> restore = std::move(m_restores.back());
            m_restores.pop_back();
            restore();
        }
    }

private:
    std::vector<std::function<void()>> m_restores;
};
