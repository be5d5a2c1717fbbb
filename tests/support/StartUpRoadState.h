#pragma once
// What a test of the start-up road starts from: a fresh in-memory backend service whose clock stands
// at the device clock's start, no profile, no social sign-in, the app not yet started.
namespace test {

void BeginStartUpRoad();
// The stored settings of a returning player: past this version's one-time wipe, the terms accepted,
// the notification offer answered (alarms on) and the opening cartoon seen.
void ReturningPlayerSettings();
void EndStartUpRoad();

}  // namespace test
