// Texture: releasing the backend's object when the picture goes away.
#include "engine/platform/Texture.h"

namespace lge {

Texture::~Texture() {
    setBackendHandle(nullptr, nullptr);
}

void Texture::setBackendHandle(void* handle, BackendDeleter deleter) {
    // Setting the same handle again must not delete it.
    if (backendHandle_ && backendDeleter_ && backendHandle_ != handle) {
        backendDeleter_(backendHandle_);
    }
    backendHandle_ = handle;
    backendDeleter_ = deleter;
}

}  // namespace lge
