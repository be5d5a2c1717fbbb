#pragma once
// Why a continue offer opens.
enum class TycoonRetryType : int { NotRetry = 0, TimeOut = 1, CustomerOut = 2, Penalty = 3 };
