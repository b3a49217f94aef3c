/*
 * Runs posted tasks on one thread, which sleeps on a condition variable while the queue is empty.
 * Queue, mutex and closing flag live in a Shared block owned jointly with the thread, so a
 * detached thread can outlast the WorkerThread.
 */
#include "hosts/desktop/native/task_queue.h"

namespace hosts {

WorkerThread::WorkerThread(AtExit atExit)
    : atExit_(atExit), shared_(std::make_shared<Shared>()), thread_([shared = shared_] { work(shared); }) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->closing = true;
    // Only waiting tasks are dropped; one already running carries on in the detached thread.
    if (atExit_ == AtExit::LetGo) shared_->tasks.clear();
  }
  shared_->changed.notify_all();
  if (atExit_ == AtExit::Finish)
    thread_.join();
  else
    thread_.detach();
}

void WorkerThread::post(std::function<void()> task) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->tasks.push_back(std::move(task));
  }
  shared_->changed.notify_one();
}

void WorkerThread::work(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(shared->mutex);
      shared->changed.wait(lock, [&] { return shared->closing || !shared->tasks.empty(); });
      // The wait ends with an empty queue only when closing, so remaining tasks still run first.
      if (shared->tasks.empty()) return;
      task = std::move(shared->tasks.front());
      shared->tasks.pop_front();
    }
    // Tasks log their own problems; one that still throws must not end the app.
    try {
      task();
    } catch (...) {
    }
  }
}

}  // namespace hosts
