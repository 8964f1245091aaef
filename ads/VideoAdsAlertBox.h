// The video alert box: a queue of simple message boxes (title, message, OK)
// through which the game tells the player why no video can be shown. One per
// process; a second one destroys itself.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

class VideoAdsAlertBox : public engine::Component {
public:
    struct MessageBoxMessage {
        std::string Title;  // kept in upper case
        std::string Message;
        std::function<void()> CallBack;
    };

    engine::WeakRef<engine::GameObject> PanelParent;
    engine::WeakRef<engine::ui::Button> OkButton;
    engine::WeakRef<engine::ui::Label> titleLabelText;
    engine::WeakRef<engine::ui::Label> MainLabelText;

    static VideoAdsAlertBox* Instance();
    static void Show(const std::string& title, const std::string& message);
    static void Show(const std::string& title, const std::string& message, std::function<void()> callback);
    static bool IsShowingDialog();
    // "Title#Message[#...]": the first two parts; nothing without a "#".
    static void ShowOkDialogFromExternalRequest(const std::string& text);

    void ButtonOk_OnClick();
    const MessageBoxMessage* current() const { return m_CurrentMessage ? &*m_CurrentMessage : nullptr; }
    std::size_t queued() const { return m_MessageBoxQueue.size(); }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool canShow() const;
    void showMessage(MessageBoxMessage message);
    void enqueue(const std::string& title, const std::string& message, std::function<void()> callback);

    std::deque<MessageBoxMessage> m_MessageBoxQueue;
    std::optional<MessageBoxMessage> m_CurrentMessage;
};
