/*
 * Serves two menu buttons by reading the account at the moment of the click, so a change in chat
 * permission or player takes effect on the next press without any state kept here.
 */
#include "ui/meta/MenuShortcuts.h"

#include <string>

#include "config/PropConfig.h"
#include "config/TextConfig.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "sdk/SupportService.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIChat.h"

void MenuShortcuts::OpenChat() {
    if (Account::Instance().IsAllowChat()) {
        UIManager::Instance().Do<UIChat>(UICmd::Open, Args{});
        return;
    }
    // The tip needs this row for its icon, so without the row the click shows nothing.
    const auto row = PropConfig::Instance().GetItem(kChatTipItemId);
    if (!row) return;
    UIManager::Instance().SHowIconTip(
        row->icon, TextConfig::GetLanguangeString("quit_game_title", "NOTICE"),
        TextConfig::GetLanguangeString("CHAT_BUILD_FIRST",
                                       "Please build a Signal Tower first. You can learn it from blueprint."),
        nullptr, nullptr, true);
}

void MenuShortcuts::ShowSupport() {
    const Account& account = Account::Instance();
    const auto self = Account::self();
    // The account's name wins, then the local player's; with neither, the name is empty and the id
    // below is sent as "0".
    const std::string userName = !account.selfName.empty() ? account.selfName
                                 : self                    ? self->name()
                                                           : std::string();
    SupportService::Fetch()->ShowOperations(userName, std::to_string(self ? self->uuid() : 0));
}
