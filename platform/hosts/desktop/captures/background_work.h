// Work the game must not wait for, done one piece after another on a thread
// of its own: encoding and writing pictures while the game keeps its retraces.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

struct BackgroundWork {
  std::mutex lock;
  std::condition_variable waiting;
  std::deque<std::function<void()>> pieces;
  bool closing = false;
  std::thread worker;
};

// Hands a piece of work over; the thread starts with the first one.
void hand_over(BackgroundWork& work, std::function<void()> piece);

// Does what is left, then lets the thread go.
void finish_background_work(BackgroundWork& work);
