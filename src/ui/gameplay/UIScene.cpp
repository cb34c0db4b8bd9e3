/*
 * Runs the main in-game screen: it binds the layout's controls, shows the player, the enemy, the
 * equipment and the interaction target, and turns input into player actions or window commands.
 * OnInit binds the children and builds the icon states before anything else uses them. OnAddEvent
 * then connects the joystick, buttons, broadcasts and the player's equipment signal, and
 * OnRemoveEvent disconnects them. Broadcast handlers redraw single parts, while OnRefresh redraws
 * the weapon, assist item, player information and scene-dependent controls. Handlers look up the
 * current player when they run instead of storing it, so a missing player makes an input do
 * nothing.
 */
#include "ui/gameplay/UIScene.h"

#include "config/EquipDD.h"
#include "config/ResourceDD.h"
#include "engine/Camera.h"
#include "entity/Player.h"
#include "entity/Resource.h"
#include "entity/build/Furniture.h"
#include "framework/AsyncImageDownload.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/StringFormat.h"
#include "game/Account.h"
#include "game/EquipPart.h"
#include "game/EquipVO.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "game/PropUtil.h"
#include "scene/BaseScene.h"
#include "scene/FriendSceneVO.h"
#include "scene/ResourceUtil.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"
#include "social/ChatEvent.h"
#include "social/ChatManager.h"
#include "social/ChatMessage.h"
#include "social/FriendLogic.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"
#include "ui/gameplay/UIBluePrints.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/meta/MenuShortcuts.h"
#include "ui/meta/UIFriend.h"
#include "ui/meta/UIMail.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UIStore.h"

namespace {
using layout_part::SetShown;
using layout_part::SetText;
using layout_part::Shown;

// A group missing from the layout leaves the reference empty, and the call then does nothing.
void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha) {
    if (engine::ui::CanvasGroup* live = group.get()) live->setAlpha(alpha);
}

// Health bars divide by the maximum; a maximum of 0 or less counts as 1.
float Fraction(double value, double maximum) {
    // 30 of 120 gives 0.25, and 0 of 0 gives 0 instead of a division by zero. The result is not
    // clamped: 150 of 100 gives 1.5.
    return static_cast<float>(value / (maximum > 0.0 ? maximum : 1.0));
}

// The character record a health event carries, whichever record type its sender boxed.
std::shared_ptr<ICharacterVO> CharacterOf(const Arg& arg) {
    // The box is tested for each pointer type in turn. The first three cases convert to a
    // character directly; a plain entity needs a dynamic cast, which gives null when it is not a
    // character. Contents of another type also give null.
    if (arg.Is<std::shared_ptr<PlayerVO>>()) return arg.GetObject<PlayerVO>();
    if (arg.Is<std::shared_ptr<MonsterVO>>()) return arg.GetObject<MonsterVO>();
    if (arg.Is<std::shared_ptr<ICharacterVO>>()) return arg.GetObject<ICharacterVO>();
    if (arg.Is<std::shared_ptr<IEntityVO>>())
        return std::dynamic_pointer_cast<ICharacterVO>(arg.GetObject<IEntityVO>());
    return nullptr;
}
}  // namespace

SceneType UIScene::sceneType() const {
    // Without a scene the type counts as Normal, so RefreshUI treats it as neither the own home
    // nor a friend's.
    const BaseScene* scene = SceneManager::Instance().scene();
    return scene ? scene->type() : SceneType::Normal;
}

const InteractIconState* UIScene::interactIconState(int number) const {
    // Numbers run from 1 to 4, matching toggle_01 to toggle_04; any other number gives null.
    switch (number) {
        case 1:
            return m_InteractIconState_1.get();
        case 2:
            return m_InteractIconState_2.get();
        case 3:
            return m_InteractIconState_3.get();
        case 4:
            return m_InteractIconState_4.get();
        default:
            return nullptr;
    }
}

// --- Initialisation ---

void UIScene::OnInit() {
    UIWindow::OnInit();
    // The children must be bound first: the calls below work through those references.
    BindChildren();
    // Both action buttons start as the two exit handlers leave them, with the circle hidden and
    // the idle alpha, until a target comes into reach.
    SetShown(m_MainCircle, false);
    SetAlpha(m_MainCG, kIdleAlpha);
    SetShown(m_InteractCircle, false);
    SetAlpha(m_InteractCG, kIdleAlpha);
    m_EnemyInfo = std::make_unique<CharInfo>(Find("enemyInfo"));
    engine::Transform* interact = Find("btn_interact");
    // A state object is made even when its child is missing, with a null transform, so the four
    // pointers are set after this point.
    const auto state = [interact](const char* child) {
        return std::make_unique<InteractIconState>(interact ? interact->Find(child) : nullptr);
    };
    m_InteractIconState_1 = state("toggle_01");
    m_InteractIconState_2 = state("toggle_02");
    m_InteractIconState_3 = state("toggle_03");
    m_InteractIconState_4 = state("toggle_04");
    if (interact)
        m_Listener = engine::Ref<EventTriggerListener>(&EventTriggerListener::Get(interact->gameObject()));
    // This click is connected here and not through ClickHandlers, so OnRemoveEvent leaves it in
    // place. That is why the callback checks both that the window still exists and that it is not
    // destroyed.
    if (engine::ui::Button* exit = m_friendExitButton.get()) {
        // Stays with the layout; held weakly, as the layout may outlive this window to the frame's end.
        std::weak_ptr<UIWidget> self = weak_from_this();
        exit->onClick().AddListener([self] {
            if (auto screen = std::static_pointer_cast<UIScene>(self.lock()); screen && !screen->destroyed())
                screen->OnExitFriendHome();
        });
    }
    // The first icon is the default, and it can be chosen only once the states above exist.
    SetCurrentInteractIconState(m_InteractIconState_1.get());
    ShowMiniMap();
    // The dot starts as the flag says; OnHideRedPoint later turns off both together.
    SetShown(m_ChatRedPoint, m_isShowLabaHongDian);
}

void UIScene::BindChildren() {
    using engine::Ref;
    using namespace engine::ui;
    // Paths are relative to this window. A child that is not found leaves its reference empty, so
    // later code tests a reference before using it.
    m_Joystick = Ref<Joystick>(GetComponent<Joystick>("joystick"));
    m_MainProgress = Ref<Slider>(GetComponent<Slider>("btn_main/Slider"));
    m_BtnMain = Ref<SmartButton>(GetComponent<SmartButton>("btn_main"));
    m_MainImg1 = Ref<Image>(GetComponent<Image>("btn_main/default"));
    m_MainImg2 = Ref<Image>(GetComponent<Image>("btn_main/down"));
    m_MainIcon = Ref<Image>(GetComponent<Image>("btn_main/icon"));
    m_MainCircle = Ref<Image>(GetComponent<Image>("btn_main/Image"));
    m_MainCG = Ref<CanvasGroup>(GetComponent<CanvasGroup>("btn_main"));
    m_BtnAssist = Ref<SmartButton>(GetComponent<SmartButton>("btn_assist"));
    m_AssistIcon = Ref<Image>(GetComponent<Image>("btn_assist/icon"));
    m_BtnInteract = Ref<Button>(GetComponent<Button>("btn_interact"));
    m_InteractCircle = Ref<Image>(GetComponent<Image>("btn_interact/Image"));
    m_InteractCG = Ref<CanvasGroup>(GetComponent<CanvasGroup>("btn_interact"));
    m_BtnFriend = Ref<Button>(GetComponent<Button>("btn_friend"));
    m_BtnBuild = Ref<Button>(GetComponent<Button>("btn_build"));
    m_BtnBluePrints = Ref<Button>(GetComponent<Button>("btn_blueprints"));
    m_BtnInventory = Ref<Button>(GetComponent<Button>("btn_inventory"));
    m_TxtLevel = Ref<Text>(GetComponent<Text>("playerInfo/txt_level"));
    m_TxtName = Ref<Text>(GetComponent<Text>("playerInfo/txt_name"));
    m_TxtHealth = Ref<Text>(GetComponent<Text>("playerInfo/txt_health"));
    m_SliderHealth = Ref<Slider>(GetComponent<Slider>("playerInfo/health"));
    m_Photo = Ref<Image>(GetComponent<Image>("playerInfo/photo/player_photo"));
    m_Expline = Ref<Image>(GetComponent<Image>("playerInfo/exp_line"));
    m_BtnSneak = Ref<Button>(GetComponent<Button>("btn_sneak"));
    m_StateNormal = Ref<Image>(GetComponent<Image>("btn_sneak/normal"));
    m_StateSneak = Ref<Image>(GetComponent<Image>("btn_sneak/sneak"));
    m_MiniMap = Ref<RawImage>(GetComponent<RawImage>("mask/minimap"));
    m_BtnStore = Ref<Button>(GetComponent<Button>("btn_store"));
    m_BtnMail = Ref<Button>(GetComponent<Button>("btn_mail"));
    m_BtnElva = Ref<Button>(GetComponent<Button>("btn_elva"));
    m_BtnSetting = Ref<Button>(GetComponent<Button>("btn_setting"));
    m_BtnChat = Ref<Button>(GetComponent<Button>("btn_chat"));
    // The chat text has no path of its own here: it is searched for beneath the chat button.
    if (Button* chat = m_BtnChat.get())
        m_ChatText = Ref<Text>(chat->gameObject().GetComponentInChildren<Text>(true));
    // Whatever a broker client sends is shown as it is written, never as markup.
    if (Text* chatText = m_ChatText.get()) chatText->setSupportRichText(false);
    m_ChatRedPoint = Ref<Image>(GetComponent<Image>("btn_chat/btn_laba/btn_hongdian"));
    // The game object is kept, not a component, because ShowExitInfo switches the whole bar with
    // its photo, texts and exit button.
    if (engine::Transform* bar = Find("img_friendexit"))
        m_friendVisitPanel = Ref<engine::GameObject>(&bar->gameObject());
    m_friendPhoto = Ref<Image>(GetComponent<Image>("img_friendexit/photo/player_photo"));
    m_friendName = Ref<Text>(GetComponent<Text>("img_friendexit/txt_playername"));
    m_friendLevel = Ref<Text>(GetComponent<Text>("img_friendexit/txt_level"));
    m_friendExitButton = Ref<Button>(GetComponent<Button>("img_friendexit/btn_exit"));
}

void UIScene::ShowMiniMap() {
    engine::ui::RawImage* image = m_MiniMap.get();
    // The map image shows the texture that the camera on the object named MiniCam renders into. If
    // the object or its camera is missing, the image keeps what it had, and an error is logged
    // when that leaves it without a texture.
    if (engine::GameObject* cam = engine::GameObject::Find("MiniCam"))
        if (const auto* camera = cam->GetComponent<engine::Camera>(); camera && image)
            image->setRenderTexture(camera->targetTexture());
    if (!image || !image->hasTexture()) Debugger::LogError("有问题呀！！！");
}

// --- Listeners ---

void UIScene::OnAddEvent() {
    UIWindow::OnAddEvent();
    if (const auto self = Account::self()) {
        // The player is remembered weakly because the token is valid only for the object that
        // issued it. The account may hold another player by the time OnRemoveEvent runs, and
        // removal has to go to this one.
        m_EquipOwner = self;
        // The callback captures a bare this, so it must be removed before the window goes away.
        m_EquipToken = self->onEquipChange.Add([this](int index) { OnEquipChangeHandler(index); });
    }
    if (engine::ui::Joystick* stick = m_Joystick.get()) {
        stick->onMoveStart().AddListener(this, &UIScene::OnMoveStartHandler);
        stick->onMove().AddListener(this, &UIScene::OnMoveHandler);
        stick->onMoveEnd().AddListener(this, &UIScene::OnMoveEndHandler);
    }
    if (SmartButton* attack = m_BtnMain.get()) {
        attack->onDown().AddListener(this, &UIScene::OnAttackDown);
        attack->onUp().AddListener(this, &UIScene::OnAttackUp);
    }
    if (SmartButton* assist = m_BtnAssist.get()) assist->onClick().AddListener(this, &UIScene::OnUseClick);
    // onDown and onUp are single slots that are assigned, not lists that are added to, so
    // OnRemoveEvent clears them by setting null. The callbacks hold the window weakly and do
    // nothing once it is gone.
    if (EventTriggerListener* listener = m_Listener.get()) {
        std::weak_ptr<UIWidget> self = weak_from_this();
        listener->onDown = [self](engine::GameObject* go) {
            if (auto screen = std::static_pointer_cast<UIScene>(self.lock())) screen->OnInteractDown(go);
        };
        listener->onUp = [self](engine::GameObject* go) {
            if (auto screen = std::static_pointer_cast<UIScene>(self.lock())) screen->OnInteractUp(go);
        };
    }
    AddClicks();
}

void UIScene::AddClicks() {
    // Broadcasts and button clicks are connected from two tables. RemoveClicks passes the same
    // tables, so a new row is both added and removed without further code.
    WindowHandlers<UIScene>::Add(*this, BusHandlers(), ClickHandlers());
}

void UIScene::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    // If the player is already gone the lock fails and there is nothing to take back. Resetting
    // the owner and token lets this run again without removing twice.
    if (const auto owner = m_EquipOwner.lock()) owner->onEquipChange.Remove(m_EquipToken);
    m_EquipOwner.reset();
    m_EquipToken = 0;
    if (engine::ui::Joystick* stick = m_Joystick.get()) {
        // Each removal names the same object and method as its AddListener call; a handler added
        // there needs its line here.
        stick->onMoveStart().RemoveListener(this, &UIScene::OnMoveStartHandler);
        stick->onMove().RemoveListener(this, &UIScene::OnMoveHandler);
        stick->onMoveEnd().RemoveListener(this, &UIScene::OnMoveEndHandler);
    }
    // The layout outlives this window to the end of the frame: a press in that time reaches nothing.
    if (SmartButton* attack = m_BtnMain.get()) {
        attack->onDown().RemoveListener(this, &UIScene::OnAttackDown);
        attack->onUp().RemoveListener(this, &UIScene::OnAttackUp);
    }
    if (SmartButton* assist = m_BtnAssist.get()) assist->onClick().RemoveListener(this, &UIScene::OnUseClick);
    RemoveClicks();
    if (EventTriggerListener* listener = m_Listener.get()) {
        listener->onDown = nullptr;
        listener->onUp = nullptr;
    }
}

void UIScene::RemoveClicks() {
    WindowHandlers<UIScene>::Remove(*this, BusHandlers(), ClickHandlers());
    // Every listener of the sneak button goes, whoever added it.
    if (engine::ui::Button* sneak = m_BtnSneak.get()) sneak->onClick().RemoveAllListeners();
}

// The table is static, so the returned span stays valid after the call. A further broadcast needs
// only a row here and a handler of the same signature.
std::span<const UIScene::BusHandler> UIScene::BusHandlers() {
    static constexpr BusHandler kHandlers[] = {
        {ChatManager::WORLD_CHANNEL, &UIScene::OnChatMessage},
        {EventConst::VISIT_ENTER, &UIScene::OnVisitEnterHandler},
        {EventConst::VISIT_EXIT, &UIScene::OnVisitExitHandler},
        {EventConst::ENEMY_VISIT_ENTER, &UIScene::OnEnemyVisitEnterHandler},
        {EventConst::ENEMY_VISIT_EXIT, &UIScene::OnEnemyVisitExitHandler},
        {EventConst::UPDATE_CHAR_HEALTH, &UIScene::OnUpdateCharInfo},
        {EventConst::PLAYER_EXP_CHANGE, &UIScene::OnExpChangeHandler},
        {EventConst::PLAYER_LEVEL_CHANGE, &UIScene::OnLevelChangeHandler},
        {EventConst::PLAYER_CHANGE_SNEAK, &UIScene::OnSneakChange},
        {ChatEvent::START_CHAT_SERVICE, &UIScene::OnHideRedPoint},
    };
    return kHandlers;
}

// Rows hold pointers to members, not the buttons themselves, so one table serves every window
// instance and the button is looked up in the window passed to WindowHandlers.
std::span<const UIScene::ClickHandler> UIScene::ClickHandlers() {
    static constexpr ClickHandler kHandlers[] = {
        {&UIScene::m_BtnFriend, &UIScene::OnFriendClick},
        {&UIScene::m_BtnBuild, &UIScene::OnBuildClick},
        {&UIScene::m_BtnBluePrints, &UIScene::OnBluePrintsClick},
        {&UIScene::m_BtnInventory, &UIScene::OnInventoryClick},
        {&UIScene::m_BtnSneak, &UIScene::OnClickSneakBtn},
        {&UIScene::m_BtnStore, &UIScene::OnStoreClick},
        {&UIScene::m_BtnMail, &UIScene::OnMailClick},
        {&UIScene::m_BtnElva, &UIScene::OnElvaClick},
        {&UIScene::m_BtnSetting, &UIScene::OnSettingClick},
        {&UIScene::m_BtnChat, &UIScene::OnChatClick},
    };
    return kHandlers;
}

void UIScene::OnEquipChangeHandler(int index) {
    // Only the main and assist parts are drawn on this screen; a change to another part redraws
    // nothing.
    if (index == static_cast<int>(EquipPart::Main)) RefreshMainWeapon();
    if (index == static_cast<int>(EquipPart::Assist)) RefreshAssistProp();
}

void UIScene::OnChatMessage(const Args& args) {
    if (args.empty()) return;
    // The new message replaces the previous one, so the line shows just the latest. A sender "A"
    // writing "hi" reads "A:hi".
    const auto message = args[0].GetObject<ChatMessage>();
    if (!message) return;
    SetText(m_ChatText, message->senderName + ":" + message->content);
}

// The button lights up when something to interact with comes into reach. The event's arguments are
// ignored: the icon follows the target that the player itself reports.
void UIScene::OnVisitEnterHandler(const Args&) {
    SetShown(m_InteractCircle, true);
    SetAlpha(m_InteractCG, 1.0f);
    UpdateInteractIconState();
}

void UIScene::OnVisitExitHandler(const Args&) {
    SetShown(m_InteractCircle, false);
    SetAlpha(m_InteractCG, kIdleAlpha);
    // Leaving a target returns to the default icon directly, without asking the player for its
    // target.
    SetCurrentInteractIconState(m_InteractIconState_1.get());
}

void UIScene::OnEnemyVisitEnterHandler(const Args&) {
    const auto player = BasePlayer::self();
    // The enemy is taken from the player and not from the event. If there is none, the attack
    // button stays dim and the enemy panel is left alone.
    const auto enemy = player ? player->enemy() : nullptr;
    if (!enemy) return;
    SetShown(m_MainCircle, true);
    SetAlpha(m_MainCG, 1.0f);
    // The entity's record is drawn only if it is a character; the button is lit either way.
    const auto vo = std::dynamic_pointer_cast<ICharacterVO>(enemy->data());
    if (vo && m_EnemyInfo) m_EnemyInfo->Update(*vo);
}

void UIScene::OnEnemyVisitExitHandler(const Args&) {
    SetShown(m_MainCircle, false);
    SetAlpha(m_MainCG, kIdleAlpha);
    if (m_EnemyInfo) m_EnemyInfo->Hide();
}

void UIScene::OnUpdateCharInfo(const Args& args) {
    if (args.empty()) return;
    const auto vo = CharacterOf(args[0]);
    if (!vo) return;
    const auto player = BasePlayer::self();
    // Both pointers are brought to the same base type before comparing, since one object can have
    // different addresses through different bases. A match means the event is about the player, so
    // the player panel is redrawn and the enemy panel is not touched.
    if (player && player->data() && static_cast<const IEntityVO*>(vo.get()) == player->data().get()) {
        UpdatePlayerInfo();
        return;
    }
    // Of the remaining characters only monsters reach the enemy panel; the health of another
    // player's record is ignored.
    if (dynamic_cast<const MonsterVO*>(vo.get()) && m_EnemyInfo) m_EnemyInfo->Update(*vo);
}

void UIScene::OnExpChangeHandler(const Args&) {
    if (engine::ui::Image* bar = m_Expline.get()) {
        const Account& account = Account::Instance();
        // With 250 experience of a maximum of 1000 the bar is filled to 0.25.
        bar->setFillAmount(Fraction(static_cast<double>(account.exp), static_cast<double>(account.maxExp())));
    }
}

void UIScene::OnLevelChangeHandler(const Args&) {
    SetLevelText();
}

void UIScene::SetLevelText() {
    // Level 12 is written as "LV.12".
    SetText(m_TxtLevel, StringFormat::Format("LV.{0}", Account::Instance().level));
}

void UIScene::OnSneakChange(const Args&) {
    const auto player = BasePlayer::self();
    // The images follow the player's state and not the event's arguments; without a player the
    // normal one is shown.
    const bool sneak = player && player->isSneak();
    if (engine::ui::Image* normal = m_StateNormal.get()) normal->setEnabled(!sneak);
    if (engine::ui::Image* crouch = m_StateSneak.get()) crouch->setEnabled(sneak);
}

void UIScene::OnHideRedPoint(const Args&) {
    // The flag is cleared along with the image, so the two agree.
    SetShown(m_ChatRedPoint, false);
    m_isShowLabaHongDian = false;
}

// --- Redraws ---

void UIScene::OnRefresh(const Args& args) {
    // A full redraw reads everything from the account and scene again, so it does not depend on
    // which events came before it. The arguments are used by the base class alone.
    UIWindow::OnRefresh(args);
    RefreshMainWeapon();
    RefreshAssistProp();
    UpdatePlayerInfo();
    RefreshUI();
}

void UIScene::RefreshMainWeapon() {
    const auto self = Account::self();
    const auto weapon = self ? self->mainWeapon() : nullptr;
    // Empty-handed, the button shows its resting picture in place of the icon and wear bar. The
    // hidden icon is also the sign by which OnAttackDown and OnAttackUp know to swap the two
    // pictures.
    if (!weapon) {
        SetShown(m_MainProgress, false);
        SetShown(m_MainIcon, false);
        SetShown(m_MainImg1, true);
        SetShown(m_MainImg2, false);
        return;
    }
    SetShown(m_MainProgress, true);
    if (engine::ui::Slider* bar = m_MainProgress.get()) {
        const auto& row = weapon->equipData();
        // A durability of 30 with a duration of 120 gives 0.25. Without an equipment row the
        // maximum is 0, which Fraction counts as 1.
        bar->setValue(Fraction(weapon->durability(), row ? row->duration : 0));
    }
    SetShown(m_MainIcon, true);
    UIUtil::SetIcon(m_MainIcon.get(), weapon->propData() ? weapon->propData()->icon : std::string());
    // With a weapon both button pictures are hidden and the icon stands alone.
    SetShown(m_MainImg1, false);
    SetShown(m_MainImg2, false);
}

void UIScene::RefreshAssistProp() {
    const auto self = Account::self();
    const auto item = self ? self->assistProp() : nullptr;
    if (!item) {
        SetShown(m_AssistIcon, false);
        return;
    }
    SetShown(m_AssistIcon, true);
    UIUtil::SetIcon(m_AssistIcon.get(), item->propData() ? item->propData()->icon : std::string());
    // Only feed items show how many are left; for other types the label is emptied, which also
    // wipes the count of a feed item shown before.
    if (SmartButton* assist = m_BtnAssist.get())
        assist->setText(PropUtil::IsFeed(item->type()) ? std::to_string(item->count()) : std::string());
}

void UIScene::UpdatePlayerInfo() {
    SetHead();
    SetLevelText();
    const Account& account = Account::Instance();
    const auto self = Account::self();
    // The account's own name comes first, then the player record's name, and an empty text if
    // neither exists.
    SetText(m_TxtName, !account.selfName.empty() ? account.selfName : self ? self->name() : std::string());
    const int health = self ? self->health() : 0;
    // Without a player the health reads "HP: 0" and the bar is empty, as Fraction(0, 0) is 0.
    SetText(m_TxtHealth, StringFormat::Format("HP: {0}", health));
    if (engine::ui::Slider* bar = m_SliderHealth.get())
        bar->setValue(Fraction(health, self ? self->maxHealth() : 0));
    // The experience handler ignores its arguments, so it can be called directly to redraw the
    // bar.
    OnExpChangeHandler(Args());
}

void UIScene::SetHead() {
    const std::string& url = Account::Instance().headUrl;
    // The picture is left as it is when the account has no address for it or the layout has no
    // photo image.
    if (!url.empty() && m_Photo) AsyncImageDownload::Instance().SetAsyncImage(url, m_Photo.get());
}

void UIScene::RefreshUI() {
    const SceneType type = sceneType();
    // Building is offered only in the player's own home. In a friend's home the interact button
    // gives way to the exit bar; in other scenes it is the reverse.
    SetShown(m_BtnBuild, type == SceneType::HomeSelf);
    if (type != SceneType::HomeFriend) {
        SetShown(m_BtnInteract, true);
        ShowExitInfo(false);
        return;
    }
    SetShown(m_BtnInteract, false);
    ShowExitInfo(true);
    const BaseScene* scene = SceneManager::Instance().scene();
    // The cast gives null if the scene carries no data or data of another kind; the exit bar is
    // then shown with its texts unchanged.
    const auto* visit = scene ? dynamic_cast<const FriendSceneVO*>(scene->data().get()) : nullptr;
    if (visit) OnSetFriendVO(visit->friendUuid);
}

void UIScene::ShowExitInfo(bool visible) {
    if (engine::GameObject* bar = m_friendVisitPanel.get()) bar->SetActive(visible);
}

void UIScene::OnSetFriendVO(int64_t friendUuid) {
    const EH::FriendLogic& friends = Account::Instance().friendLogic();
    // Both lists are searched to the end by uuid. A friend found in both is written twice, so the
    // entry from the special list stands; if neither has it, the bar keeps its contents.
    for (const auto* list : {&friends.FriendList(), &friends.SpecialFriendList()})
        for (const auto& entry : *list)
            if (entry && entry->uuid() == friendUuid)
                SetFriendVO(entry->token(), entry->name(), std::to_string(entry->level()));
}

void UIScene::SetFriendVO(const std::string& friendToken, const std::string& friendName,
                          const std::string& friendLevel) {
    // An empty token skips only the photo; the name and level are still written.
    if (!friendToken.empty() && m_friendPhoto)
        AsyncImageDownload::Instance().SetAsyncImage(
            Account::Instance().friendLogic().getUserPictureByUserId(friendToken), m_friendPhoto.get());
    SetText(m_friendName, friendName);
    SetText(m_friendLevel, "Lv" + friendLevel);
}

void UIScene::SetCurrentInteractIconState(InteractIconState* state) {
    // Choosing the current state again does nothing, so an icon is not switched off and on during
    // a redraw. On a real change the old one is disabled before the new one is enabled. Null is
    // allowed and leaves no icon current.
    if (state == m_CurrentInteractIconState) return;
    if (m_CurrentInteractIconState) m_CurrentInteractIconState->Disable();
    m_CurrentInteractIconState = state;
    if (state) state->Enable();
}

void UIScene::UpdateInteractIconState() {
    const auto player = BasePlayer::self();
    const auto target = player ? player->visit() : nullptr;
    // The icon is chosen from the target's kind: none gives the first, furniture the fourth, and
    // another non-resource the first. Resources are sorted further by their configured type.
    if (!target) {
        SetCurrentInteractIconState(m_InteractIconState_1.get());
        return;
    }
    const auto* resource = dynamic_cast<const Resource*>(target.get());
    if (!resource) {
        const bool furniture = dynamic_cast<const Furniture*>(target.get()) != nullptr;
        SetCurrentInteractIconState(furniture ? m_InteractIconState_4.get() : m_InteractIconState_1.get());
        return;
    }
    const auto record = std::dynamic_pointer_cast<ResourceVO>(resource->data());
    // A resource without its record leaves the present icon in place, unlike the missing target
    // above, which falls back to the first.
    if (!record) return;
    const std::string type = record->config() ? record->config()->type : std::string();
    // Boxes share the fourth icon with furniture, trees take the second, and types matched by
    // IsBourock the third. The tests run in this order and the first match decides.
    if (ResourceUtil::IsBox(type))
        SetCurrentInteractIconState(m_InteractIconState_4.get());
    else if (ResourceUtil::IsTree(type))
        SetCurrentInteractIconState(m_InteractIconState_2.get());
    else if (ResourceUtil::IsBourock(type))
        SetCurrentInteractIconState(m_InteractIconState_3.get());
    else
        SetCurrentInteractIconState(m_InteractIconState_1.get());
}

// --- Controls ---

void UIScene::OnMoveStartHandler() {}

void UIScene::OnMoveHandler(glm::vec2 speed) {
    // The joystick's vector is passed on unchanged; this screen does not scale or limit it.
    if (const auto player = BasePlayer::self()) player->Move(speed);
}

void UIScene::OnMoveEndHandler() {
    if (const auto player = BasePlayer::self()) player->Stop();
}

void UIScene::OnAttackDown(engine::ui::PointerEventData&) {
    // The pressed picture is used only while no weapon icon is shown, since RefreshMainWeapon
    // hides both pictures for a weapon. The attack itself starts in either case.
    if (!Shown(m_MainIcon)) {
        SetShown(m_MainImg1, false);
        SetShown(m_MainImg2, true);
    }
    if (const auto player = BasePlayer::self()) player->PreAttack();
}

void UIScene::OnAttackUp() {
    // This mirrors OnAttackDown, so the resting picture comes back on release.
    if (!Shown(m_MainIcon)) {
        SetShown(m_MainImg1, true);
        SetShown(m_MainImg2, false);
    }
    if (const auto player = BasePlayer::self()) player->StopAttack();
}

void UIScene::OnInteractDown(engine::GameObject*) {
    // The icon reacts even without a player. Release goes to whichever state is current at that
    // moment, which may differ from the pressed one if the target changed in between.
    if (m_CurrentInteractIconState) m_CurrentInteractIconState->Down();
    if (const auto player = BasePlayer::self()) player->PreInteract();
}

void UIScene::OnInteractUp(engine::GameObject*) {
    if (m_CurrentInteractIconState) m_CurrentInteractIconState->Up();
    if (const auto player = BasePlayer::self()) player->StopInteract();
}

void UIScene::OnUseClick() {
    // The player decides what using the assist item means; the icon and count are redrawn through
    // OnEquipChangeHandler.
    if (const auto player = BasePlayer::self()) player->UseAssist();
}

// This only flips the player's state. The button's two images are switched in OnSneakChange, when
// the sneak event arrives.
void UIScene::OnClickSneakBtn() {
    if (const auto player = BasePlayer::self())
        player->SetState(player->isSneak() ? BasePlayer::State::Normal : BasePlayer::State::Sneak);
}

void UIScene::OnBuildClick() {
    // The scene is checked again at the click because RefreshUI sets the button's visibility only
    // when the screen is refreshed.
    if (!SceneUtil::CurrentIsSelf()) return;
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_BUILD, Args{0});
}

// This and the window buttons below send an Open command without arguments, leaving creation and
// display to UIManager.
void UIScene::OnBluePrintsClick() {
    UIManager::Instance().Do<UIBluePrints>(UICmd::Open, Args{});
}

void UIScene::OnInventoryClick() {
    UIManager::Instance().Do<UIInventory>(UICmd::Open, Args{});
}

void UIScene::OnMailClick() {
    UIManager::Instance().Do<UIMail>(UICmd::Open, Args{});
}

void UIScene::OnStoreClick() {
    UIManager::Instance().Do<UIStore>(UICmd::Open, Args{});
}

void UIScene::OnFriendClick() {
    UIManager::Instance().Do<UIFriend>(UICmd::Open, Args{});
}

void UIScene::OnSettingClick() {
    UIManager::Instance().Do<UISettings>(UICmd::Open, Args{});
}

// Chat and support go through MenuShortcuts and not through a UIManager command issued here.
void UIScene::OnChatClick() {
    MenuShortcuts::OpenChat();
}

void UIScene::OnElvaClick() {
    MenuShortcuts::ShowSupport();
}

// This only announces the wish to leave; the scene change is not made here. The call comes from
// the exit button's callback set in OnInit.
void UIScene::OnExitFriendHome() {
    BroadcastEvent::Dispatch(EventConst::SCENE_TRIGGER_BOUND, Args{});
}
