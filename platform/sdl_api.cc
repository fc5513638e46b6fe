#include "platform/sdl_api.h"

#include <dlfcn.h>

namespace tivro {
namespace {

// The run-time library of Debian's libsdl2-2.0-0 (the soname SDL2 keeps
// for all 2.x versions).
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

SdlApi table;
bool loaded = false;

}  // namespace

const SdlApi* LoadSdlApi(std::string* error) {
  if (loaded) return &table;
  // Already mapped when a test links SDL itself: dlopen then returns that
  // same copy, so the window and the test share SDL's state.
  void* lib = dlopen(kSdlLibrary, RTLD_NOW | RTLD_GLOBAL);
  if (lib == nullptr) {
    *error = std::string("the graphics window cannot be opened (") + dlerror() + ")";
    return nullptr;
  }
  SdlApi api;
  bool complete = true;
#define TIVRO_SDL_LOAD(name)                                                   \
  api.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));          \
  if (api.name == nullptr && complete) {                                       \
    complete = false;                                                          \
    *error = std::string("the graphics window cannot be opened (") + kSdlLibrary + " has no " #name ")"; \
  }
  TIVRO_SDL_FUNCTIONS(TIVRO_SDL_LOAD)
#undef TIVRO_SDL_LOAD
  if (!complete) return nullptr;
  table = api;
  loaded = true;
  return &table;
}

const SdlApi& Sdl() { return table; }

}  // namespace tivro
