#pragma once

#include <string>

// The window manager's enumerations; values are stored and compared as integers.
enum class UILayer { Hud = 0, Main = 1, Sub = 2, Tip = 3, WorldView = 4, Loading = 5 };
enum class UICmd { Open = 0, Close = 1, Refresh = 2 };
// What closing does to a window: keep it hidden, keep it for its life time, or destroy it.
enum class UIWindowLife { Always = 0, Later = 1, Immediately = 2 };
// How a close relates to the back-stack of main windows.
enum class UIWindowCloseType { Normal = 0, Push = 1, Pop = 2 };

// Member names, as the log lines print them; a value outside the enumeration prints as its number.
std::string ToString(UILayer layer);
std::string ToString(UICmd cmd);
