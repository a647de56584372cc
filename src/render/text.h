#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "render/sdl_handles.h"

namespace zobrik {

// Anti-aliased text on a transparent background, blended over what lies beneath when drawn.
// An empty text has no image.
SurfacePtr render_text(TTF_Font* font, std::string_view text, SDL_Color colour);

// A text that changes from frame to frame, with its image; rendered again only when it changes.
struct CachedText {
    std::string text;
    SurfacePtr image;
};

void update_text(CachedText& cached, TTF_Font* font, SDL_Color colour, std::string_view text);

// Places the image by its top-left corner; no image draws nothing.
void draw_text(SDL_Surface* target, SDL_Surface* image, SDL_Point at);

}  // namespace zobrik
