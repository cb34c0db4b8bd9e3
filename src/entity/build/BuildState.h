/*
 * One shared spelling for the state names, from switched off and waiting to the four with a
 * target.
 */
#pragma once

// The states of build mode.
struct BuildState {
    static constexpr const char* Disable = "disable";
    static constexpr const char* Prepare = "prepare";
    static constexpr const char* Build = "build";
    static constexpr const char* Upgrade = "upgrade";
    static constexpr const char* Modify = "modify";
    static constexpr const char* Change = "change";
};
