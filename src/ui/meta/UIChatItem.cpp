/*
 * Binds a pooled contact row to an instance of its layout. LoadRow brings the row object and
 * Create takes an item from the pool; Init must then run before SetVO, SetGroup or Select, because
 * it finds the widgets they write to. Clicks and toggle changes leave through onVisit and
 * onSelect. Reset undoes Init, so the item can be bound to another row afterwards.
 */
#include "ui/meta/UIChatItem.h"

#include "framework/AsyncImageDownload.h"
#include "framework/Util.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "game/Account.h"
#include "social/ChatItemView.h"
#include "social/FriendLogic.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIUtil.h"
#include "ui/framework/UIWidget.h"

std::shared_ptr<UIChatItem> UIChatItem::Create() {
    return PoolManager::GetObjective<UIChatItem>(kPoolSize, 1);
}

void UIChatItem::Recycle(const std::shared_ptr<UIChatItem>& item) {
    if (item) PoolManager::Recycle(PoolObject(item));
}

// The owner is held weakly, so a load in flight does not keep a closed panel alive. `loaded` runs
// only with a live owner and a live row; a failed load ends silently, so callers cannot count on
// being called back.
void UIChatItem::LoadRow(std::weak_ptr<UIWidget> owner,
                         std::function<void(UIWidget&, engine::GameObject&)> loaded) {
    AssetManager::LoadAssetAsync(
        Path, [owner = std::move(owner), loaded = std::move(loaded)](const std::shared_ptr<AssetInfo>& info) {
            auto widget = owner.lock();
            if (!widget || widget->destroyed() || !info) return;
            engine::Ref<engine::GameObject> go = info->GetBundleObject<engine::GameObject>();
            if (engine::GameObject* row = go.get()) loaded(*widget, *row);
        });
}

// Only the select handler is passed in. onVisit has to be assigned separately, and until then a
// press on the button does nothing.
void UIChatItem::Init(engine::GameObject& row, Handler selectHandler) {
    onSelect = std::move(selectHandler);
    m_Row = engine::Ref<engine::GameObject>(&row);
    m_HeadImg = engine::Ref<engine::ui::Image>(Util::Get<engine::ui::Image>(&row, "img_head"));
    m_NameTxt = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(&row, "txt_name"));
    m_LevelTxt = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(&row, "txt_level"));
    m_Btn = engine::Ref<engine::ui::Button>(Util::Get<engine::ui::Button>(&row, "btn"));
    m_Toggle = engine::Ref<engine::ui::Toggle>(row.GetComponent<engine::ui::Toggle>());
    // Names come from other players: shown as typed.
    if (engine::ui::Text* name = m_NameTxt.get()) name->setSupportRichText(false);
    if (engine::ui::Button* button = m_Btn.get()) button->onClick().AddListener(this, &UIChatItem::OnClick);
    if (engine::ui::Toggle* toggle = m_Toggle.get())
        toggle->onValueChanged().AddListener(this, &UIChatItem::OnValueChanged);
}

// The info is copied, so uuid() keeps answering after the caller's message is gone. World rows get
// the default head, while others have their picture downloaded by the contact's token. Level 7
// reads "Lv7".
void UIChatItem::SetVO(const proto::BaseFrdInfo& info, bool world) {
    m_Info = info;
    engine::ui::Image* head = m_HeadImg.get();
    if (world) {
        UIUtil::SetIcon(head, ChatItemView::kDefaultHead);
    } else if (head) {
        AsyncImageDownload::Instance().SetAsyncImage(
            Account::Instance().friendLogic().getUserPictureByUserId(info.token()), head);
    }
    layout_part::SetText(m_NameTxt, info.name());
    layout_part::SetText(m_LevelTxt, "Lv" + std::to_string(info.level()));
}

void UIChatItem::SetGroup(engine::ui::ToggleGroup* group) {
    if (engine::ui::Toggle* toggle = m_Toggle.get()) toggle->setGroup(group);
}

void UIChatItem::Select() {
    engine::ui::Toggle* toggle = m_Toggle.get();
    if (!toggle) return;
    toggle->Select();
    toggle->setIsOn(true);
}

void UIChatItem::OnClick() {
    if (onVisit) onVisit(*this);
}

// The toggle reports being switched off as well; only switching on counts as a selection.
void UIChatItem::OnValueChanged(bool on) {
    if (on && onSelect) onSelect(*this);
}

// The listeners come off first, since removing them needs the references cleared below. Dropping
// the handlers releases whatever they captured and keeps a reused item from calling its former
// panel.
void UIChatItem::Reset() {
    if (engine::ui::Toggle* toggle = m_Toggle.get())
        toggle->onValueChanged().RemoveListener(this, &UIChatItem::OnValueChanged);
    if (engine::ui::Button* button = m_Btn.get())
        button->onClick().RemoveListener(this, &UIChatItem::OnClick);
    if (engine::GameObject* row = m_Row.get()) engine::Destroy(*row);
    m_Row = {};
    m_HeadImg = {};
    m_NameTxt = {};
    m_LevelTxt = {};
    m_Toggle = {};
    m_Btn = {};
    m_Info.Clear();
    onSelect = nullptr;
    onVisit = nullptr;
}
