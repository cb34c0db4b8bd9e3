// Writes the seeds of every fuzz program into <output>/<program>/: the sample content's own files, and
// records made by the client's writers (frames, Base64, bundles, scrambled containers, item replies, update
// lists, PNG and JPEG pictures, preference files, scenes, controllers). Usage: fuzz_seeds <output folder>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "FuzzInput.h"
#include "config/DataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/assets/PngCodec.h"
#include "framework/Base64.h"
#include "framework/SettingManager.h"
#include "framework/Util.h"
#include "net/FrameCodec.h"
#include "net/MessageUtil.h"
#include "net/ProtoWriter.h"
#include "net/proto/Message.pb.h"
#include "pack/Packer.h"
#include "sdk/LoggerRoleInfo.h"
#include "social/ChatMessage.h"
#include "support/assets/JpegFile.h"

namespace fs = std::filesystem;

namespace {

// One counter numbers the seeds of all programs, so a file name is unique across folders but the
// numbers within one folder have gaps. The first calls write ReplyFrames/1, then LoginReply/2 to
// 4, then Base64/5. Moving or adding an Add call therefore renames every seed written after it,
// and a second run into the same output overwrites files of the same name without removing others.
class Seeds {
public:
    explicit Seeds(fs::path root) : root_(std::move(root)) {}

    void Add(const std::string& program, std::string_view bytes) {
        const fs::path folder = root_ / program;
        fs::create_directories(folder);
        std::ofstream(folder / std::to_string(++count_), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The bytes are viewed in place and written before the call returns, so no copy is made. An
    // empty vector gives an empty seed file.
    void Add(const std::string& program, const std::vector<uint8_t>& bytes) {
        Add(program, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    fs::path root_;
    int count_ = 0;
};

// A file that cannot be opened reads as an empty string, which callers use as their sign that
// there is nothing to seed. Binary mode keeps line endings and packed bytes unchanged.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The extension includes its dot and is matched with case. Directory order is unspecified, so the
// numbers given to the files found here can differ between machines.
std::vector<fs::path> FilesUnder(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    // The recursive iterator throws on a folder that does not exist; this test lets content
    // without such a folder simply yield no files.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    return files;
}

// Each triple is slot index, item id, count. The item's uuid is derived as index + 1, which keeps
// slot 0 from getting uuid 0: {4, 100011, 42} puts 42 of item 100011 with uuid 5 in slot 4. Items
// of different bags can thus share a uuid.
void Fill(proto::BagProto& bag, int64_t uuid, int modelId, const std::vector<std::array<int, 3>>& items) {
    bag.set_uuid(uuid);
    bag.set_modelid(modelId);
    for (const auto& [index, id, count] : items) {
        proto::ItemPosProto* entry = bag.add_itemlist();
        entry->set_index(index);
        entry->mutable_item()->set_uuid(index + 1);
        entry->mutable_item()->set_id(id);
        entry->mutable_item()->set_count(count);
    }
}

// The full record has to stay first: Frames() and the BagUpdate seed take it with front() and
// expect its player and pockets to be filled.
std::vector<proto::Message::SC_Login> LoginReplies() {
    proto::Message::SC_Login returning;
    returning.set_guid(4242);
    returning.set_level(3);
    returning.set_exp(120);
    returning.set_energy(40);
    returning.set_maxenergy(100);
    returning.set_coin(50);
    returning.set_recoverenerytime(120);
    returning.set_currentmapid(101);
    returning.set_allowchat(1);
    proto::PlayerProto* player = returning.mutable_player();
    player->set_uuid(77);
    player->set_name("Ada");
    player->set_health(80);
    player->set_maxhealth(100);
    player->set_hunger(50);
    player->set_thirst(60);
    Fill(*player->mutable_equips(), 3001, 2, {{4, 100011, 42}});
    Fill(*returning.mutable_pockets(), 1001, 1, {{0, 100001, 5}, {3, 100002, 2}});
    Fill(*returning.mutable_backpack(), 2001, 3, {{1, 100001, 9}});
    proto::FortressProto* fortress = returning.add_fortressinfo();
    fortress->set_id(1);
    fortress->set_lefttime(30);

    // Copied after all fields are set, so the travelling player keeps the same bags, stats and
    // fortress and differs only in the trip.
    proto::Message::SC_Login travelling = returning;
    travelling.set_movetype(2);
    travelling.set_tomapid(107);
    travelling.set_reachtime(1200);
    proto::Message::SC_Login fresh;
    fresh.set_guid(1);
    fresh.set_isnew(1);
    return {returning, travelling, fresh};
}

// Puts three different records back to back in one buffer, so a reader has to find each frame's
// end to reach the next. The same batch later becomes the Base64 data of a reply envelope.
std::vector<uint8_t> Frames() {
    std::vector<uint8_t> batch;
    // The parameter's type is deduced as a const reference; decay_t strips that so that ToID is
    // asked about the message type itself.
    const auto append = [&batch](const auto& record) {
        const std::vector<uint8_t> frame = FrameCodec::Write(
            static_cast<uint16_t>(MessageUtil::ToID<std::decay_t<decltype(record)>>()), record);
        batch.insert(batch.end(), frame.begin(), frame.end());
    };
    append(LoginReplies().front());
    proto::Message::SC_CraftItem craft;
    craft.set_code(3);
    append(craft);
    proto::Message::SC_Mail_Sync sync;
    sync.set_unreadmailcount(2);
    append(sync);
    return batch;
}

// Bag updates and item replies for the player of the item programs: pockets 1001, backpack 2001, equipment
// 3001, a corpse 9001 and an open monster loot bag 9002 holding slots 0 and 1.
void WriteItemSeeds(Seeds& seeds, const proto::BagUpdateProto& pockets) {
    // Only removals: slots 0 and 1 are all the loot bag holds, so applying this record empties it.
    proto::BagUpdateProto loot;
    loot.set_uuid(9002);
    for (int index : {0, 1}) loot.add_removelist()->set_index(index);
    proto::BagUpdateProto unknown = pockets;
    // The same changes as for the pockets, but 5555 is none of the player's bags or nearby ones,
    // so the update has no bag to land in.
    unknown.set_uuid(5555);
    proto::BagUpdateProto outside = pockets;
    // Needs at least one added entry in the record passed in; WriteProtocolSeeds puts one there.
    // Slot 99 lies far beyond the slots used elsewhere in these seeds.
    outside.mutable_addlist(0)->set_index(99);
    for (const proto::BagUpdateProto* record :
         std::array<const proto::BagUpdateProto*, 4>{&pockets, &loot, &unknown, &outside})
        seeds.Add("ItemUpdate", ProtoWriter::Encode(*record));

    proto::Message::SC_MoveItem moved;
    // The unmatched bag stands between two known ones, so a record for an existing bag still
    // follows it.
    for (const proto::BagUpdateProto& record : {pockets, unknown, loot}) *moved.add_updatelist() = record;
    seeds.Add("ItemUpdate", ProtoWriter::Encode(moved));

    // The item program's first byte picks the reply: drag, split, drop, use, equip backpack, craft, take
    // all, move.
    const auto reply = [&seeds](uint8_t kind, const google::protobuf::Message& record) {
        // The kind goes in front of the encoded record, not into it: the program takes off one
        // byte and decodes the rest.
        std::vector<uint8_t> bytes = ProtoWriter::Encode(record);
        bytes.insert(bytes.begin(), kind);
        seeds.Add("ItemReplies", bytes);
    };
    proto::Message::SC_DragItem refused;
    refused.set_code(7);
    // One encoded refusal goes out behind each of the eight kind bytes, 0 to 7, so every reply
    // kind has at least one seed even where no fuller record is built below.
    for (uint8_t kind = 0; kind < 8; ++kind) reply(kind, refused);
    proto::Message::SC_UseItem used;
    *used.add_backpack() = pockets;
    reply(3, used);
    proto::Message::SC_EquipBackpack equipped;
    Fill(*equipped.mutable_backpack(), 2002, 3, {{0, 100001, 1}});
    reply(4, equipped);
    // The same reply with no backpack set, next to the one above that carries bag 2002.
    reply(4, proto::Message::SC_EquipBackpack());
    proto::Message::SC_TakeAll taken;
    *taken.add_updatelist() = loot;
    *taken.add_updatelist() = pockets;
    reply(6, taken);
    reply(7, moved);

    // The combat replies: the monster gone, left with its bag, a refusal, the corpse, nobody.
    for (const auto& [code, uuid, bag] : std::array<std::tuple<int, int64_t, bool>, 5>{
             {{0, 9002, false}, {14, 9002, true}, {3, 9002, false}, {0, 9001, false}, {0, 0, true}}}) {
        proto::Message::SC_Attack attack;
        attack.set_code(code);
        attack.set_uuid(uuid);
        // The bag takes the uuid of the attacked target: {14, 9002, true} carries a bag 9002 with
        // one item in slot 0, while the last row carries a bag with uuid 0.
        if (bag) Fill(*attack.mutable_baginfo(), uuid, 4, {{0, 100001, 1}});
        seeds.Add("AttackReply", ProtoWriter::Encode(attack));
    }
}

// Gathering and open-box replies for the hoster's program: a tree 9003 swung once, a box 9004, the monster
// 9002 and the corpse 9001 of the item programs. The first byte picks the reply: even gathering, odd
// open-box.
void WriteInteractionSeeds(Seeds& seeds, const proto::BagUpdateProto& pockets) {
    const auto reply = [&seeds](uint8_t kind, const google::protobuf::Message& record) {
        std::vector<uint8_t> bytes = ProtoWriter::Encode(record);
        bytes.insert(bytes.begin(), kind);
        seeds.Add("InteractionReplies", bytes);
    };
    proto::Message::SC_Collect gathered;
    gathered.set_uuid(9003);
    *gathered.add_updatelist() = pockets;
    reply(0, gathered);
    // The record is reused, so the refusal still carries the tree's uuid and the pocket update of
    // the successful reply.
    gathered.set_code(3);
    reply(0, gathered);
    // Besides the box this opens the monster, the corpse and 5555, a uuid that belongs to none of
    // the objects listed above.
    for (int64_t uuid : {9004, 9002, 9001, 5555}) {
        proto::Message::SC_OpenBox opened;
        opened.set_uuid(uuid);
        // The monster's bag comes back empty.
        const std::vector<std::array<int, 3>> items = uuid == 9002
                                                          ? std::vector<std::array<int, 3>>{}
                                                          : std::vector<std::array<int, 3>>{{0, 100001, 2}};
        Fill(*opened.mutable_bag(), uuid, 4, items);
        reply(1, opened);
    }
    // A default record: neither a uuid nor a bag is set.
    reply(1, proto::Message::SC_OpenBox());
}

// Feeds the same frames to the programs at several depths: raw, as Base64 text, and as the data of
// a JSON envelope. The update built here is also the pocket record that the item and interaction
// seeds start from.
void WriteProtocolSeeds(Seeds& seeds) {
    const std::vector<uint8_t> frames = Frames();
    seeds.Add("ReplyFrames", frames);
    for (const auto& reply : LoginReplies()) seeds.Add("LoginReply", ProtoWriter::Encode(reply));

    const std::string data = Base64::Encode(frames);
    seeds.Add("Base64", data);
    // Two bytes do not fill a group of three, so the text ends in padding: "ab" becomes "YWI=".
    seeds.Add("Base64", Base64::Encode(std::vector<uint8_t>{'a', 'b'}));
    // A success with data, an error without any data key, and a success whose data is null.
    // nlohmann::json makes an object of a list when each element is a pair led by a string, which
    // is why no explicit object call is needed.
    const nlohmann::json envelopes[] = {
        {{"errorCode", 0}, {"serverTime", 1700000000}, {"token", "t0k3n"}, {"data", data}},
        {{"errorCode", 7}, {"serverTime", 4102444800}},
        {{"errorCode", 0}, {"data", nullptr}},
    };
    for (const auto& envelope : envelopes) seeds.Add("ReplyEnvelope", envelope.dump());

    proto::BagUpdateProto update;
    update.set_uuid(1001);
    // One entry for each of the three lists: slot 0 added with count 4, slot 1 changed with count
    // 3, slot 2 removed with count 2.
    for (int list = 0; list < 3; ++list) {
        proto::ItemPosProto* entry = list == 0   ? update.add_addlist()
                                     : list == 1 ? update.add_changelist()
                                                 : update.add_removelist();
        entry->set_index(list);
        entry->mutable_item()->set_id(100001);
        entry->mutable_item()->set_count(4 - list);
    }
    seeds.Add("BagUpdate", ProtoWriter::Encode(update));
    // A whole bag rather than an update, so the program also starts from a record of a
    // neighbouring type.
    seeds.Add("BagUpdate", ProtoWriter::Encode(LoginReplies().front().pockets()));
    WriteItemSeeds(seeds, update);
    WriteInteractionSeeds(seeds, update);
}

// The start-up update's files: the built-in version file and flags, and update lists as the packer writes
// them. The update program's host serves "emberhold" for every file, so entries with its md5 install.
void WriteUpdateSeeds(Seeds& seeds, const fs::path& content, const std::vector<pack::ListEntry>& packed) {
    const std::string version = Read(content / "resources" / "version.txt");
    seeds.Add("VersionFile", version);
    // With exceptions off, bad or empty text parses to a discarded value, for which is_object() is
    // false. A missing version file then only skips the hosted variant.
    nlohmann::json hosted = nlohmann::json::parse(version, nullptr, false);
    if (hosted.is_object()) {
        hosted["gameInfo_V1.0.0_platform_1"] =
            "version=1.2.0;unzipAssetVersion=4;downloadUrl=https://store.test/emberhold";
        hosted["loginUrl_V1.0.0"] = "True;http://127.0.0.1:8833/";
        seeds.Add("VersionFile", hosted.dump());
    }

    seeds.Add("GameFlag", Read(content / "resources" / "gameflag.txt"));
    seeds.Add("GameFlag", nlohmann::json{{"flagList",
                                          {{{"name", "chat"}, {"enable", true}},
                                           {{"name", "store"},
                                            {"enable", false},
                                            {"minVersion", "1.0.0"},
                                            {"maxVersion", "1.9.999"},
                                            {"filterVersion", "1.2.3;1.2.4"},
                                            {"param", {{"url", "https://store.test"}}}},
                                           {{"name", "chat"}, {"enable", false}}}}}
                              .dump());

    seeds.Add("UpdateList", pack::AssetListWriter::ToJson(1, 0, packed));
    // Takes at most three entries; the min keeps the end iterator inside a shorter list. With
    // nothing packed the copy is empty, and the check before front() below is needed.
    std::vector<pack::ListEntry> changed(packed.begin(), packed.begin() + std::min<size_t>(packed.size(), 3));
    for (pack::ListEntry& entry : changed) entry.md5 = Util::md5("emberhold");
    // This path also stands in the app's own list in the update program, so the two lists share an
    // entry instead of having only files unknown to each other.
    if (!changed.empty()) changed.front().path = "data/conf/prop.conf";
    seeds.Add("UpdateList", pack::AssetListWriter::ToJson(1, 1, changed));
}

// The controllers written inline on the animators of a layout tree.
void WriteControllerSeeds(Seeds& seeds, const nlohmann::json& tree) {
    // Walks the tree depth first. Numbers, strings and the discarded value of a failed parse are
    // neither array nor object and end the walk, so callers may pass a parse result unchecked.
    if (tree.is_array()) {
        for (const auto& item : tree) WriteControllerSeeds(seeds, item);
        return;
    }
    if (!tree.is_object()) return;
    const auto type = tree.find("type");
    const auto properties = tree.find("properties");
    if (type != tree.end() && *type == "Animator" && properties != tree.end() && properties->is_object() &&
        properties->contains("controller"))
        seeds.Add("Controller", (*properties)["controller"].dump());
    // Goes into every member, the animator's own properties included, so animators nested at any
    // depth below another are found too.
    for (const auto& [key, value] : tree.items()) WriteControllerSeeds(seeds, value);
}

void WriteContentSeeds(Seeds& seeds, const fs::path& content, const fs::path& scratch) {
    // Registers the tables first; the loop below relies on the list having the same order as in
    // the tables program, which calls the same Init.
    DataManager::Instance().Init();
    const auto& tables = DataManager::Instance().registrations();
    for (size_t i = 0; i < tables.size(); ++i) {
        const std::string json = fs::path(tables[i].path).replace_extension(".json").string();
        const std::string text = Read(content / "conf" / json);
        if (text.empty()) continue;
        // The index becomes the leading byte that the tables program reduces modulo the table
        // count: byte 2 picks the third table. That holds while the index fits in one byte, that
        // is for up to 256 tables.
        seeds.Add("Tables", std::string(1, static_cast<char>(i)) + text);
        seeds.Add("JsonScanner", text);
        if (json == "recharge.json") seeds.Add("StoreCatalogue", text);
        std::string error;
        // A table that cannot be packed gives no container seed and the run goes on; the error
        // text is not read.
        if (const auto conf = pack::Packer::MakeConf(json, text, EncryptionUtil::DefaultKey(), error)) {
            seeds.Add("ScrambledContainer", *conf);
        }
    }
    for (const auto& file : FilesUnder(content / "ui", ".prefab")) {
        const std::string layout = Read(file);
        seeds.Add("Layout", layout);
        WriteControllerSeeds(seeds, nlohmann::json::parse(layout, nullptr, false));
    }
    for (const auto& file : FilesUnder(content / "resources", ".prefab")) seeds.Add("Layout", Read(file));
    for (const auto& file : FilesUnder(content / "resources", ".mat")) seeds.Add("Material", Read(file));
    for (const auto& file : FilesUnder(content / "scene", ".scene")) {
        const std::string text = Read(file);
        seeds.Add("Scene", text);
        const nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
        WriteControllerSeeds(seeds, scene);
        // Each root is a layout of its own.
        if (scene.is_object() && scene.contains("roots") && scene["roots"].is_array())
            for (const auto& root : scene["roots"]) seeds.Add("Layout", root.dump());
    }
    // Written by hand to place events on both ends of a clip: "attack" has one at time 0, and
    // "die" has one at 2, which equals its length. The idle state loops and has no events.
    seeds.Add("Controller",
              R"({"default": "idle", "states": [)"
              R"({"name": "idle", "length": 1.2, "loop": true},)"
              R"({"name": "attack", "length": 0.6, "speed": 1.5, "events": [)"
              R"({"time": 0, "function": "OnSwing"}, {"time": 0.4, "function": "OnHit"}]},)"
              R"({"name": "die", "length": 2, "events": [{"time": 2, "function": "OnDead"}]}]})");

    const nlohmann::json texts = nlohmann::json::parse(Read(content / "conf" / "text.json"), nullptr, false);
    if (texts.is_object() && texts.contains("texts") && texts["texts"].is_array()) {
        for (const auto& row : texts["texts"]) {
            // The conversion to std::string below throws for a value that is not a string, so such
            // rows are passed over first.
            if (!row.is_object() || !row.contains("VALUE_EN") || !row["VALUE_EN"].is_string()) continue;
            const std::string value = row["VALUE_EN"];
            // Only texts with a brace can hold a placeholder; the others would add nothing to a
            // format program's start.
            if (value.find('{') != std::string::npos) seeds.Add("TextFormat", value);
        }
    }
    // The program passes 42, -7.25, "name" and true as the first four values, so the specifiers
    // also meet kinds they do not suit: X4 gets a text and the #,##0.00 pattern a bool. The
    // doubled braces are the escaped form.
    seeds.Add("TextFormat", "{0:F2}|{1,-6}|{2:X4}|{3:#,##0.00}|{{4}}");

    // The packer's output: bundles as the host serves them, and the asset list.
    const pack::PackResult packed = pack::Packer::PackFolder(content, scratch / "packed");
    for (const pack::ListEntry& file : packed.files) {
        // A packed file is found on disk by its stored name, while its path is what the lists and
        // the asset path seeds carry.
        const std::string bytes = Read(scratch / "packed" / file.storedName);
        // Files that are stored scrambled are left out, so the Bundle seeds are readable as
        // bundles directly; the tables were already seeded in scrambled form above.
        if (EncryptionUtil::needEncrypt(file.path)) continue;
        seeds.Add("Bundle", bytes);
    }
    seeds.Add("AssetList", pack::AssetListWriter::ToJson(1, 0, packed.files));
    WriteUpdateSeeds(seeds, content, packed.files);
    for (const pack::ListEntry& file : packed.files) seeds.Add("AssetPath", file.path);
    // Shapes the packer's own paths do not cover: no leading data folder, capitals, a query after
    // the name, steps to the parent folder, and a slash at the end.
    for (const char* name : {"window/uimain.ui", "Texture/Icon/Wood.texture", "data/conf/prop.conf?time=3",
                             "../../etc/passwd", "ui/a.ui/"}) {
        seeds.Add("AssetPath", name);
    }
}

void WritePictureSeeds(Seeds& seeds) {
    std::string error;
    // Pixels take four bytes each, so the buffer must hold width * height * 4: 4 bytes for the 1
    // by 1 picture and 24 for the 3 by 2 one.
    for (const engine::Image& image :
         {engine::Image{1, 1, {255, 0, 0, 255}}, engine::Image{3, 2, std::vector<uint8_t>(24, 128)}}) {
        if (const auto png = engine::PngCodec::Encode(image, error)) {
            seeds.Add("Png", *png);
            seeds.Add("PictureBody", *png);
        }
    }
    for (const std::string& jpeg :
         {assettest::JpegFile(1, 1, 255, 0, 0), assettest::JpegFile(16, 9, 10, 200, 30)}) {
        seeds.Add("Jpeg", jpeg);
        seeds.Add("PictureBody", jpeg);
    }
    // A reply body that is text instead of a picture, as a web server may send for a missing file.
    seeds.Add("PictureBody", "<html>not found</html>");
}

// Preference files as the engine writes them, with the game's own keys.
void WritePreferenceSeeds(Seeds& seeds, const fs::path& scratch) {
    // The data path must point into the scratch folder before Reload and Save, or the preferences
    // would be read from and written to whatever folder was set before.
    engine::Application::SetPersistentDataPath(scratch / "prefs");
    fs::create_directories(scratch / "prefs");
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::SetString("guid", "4242");
    engine::PlayerPrefs::SetInt("unzipAssetVersion", 3);
    engine::PlayerPrefs::SetFloat("volume", 0.5f);
    // The seed is read back from disk, so the values have to be saved first; the same holds for
    // the second Save below.
    engine::PlayerPrefs::Save();
    seeds.Add("Preferences", Read(engine::PlayerPrefs::FilePath()));

    SettingManager& settings = SettingManager::Instance();
    settings.setMusic(false);
    settings.setLanguage(2);
    settings.Save();
    engine::PlayerPrefs::Save();
    seeds.Add("Settings", Read(engine::PlayerPrefs::FilePath()));
}

// Chat records as the client writes them, social-network replies as Graph sends them, the stored login
// record and attribution conversion data.
void WriteSocialSeeds(Seeds& seeds) {
    ChatMessage world;
    world.channel = "world_channel";
    world.senderName = "Ada";
    world.senderUuid = "77";
    world.senderHeadIcon = "https://graph.example/77/picture";
    world.sendTime = 1700000000;
    world.targetUuid = "0";
    world.content = "Anyone near the north bunker?";
    seeds.Add("ChatPayload", world.ToJson());
    // Starts as a copy of the world message, so sender, icon and send time are shared. The receive
    // time is one second after the send time.
    ChatMessage whisper = world;
    whisper.channel = "0";
    whisper.targetUuid = "0";
    whisper.receiveTime = 1700000001;
    // Accented letters and quotes make the JSON writer deal with characters outside ASCII and with
    // escaping.
    whisper.content = "\u00e9t\u00e9 \"quoted\"";
    seeds.Add("ChatPayload", whisper.ToJson());

    seeds.Add("GraphReply", R"({"id":"10215550001","first_name":"Ada","last_name":"Byron","gender":"female",)"
                            R"("locale":"en_GB","age_range":{"min":21},)"
                            R"("picture":{"data":{"is_silhouette":false,"url":"https://pic/ada.jpg"}}})");
    // The second friend has a number as id and no names, unlike the first, whose id is a string.
    seeds.Add("GraphReply",
              R"({"data":[{"id":"11","first_name":"Bo","last_name":"Li"},{"id":22}],)"
              R"("paging":{"cursors":{"before":"QVFI","after":"QVFJ"}},"summary":{"total_count":2}})");
    seeds.Add("GraphReply", R"({"error":{"message":"Invalid OAuth access token.","code":190}})");
    SDK::LoggerRoleInfo login;
    login.platform = "fb";
    // The same digits as the id in the first reply, here as a number; it is too large for 32 bits.
    login.token = 10215550001;
    login.selfName = "Ada";
    seeds.Add("GraphReply", login.ToJson());

    seeds.Add("ConversionData",
              R"({"af_status":"Non-organic","media_source":"social","is_first_launch":true})");
}

// The local server's program: an even first byte takes a whole post body, an odd one frames from its guest.
void WriteLocalServerSeeds(Seeds& seeds) {
    proto::Message::CS_Login login;
    login.set_version("1.0.0");
    proto::Message::CS_EnterScene home;
    home.set_mapid(100);
    home.set_ishome(true);
    proto::Message::CS_MoveToMap trip;
    trip.set_tomapid(102);
    trip.set_movetype(1);
    std::vector<uint8_t> frames;
    // Appends to the shared buffer, so the order of the calls decides what each seed holds: the
    // post body is made after the login alone, the guest's seed after all five records.
    auto add = [&frames](const auto& record) {
        const auto frame =
            FrameCodec::Write(static_cast<uint16_t>(MessageUtil::ToID(*record.GetDescriptor())), record);
        frames.insert(frames.end(), frame.begin(), frame.end());
    };
    add(login);
    std::string escaped;
    // The Base64 text goes into a form body, where a plus would be read as a space and an equals
    // sign separates key from value. These three characters are the only ones in standard Base64
    // that need escaping.
    for (const char c : Base64::Encode(frames))
        escaped += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
    // Built from a count and a character because a string literal "\0" would count as empty when
    // turned into a std::string.
    seeds.Add("LocalServer", std::string(1, '\0') + "guid=0&token=&clientTime=0&data=" + escaped);
    add(home);
    add(trip);
    add(proto::Message::CS_RunInMidWay());
    add(proto::Message::CS_Mail_Sync());
    std::string guest(1, '\1');
    guest.append(frames.begin(), frames.end());
    seeds.Add("LocalServer", guest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <output folder>\n");
        return 2;
    }
    engine::Log::Capture quiet;
    const fs::path output = argv[1];
    const fs::path scratch = fuzzing::RunFolder();
    // Comes before the writers, which ask MessageUtil for message ids when they frame records.
    MessageUtil::Init();
    // A single object for all writers, so that its counter runs on from one to the next.
    Seeds seeds(output);
    WriteProtocolSeeds(seeds);
    WriteContentSeeds(seeds, EMBERHOLD_CONTENT_DIR, scratch);
    WritePictureSeeds(seeds);
    WritePreferenceSeeds(seeds, scratch);
    WriteSocialSeeds(seeds);
    WriteLocalServerSeeds(seeds);
    // The settings made the audio manager's object: gone before the engine's own statics go.
    engine::Runtime::Reset();
    return 0;
}
