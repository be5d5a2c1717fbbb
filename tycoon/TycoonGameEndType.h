#pragma once
// What limits a stage: seconds or a number of customers.
enum class TycoonGameEndType : int { Time = 0, Customer = 1 };
