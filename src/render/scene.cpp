#include "render/scene.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include "render/colours.h"
#include "render/pixels.h"
#include "render/text.h"

namespace zobrik {
namespace {

constexpr SDL_Rect WHOLE_WINDOW{0, 0, WINDOW_SIZE.x, WINDOW_SIZE.y};

// One square of the playfield surface as it is to look, over what it showed before, if that is
// known: its piece of the empty playfield, then a cell's 23 x 23 fill, or the whole square
// covered. A cell's fill is all that a cell changes of its square, so a square that showed the
// background or a cell changes only there. Gives the area it changed.
SDL_Rect paint_square(const Screen& screen, const SDL_Rect& square, const SquareLook& look,
                      const SquareLook* before) {
    SDL_Surface* playfield = screen.playfield.get();
    if (look.kind == SquareLook::Kind::covered) {
        fill_rect(playfield, square, map_colour(playfield, look.colour));
        return square;
    }
    const SDL_Rect cell{square.x, square.y, TILE - 2, TILE - 2};
    const bool strip_shown = before != nullptr && before->kind != SquareLook::Kind::covered;
    if (look.kind == SquareLook::Kind::cell) {
        if (!strip_shown) {
            copy_rect(screen.empty_playfield.get(), square, playfield, {square.x, square.y});
        }
        fill_rect(playfield, cell, map_colour(playfield, look.colour));
    } else {
        copy_rect(screen.empty_playfield.get(), strip_shown ? cell : square, playfield,
                  {square.x, square.y});
    }
    return strip_shown ? cell : square;
}

// Where an area of the playfield surface is on the window.
SDL_Rect on_window(const SDL_Rect& area) {
    return {area.x + PLAYFIELD_POS.x, area.y + PLAYFIELD_POS.y, area.w, area.h};
}

// The window background over the part of the area within the window; gives that part.
SDL_Rect restore_background(Screen& screen, const SDL_Rect& area) {
    const SDL_Rect inside = overlap(area, WHOLE_WINDOW);
    if (is_empty(inside)) {
        return {};
    }
    copy_rect(screen.window_background.get(), inside, screen.picture, {inside.x, inside.y});
    return inside;
}

// A square of the playfield surface painted as it is to look, unless it looks so already; the
// window's copy of it is then out of date.
void paint_if_changed(Screen& screen, std::size_t index, const SquareLook& look) {
    Shown& shown = screen.shown;
    const SquareLook* before = shown.drawn ? &(*shown.drawn)[index] : nullptr;
    if (before != nullptr && *before == look) {
        return;
    }
    shown.unshown.push_back(paint_square(screen, screen.grid[index], look, before));
}

// Only the falling figure's squares, where it was drawn and where it is, over the field drawn.
void draw_moved_figure(Screen& screen, const GameState& state) {
    Shown& shown = screen.shown;
    PlayfieldSource& from = *shown.drawn_from;
    for (const Figure* figure : std::array<const Figure*, 2>{&from.figure, &state.figure}) {
        for (const Cell cell : *figure) {
            if (is_inside(cell)) {  // a cell above the field is not drawn
                const SquareLook look = square_look(state, cell);
                paint_if_changed(screen, grid_index(cell), look);
                (*shown.drawn)[grid_index(cell)] = look;
            }
        }
    }
    // The field drawn from is alike already: only the figure is new.
    from.figure = state.figure;
    from.colour = state.colour;
}

// Every square, after the field changed. Out of line: the picture it works out, on the stack,
// would otherwise cost every frame's drawing a frame of the stack that size and its guard.
[[gnu::noinline]] void draw_whole_playfield(Screen& screen, const GameState& state) {
    Shown& shown = screen.shown;
    const PlayfieldLook look = playfield_look(state);
    for (std::size_t i = 0; i < screen.grid.size(); ++i) {
        paint_if_changed(screen, i, look[i]);
    }
    shown.drawn = look;
    shown.drawn_from = PlayfieldSource{state.field, state.figure, state.colour};
}

// The playfield as the game stands. While the field is the one drawn, only the falling figure's
// squares can look otherwise.
void draw_playfield(Screen& screen, const GameState& state) {
    const std::optional<PlayfieldSource>& from = screen.shown.drawn_from;
    if (!from || !are_alike(from->field, state.field)) {
        draw_whole_playfield(screen, state);
    } else if (from->figure != state.figure || from->colour != state.colour) {
        draw_moved_figure(screen, state);
    }
}

void draw_preview(Screen& screen, const GameState& state) {
    const auto& preview = screen.shown.preview;
    if (preview && preview->first == state.next_figure && preview->second == state.next_colour) {
        return;
    }
    // The old figure's cells back to the background, the new one's filled, presented as one area.
    SDL_Rect changed{};
    if (screen.shown.preview) {
        for (const Cell cell : screen.shown.preview->first) {
            changed = around(changed, restore_background(screen, cell_rect(cell, PREVIEW_OFFSET)));
        }
    }
    const Uint32 colour = map_colour(screen.picture, state.next_colour);
    for (const Cell cell : state.next_figure) {
        const SDL_Rect square = cell_rect(cell, PREVIEW_OFFSET);
        fill_rect(screen.picture, square, colour);
        changed = around(changed, overlap(square, WHOLE_WINDOW));
    }
    screen.shown.changed.push_back(changed);
    screen.shown.preview = {state.next_figure, state.next_colour};
}

// The score's digits, made and drawn only when the window shows another number.
void draw_score(Screen& screen, int score) {
    if (screen.shown.score == score) {
        return;
    }
    std::array<char, 12> digits{};  // of any int, its sign too
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), score).ptr;
    // From a pointer and a length: the browser's C++ library has no view of two pointers yet.
    draw_changed_text(
        screen, screen.score,
        std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    screen.shown.score = score;
}

void draw_fixed_texts(Screen& screen) {
    if (screen.shown.fixed_texts_shown) {
        return;
    }
    draw_text(screen.picture, screen.title.get(), TITLE_POS);
    draw_text(screen.picture, screen.score_caption.get(), SCORE_CAPTION_POS);
    screen.shown.fixed_texts_shown = true;  // within the whole window, which is presented
}

}  // namespace

void show_playfield(Screen& screen) {
    Shown& shown = screen.shown;
    if (!shown.window_playfield_known) {
        blit_at(screen.playfield.get(), screen.picture, PLAYFIELD_POS);
        shown.window_playfield_known = shown.drawn.has_value();
    } else if (!shown.unshown.empty()) {
        // Presented as one area around them all: fewer, larger updates cost the display less.
        SDL_Rect all{};
        for (const SDL_Rect& area : shown.unshown) {
            const SDL_Rect place = on_window(area);
            copy_rect(screen.playfield.get(), area, screen.picture, {place.x, place.y});
            all = around(all, place);
        }
        shown.changed.push_back(all);
    }
    shown.unshown.clear();
}

void composite_backgrounds(Screen& screen) {
    Shown& shown = screen.shown;
    if (!shown.window_playfield_known) {
        blit_at(screen.window_background.get(), screen.picture, {0, 0});
        shown.fixed_texts_shown = false;
        shown.record_caption_shown = false;
        shown.preview.reset();
        shown.score.reset();
        screen.score.shown.reset();
        screen.record.shown.reset();
        shown.changed.assign({WHOLE_WINDOW});
    }
    // A playfield surface not known (the first frame's fresh one) goes on screen as it is, and
    // is known once this frame has drawn it whole: the window is known from the next frame on.
    show_playfield(screen);
}

void draw_scene(Screen& screen, const GameState& state) {
    draw_playfield(screen, state);
    draw_preview(screen, state);
    draw_fixed_texts(screen);
    draw_score(screen, state.score);
}

void draw_changed_text(Screen& screen, ChangingText& changing, std::string_view text) {
    if (changing.shown) {
        screen.shown.changed.push_back(restore_background(screen, changing.area));
    }
    render_changed(changing, screen.text_font.get(), text);
    draw_text(screen.picture, changing.image.get(), changing.at);
    const SDL_Rect image = changing.image ? SDL_Rect{changing.at.x, changing.at.y,
                                                     changing.image->w, changing.image->h}
                                          : SDL_Rect{};
    changing.area = overlap(image, WHOLE_WINDOW);
    screen.shown.changed.push_back(changing.area);
    changing.shown = std::string(text);
}

void forget_window(Screen& screen) {
    screen.shown.window_playfield_known = false;
}

std::vector<SDL_Rect>& take_changes(Screen& screen) {
    Shown& shown = screen.shown;
    shown.taken.clear();
    std::copy_if(shown.changed.begin(), shown.changed.end(), std::back_inserter(shown.taken),
                 [](const SDL_Rect& area) { return area.w != 0 && area.h != 0; });
    shown.changed.clear();
    return shown.taken;
}

}  // namespace zobrik
