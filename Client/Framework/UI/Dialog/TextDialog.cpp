/*
 * Fills in a dialog's texts, fits the panel's height to them and starts the opening animation.
 * Show activates the dialog at once but opens it a frame later; openRequest changes with each Show
 * and Hide, so a delayed open goes ahead only if neither was called since.
 */
#include "Client/Framework/UI/Dialog/TextDialog.h"

#include "Client/Framework/Vender/CoroutineCommon.h"

namespace Client::Framework::UI::Dialog {

void TextDialog::SetText(const std::string& title, const std::string& message) {
    if (Engine::Text* t = titleText.Get()) t->SetText(title);
    if (Engine::Text* m = messageText.Get()) m->SetText(message);
}

void TextDialog::SetTextAnchor(Engine::TextAnchor anchor) {
    if (Engine::Text* m = messageText.Get()) m->SetAlignment(anchor);
}

void TextDialog::SetTextSize(int size) {
    if (Engine::Text* m = messageText.Get()) m->SetFontSize(size);
}

void TextDialog::Show(const std::string& title, const std::string& message, Action closed) {
    SetText(title, message);
    Show(std::move(closed));
}

void TextDialog::Show(Action closed) {
    // An empty closed does not clear onClosed: the callback from an earlier Show stays in force.
    if (closed) onClosed = std::move(closed);
    SetActive(true);
    // If this Show is request 5 and Hide comes before the next frame, openRequest is 6 and the
    // delayed call does nothing. Two Shows in a row likewise open once, through the later one.
    const unsigned request = ++openRequest;
    // Bound to the dialog: a scene change in between leaves nothing to open.
    Vender::CoroutineCommon::CallWaitForOneFrame(this, [this, request] {
        if (openRequest == request) OpenNow();
    });
}

void TextDialog::Hide(Action closed) {
    ++openRequest;   // an open still pending would undo this close
    AnimationDialog::Hide(std::move(closed));
}

void TextDialog::OpenNow() {
    UpdateSize();
    PlayState(openAnimation, [] {});
}

void TextDialog::UpdateSize() {
    Engine::Text* message = messageText.Get();
    Engine::RectTransform* panel = dialog.Get();
    // Without a message or a panel the height is left as it was; a missing title merely counts as
    // 0 in the sum below.
    if (!message || !panel) return;
    auto heightOf = [](Engine::Text* text) {
        auto* rt = text ? text->GetRectTransform() : nullptr;
        return rt ? rt->GetRect().height : 0.0f;
    };
    // For example, a title rect of 40, titleHeight 20, a message rect of 100, messagePaddingHeight
    // 30 and buttonHeight 60 give a panel 250 high.
    const float height = heightOf(titleText.Get()) + static_cast<float>(titleHeight) + heightOf(message) +
                         static_cast<float>(messagePaddingHeight) + static_cast<float>(buttonHeight);
    panel->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
}

void TextDialog::OnClick() {
    AnimationDialog::OnClick();
    Hide(Action{});
}

}  // namespace Client::Framework::UI::Dialog
