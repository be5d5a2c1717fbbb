/*
 * Delays work by reposting it: with extraFrames at 2 it goes through the main thread's queue three
 * times and runs on the third.
 */
#include "sdk/signin/FrameDelivery.h"

#include "engine/MainThread.h"

namespace sdk {

void FrameDelivery::Post(std::function<void()> work, int extraFrames) {
  if (extraFrames <= 0) {
    engine::MainThread::Post(std::move(work));
    return;
  }
  engine::MainThread::Post([work = std::move(work), extraFrames]() mutable { Post(std::move(work), extraFrames - 1); });
}

}  // namespace sdk
