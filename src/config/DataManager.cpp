/*
 * Loads the registered config files through the asset manager and tracks how many are still out.
 * Init sets up the registrations, the delivered flags and the count, so it has to run before
 * InitConfigData, which on a new manager would find a count of zero and run its action at once. A
 * file's answer, good or bad, arrives at OnConfigLoaded, which fills the table, lowers the count
 * and sends the progress. The answer that brings the count to zero also runs the waiting actions.
 */
#include "config/DataManager.h"

#include <exception>

#include "config/AnimationKeysConfig.h"
#include "config/BagConfig.h"
#include "config/BluePrintsConfig.h"
#include "config/EquipConfig.h"
#include "config/ErrorCodeConfig.h"
#include "config/FeedConfig.h"
#include "config/FieldConfig.h"
#include "config/FortressConfig.h"
#include "config/GearConfig.h"
#include "config/GenSceneConfig.h"
#include "config/MonsterConfig.h"
#include "config/PlayerConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/ProduceConfig.h"
#include "config/PropConfig.h"
#include "config/RechargeConfig.h"
#include "config/ResourceConfig.h"
#include "config/StructureConfig.h"
#include "config/TextConfig.h"
#include "engine/assets/TextAsset.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"

void DataManager::Init() {
    m_Dict = {
        {"verfile.conf", &AssetData::Instance()},
        {"errorcode.conf", &ErrorCodeConfig::Instance()},
        {"playerexp.conf", &PlayerExpConfig::Instance()},
        {"player.conf", &PlayerConfig::Instance()},
        {"backpack.conf", &BagConfig::Instance()},
        {"prop.conf", &PropConfig::Instance()},
        {"equip.conf", &EquipConfig::Instance()},
        {"feed.conf", &FeedConfig::Instance()},
        {"resource.conf", &ResourceConfig::Instance()},
        {"blueprints.conf", &BluePrintsConfig::Instance()},
        {"structure.conf", &StructureConfig::Instance()},
        {"produce.conf", &ProduceConfig::Instance()},
        {"monster.conf", &MonsterConfig::Instance()},
        {"field.conf", &FieldConfig::Instance()},
        {"animationkeys.conf", &AnimationKeysConfig::Instance()},
        {"genscene.conf", &GenSceneConfig::Instance()},
        {"recharge.conf", &RechargeConfig::Instance()},
        {"text.conf", &TextConfig::Instance()},
        {"fortress.conf", &FortressConfig::Instance()},
        {"gear.conf", &GearConfig::Instance()},
    };
    // One flag per registration at the same index, so m_Delivered and m_Dict must be rebuilt
    // together.
    m_Delivered.assign(m_Dict.size(), false);
    m_CompleteHandlers.clear();
    m_Loading = false;
    count = static_cast<int32_t>(m_Dict.size());
}

void DataManager::InitConfigData(Action CompleteHandler) {
    if (count <= 0) {
        if (CompleteHandler) CompleteHandler();
        return;
    }
    // Queued before any load starts, since a load may be answered at once. A second caller during
    // loading only joins the queue.
    if (CompleteHandler) m_CompleteHandlers.push_back(CompleteHandler);
    if (m_Loading) return;
    m_Loading = true;
    // Copied: a load answered at once must not walk a list that a completion action replaces.
    const std::vector<Registration> files = m_Dict;
    // LoadConfigData uses just the path; the action gets its call through m_CompleteHandlers.
    for (const Registration& file : files) LoadConfigData(file.path, file.data, CompleteHandler);
}

// The pointer leads into m_Dict and is good until Init replaces the list.
DataManager::Registration* DataManager::Find(const std::string& path) {
    for (Registration& file : m_Dict) {
        if (file.path == path) return &file;
    }
    return nullptr;
}

void DataManager::OnConfigLoaded(const std::string& path, const std::string* text) {
    Registration* file = Find(path);
    if (!file) {
        Debugger::LogError("DataManager: " + path + " is not a registered table");
        return;
    }
    const std::size_t index = static_cast<std::size_t>(file - m_Dict.data());
    if (m_Delivered[index]) {
        Debugger::LogError("DataManager: " + path + " was delivered twice; the second is ignored");
        return;
    }
    // Set before the text is read, so a table that fails to read it is not given a second
    // delivery.
    m_Delivered[index] = true;
    if (!text) {
        Debugger::LogError("DataManager: " + path + " could not be loaded; its table stays empty");
    } else {
        try {
            file->data->Initialize(*text);
        } catch (const std::exception& error) {
            Debugger::LogError("DataManager: " + path + " could not be read: " + error.what());
        }
    }

    // Lowered after a failure too, or one bad file would keep the actions waiting forever.
    count -= 1;
    const auto registered = static_cast<float>(m_Dict.size());
    // The first of twenty files leaves 19 pending and sends (20 - 19) / 20 = 0.05; the last sends
    // 1, before the actions run.
    BroadcastEvent::Dispatch(EventConst::LOADING_PROCESS,
                             Args{(registered - static_cast<float>(count)) / registered});
    if (count > 0) return;
    m_Loading = false;
    std::vector<Action> handlers;
    // Moved to a local list first, so an action may call Init or InitConfigData without changing
    // the list being walked.
    handlers.swap(m_CompleteHandlers);
    for (const Action& handler : handlers) handler();
}

void DataManager::LoadConfigData(const std::string& path, IBaseData*, Action) {
    // Completion and error both reach the per-file completion; it looks the manager up again, so a load
    // that outlives a reset manager is logged and dropped instead of reaching a dead one.
    AssetManager::LoadAssetAsync(
        path,
        [path](const std::shared_ptr<AssetInfo>& info) {
            // Holding asset here keeps the text pointer valid through the call. A null info or
            // asset becomes a null text, which is handled as a failed load.
            const auto asset = info ? info->GetBundleObject<engine::TextAsset>() : nullptr;
            DataManager::Instance().OnConfigLoaded(path, asset ? &asset->text() : nullptr);
        },
        [path] { DataManager::Instance().OnConfigLoaded(path, nullptr); });
}
