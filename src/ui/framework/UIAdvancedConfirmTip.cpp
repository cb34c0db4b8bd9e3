/*
 * Extends the plain confirm dialog with a picture, custom captions and buttons that can be
 * disabled. OnOpen and OnInit do their own work before calling the base version, because each base
 * version finishes with the virtual OnRefresh, which lands in the override here and uses what was
 * just prepared.
 */
#include "ui/framework/UIAdvancedConfirmTip.h"

#include "config/TextConfig.h"
#include "ui/framework/UIUtil.h"

void UIAdvancedConfirmTip::OnOpen() {
    // Read before the base opening refreshes the dialog with them.
    m_ImagePath = Entry(m_Data, 5).GetString();
    m_confirmBtnTxt = Entry(m_Data, 6).GetString();
    m_cancelBtnTxt = Entry(m_Data, 7).GetString();
    // A window brought back without data keeps its buttons usable.
    m_ConfirmAvailable = Entry(m_Data, 8).IsNull() ? true : Entry(m_Data, 8).GetBool();
    m_CancelAvailable = Entry(m_Data, 9).IsNull() ? true : Entry(m_Data, 9).GetBool();
    UIConfirmTip::OnOpen();
}

void UIAdvancedConfirmTip::OnInit() {
    m_Image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("content/img_des"));
    UIConfirmTip::OnInit();
}

void UIAdvancedConfirmTip::OnRefresh(const Args& args) {
    UIConfirmTip::OnRefresh(args);
    // Every showing sets all of it, so a dialog shown again keeps nothing of the earlier one.
    if (auto* image = m_Image.get()) {
        image->gameObject().SetActive(!m_ImagePath.empty());
        if (!m_ImagePath.empty()) UIUtil::SetIcon(image, m_ImagePath);
    }
    // The base refresh leaves the captions alone, so the standard text is restored here when the
    // caller gave none.
    SetCaption(m_BtnConfirm.get(), m_confirmBtnTxt.empty()
                                       ? TextConfig::GetLanguangeString("UI_BUTTON_OK", "OK")
                                       : m_confirmBtnTxt);
    SetCaption(m_BtnCancel.get(), m_cancelBtnTxt.empty()
                                      ? TextConfig::GetLanguangeString("UI_BUTTON_CANCEL", "CANCEL")
                                      : m_cancelBtnTxt);
    // The flag goes through the same text comparison as a value passed in by a caller, so it
    // relies on a true Arg printing as "True".
    OnSetConfirmInteractable(Arg(m_ConfirmAvailable));
    OnSetCancleInteractable(Arg(m_CancelAvailable));
}

void UIAdvancedConfirmTip::SetAvailable(engine::ui::Button* button, const Arg& obj) {
    if (!button) return;
    // The comparison is exact: "true" or "1" leaves the button disabled.
    const bool available = obj.ToString() == "True";
    button->setInteractable(available);
    UIUtil::SetGray(&button->gameObject(), !available);
}

void UIAdvancedConfirmTip::OnSetConfirmInteractable(const Arg& obj) {
    SetAvailable(m_BtnConfirm.get(), obj);
}

void UIAdvancedConfirmTip::OnSetCancleInteractable(const Arg& obj) {
    SetAvailable(m_BtnCancel.get(), obj);
}

void UIAdvancedConfirmTip::OnDestroy() {
    UIConfirmTip::OnDestroy();
    m_Image.reset();
}
