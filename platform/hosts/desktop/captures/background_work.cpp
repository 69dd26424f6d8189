#include "platform/hosts/desktop/captures/background_work.h"

namespace {

void work_through(BackgroundWork& work) {
  for (;;) {
    std::function<void()> piece;
    {
      std::unique_lock<std::mutex> held(work.lock);
      work.waiting.wait(held, [&work] { return work.closing || !work.pieces.empty(); });
      if (work.pieces.empty()) return;
      piece = std::move(work.pieces.front());
      work.pieces.pop_front();
    }
    piece();
  }
}

}  // namespace

void hand_over(BackgroundWork& work, std::function<void()> piece) {
  {
    std::lock_guard<std::mutex> held(work.lock);
    work.pieces.push_back(std::move(piece));
  }
  if (!work.worker.joinable()) {
    work.closing = false;
    work.worker = std::thread(work_through, std::ref(work));
  }
  work.waiting.notify_one();
}

void finish_background_work(BackgroundWork& work) {
  if (!work.worker.joinable()) return;
  {
    std::lock_guard<std::mutex> held(work.lock);
    work.closing = true;
  }
  work.waiting.notify_one();
  work.worker.join();
}
