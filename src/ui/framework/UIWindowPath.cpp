/*
 * Answers lookups of a window's layout path from a table built on the first call and left
 * unchanged afterwards. Both GetPath overloads go through table(); the one taking a type looks up
 * the class name that UIWindowType holds.
 */
#include "ui/framework/UIWindowPath.h"

#include <memory>

namespace {
// Keyed by class name: the table names window classes of every screen subsystem, built or not.
std::unique_ptr<std::map<std::string, std::string>>& PathDict() {
    static std::unique_ptr<std::map<std::string, std::string>> dict;
    return dict;
}
}  // namespace

const std::map<std::string, std::string>& UIWindowPath::table() {
    auto& dict = PathDict();
    if (!dict) {
        // Keys carry no namespace, since UIWindowType::NameOf strips it. A path can't be worked
        // out from the class name, so a new window needs its own row: UIStart lies outside
        // "window/", and UIGoodInfoTips uses "window/uitipsfordragging.ui".
        dict = std::make_unique<std::map<std::string, std::string>>(std::map<std::string, std::string>{
            {"UIGM", "window/uigm.ui"},
            {"UIScene", "window/uiscene.ui"},
            {"UIInventory", "window/uiinventory.ui"},
            {"UIBluePrints", "window/uiblueprints.ui"},
            {"UIBuild", "window/uibuild.ui"},
            {"UIStart", "uistart.ui"},
            {"UILoading", "window/uiloading.ui"},
            {"UIWorld", "window/uiworld.ui"},
            {"UIFieldInfo", "window/uifieldinfo.ui"},
            {"UIFriend", "window/uifriend.ui"},
            {"UIStore", "window/uistore.ui"},
            {"UIMail", "window/uimail.ui"},
            {"UIMailContent", "window/uimailcontent.ui"},
            {"UIConfirmTip", "window/uiconfirmtip.ui"},
            {"UIAdvancedConfirmTip", "window/uiadvancedconfirmtip.ui"},
            {"UIGoodInfoTips", "window/uitipsfordragging.ui"},
            {"UIFloatTip", "window/uiempty.ui"},
            {"UIReviveTip", "window/uirevivetip.ui"},
            {"UISettings", "window/uisettings.ui"},
            {"UIElevator", "window/uielevator.ui"},
            {"UIBuyConfirm", "window/uibuyconfirm.ui"},
            {"UIProduceRecipes", "window/uiproducerecipes.ui"},
            {"UIChat", "window/chat/uichat.ui"},
            {"UIIconTips", "window/uiicontip.ui"},
            {"UITutorialImage", "window/uitutorialimage.ui"},
        });
    }
    return *dict;
}

const std::string& UIWindowPath::GetPath(const std::string& typeName) {
    // Static because the result is returned by reference: a miss still needs a string that
    // outlives the call. Callers recognise a miss by the empty path.
    static const std::string empty;
    const auto& dict = table();
    auto it = dict.find(typeName);
    return it == dict.end() ? empty : it->second;
}

const std::string& UIWindowPath::GetPath(const UIWindowType& type) {
    return GetPath(type.name());
}
