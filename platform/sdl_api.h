// SDL2, loaded when the first graphics window opens rather than when a
// program starts.
//
// Linked in the ordinary way, SDL2 makes the dynamic loader map some fifty
// libraries (X11, Wayland, sound servers, ...) into every program at start-up:
// half of the 18 million instructions of a whole tivroextract batch run,
// which never opens a window (callgrind, measured by the TIVROEXTRACT work).
// The window code therefore calls SDL through this table, filled by dlopen
// and dlsym at the first window; the programs carry no reference to SDL, and
// the linker's --as-needed leaves libSDL2 out of their dependencies.
#ifndef TIVRO_PLATFORM_SDL_API_H_
#define TIVRO_PLATFORM_SDL_API_H_

#include <SDL2/SDL.h>

#include <string>

namespace tivro {

// The SDL functions the window uses.
#define TIVRO_SDL_FUNCTIONS(X) \
  X(SDL_CreateRenderer) \
  X(SDL_CreateTexture) \
  X(SDL_CreateWindow) \
  X(SDL_DestroyRenderer) \
  X(SDL_DestroyTexture) \
  X(SDL_DestroyWindow) \
  X(SDL_GetCurrentVideoDriver) \
  X(SDL_GetError) \
  X(SDL_GetRendererOutputSize) \
  X(SDL_GetWindowFlags) \
  X(SDL_GetWindowID) \
  X(SDL_HideWindow) \
  X(SDL_InitSubSystem) \
  X(SDL_PollEvent) \
  X(SDL_Quit) \
  X(SDL_QuitSubSystem) \
  X(SDL_RenderClear) \
  X(SDL_RenderCopy) \
  X(SDL_RenderPresent) \
  X(SDL_RenderSetLogicalSize) \
  X(SDL_SetHint) \
  X(SDL_SetRenderDrawColor) \
  X(SDL_SetTextureScaleMode) \
  X(SDL_ShowWindow) \
  X(SDL_StartTextInput) \
  X(SDL_UpdateTexture)

struct SdlApi {
#define TIVRO_SDL_POINTER(name) decltype(&::name) name = nullptr;
  TIVRO_SDL_FUNCTIONS(TIVRO_SDL_POINTER)
#undef TIVRO_SDL_POINTER
};

// Loads SDL2 (once; later calls return the same table) and returns its
// functions, or nullptr with the reason in `error` when the library or one
// of its functions cannot be found.
const SdlApi* LoadSdlApi(std::string* error);

// The loaded table; only valid after LoadSdlApi succeeded.
const SdlApi& Sdl();

}  // namespace tivro

#endif  // TIVRO_PLATFORM_SDL_API_H_
