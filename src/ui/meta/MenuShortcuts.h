#pragma once

// What the chat and customer-support buttons do, alike on the play screen and on the world map.
class MenuShortcuts {
public:
    MenuShortcuts() = delete;

    // The item whose icon the chat tip shows while chat is not allowed.
    static constexpr int kChatTipItemId = 100041;

    // The chat window when chat is allowed; otherwise, when the tip's item row exists, the icon tip that asks
    // for a signal tower first.
    static void OpenChat();
    // The customer-support help screen for the signed-in player: the social name, else the player's own.
    static void ShowSupport();
};
