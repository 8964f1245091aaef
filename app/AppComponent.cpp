/*
 * Hands each new component to App from the base constructor, at a point where its derived part
 * does not exist yet.
 */
#include "app/AppComponent.h"

#include "app/App.h"
#include "base/Log.h"

AppComponent::AppComponent(std::string gameName, std::string objectName)
    : OBJECT_NAME(std::move(objectName)), gameName(std::move(gameName)) {
    App::AddComponent(this);
}

void AppComponent::Log(const std::string& message) const { base::Log::info(componentName + ": " + message); }
