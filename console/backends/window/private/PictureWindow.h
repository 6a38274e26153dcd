#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "console/backends/window/private/WindowFit.h"
#include "console/platform/PixelFrame.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace monozero {

// The desktop window that shows frames: 4:3 with bars, enlarged crisply (see WindowFit), with
// vsync where the renderer has it. The picture goes to the renderer at its own size, only when
// it changed; the renderer enlarges it by the whole factors into a texture of its own (the
// last two pictures are kept enlarged, so that a flash turning back costs no enlarging), and
// that texture is scaled smoothly into the 4:3 box. Needs SDL's video to be initialised for as
// long as it lives.
class PictureWindow {
  public:
    // Opens the window, not yet shown; throws std::runtime_error with the reason when no window
    // or renderer can be made.
    PictureWindow();
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    // Shows `frame` with `surround` in the bars, and keeps it for redraw().
    void show(ConstFrameView frame, std::uint32_t surround);
    // Shows the kept frame again, fitted to the window as it is now (after a resize, an expose
    // or a switch of full screen).
    void redraw();
    // Forgets everything held by the renderer, which has lost its textures.
    void renderingLost();
    // Switches full screen on or off; on only where it can be had (see fullScreenCanBeHad).
    void toggleFullScreen();
    void hide();
    // Shows the `size` x `size` ARGB picture as the window's icon; nothing when `argb` does not
    // hold that many pixels.
    void setIcon(int size, std::span<const std::uint32_t> argb);
    // Puts `hint` after the program's name in the title bar; an empty hint leaves the name alone.
    void setTitleHint(const std::string& hint);

    const std::vector<std::uint32_t>& shownFrame() const { return frame_; }
    std::uint32_t shownSurround() const { return surround_; }

  private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };

    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

    // The picture at its own size, with the kept frame in it.
    SDL_Texture* picture();
    // The picture enlarged by whole factors to `size`, up to date; null where the renderer
    // cannot draw into a texture of that size.
    SDL_Texture* enlarged(PixelSize size);

    // A picture enlarged, and the frame it holds (empty while that is not known).
    struct Enlargement {
        Texture texture;
        std::vector<std::uint32_t> frame;
    };

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    Texture picture_;
    // The last two pictures enlarged: a flash that turns back to the picture before is shown
    // without enlarging it again.
    std::array<Enlargement, 2> enlargements_;
    std::size_t current_ = 0;  // the enlargement of the kept frame, once made
    PixelSize enlargedSize_{};
    PixelSize windowedSize_{};  // the window's size before full screen
    PixelSize largestTexture_{};
    bool canDrawIntoTextures_ = false;
    bool pictureStale_ = true;  // the kept frame is not yet in picture_
    std::vector<std::uint32_t> frame_;
    std::uint32_t surround_ = DARK_COLOUR;
    bool shown_ = false;
};

}  // namespace monozero
