// Base of the pluggable application components the host creates at start and
// tells about pauses. Creating one adds it to the host's list.
#pragma once

#include <string>

class AppComponent {
public:
    AppComponent(std::string gameName, std::string objectName);
    virtual ~AppComponent() = default;

    // Main-thread components are set up one at a time, three frames apart;
    // the others run onStartApp on a worker thread the host waits for.
    virtual bool RunInMainThread() const { return false; }
    virtual void initializeOnMainThread() {}
    virtual void onStartApp() {}
    virtual void onStartUpdate() {}
    virtual void onInitialServerUpdate() {}
    virtual void onServerUpdate() {}
    virtual void onApplicationPause(bool /*pauseStatus*/) {}

    // Writes componentName, ": " and the message to the log.
    void Log(const std::string& message) const;

    std::string OBJECT_NAME;
    std::string gameName;
    std::string componentName = "AppComponent";
};
