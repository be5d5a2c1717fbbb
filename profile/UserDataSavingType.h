#pragma once
// One part of the local save: User "User1", Stage "User4", Skin "User5".
enum class UserDataSavingType : int { User = 0, Stage = 1, Skin = 2 };
