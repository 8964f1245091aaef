#include "store/StoreView.h"

#include "engine/core/Engine.h"
#include "engine/core/WeakRef.h"

namespace {

engine::WeakRef<StoreView> instance_;

}  // namespace

StoreView* StoreView::Instance() {
    if (StoreView* cached = instance_.get()) return cached;
    if (!engine::Engine::exists()) return nullptr;
    instance_ = engine::Engine::current().findObjectOfType<StoreView>(true);
    return instance_.get();
}
