#include "exception_thread.h"

#include "report/reporter_threads.h"
#include "runtime/exceptions.h"

namespace crashrep {

ExceptionThread::ExceptionThread() {
    thread_.reset(::CreateThread(nullptr, 0, &Main, this, CREATE_SUSPENDED, &id_));
    if (!thread_) throw runtime::EOutOfResources(L"Cannot start the crash reporter's thread");
    ::SetThreadPriority(thread_.get(), THREAD_PRIORITY_HIGHEST);
    ::ResumeThread(thread_.get());
}

ExceptionThread::~ExceptionThread() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        jobs_.clear();
    }
    arrived_.notify_one();
    // A box still open (the session ends while it shows) ends its loop on the quit.
    ::PostThreadMessageW(id_, WM_QUIT, 0, 0);
    ::WaitForSingleObject(thread_.get(), INFINITE);
}

void ExceptionThread::Submit(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
    }
    arrived_.notify_one();
}

bool ExceptionThread::OtherWorkWaiting() {
    std::lock_guard guard(lock_);
    return stopping_ || !jobs_.empty();
}

DWORD WINAPI ExceptionThread::Main(void* self) {
    static_cast<ExceptionThread*>(self)->Run();
    return 0;
}

void ExceptionThread::Run() {
    // A report of the program leaves this thread out.
    MarkCrashReporterThread(::GetCurrentThreadId());
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            arrived_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A failure of the crash reporter itself must not end its thread.
        try {
            job();
        } catch (...) {
        }
    }
}

}  // namespace crashrep
