#pragma once
// The timed pet-package events by kind.
enum class QuillbitPurchaseEventType : int {
  Reindeer = 0,
  Fox = 1,
  Ostrich = 2,
};
