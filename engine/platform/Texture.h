// Texture: one loaded picture, its size, its origin and a backend's slot.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/ImageHeader.h"

namespace lge {

// One loaded picture. Only its size and where it came from are known here; a rendering
// backend may attach its own object (an uploaded texture) to the slot below and is then told
// through the deleter when the picture goes away.
class Texture : public Ref {
  public:
    using BackendDeleter = void (*)(void* handle);

    Texture(std::string fullPath, const ImageHeader& header)
        : fullPath_(std::move(fullPath)), header_(header) {}
    ~Texture() override;

    const std::string& getPath() const { return fullPath_; }
    uint32_t getPixelsWide() const { return header_.width; }
    uint32_t getPixelsHigh() const { return header_.height; }
    ImageHeader::Format getFormat() const { return header_.format; }
    // Memory a decoded copy takes: four bytes per pixel.
    uint64_t getPixelBytes() const { return uint64_t{header_.width} * header_.height * 4; }

    // Replaces the backend's object; the previous one, if any, is handed to its deleter.
    void setBackendHandle(void* handle, BackendDeleter deleter);
    void* getBackendHandle() const { return backendHandle_; }

  private:
    std::string fullPath_;
    ImageHeader header_;
    void* backendHandle_ = nullptr;
    BackendDeleter backendDeleter_ = nullptr;
};

}  // namespace lge
