// The local game server's reading of posts (form, Base64 "data", frames, records) and every handler behind
// it, from a logged-in guest or from nobody.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "framework/Base64.h"
#include "localserver/LocalGameServer.h"
#include "net/MessageUtil.h"
#include "net/proto/Message.pb.h"

namespace {

using localserver::LocalGameServer;

struct World {
    std::optional<localserver::ServerState> state;
    localserver::HandlerTable handlers = LocalGameServer::DefaultHandlers();
    std::string session;  // "guid=..&token=.." of the guest
};

std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return out;
}

// A fresh server state with one guest logged in; remade once many guests have piled up.
World& TheWorld() {
    static World world;
    if (world.state && world.state->accounts() < 256) return world;
    world.state.emplace(
        LocalGameServer::LoadState(EMBERHOLD_CONTENT_DIR, [] { return int64_t{1'700'000'000}; }));
    localserver::ServerState::Account& guest = world.state->CreateGuest();
    world.state->IssueToken(guest);
    guest.loggedInBefore = true;
    world.session = "guid=" + std::to_string(guest.guid) + "&token=" + guest.token;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MessageUtil::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string rest(fuzzing::Text(data + 1, size - 1));
    World& world = TheWorld();
    if (data[0] % 2 == 0) {  // a whole body, as sent
        LocalGameServer::Handle(rest, *world.state, world.handlers);
        return 0;
    }
    // Frames from the logged-in guest.
    const std::vector<uint8_t> frames(rest.begin(), rest.end());
    LocalGameServer::Handle(world.session + "&clientTime=0&data=" + Escape(Base64::Encode(frames)),
                            *world.state, world.handlers);
    return 0;
}
