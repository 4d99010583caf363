// Test helper: actions played one after the other while a modal window runs, each on its own timer tick.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

class Steps {
  public:
    explicit Steps(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 60, &Steps::Tick);
    }
    ~Steps() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool Finished() const { return m_next == m_steps.size(); }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Steps* steps = s_current;
        if (!steps || steps->m_running || steps->Finished())
            return;
        steps->m_running = true;  // A step may open its own modal loop: no re-entry meanwhile.
        size_t index = steps->m_next++;
        steps->m_steps[index]();
        steps->m_running = false;
    }
    static Steps* s_current;
    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
    bool m_running = false;
    UINT_PTR m_timer = 0;
};
