#pragma once
// How a friend operation ended.
enum class BackendFriendRequestType { Success = 0, Fail = 1, Max = 2, Duplicate = 3 };
