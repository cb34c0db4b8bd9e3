#pragma once

// The chat service's names on the event bus.
struct ChatEvent {
    static constexpr const char* MQTT_MESSAGE = "mqtt_message";
    // Declared and never raised.
    static constexpr const char* CHAT_MESSAGE = "chat_message";
    static constexpr const char* START_CHAT_SERVICE = "start_chat_service";
    static constexpr const char* STOP_CHAT_SERVICE = "stop_chat_service";
};
