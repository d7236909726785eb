// The crash reporter's one thread, at the highest priority: it handles the
// exceptions one after another, in the order they arrive, each with the
// windows of its own message loops.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "win32/handles.h"

namespace crashrep {

class ExceptionThread {
public:
    ExceptionThread();
    // Lets the job at work finish, drops the waiting ones, ends the thread.
    ~ExceptionThread();
    ExceptionThread(const ExceptionThread&) = delete;
    ExceptionThread& operator=(const ExceptionThread&) = delete;

    void Submit(std::function<void()> job);
    // Whether a job waits for the one at work, or the thread is to end: a job
    // that waits for something else asks this to give way.
    bool OtherWorkWaiting();
    DWORD Id() const { return id_; }

private:
    static DWORD WINAPI Main(void* self);
    void Run();

    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    DWORD id_ = 0;
    win32::unique_handle_t thread_;
};

}  // namespace crashrep
