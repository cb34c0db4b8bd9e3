#pragma once

namespace google::protobuf {
class Message;
}

// What the game does when a reply comes in, kept apart so that the connection's queue, framing and dispatch
// stand on the transport alone.
struct ReplyReactions {
    // A reply whose integer `code` has a row in the error-code table shows that row's text as a floating tip.
    static void ShowCodeTip(const google::protobuf::Message& message);
    // A reply envelope with a non-zero errorCode sends the player back to the start window.
    static void OnErrorCode();
};
