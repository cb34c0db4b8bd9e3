/*
 * Holds the event names as compile-time constants, so senders and listeners share one spelling.
 */
#pragma once

// The account's event names.
struct AccountEvent {
    static constexpr const char* LOGIN_SUCCESS = "login_success";
    static constexpr const char* UPDATE_ENERGY = "update_energy";
    static constexpr const char* UPDATE_RECOVER_ENERGY_TIME = "update_recover_energy_time";
};
