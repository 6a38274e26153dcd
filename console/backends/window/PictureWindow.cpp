#include "console/backends/window/private/PictureWindow.h"

#include <SDL.h>

#include <stdexcept>

#include "console/backends/window/private/FullScreenSupport.h"

namespace monozero {

namespace {

constexpr const char* WINDOW_TITLE = "MONOZERO";

std::runtime_error sdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

PixelSize usableDisplayArea() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {};
    }
    return {usable.w, usable.h};
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        // No accelerated renderer (a virtual display, say): the software one always works.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

void setDrawColour(SDL_Renderer* renderer, std::uint32_t argb) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), SDL_ALPHA_OPAQUE);
}

}  // namespace

void PictureWindow::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void PictureWindow::RendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void PictureWindow::TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

PictureWindow::PictureWindow() : frame_(FRAME_PIXELS, DARK_COLOUR) {
    const PixelSize size = initialWindowSize(usableDisplayArea());
    window_.reset(SDL_CreateWindow(
        WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        throw sdlFailure("cannot open a window");
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    renderer_.reset(makeRenderer(window_.get()));
    if (!renderer_) {
        throw sdlFailure("cannot draw in the window");
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        largestTexture_ = {info.max_texture_width, info.max_texture_height};
    }
    canDrawIntoTextures_ = SDL_RenderTargetSupported(renderer_.get()) == SDL_TRUE;
}

PictureWindow::~PictureWindow() = default;

void PictureWindow::setIcon(int size, std::span<const std::uint32_t> argb) {
    if (size <= 0 ||
        argb.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {
        return;
    }
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(argb.data()), size, size, 32,
        size * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window_.get(), icon);
        SDL_FreeSurface(icon);
    }
}

void PictureWindow::setTitleHint(const std::string& hint) {
    const std::string title =
        hint.empty() ? WINDOW_TITLE : std::string(WINDOW_TITLE) + " - " + hint;
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

SDL_Texture* PictureWindow::picture() {
    if (!picture_) {
        picture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, FRAME_HEIGHT));
        if (!picture_) {
            return nullptr;
        }
        SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
        // Every pixel is opaque: copies replace what is under them instead of blending with it.
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
        pictureStale_ = true;
    }
    if (pictureStale_) {
        SDL_UpdateTexture(picture_.get(), nullptr, frame_.data(),
                          FRAME_WIDTH * static_cast<int>(sizeof(std::uint32_t)));
        pictureStale_ = false;
    }
    return picture_.get();
}

SDL_Texture* PictureWindow::enlarged(PixelSize size) {
    if (!canDrawIntoTextures_) {
        return nullptr;
    }
    if (enlargedSize_ != size) {
        enlargements_ = {};
        enlargedSize_ = size;
    }
    if (enlargements_[current_].frame == frame_) {
        return enlargements_[current_].texture.get();
    }
    current_ = 1 - current_;
    Enlargement& next = enlargements_[current_];
    if (next.frame == frame_) {
        return next.texture.get();  // the picture before, shown again
    }
    next.frame.clear();
    if (!next.texture) {
        next.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, size.width, size.height));
        if (!next.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(next.texture.get(), SDL_BLENDMODE_NONE);
    }
    SDL_Texture* source = picture();
    if (source == nullptr) {
        return nullptr;
    }
    // Whole factors with the nearest pixel: every picture pixel becomes an exact block.
    SDL_SetRenderTarget(renderer_.get(), next.texture.get());
    SDL_RenderCopy(renderer_.get(), source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    next.frame = frame_;
    return next.texture.get();
}

void PictureWindow::show(ConstFrameView frame, std::uint32_t surround) {
    std::copy(frame.begin(), frame.end(), frame_.begin());
    pictureStale_ = true;
    surround_ = surround;
    redraw();
    if (!shown_) {
        SDL_ShowWindow(window_.get());
        shown_ = true;
        redraw();  // the first picture is drawn again once the window is really there
    }
}

void PictureWindow::redraw() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0) {
        return;
    }
    const PictureFit fit = fitPicture({width, height}, largestTexture_);
    const PixelSize enlargedSize = fit.enlargedSize();
    SDL_Texture* shown = fit.viewport.width > 0 ? enlarged(enlargedSize) : nullptr;
    bool exact =
        enlargedSize.width == fit.viewport.width && enlargedSize.height == fit.viewport.height;
    if (shown == nullptr && fit.viewport.width > 0) {
        // Without a texture to draw into, the picture itself, each pixel the nearest.
        shown = picture();
        exact = true;
    }

    setDrawColour(renderer_.get(), surround_);
    SDL_RenderClear(renderer_.get());
    if (shown != nullptr) {
        // Smooth scaling only bridges the last fraction of a pixel; where the enlarged picture
        // already fills the viewport exactly, every pixel stays a sharp block.
        SDL_SetTextureScaleMode(shown, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        const SDL_Rect target{fit.viewport.x, fit.viewport.y, fit.viewport.width,
                              fit.viewport.height};
        SDL_RenderCopy(renderer_.get(), shown, nullptr, &target);
    }
    SDL_RenderPresent(renderer_.get());
}

void PictureWindow::renderingLost() {
    picture_.reset();
    enlargements_ = {};
    enlargedSize_ = {};
}

void PictureWindow::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        if (!fullScreenCanBeHad(window_.get())) {
            return;  // the window stays as it is, and so does the picture
        }
        SDL_GetWindowSize(window_.get(), &windowedSize_.width, &windowedSize_.height);
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_.get(), 0);
        // Back in a window, SDL keeps the full screen's size until the window manager reports the
        // size it restored; on a display without one no report ever comes, and the picture would
        // stay laid out for the whole display. Asked for, the window's size is SDL's at once.
        PixelSize now{};
        SDL_GetWindowSize(window_.get(), &now.width, &now.height);
        if (windowedSize_.width > 0 && windowedSize_.height > 0 && now != windowedSize_) {
            SDL_SetWindowSize(window_.get(), windowedSize_.width, windowedSize_.height);
        }
    }
    redraw();
}

void PictureWindow::hide() {
    SDL_HideWindow(window_.get());
}

}  // namespace monozero
