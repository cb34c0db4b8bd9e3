#pragma once

// The login platform: no social login, the social network ("fb") or the store's own ("gg").
enum class PlatformType { PT_INNER = 0, PT_FB = 1, PT_GOOGLE = 2 };
