#pragma once
// Ends the test run, naming the call, when a call it watches does not return
// in time: a call that hangs fails the test instead of hanging the run.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : m_limit(limit), m_thread([this] { watch(); }) {}

    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_woken.notify_one();
        m_thread.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The next call, given that long from now.
    void expect(std::string call)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_call = std::move(call);
            m_deadline = std::chrono::steady_clock::now() + m_limit;
        }
        m_woken.notify_one();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopped) {
            if (m_woken.wait_until(lock, m_deadline) == std::cv_status::timeout && !m_stopped
                && std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "FAIL! %s did not return within %lld s\n", m_call.c_str(),
                             static_cast<long long>(m_limit.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    std::string m_call = "nothing yet";
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::now() + m_limit;
    bool m_stopped = false;
    std::thread m_thread;
};
