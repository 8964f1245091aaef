/*
 * Joins the notification center in awake and keeps a derived class's two hooks in order, DoAwake
 * for the set-up and DoOnDataReady for each refresh after it.
 */
#include "app/OnDataReadySubscriber.h"

#include "app/NotificationCenter.h"

const engine::MessageTable& OnDataReadySubscriber::messages() const {
    return engine::MessageTable::of<OnDataReadySubscriber>(
        Component::messages(), [](auto& t) { t.handle("OnDataReady", &OnDataReadySubscriber::OnDataReady); });
}

void OnDataReadySubscriber::awake() {
    NotificationCenter::DefaultCenter().AddObserver(this, "OnDataReady");
    InitializeSelf();
}

void OnDataReadySubscriber::InitializeSelf() {
    if (initialized_) return;
    DoAwake();
    // Set after DoAwake, so an OnDataReady arriving during the set-up is skipped.
    initialized_ = true;
}

void OnDataReadySubscriber::OnDataReady() {
    if (initialized_) DoOnDataReady();
}
