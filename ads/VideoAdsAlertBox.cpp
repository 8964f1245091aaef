/*
 * Shows queued messages one at a time. Show finds the instance and adds to the queue, update takes
 * the front message when none is current, and the OK click runs that message's callback and moves
 * on to the next or closes the panel. m_CurrentMessage ties these together: while it is set,
 * update changes nothing. The panel, main label and button must be set before messages are
 * accepted, and the button before start, which binds the click.
 */
#include "ads/VideoAdsAlertBox.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<VideoAdsAlertBox>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<VideoAdsAlertBox>(); }

std::string upper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

VideoAdsAlertBox* VideoAdsAlertBox::Instance() { return halvorn::storage::GameSession::runningInstanceOf<VideoAdsAlertBox>(); }

void VideoAdsAlertBox::awake() {
    if (instanceRef() && instanceRef().get() != this) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    instanceRef() = this;
}

// The scene sets the OK button after the component is added, so it is bound here.
void VideoAdsAlertBox::start() {
    if (engine::ui::Button* ok = OkButton.get()) {
        // The button may outlive this box, so the click handler holds a weak reference and does
        // nothing once the box is gone.
        engine::WeakRef<VideoAdsAlertBox> self(this);
        ok->onClick.push_back([self] {
            if (VideoAdsAlertBox* box = self.get()) box->ButtonOk_OnClick();
        });
    }
}

void VideoAdsAlertBox::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the real box.
    if (instanceRef().get() == this) instanceRef().reset();
}

void VideoAdsAlertBox::Show(const std::string& title, const std::string& message) { Show(title, message, nullptr); }

void VideoAdsAlertBox::Show(const std::string& title, const std::string& message, std::function<void()> callback) {
    VideoAdsAlertBox* box = Instance();
    // Without a box the callback is dropped along with the message, unlike in enqueue, which runs
    // it when the box cannot show.
    if (!box) {
        base::Log::warning("Show() - _Instance is null!!!");
        return;
    }
    box->enqueue(title, message, std::move(callback));
}

bool VideoAdsAlertBox::IsShowingDialog() {
    const VideoAdsAlertBox* box = Instance();
    return box && box->m_CurrentMessage.has_value();
}

void VideoAdsAlertBox::ShowOkDialogFromExternalRequest(const std::string& text) {
    const std::size_t first = text.find('#');
    if (first == std::string::npos) return;
    const std::size_t second = text.find('#', first + 1);
    // "Error#No video#x" has its marks at 5 and 14, so the title is "Error" and the message is the
    // 8 characters from 6, "No video". Without a second mark the message is the whole rest.
    Show(text.substr(0, first), text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

// titleLabelText is not required; showMessage skips it when it is missing.
bool VideoAdsAlertBox::canShow() const { return PanelParent && MainLabelText && OkButton; }

void VideoAdsAlertBox::enqueue(const std::string& title, const std::string& message, std::function<void()> callback) {
    if (canShow()) {
        // The title is already in upper case when showMessage looks it up, so "Video Error" is
        // passed to Localization as "VIDEO ERROR".
        m_MessageBoxQueue.push_back({upper(title), message, std::move(callback)});
        return;
    }
    // The text is lost, but the callback runs at once so that a caller waiting for OK can go on.
    if (callback) {
        base::Log::warning("Show() - Could not show message box so invoking function");
        callback();
    }
}

void VideoAdsAlertBox::update() {
    if (m_CurrentMessage) return;
    if (!m_MessageBoxQueue.empty()) {
        MessageBoxMessage next = std::move(m_MessageBoxQueue.front());
        m_MessageBoxQueue.pop_front();
        showMessage(std::move(next));
        return;
    }
    // Also closes a panel that the scene left active with nothing to show.
    if (engine::GameObject* panel = PanelParent.get(); panel && panel->activeSelf()) panel->setActive(false);
}

void VideoAdsAlertBox::showMessage(MessageBoxMessage message) {
    m_CurrentMessage = std::move(message);
    if (engine::GameObject* panel = PanelParent.get()) panel->setActive(true);
    if (engine::ui::Label* title = titleLabelText.get())
        title->setText(engine::ui::Localization::text(m_CurrentMessage->Title));
    if (engine::ui::Label* text = MainLabelText.get())
        text->setText(engine::ui::Localization::text(m_CurrentMessage->Message));
    if (engine::ui::Button* ok = OkButton.get()) ok->gameObject().setActive(true);
}

void VideoAdsAlertBox::ButtonOk_OnClick() {
    if (!m_CurrentMessage) return;
    std::function<void()> callback = std::move(m_CurrentMessage->CallBack);
    // The message still counts as current during the callback, so a Show made from it only joins
    // the queue and is picked up just below, without the panel closing in between.
    if (callback) callback();
    if (!m_MessageBoxQueue.empty()) {
        MessageBoxMessage next = std::move(m_MessageBoxQueue.front());
        m_MessageBoxQueue.pop_front();
        showMessage(std::move(next));
        return;
    }
    m_CurrentMessage.reset();
    if (engine::GameObject* panel = PanelParent.get()) panel->setActive(false);
}
