#pragma once
// Every station of every chapter (0 to 78, `TycoonCV::TycoonObjectTypeCount`). The station names
// arrive with the tycoon chapters; until then values travel as their numbers.
enum class TycoonObjectType : int {};
