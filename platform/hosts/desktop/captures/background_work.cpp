/*
 * Runs pieces of work in order on one thread. Both ways of handing over go through take, which
 * queues the piece and starts the thread if none is running. One condition variable serves both
 * sides: it wakes the thread for work and the waiters when a piece is done.
 */
#include "platform/hosts/desktop/captures/background_work.h"

namespace {

void work_through(const std::shared_ptr<WorkQueue>& queue) {
  std::unique_lock<std::mutex> held(queue->lock);
  for (;;) {
    queue->changed.wait(held, [&queue] { return queue->closing || !queue->pieces.empty(); });
    // Closing alone does not end the thread: it leaves once the queue is empty, so pieces still
    // queued get done.
    if (queue->pieces.empty()) return;
    WorkPiece piece = std::move(queue->pieces.front());
    queue->pieces.pop_front();
    // Set under the same lock as the pop, so a waiter cannot find the queue empty and idle while a
    // piece is in hand.
    queue->busy = true;
    held.unlock();
    piece.work();
    // Whatever the piece held goes before the next is looked at.
    piece.work = nullptr;
    held.lock();
    queue->busy = false;
    if (piece.picture) --queue->pictures;
    queue->changed.notify_all();
  }
}

void take(BackgroundWork& work, WorkPiece piece) {
  WorkQueue& queue = *work.queue;
  {
    std::lock_guard<std::mutex> held(queue.lock);
    if (piece.picture) ++queue.pictures;
    queue.pieces.push_back(std::move(piece));
    // Undoes an earlier finish, or a newly started thread would leave as soon as it ran out of
    // pieces.
    queue.closing = false;
  }
  if (!work.worker.joinable()) work.worker = std::thread(work_through, work.queue);
  queue.changed.notify_all();
}

}  // namespace

void hand_over(BackgroundWork& work, std::function<void()> piece) {
  take(work, {std::move(piece), false});
}

bool hand_over_picture(BackgroundWork& work, int most, std::function<void()> piece) {
  // The lock is free between this count and take. The worker can only lower the count meanwhile,
  // so the bound holds while one thread does the handing over.
  if (pictures_waiting(work) >= most) return false;
  take(work, {std::move(piece), true});
  return true;
}

int pictures_waiting(BackgroundWork& work) {
  std::lock_guard<std::mutex> held(work.queue->lock);
  return work.queue->pictures;
}

bool wait_for_background_work(BackgroundWork& work, std::chrono::milliseconds limit) {
  WorkQueue& queue = *work.queue;
  std::unique_lock<std::mutex> held(queue.lock);
  return queue.changed.wait_for(held, limit,
                                [&queue] { return queue.pieces.empty() && !queue.busy; });
}

bool finish_background_work(BackgroundWork& work, std::chrono::milliseconds limit) {
  if (!work.worker.joinable()) return true;
  WorkQueue& queue = *work.queue;
  std::deque<WorkPiece> dropped;
  bool done = false, stuck = false;
  {
    std::unique_lock<std::mutex> held(queue.lock);
    queue.closing = true;
    queue.changed.notify_all();
    done = queue.changed.wait_for(held, limit,
                                  [&queue] { return queue.pieces.empty() && !queue.busy; });
    // Swapped out under the lock but destroyed after it, so the pieces' destructors do not hold up
    // the thread.
    if (!done) dropped.swap(queue.pieces);
    stuck = queue.busy;
  }
  // What the dropped pieces held is let go of here, what the piece being
  // done holds by the thread when it is through.
  dropped.clear();
  if (stuck) {
    work.worker.detach();
    // The detached thread keeps the old queue alive through its own pointer; a fresh one lets
    // later work start with a new thread.
    work.queue = std::make_shared<WorkQueue>();
  } else {
    work.worker.join();
  }
  return done;
}
