#pragma once
// Who a chat line comes from: the player, another player, an operator (broadcasts and notifications)
// or the chat client itself.
enum class ChatTextTarget { Me = 0, Other = 1, Master = 2, System = 3 };
