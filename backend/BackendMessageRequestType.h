#pragma once
// How a message operation ended.
enum class BackendMessageRequestType { Success = 0, Fail = 1, Max = 2, Overflow = 3 };
