#pragma once
// What a test of the start-up road starts from: a fresh in-memory backend service whose clock stands
// at the device clock's start, no profile, no social sign-in, the app not yet started.
namespace test {

void BeginStartUpRoad();
void EndStartUpRoad();

}  // namespace test
