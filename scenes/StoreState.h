// The store as the headless driver reports and drives it: the "store" and
// "iap" parts of the state report, and the "iap" command (fail REASON, hold,
// release) that injects failures into the local store service.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class StoreState {
public:
    // {"open","tab","window","items":[{"name","id","credits","vip_extra","total","price"}],
    //  "arrangement": "turned" | "fitted" | "landscape"}
    static nlohmann::json store();
    // {"initialized","sheet","unfinished"}
    static nlohmann::json iap();
    // iap fail REASON | iap hold | iap release
    static nlohmann::json command(const std::vector<std::string>& args);
};
