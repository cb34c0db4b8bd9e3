#pragma once

// The chat's event names on the bus.
struct ChatEvent {
    static constexpr const char* MQTT_MESSAGE = "mqtt_message";
    // Declared; nothing raises it.
    static constexpr const char* CHAT_MESSAGE = "chat_message";
    static constexpr const char* START_CHAT_SERVICE = "start_chat_service";
    static constexpr const char* STOP_CHAT_SERVICE = "stop_chat_service";
};
