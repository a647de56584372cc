#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <string_view>

#include "render/sdl_handles.h"

namespace zobrik {

// Anti-aliased text on a transparent background, blended over what lies beneath when drawn.
// An empty text has no image.
SurfacePtr render_text(TTF_Font* font, std::string_view text, SDL_Color colour);

// A text that changes from frame to frame, where the window shows it. Its image is rendered again
// only when the text changes, and drawn again only when it is not what the window shows.
struct ChangingText {
    SDL_Point at{};
    SDL_Color colour{};
    std::string rendered;  // what the image shows
    SurfacePtr image;
    std::optional<std::string> shown;  // what the window shows; none while that is not known
    SDL_Rect area{};                   // where it stands on the window
};

// The image of the text, rendered again only when the text is not the one it shows.
void render_changed(ChangingText& changing, TTF_Font* font, std::string_view text);

// Places the image by its top-left corner; no image draws nothing.
void draw_text(SDL_Surface* target, SDL_Surface* image, SDL_Point at);

}  // namespace zobrik
