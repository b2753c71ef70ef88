// A picture kept in a target texture, for renderers that may hand back any buffer after a
// present (accelerated ones): the window draws into the texture, which keeps what it holds,
// so a picture that changed in a few places can be drawn again only there; each present copies
// it whole to the screen.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace bw {

class KeptPicture {
 public:
  explicit KeptPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~KeptPicture();
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  // Drawing goes into the texture, `width` x `height` (the renderer's output size), until end().
  // False when the renderer has no target textures or none could be made: drawing then goes to
  // the screen. `fresh`: the texture was made anew and holds no picture yet.
  bool begin(int width, int height, bool& fresh);
  // Drawing goes to the screen again; with `show`, the texture is copied there and presented.
  void end(bool show);
  // The renderer lost its targets' pixels (SDL_RENDER_TARGETS_RESET).
  void lost() { lost_ = true; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool lost_ = false;
};

}  // namespace bw
