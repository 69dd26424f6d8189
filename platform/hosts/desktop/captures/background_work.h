// Work the game must not wait for, done one piece after another on a thread
// of its own: encoding and writing pictures while the game keeps its retraces.
// Only so many pictures may wait, and the end waits only so long: a slow
// disk never holds the game, nor its memory, nor its end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct WorkPiece {
  std::function<void()> work;
  bool picture;  // it writes a picture, and counts against the bound
};

// Shared with the thread, which outlives the work it was let go of.
struct WorkQueue {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<WorkPiece> pieces;
  int pictures = 0;  // pieces of pictures waiting or being done
  bool busy = false;
  bool closing = false;
};

struct BackgroundWork {
  std::shared_ptr<WorkQueue> queue = std::make_shared<WorkQueue>();
  std::thread worker;
};

// Hands a piece over; the thread starts with the first one.
void hand_over(BackgroundWork& work, std::function<void()> piece);

// Hands over a piece that writes a picture, unless most pictures wait
// already: false then, and the piece is not taken.
bool hand_over_picture(BackgroundWork& work, int most, std::function<void()> piece);

// The pictures handed over and not yet written.
int pictures_waiting(BackgroundWork& work);

// Waits up to limit for every piece handed over to be done; true if they are.
bool wait_for_background_work(BackgroundWork& work, std::chrono::milliseconds limit);

// Does what is left, then lets the thread go; true once done. When that
// takes longer than limit, the pieces not yet begun are dropped, and the
// thread is let go in the middle of its piece, to end with the process.
bool finish_background_work(BackgroundWork& work, std::chrono::milliseconds limit);
